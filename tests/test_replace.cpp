// Cerca e sostituisci on the real main window, with the keys: Ctrl+H opens it
// over the table, Enter previews and then replaces the ticked rows, Space
// unticks a row, Ctrl+Z takes the whole replace back in one step; the journal,
// the count and the problem marks follow. A bad expression is told in the
// dialog, and a file open read-only offers no replace.

#include "app/frmMain.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");

class ReplaceTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = ShowOpenedFixtures(Fixture, QStringLiteral("workflow.deflng"),
                              QStringLiteral("workflow.paslng"), Italiano);
    Fixture.Responder.Clear();
  }
  QString Cell(const char* Id) const { return CurrentString(Form, QString::fromLatin1(Id)); }
  QString Counter() const { return Form->sbStatus->PanelText(3); }
  std::vector<TJournalRecord> Journal() const {
    const TResult<TJournalContent> Content =
        ReadJournal(JournalPathOf(Fixture.Folder.FilePath(Italiano)));
    return Content ? Content->Records : std::vector<TJournalRecord>();
  }
  // A key pressed where the focus is, as the user presses it.
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key(Key), Modifiers);
  }
  void Type(const QString& Text) { QTest::keyClicks(QApplication::focusWidget(), Text); }
  // Ctrl+H, and the dialog it opens made the active window.
  TFormReplace* OpenReplace() {
    Press(Qt::Key_H, Qt::ControlModifier);
    TFormReplace* Dialog = Form->dlgReplace;
    if (!Dialog)
      return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Dialog));
    Dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([Dialog] { return QApplication::activeWindow() == Dialog; }));
    EXPECT_EQ(QApplication::focusWidget(), Dialog->edtFind)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
    return Dialog;
  }
  std::vector<QString> PreviewIds(const TFormReplace* Dialog) const {
    std::vector<QString> Ids;
    const QAbstractItemModel* Preview = Dialog->tvPreview->model();
    for (int Index = 0; Index < Preview->rowCount(); ++Index)
      Ids.push_back(Preview->index(Index, 0).data().toString());
    return Ids;
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
};

// Text typed and not applied is applied first, as its own step; the replace is
// the next step, of the ticked rows only, journaled; one Ctrl+Z takes all of
// it back and the next one the typed text.
TEST_F(ReplaceTest, APreviewedReplaceOfTheTickedRowsIsOneStep) {
  Form->GoToRow(RowOf(Form, QStringLiteral("SEsci")));
  QTest::keyClicks(Form->memEditString, QStringLiteral("Esce"));
  const QString Count = Counter();
  TFormReplace* Dialog = OpenReplace();
  ASSERT_TRUE(Dialog);
  EXPECT_EQ(Cell("SEsci"), "'Esce';");
  const QString Typed = Counter();
  EXPECT_NE(Typed, Count);

  Type(QStringLiteral("e"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("3"));
  Press(Qt::Key_Return);
  EXPECT_EQ(PreviewIds(Dialog),
            (std::vector<QString>{"SApri", "SSpazio", "SPronto", "SEsci", "SFine"}));
  EXPECT_EQ(QApplication::focusWidget(), Dialog->tvPreview);
  Press(Qt::Key_Down);
  Press(Qt::Key_Space);
  EXPECT_EQ(Dialog->tvPreview->model()->index(1, 0).data(Qt::CheckStateRole), Qt::Unchecked);
  EXPECT_EQ(Dialog->labStatus->text().toStdString(),
            "Trovate: 5 righe; da sostituire: 4 righe (Spazio toglie o rimette la spunta).");
  Press(Qt::Key_Return);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form->dlgReplace);
  // The window manager gives the keyboard back to the main window.
  ActivateWindow(Form);
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);

  EXPECT_EQ(Cell("SApri"), "'Op3n fil3';");
  EXPECT_EQ(Cell("SSpazio"), "'Space required';");
  EXPECT_EQ(Cell("SPronto"), "'R3ady';");
  EXPECT_EQ(Cell("SEsci"), "'3sc3';");
  EXPECT_EQ(Cell("SFine"), "'3nd';");
  EXPECT_EQ(Counter(), Typed);
  EXPECT_FALSE(Form->blnSaved);
  EXPECT_EQ(Form->lvStrings->SelectedIndex(), RowOf(Form, QStringLiteral("SApri")));
  const std::vector<TJournalRecord> Records = Journal();
  ASSERT_EQ(Records.size(), 5u);
  std::vector<QString> Journaled;
  for (size_t Index = 1; Index < Records.size(); ++Index)
    Journaled.push_back(Records[Index].Id + QLatin1Char('=') + Records[Index].Text);
  EXPECT_EQ(Journaled, (std::vector<QString>{"SApri='Op3n fil3';", "SPronto='R3ady';",
                                             "SEsci='3sc3';", "SFine='3nd';"}));

  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SApri"), "'Open file';");
  EXPECT_EQ(Cell("SPronto"), "'Ready';");
  EXPECT_EQ(Cell("SFine"), "'End';");
  EXPECT_EQ(Cell("SEsci"), "'Esce';");
  EXPECT_EQ(Journal().size(), 9u);
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell("SEsci"), "");
  EXPECT_EQ(Counter(), Count);
  EXPECT_TRUE(Form->blnSaved);
}

// The code outside the literals is searched only when asked: then a broken
// literal can be mended, and its problem mark goes as after an apply.
TEST_F(ReplaceTest, OutsideTheLiteralsOnlyWhenAskedAndTheMarksFollow) {
  const int Accordo = RowOf(Form, QStringLiteral("SAccordo"));
  ASSERT_FALSE(Form->StringTableModel->RowProblems(Accordo).isEmpty());
  TFormReplace* Dialog = OpenReplace();
  ASSERT_TRUE(Dialog);
  Type(QStringLiteral("d'accord"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("d''accord"));
  Press(Qt::Key_Return);
  EXPECT_TRUE(PreviewIds(Dialog).empty());
  EXPECT_EQ(Dialog->labStatus->text(), QStringLiteral("Nessuna riga da sostituire."));
  EXPECT_FALSE(Dialog->btnReplace->isEnabled());

  // Past the expression and case options to "anche fuori dalle stringhe": the
  // filter option is disabled without a filter, and Tab passes it by.
  ASSERT_EQ(QApplication::focusWidget(), Dialog->edtReplacement);
  for (int Step = 0; Step < 3; ++Step)
    Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Dialog->chkOutsideLiterals);
  Press(Qt::Key_Space);
  Press(Qt::Key_Return);
  EXPECT_EQ(PreviewIds(Dialog), std::vector<QString>{"SAccordo"});
  Press(Qt::Key_Return);
  EXPECT_EQ(Cell("SAccordo"), "'d''accord';");
  EXPECT_TRUE(Form->StringTableModel->RowProblems(Accordo).isEmpty());
}

// A bad expression is told in the dialog and nothing happens; Escape closes
// it with the table as it was.
TEST_F(ReplaceTest, ABadExpressionIsToldInTheDialog) {
  TFormReplace* Dialog = OpenReplace();
  ASSERT_TRUE(Dialog);
  Type(QStringLiteral("(file"));
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Space);
  ASSERT_TRUE(Dialog->chkRegularExpression->isChecked());
  Press(Qt::Key_Return);
  EXPECT_TRUE(
      Dialog->labStatus->text().startsWith(QStringLiteral("Espressione regolare non valida")))
      << Dialog->labStatus->text().toStdString();
  EXPECT_FALSE(Dialog->btnReplace->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), Dialog->edtFind);
  Press(Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Form->dlgReplace);
  EXPECT_EQ(Cell("SApri"), "'Open file';");
  EXPECT_TRUE(Form->blnSaved);
}

TEST_F(ReplaceTest, AFileOpenReadOnlyOffersNoReplace) {
  EXPECT_TRUE(Form->mnuEditReplace->isEnabled());
  Form->CloseLangFile();
  EXPECT_FALSE(Form->mnuEditReplace->isEnabled());
  TFileLock Other(Fixture.Folder.FilePath(Italiano));
  ASSERT_EQ(Other.Acquire().Outcome, TLockResult::Acquired);
  OpenLangFile(Form, Italiano);
  ASSERT_TRUE(Form->blnReadOnly);
  EXPECT_FALSE(Form->mnuEditReplace->isEnabled());
  Press(Qt::Key_H, Qt::ControlModifier);
  EXPECT_FALSE(Form->dlgReplace);
}

} // namespace
