// The string table's columns: the identifier column fits the longest
// identifier up to a quarter of the table, the texts share the rest, and a
// column the user dragged keeps its width.

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/LoadedTable.h"
#include "support/MouseDrag.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QList<int> ColumnWidths(const TFormMain* Form) {
  return {Form->lvStrings->columnWidth(0), Form->lvStrings->columnWidth(1),
          Form->lvStrings->columnWidth(2)};
}

int TableWidth(const TFormMain* Form) {
  return Form->lvStrings->viewport()->width();
}

// The columns fill the table, and the text columns that fit differ by a pixel
// at most.
void ExpectTextsShareTheRest(const TFormMain* Form) {
  const QList<int> Widths = ColumnWidths(Form);
  EXPECT_EQ(Widths[0] + Widths[1] + Widths[2], TableWidth(Form));
  EXPECT_LE(std::abs(Widths[1] - Widths[2]), 1);
}

struct TIdCase {
  const char* Name;
  std::vector<QString> Lines; // of the default file
  QString Longest;            // the longest identifier; empty when capped
};

TEST(ColumnWidthsTest, TheIdColumnFitsTheLongestIdentifierUpToAQuarter) {
  const std::vector<TIdCase> Cases = {
      {"short ids", {"  SA = 'Uno';", "  SBenvenuto = 'Due';", "  SB = 'Tre';"}, "SBenvenuto"},
      {"the longest last",
       {"  SA = 'Uno';", "  SB = 'Due';", "  SCiaoFinale = 'Tre';"},
       "SCiaoFinale"},
      {"a longer comment line",
       {"  // Un commento molto piu lungo di ogni identificatore del file", "  SA = 'Uno';",
        "  SBenvenuto = 'Due';"},
       "SBenvenuto"},
      {"longer than a quarter",
       {"  SA = 'Uno';", "  " + QString(120, QLatin1Char('S')) + " = 'Due';"},
       QString()},
  };
  for (const TIdCase& Case : Cases) {
    TWindowFixture Fixture;
    TFormMain* Form = ShowLoaded(Fixture, AnsiLines(Case.Lines), AnsiLines({}));
    ASSERT_GT(Form->lvStrings->RowCount(), 0) << Case.Name;
    const int IdWidth = Form->lvStrings->columnWidth(0);
    if (Case.Longest.isEmpty()) {
      EXPECT_EQ(IdWidth, TableWidth(Form) / 4) << Case.Name;
    } else {
      // The identifier and the status image show whole.
      const int Row = RowOf(Form, Case.Longest);
      ASSERT_GE(Row, 0) << Case.Name;
      EXPECT_EQ(IdWidth, Form->lvStrings->CellWidthHint(Row, 0)) << Case.Name;
      EXPECT_GT(IdWidth, Form->lvStrings->fontMetrics().horizontalAdvance(Case.Longest) + 16)
          << Case.Name;
      EXPECT_LT(IdWidth, TableWidth(Form) / 4) << Case.Name;
    }
    ExpectTextsShareTheRest(Form);
  }
}

TEST(ColumnWidthsTest, TheColumnsFollowTheTableAndTheNextTable) {
  TWindowFixture Fixture;
  TFormMain* Form = ShowLoaded(Fixture, AnsiLines({"  SBenvenuto = 'Ciao';"}), AnsiLines({}));
  Form->resize(Form->width() + 200, Form->height());
  const int IdWidth = Form->lvStrings->columnWidth(0);
  ASSERT_EQ(IdWidth, Form->lvStrings->CellWidthHint(0, 0));
  Form->resize(Form->width() + 90, Form->height());
  EXPECT_EQ(Form->lvStrings->columnWidth(0), IdWidth);
  ExpectTextsShareTheRest(Form);

  // A table with longer identifiers, opened after the first, fits them.
  const QString Default = Fixture.Folder.Write(QStringLiteral("altra.deflng"),
                                               AnsiLines({"  SBenvenutoLungo = 'Ciao';"}));
  LoadPair(Form, Default, Fixture.Folder.FilePath(QStringLiteral("italiano.paslng")));
  EXPECT_EQ(Form->lvStrings->columnWidth(0), Form->lvStrings->CellWidthHint(0, 0));
  EXPECT_GT(Form->lvStrings->columnWidth(0), IdWidth);
  ExpectTextsShareTheRest(Form);
}

TEST(ColumnWidthsTest, AColumnTheUserDraggedKeepsItsWidth) {
  TWindowFixture Fixture;
  TFormMain* Form = ShowLoaded(Fixture, AnsiLines({"  SUno = 'Uno';"}), AnsiLines({}));
  QHeaderView* Header = Form->lvStrings->header();
  EXPECT_EQ(Form->pnlStrings->Columns->UserWidths(), QList<int>({0, 0, 0}));
  const int Dragged = Form->lvStrings->columnWidth(0) + 70;
  DragSectionEdge(Header, 0, 70);
  ASSERT_EQ(Form->lvStrings->columnWidth(0), Dragged);
  EXPECT_EQ(Form->pnlStrings->Columns->UserWidths(), QList<int>({Dragged, 0, 0}));
  ExpectTextsShareTheRest(Form);

  // A wider window and a new table leave it as dragged.
  Form->resize(Form->width() + 120, Form->height());
  LoadPair(Form, Fixture.Folder.FilePath(QStringLiteral("lingua.deflng")),
           Fixture.Folder.FilePath(QStringLiteral("italiano.paslng")));
  EXPECT_EQ(Form->lvStrings->columnWidth(0), Dragged);
  ExpectTextsShareTheRest(Form);

  // A text column dragged narrower keeps its width too; the other takes the rest.
  const int Text = Form->lvStrings->columnWidth(1) - 50;
  DragSectionEdge(Header, 1, -50);
  EXPECT_EQ(ColumnWidths(Form), QList<int>({Dragged, Text, TableWidth(Form) - Dragged - Text}));
  EXPECT_EQ(Form->pnlStrings->Columns->UserWidths(), QList<int>({Dragged, Text, 0}));
}

} // namespace
