// The review of the rows whose reference text changed, on the real main
// window with the keys: a reference file replaced between two runs marks the
// translated rows whose text changed, Ctrl+R and Ctrl+Shift+R visit them, the
// editing panel shows what changed, Ctrl+Shift+Enter confirms and an apply
// reviews, both as steps of the history; after a save and a new start no
// mark is left, and the language file keeps its bytes.

#include "app/frmMain.h"
#include "core/journal.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/TestSupport.h"
#include "ui/filteredrows.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Italiano = QStringLiteral("Italiano.paslng");

QByteArray ReferenceBytes(const std::vector<QString>& Texts) {
  std::vector<QString> Lines = {"unit Lingua;", "", "const"};
  for (size_t Index = 0; Index < Texts.size(); ++Index)
    Lines.push_back(QStringLiteral("  SRiga%1 = '%2';").arg(Index).arg(Texts[Index]));
  return AnsiLines(Lines);
}

const std::vector<QString> FirstTexts = {
    "Premere Avanti",  "Salva il file", "Apri", "Chiudi la finestra",
    "Copiati %d file", "Annulla",       "Fine"};

class ReviewWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), ReferenceBytes(FirstTexts));
    std::vector<QString> Lines = {"unit Italiano;", "", "const"};
    for (size_t Index = 0; Index < FirstTexts.size(); ++Index)
      Lines.push_back(QStringLiteral("  SRiga%1 = 'Testo %1';").arg(Index));
    Fixture.Folder.Write(Italiano, AnsiLines(Lines));
    // The first run: the file opened, its record written, the file in the
    // layout a save gives it.
    Start();
    ASSERT_TRUE(Form->Session.Save(FilePath()).Saved);
    Original = ReadBytes(FilePath());
    Stop();
  }
  QString FilePath() const { return Fixture.Folder.FilePath(Italiano); }
  // Starts the program and opens the file, as the user does.
  void Start() {
    Fixture.Show();
    Form = Fixture.Form();
    OpenLangFile(Form, Italiano);
    ActivateWindow(Form);
    Fixture.Responder.Clear();
  }
  void Stop() {
    Form->close();
    Form = nullptr;
  }
  void ReplaceReference(const std::vector<QString>& Texts) {
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), ReferenceBytes(Texts));
  }
  void Press(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QWidget* Focused = QApplication::focusWidget();
    QTest::keyClick(Focused ? Focused : static_cast<QWidget*>(Form), Qt::Key(Key), Modifiers);
  }
  QString SelectedId() const {
    const int Row = Form->lvStrings->SelectedIndex();
    return Row < 0 ? QString() : Form->lvStrings->Caption(Row);
  }
  QVariant RowData(const char* Id, int Role) const {
    const TStringTableModel* Model = Form->StringTableModel;
    return Model->data(Model->index(RowOf(Form, QString::fromLatin1(Id)), 1), Role);
  }
  bool Marked(const char* Id) const { return RowData(Id, Qt::BackgroundRole).isValid(); }
  QString ReviewCount() const {
    return Form->Review->labToReview->isVisibleTo(Form) ? Form->Review->labToReview->text()
                                                        : QString();
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  QByteArray Original;
};

TEST_F(ReviewWindowTest, ChangedReferenceTextsAreReviewedWithTheKeysAndNoMarkOutlivesTheSave) {
  std::vector<QString> NewTexts = FirstTexts;
  NewTexts[1] = "Salva il file adesso";
  NewTexts[4] = "Copiati %d file su %d";
  NewTexts[5] = "Annulla tutto";
  ReplaceReference(NewTexts);
  Start();

  // Marked: a colour, a tooltip, the count; the status image is the one of a
  // translated row, as for the others.
  EXPECT_EQ(ReviewCount(), QStringLiteral("Da rivedere: 3"));
  for (const char* Id : {"SRiga1", "SRiga4", "SRiga5"}) {
    EXPECT_TRUE(Marked(Id)) << Id;
    EXPECT_TRUE(RowData(Id, Qt::ToolTipRole).toString().startsWith("Da rivedere")) << Id;
    EXPECT_EQ(Form->lvStrings->ImageIndex(RowOf(Form, QString::fromLatin1(Id))), 2) << Id;
  }
  for (const char* Id : {"SRiga0", "SRiga2", "SRiga3", "SRiga6"})
    EXPECT_FALSE(Marked(Id)) << Id;
  EXPECT_FALSE(Form->txtReviewDiff->isVisibleTo(Form));

  // Ctrl+R visits them in order, wrapping; Ctrl+Shift+R goes back.
  Form->lvStrings->setFocus();
  Press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(SelectedId(), "SRiga1");
  // The editing panel shows what changed: the word added marked.
  ASSERT_TRUE(Form->txtReviewDiff->isVisibleTo(Form));
  const QString Html = Form->txtReviewDiff->toHtml();
  EXPECT_TRUE(Form->txtReviewDiff->toPlainText().contains("'Salva il file';"));
  EXPECT_TRUE(Form->txtReviewDiff->toPlainText().contains("'Salva il file adesso';"));
  EXPECT_TRUE(Html.contains("underline")) << Html.toStdString();
  EXPECT_LT(Form->memDefString->height(), Form->memOldString->height());
  Press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(SelectedId(), "SRiga4");
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SelectedId(), "SRiga1");
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(SelectedId(), "SRiga5");
  // A row that is not to review shows no diff.
  Form->GoToRow(RowOf(Form, QStringLiteral("SRiga0")));
  EXPECT_FALSE(Form->txtReviewDiff->isVisibleTo(Form));
  EXPECT_EQ(Form->memDefString->height(), Form->memOldString->height());

  // Ctrl+Shift+Enter confirms the row shown: the mark goes, the text stays,
  // the file has an edit to save, and Ctrl+Z brings the mark back.
  Press(Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(SelectedId(), "SRiga1");
  EXPECT_EQ(QApplication::focusWidget(), Form->memEditString);
  Press(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Marked("SRiga1"));
  EXPECT_FALSE(Form->txtReviewDiff->isVisibleTo(Form));
  EXPECT_EQ(ReviewCount(), QStringLiteral("Da rivedere: 2"));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SRiga1")), "'Testo 1';");
  EXPECT_FALSE(Form->blnSaved);
  const TJournalContent Journal =
      ValueOf(ReadJournal(JournalPathOf(FilePath())), __FILE__, __LINE__);
  ASSERT_EQ(Journal.Reviews.size(), 1u);
  EXPECT_EQ(Journal.Reviews[0].Id, "SRiga1");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Marked("SRiga1"));
  EXPECT_TRUE(Form->blnSaved);
  Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Marked("SRiga1"));

  // The other two, one by the keyboard's confirmation, then none is left.
  for (const char* Id : {"SRiga4", "SRiga5"}) {
    Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(SelectedId(), Id);
    Press(Qt::Key_Enter, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
  }
  EXPECT_EQ(ReviewCount(), QString());
  Fixture.Responder.Clear();
  Press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Fixture.Responder.LastText(), "Nessuna stringa da rivedere nel file corrente.");

  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Form->blnSaved);
  EXPECT_EQ(ReadBytes(FilePath()), Original);
  Stop();

  Start();
  EXPECT_EQ(ReviewCount(), QString());
  for (const char* Id : {"SRiga1", "SRiga4", "SRiga5"})
    EXPECT_FALSE(Marked(Id)) << Id;
}

TEST_F(ReviewWindowTest, AnApplyReviewsTheRowAndTheFilterAndVerificaFileShowTheRowsToReview) {
  std::vector<QString> NewTexts = FirstTexts;
  NewTexts[0] = "Premere Avanti per continuare";
  NewTexts[3] = "Chiudi";
  ReplaceReference(NewTexts);
  Start();
  ASSERT_EQ(ReviewCount(), QStringLiteral("Da rivedere: 2"));

  // Verifica file lists them among the problems, and counts them.
  Form->mnuEditCheckFile->trigger();
  ASSERT_TRUE(Form->dlgCheckFile);
  EXPECT_TRUE(Form->dlgCheckFile->labSummary->text().contains("Da rivedere: 2"));
  QStringList Listed;
  for (int Item = 0; Item < Form->dlgCheckFile->tvProblems->topLevelItemCount(); ++Item)
    Listed << Form->dlgCheckFile->tvProblems->topLevelItem(Item)->text(1);
  EXPECT_EQ(Listed.count("riferimento cambiato dopo la traduzione"), 2)
      << Listed.join('|').toStdString();
  Form->dlgCheckFile->close();
  ActivateWindow(Form);

  // The filter's kind "da rivedere" shows them alone.
  Form->pnlFilter->cmbKind->setCurrentText(QStringLiteral("da rivedere"));
  const std::vector<qsizetype> ToReview = {RowOf(Form, QStringLiteral("SRiga0")),
                                           RowOf(Form, QStringLiteral("SRiga3"))};
  EXPECT_TRUE(QTest::qWaitFor(
      [this, &ToReview] { return Form->lvStrings->Filtered()->ShownRows() == ToReview; }));
  EXPECT_EQ(Form->lvStrings->Filtered()->ShownRows(),
            (std::vector<qsizetype>{RowOf(Form, QStringLiteral("SRiga0")),
                                    RowOf(Form, QStringLiteral("SRiga3"))}));

  // An apply with Ctrl+Enter is a review: the mark goes, and comes back with Ctrl+Z.
  Form->lvStrings->setFocus();
  Press(Qt::Key_R, Qt::ControlModifier);
  ASSERT_EQ(SelectedId(), "SRiga0");
  QTest::keyClicks(Form->memEditString, QStringLiteral("Premi Avanti per continuare"));
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(Marked("SRiga0"));
  EXPECT_EQ(ReviewCount(), QStringLiteral("Da rivedere: 1"));
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Marked("SRiga0"));
  EXPECT_EQ(CurrentString(Form, QStringLiteral("SRiga0")), "'Testo 0';");
}

TEST_F(ReviewWindowTest, AnEarlierReferenceChosenByTheUserMarksTheRowsThatDifferFromIt) {
  // The record of the first run knows no earlier text: nothing is marked.
  Start();
  ASSERT_EQ(ReviewCount(), QString());
  std::vector<QString> EarlierTexts = FirstTexts;
  EarlierTexts[2] = "Apri il file";
  const QString Earlier =
      Fixture.Folder.Write(QStringLiteral("Vecchio/Lingua.deflng"), ReferenceBytes(EarlierTexts));
  // Cancelled, nothing happens.
  Form->Review->mnuFileCompareEarlier->trigger();
  EXPECT_EQ(ReviewCount(), QString());
  Fixture.Responder.AnswerFile(true, Earlier);
  Form->Review->mnuFileCompareEarlier->trigger();
  EXPECT_EQ(ReviewCount(), QStringLiteral("Da rivedere: 1"));
  EXPECT_TRUE(Marked("SRiga2"));
  EXPECT_EQ(SelectedId(), "SRiga2");
  EXPECT_TRUE(Form->txtReviewDiff->toPlainText().contains("'Apri il file';"));
  EXPECT_FALSE(Form->blnSaved);
  // Kept by the save: the next run still shows it.
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadBytes(FilePath()), Original);
  Stop();
  Start();
  EXPECT_TRUE(Marked("SRiga2"));
}

} // namespace
