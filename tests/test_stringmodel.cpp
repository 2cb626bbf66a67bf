// The model of the string table under Qt's model tester while the window works
// on it: loads that show their rows as they are read, edits applied and taken
// back, a file replaced by another, and a file closed. A broken promise of the
// model (a row count that disagrees with what was announced, an index of a row
// that is gone, a change announced for a row that is not shown) ends the
// program at once.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"
#include "ui/frmWait.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Large enough for a load to show its rows in several steps.
constexpr int LargeCount = 20000;
constexpr int LargeRows = LargeCount + 13; // with the structure and separator rows

// Counts the rows that the model announces while the wait window of a load shows.
class TLoadAppends {
public:
  explicit TLoadAppends(const QAbstractItemModel* Model) {
    QObject::connect(Model, &QAbstractItemModel::rowsInserted, &Context,
                     [this](const QModelIndex&, int First, int Last) {
                       if (FormWait->isVisible())
                         Rows += Last - First + 1;
                     });
  }
  int Rows = 0;

private:
  QObject Context;
};

class StringModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), LargeDefaultBytes(LargeCount));
    Fixture.Folder.Write(QStringLiteral("Italiano.paslng"), ItalianoBytes());
    Fixture.Folder.Write(QStringLiteral("Tedesco.paslng"),
                         LargeTranslationBytes(LargeCount, QStringLiteral("Wert")));
    Fixture.Show();
    Form = Fixture.Form();
    Tester = std::make_unique<QAbstractItemModelTester>(
        Form->StringTableModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Fixture.Responder.Clear();
  }
  // The model shows every row of the table, with the texts of the table.
  void ExpectModelShowsTable(const char* Step) {
    const TStringTableModel* Model = Form->StringTableModel;
    ASSERT_EQ(Model->rowCount(), Model->Table().RowCount()) << Step;
    if (Model->rowCount() == 0)
      return;
    for (int Row : {0, Model->rowCount() / 2, Model->rowCount() - 1}) {
      EXPECT_EQ(Model->data(Model->index(Row, 0), Qt::DisplayRole).toString(),
                Model->Table().Row(Row).Id)
          << Step << ", row " << Row;
      EXPECT_EQ(Model->data(Model->index(Row, 2), Qt::DisplayRole).toString(),
                Model->Table().Row(Row).Current)
          << Step << ", row " << Row;
    }
  }

  TWindowFixture Fixture;
  TFormMain* Form = nullptr;
  std::unique_ptr<QAbstractItemModelTester> Tester;
};

TEST_F(StringModelTest, KeepsItsPromisesThroughLoadsEditsReloadsAndClosing) {
  {
    const TLoadAppends Appends(Form->StringTableModel);
    OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
    ASSERT_EQ(Form->lvStrings->RowCount(), LargeRows);
    EXPECT_GT(Appends.Rows, 0) << "the load never showed rows while it ran";
    ExpectModelShowsTable("Italiano opened");
  }

  // Edits applied: each announces its own row. The unsaved edit is not saved
  // when another file takes the table's place.
  TypeAndApply(Form, LargeId(0), QStringLiteral("Primo"));
  TypeAndApply(Form, LargeId(LargeCount - 1), QStringLiteral("Ultimo"));
  EXPECT_EQ(CurrentString(Form, LargeId(0)), QStringLiteral("'Primo';"));
  ExpectModelShowsTable("edits applied");

  // Another file takes the table's place: a reset, then the new rows as they
  // are read.
  {
    Fixture.Responder.AnswerMessage(IDNO);
    const TLoadAppends Appends(Form->StringTableModel);
    OpenLangFile(Form, QStringLiteral("Tedesco.paslng"));
    ASSERT_EQ(Form->strCurFile, Fixture.Folder.FilePath(QStringLiteral("Tedesco.paslng")));
    EXPECT_GT(Appends.Rows, 0) << "the load never showed rows while it ran";
    ExpectModelShowsTable("Tedesco opened");
  }

  // An edit of a translated row taken back.
  TypeAndApply(Form, LargeId(3), QStringLiteral("Drei"));
  Form->btnUndoClick();
  EXPECT_EQ(CurrentString(Form, LargeId(3)), QStringLiteral("'Wert 3';"));
  ExpectModelShowsTable("edit taken back");

  // The open file deleted: the table is emptied with a row selected.
  TypeAndApply(Form, LargeId(7), QStringLiteral("Sieben"));
  Form->btnSave->click();
  ASSERT_TRUE(Form->blnSaved);
  Form->lvStrings->SelectRow(RowOf(Form, LargeId(7)));
  Fixture.Responder.AnswerMessage(IDYES);
  SelectLangFile(Form, QStringLiteral("Tedesco.paslng"));
  Form->btnDeleteClick();
  ExpectNoFileOpen(Form);
  ExpectModelShowsTable("Tedesco deleted");

  // And a file opened again into the empty table.
  OpenLangFile(Form, QStringLiteral("Italiano.paslng"));
  ExpectModelShowsTable("Italiano opened again");
}

} // namespace
