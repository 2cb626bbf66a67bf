// Text typed into the edit box and not applied, on the real main window: the
// row that is left keeps it (applied as Apply does, without Apply's move),
// Salva applies it before saving, Escape throws it away, and closing, opening,
// making or deleting a file asks about it as about any unsaved edit.

#include "app/frmMain.h"
#include "core/ansi.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");
const QString Question = QStringLiteral(
    "Il file linguaggio \"Italiano.paslng\" contiene stringhe tradotte non salvate.\r\n"
    "Salvare le modifiche?");

// The language folder of workflow.deflng (as Lingua.deflng) and workflow.paslng
// (as Italiano.paslng), with Tedesco.paslng beside them, and Italiano open in
// the window. SSalva, SChiudi and SEsci are to translate; SSpazio, SAccordo and
// SPronto have problems.
class TTypingWindow {
public:
  TTypingWindow() {
    const QString Fixtures = QStringLiteral(ORVANE_FIXTURES "/");
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"),
                         ReadBytes(Fixtures + QStringLiteral("workflow.deflng")));
    Fixture.Folder.Write(Italiano, ReadBytes(Fixtures + QStringLiteral("workflow.paslng")));
    Fixture.Folder.Write(QStringLiteral("Tedesco.paslng"), TedescoBytes());
    Fixture.Show();
    Form = Fixture.Form();
    OpenLangFile(Form, Italiano);
    ActivateWindow(Form);
    Original = FileBytes();
    Fixture.Responder.Clear();
  }

  int Row(const char* Id) const { return RowOf(Form, QString::fromLatin1(Id)); }
  int Selected() const { return Form->lvStrings->SelectedIndex(); }
  QString Cell(const char* Id) const { return CurrentString(Form, QString::fromLatin1(Id)); }
  QString Counter() const { return Form->sbStatus->PanelText(3); }
  QString FilePath() const { return Fixture.Folder.FilePath(Italiano); }
  QByteArray FileBytes() const { return ReadBytes(FilePath()); }
  // The records of the file's journal; none when it has none.
  std::vector<TJournalRecord> Journal() const {
    const TResult<TJournalContent> Content = ReadJournal(JournalPathOf(FilePath()));
    return Content ? Content->Records : std::vector<TJournalRecord>();
  }
  const std::vector<TShownDialog>& Shown() const { return Fixture.Responder.Shown; }

  // Goes to the row and types over its text, which the move selected.
  void TypeInto(const char* Id, const QString& Text) {
    Form->GoToRow(Row(Id));
    QTest::keyClicks(Form->memEditString, Text);
  }
  // A key pressed where the focus is, as the user presses it.
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key(Key), Modifiers);
  }
  void ClickRow(const char* Id) {
    Form->lvStrings->scrollTo(Form->lvStrings->model()->index(Row(Id), 0));
    QTest::mouseClick(Form->lvStrings->viewport(), Qt::LeftButton, {},
                      Form->lvStrings->RowRect(Row(Id)).center());
  }
  bool RowShown(int Index) const {
    return Form->lvStrings->viewport()->rect().intersects(Form->lvStrings->RowRect(Index));
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  QByteArray Original;
};

TEST(TypedText, SurvivesEveryWayOfLeavingTheRowAndIsInTheFileAfterCtrlS) {
  struct TCase {
    const char* Way;
    std::function<void(TTypingWindow&)> Leave;
    const char* Reached;
  };
  const std::vector<TCase> Cases = {
      {"a click on another row", [](TTypingWindow& W) { W.ClickRow("SApri"); }, "SApri"},
      {"Down in the table",
       [](TTypingWindow& W) {
         W.Form->lvStrings->setFocus();
         W.Press(Qt::Key_Down);
       },
       "SAccordo"},
      {"Ctrl+Down", [](TTypingWindow& W) { W.Press(Qt::Key_Down, Qt::ControlModifier); },
       "SAccordo"},
      {"Ctrl+Up", [](TTypingWindow& W) { W.Press(Qt::Key_Up, Qt::ControlModifier); }, "SSpazio"},
      // The next row to translate after the typed one, which is translated now.
      {"Ctrl+U", [](TTypingWindow& W) { W.Press(Qt::Key_U, Qt::ControlModifier); }, "SEsci"},
      {"Ctrl+Shift+U",
       [](TTypingWindow& W) { W.Press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier); },
       "SSalva"},
      {"F8", [](TTypingWindow& W) { W.Press(Qt::Key_F8); }, "SAccordo"},
      {"Shift+F8", [](TTypingWindow& W) { W.Press(Qt::Key_F8, Qt::ShiftModifier); }, "SSpazio"},
      {"F3",
       [](TTypingWindow& W) {
         W.Form->labedtSearch->setText(QStringLiteral("Fine"));
         W.Press(Qt::Key_F3);
       },
       "SFine"},
      {"a double click in the list of Verifica file",
       [](TTypingWindow& W) {
         W.Form->mnuEditCheckFile->trigger();
         ASSERT_TRUE(W.Form->dlgCheckFile);
         QTreeWidget* List = W.Form->dlgCheckFile->tvProblems;
         const QPoint Centre = List->visualItemRect(List->topLevelItem(2)).center();
         QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, Centre);
         QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, Centre);
       },
       "SPronto"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Way);
    TTypingWindow W;
    W.TypeInto("SChiudi", QStringLiteral("Close"));
    ASSERT_TRUE(W.Form->btnSave->isEnabled()) << "Salva is there for the typed text";

    Case.Leave(W);

    ASSERT_EQ(W.Selected(), W.Row(Case.Reached));
    EXPECT_TRUE(W.RowShown(W.Selected()));
    EXPECT_EQ(W.Form->memEditString->Text(), W.Cell(Case.Reached));
    // Applied as Apply applies it: wrapped, counted, recorded and journaled.
    EXPECT_EQ(W.Cell("SChiudi"), QStringLiteral("'Close';"));
    EXPECT_EQ(W.Form->lvStrings->ImageIndex(W.Row("SChiudi")), StatusTranslated);
    EXPECT_EQ(W.Counter(), QStringLiteral("Tradotte: 6 / 8"));
    EXPECT_TRUE(W.Form->btnUndo->isEnabled());
    EXPECT_EQ(W.Journal(),
              (std::vector<TJournalRecord>{
                  {W.Row("SChiudi"), QStringLiteral("SChiudi"), QStringLiteral("'Close';")}}));
    EXPECT_FALSE(W.Form->blnSaved);
    EXPECT_TRUE(W.Shown().empty());

    W.Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(W.Form->blnSaved);
    EXPECT_TRUE(W.FileBytes().contains("= 'Close';\r\n"));
    EXPECT_EQ(W.Cell(Case.Reached), W.Form->memEditString->Text())
        << "the row reached is as it was";
  }
}

// The row typed into may be the one a search finds last: the text is applied
// before the search, which then goes on from the table as it is.
TEST(TypedText, CtrlUAppliesBeforeItLooksForTheNextRowToTranslate) {
  TTypingWindow W;
  W.TypeInto("SSalva", QStringLiteral("Save"));
  W.Press(Qt::Key_U, Qt::ControlModifier);
  ASSERT_EQ(W.Selected(), W.Row("SChiudi"));
  QTest::keyClicks(W.Form->memEditString, QStringLiteral("Close"));
  W.Press(Qt::Key_U, Qt::ControlModifier);
  ASSERT_EQ(W.Selected(), W.Row("SEsci"));
  QTest::keyClicks(W.Form->memEditString, QStringLiteral("Exit"));
  W.Press(Qt::Key_U, Qt::ControlModifier);

  EXPECT_EQ(W.Selected(), W.Row("SEsci"));
  EXPECT_EQ(W.Cell("SSalva"), QStringLiteral("'Save';"));
  EXPECT_EQ(W.Cell("SChiudi"), QStringLiteral("'Close';"));
  EXPECT_EQ(W.Cell("SEsci"), QStringLiteral("'Exit';"));
  EXPECT_EQ(W.Counter(), QStringLiteral("Tradotte: 8 / 8"));
  ASSERT_EQ(W.Shown().size(), 1u);
  EXPECT_EQ(W.Shown()[0].Text, QStringLiteral("Nessuna stringa da tradurre nel file corrente."));
}

TEST(TypedText, SalvaAppliesTheTypedTextThenSavesWithoutMoving) {
  const std::vector<std::pair<const char*, std::function<void(TTypingWindow&)>>> Ways = {
      {"Ctrl+S", [](TTypingWindow& W) { W.Press(Qt::Key_S, Qt::ControlModifier); }},
      {"Salva", [](TTypingWindow& W) { QTest::mouseClick(W.Form->btnSave, Qt::LeftButton); }},
  };
  for (const auto& [Way, Save] : Ways) {
    SCOPED_TRACE(Way);
    TTypingWindow W;
    ASSERT_FALSE(W.Form->mnuFileSave->isEnabled());
    W.TypeInto("SChiudi", QStringLiteral("Close"));
    EXPECT_TRUE(W.Form->btnSave->isEnabled());
    EXPECT_TRUE(W.Form->mnuFileSave->isEnabled());

    Save(W);

    EXPECT_TRUE(W.FileBytes().contains("= 'Close';\r\n"));
    EXPECT_TRUE(W.Form->blnSaved);
    EXPECT_FALSE(W.Form->btnSave->isEnabled());
    EXPECT_FALSE(W.Form->mnuFileSave->isEnabled());
    EXPECT_EQ(W.Selected(), W.Row("SChiudi"));
    EXPECT_EQ(W.Form->memEditString->Text(), QStringLiteral("Close"));
    EXPECT_TRUE(W.Shown().empty());
    // Applied once: leaving the row now applies nothing more, and nothing is
    // left to ask about.
    W.ClickRow("SApri");
    EXPECT_TRUE(W.Journal().empty());
    EXPECT_TRUE(W.Form->close());
    EXPECT_TRUE(W.Shown().empty());
  }
}

TEST(TypedText, EscapeTakesTheTypingBackAndWithNothingTypedIsAnnulla) {
  TTypingWindow W;
  // Typing alone makes something to save; Escape takes it back.
  W.TypeInto("SChiudi", QStringLiteral("Close"));
  ASSERT_TRUE(W.Form->btnSave->isEnabled());
  W.Press(Qt::Key_Escape);
  EXPECT_EQ(W.Form->memEditString->Text(), QString());
  EXPECT_FALSE(W.Form->btnSave->isEnabled());
  EXPECT_FALSE(W.Form->mnuFileSave->isEnabled());
  EXPECT_TRUE(W.Form->blnSaved);

  // An edit applied, then typing on the next row: Escape puts the row's text
  // back and nothing else changes.
  W.TypeInto("SApri", QStringLiteral("Apri"));
  W.Press(Qt::Key_Return);
  ASSERT_EQ(W.Selected(), W.Row("SSalva"));
  ASSERT_EQ(W.Form->intUndoIndex, W.Row("SApri"));
  QTest::keyClicks(W.Form->memEditString, QStringLiteral("Save"));
  const QString CounterBefore = W.Counter();
  W.Press(Qt::Key_Escape);
  EXPECT_EQ(W.Form->memEditString->Text(), QString());
  EXPECT_EQ(W.Cell("SSalva"), QString());
  EXPECT_EQ(W.Selected(), W.Row("SSalva"));
  EXPECT_EQ(QApplication::focusWidget(), W.Form->memEditString);
  EXPECT_EQ(W.Cell("SApri"), QStringLiteral("'Apri';"));
  EXPECT_EQ(W.Form->intUndoIndex, W.Row("SApri"));
  EXPECT_TRUE(W.Form->btnUndo->isEnabled());
  EXPECT_EQ(W.Counter(), CounterBefore);
  EXPECT_EQ(W.Journal().size(), 1u);
  EXPECT_TRUE(W.Shown().empty());
  // Leaving the row now applies nothing.
  W.Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(W.Cell("SSalva"), QString());

  // With nothing typed, Escape is Annulla: the saved text of SApri is back.
  W.Press(Qt::Key_Escape);
  EXPECT_EQ(W.Cell("SApri"), QStringLiteral("'Open file';"));
  EXPECT_FALSE(W.Form->btnUndo->isEnabled());
}

// Annulla goes to the row it undoes: the row left keeps what was typed into it,
// and the undo is the one recorded before.
TEST(TypedText, AnnullaFromAnotherRowKeepsItsTypingAndUndoesTheRecordedRow) {
  TTypingWindow W;
  W.TypeInto("SApri", QStringLiteral("Apri"));
  W.Press(Qt::Key_Return);
  QTest::keyClicks(W.Form->memEditString, QStringLiteral("Save"));

  QTest::mouseClick(W.Form->btnUndo, Qt::LeftButton);

  EXPECT_EQ(W.Cell("SSalva"), QStringLiteral("'Save';"));
  EXPECT_EQ(W.Cell("SApri"), QStringLiteral("'Open file';"));
  EXPECT_EQ(W.Selected(), W.Row("SSalva"));
  EXPECT_EQ(W.Counter(), QStringLiteral("Tradotte: 6 / 8"));
  EXPECT_FALSE(W.Form->btnUndo->isEnabled());
}

// Closing, opening another file, making a new one or deleting the open one
// with text typed and not applied asks the question of unsaved edits.
TEST(TypedText, FileCommandsAskAboutTheTypedTextAsAboutAnyUnsavedEdit) {
  enum class TOutcome { Written, Discarded, Kept };
  struct TCase {
    const char* Command;
    std::function<void(TTypingWindow&)> Run;
    int Answer;
    TOutcome Outcome;
  };
  const auto Close = [](TTypingWindow& W) { W.Form->close(); };
  const auto Open = [](TTypingWindow& W) {
    SelectLangFile(W.Form, QStringLiteral("Tedesco.paslng"));
    QTest::mouseClick(W.Form->btnOpen, Qt::LeftButton);
  };
  const auto New = [](TTypingWindow& W) {
    SelectLangFile(W.Form, Italiano);
    W.Fixture.Responder.AnswerInput(true, QStringLiteral("Copia"));
    QTest::mouseClick(W.Form->btnNew, Qt::LeftButton);
  };
  const auto Delete = [](TTypingWindow& W) {
    SelectLangFile(W.Form, Italiano);
    QTest::mouseClick(W.Form->btnDelete, Qt::LeftButton);
  };
  const std::vector<TCase> Cases = {
      {"close", Close, IDYES, TOutcome::Written},
      {"close", Close, IDNO, TOutcome::Discarded},
      {"close", Close, IDCANCEL, TOutcome::Kept},
      {"Apri", Open, IDYES, TOutcome::Written},
      {"Apri", Open, IDNO, TOutcome::Discarded},
      {"Apri", Open, IDCANCEL, TOutcome::Kept},
      {"Nuovo", New, IDYES, TOutcome::Written},
      {"Nuovo", New, IDNO, TOutcome::Discarded},
      {"Cancella", Delete, IDYES, TOutcome::Written},
      {"Cancella", Delete, IDNO, TOutcome::Discarded},
      {"Cancella", Delete, IDCANCEL, TOutcome::Kept},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Command) + " answered " + std::to_string(Case.Answer));
    TTypingWindow W;
    W.TypeInto("SChiudi", QStringLiteral("Close"));
    const bool Deleting = std::string(Case.Command) == "Cancella";
    if (Deleting)
      W.Fixture.Responder.AnswerMessage(IDYES); // the confirmation comes first
    W.Fixture.Responder.AnswerMessage(Case.Answer);

    Case.Run(W);

    const auto Asked = std::find_if(W.Shown().begin(), W.Shown().end(),
                                    [](const TShownDialog& Box) { return Box.Text == Question; });
    ASSERT_NE(Asked, W.Shown().end());
    EXPECT_EQ(Asked->Flags, MB_ICONWARNING | MB_YESNOCANCEL);
    // What the file holds now; a deleted file's last copy is its backup.
    const QByteArray Kept = ReadBytes(W.Fixture.Folder.FilePath(
        Deleting && Case.Outcome != TOutcome::Kept ? QStringLiteral("Backup/Italiano_1.paslng")
                                                   : Italiano));
    EXPECT_EQ(DecodeAnsi(Kept).contains(QStringLiteral("= 'Close';")),
              Case.Outcome == TOutcome::Written);
    if (Case.Outcome != TOutcome::Written) {
      EXPECT_EQ(Kept, W.Original);
    }
    if (Case.Outcome == TOutcome::Kept) {
      // Nothing happened: the typing is still there, to apply or to save.
      EXPECT_TRUE(W.Form->isVisible());
      EXPECT_EQ(W.Form->strCurFile, W.FilePath());
      EXPECT_EQ(W.Form->memEditString->Text(), QStringLiteral("Close"));
      EXPECT_TRUE(W.Form->btnSave->isEnabled());
    } else if (std::string(Case.Command) == "Nuovo") {
      EXPECT_EQ(W.Form->strCurFile, W.Fixture.Folder.FilePath(QStringLiteral("Copia.paslng")));
      EXPECT_EQ(W.Cell("SChiudi").isEmpty(), Case.Outcome == TOutcome::Discarded);
    }
  }
}

// A file open read-only takes no edit: what its edit box comes to hold (keys do
// not reach it, the offer to double the apostrophes does) is never applied,
// saved or asked about.
TEST(TypedText, NothingOfItInAFileOpenReadOnly) {
  TTypingWindow W;
  OpenLangFile(W.Form, QStringLiteral("Tedesco.paslng"));
  TFileLock Other(W.FilePath());
  ASSERT_EQ(Other.Acquire().Outcome, TLockResult::Acquired);
  OpenLangFile(W.Form, Italiano);
  ASSERT_TRUE(W.Form->blnReadOnly);
  W.Form->GoToRow(W.Row("SAccordo"));
  QTest::keyClicks(W.Form->memEditString, QStringLiteral("Close"));
  ASSERT_TRUE(W.Form->lnkDoubleApostrophes->isVisible());
  const QPoint OnText(5, W.Form->lnkDoubleApostrophes->fontMetrics().height() / 2);
  QTest::mouseClick(W.Form->lnkDoubleApostrophes, Qt::LeftButton, {}, OnText);
  ASSERT_EQ(W.Form->memEditString->Text(), QStringLiteral("'d''accord';"));
  EXPECT_FALSE(W.Form->btnSave->isEnabled());

  W.Press(Qt::Key_Down, Qt::ControlModifier);
  W.Press(Qt::Key_S, Qt::ControlModifier);

  EXPECT_EQ(W.Cell("SAccordo"), QStringLiteral("'d'accord';"));
  EXPECT_TRUE(W.Form->blnSaved);
  EXPECT_EQ(W.FileBytes(), W.Original);
  W.Fixture.Responder.Clear();
  EXPECT_TRUE(W.Form->close());
  EXPECT_TRUE(W.Shown().empty());
}

} // namespace
