// Number texts, case-insensitive replacement, list rows, percentages and the
// progress bar of the global services object.

#include "common/untGlobal.h"
#include "support/TestSupport.h"
#include "ui/listview.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Sets the default locale while it lives.
class TLocaleGuard {
public:
  // Previous is a member, so it is built before this body runs and has already taken the old
  // default when setDefault replaces it.
  explicit TLocaleGuard(const QLocale& Locale) { QLocale::setDefault(Locale); }
  ~TLocaleGuard() { QLocale::setDefault(Previous); }

private:
  // A default-constructed QLocale is a copy of the default locale in force, so this needs no
  // initialiser; giving it one, or filling it after setDefault, would lose the locale to go back
  // to.
  QLocale Previous;
};

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
  // Counting starts here. Paints still pending for the widget would be counted too, so a test runs
  // the event loop before it builds the counter.
  explicit TPaintCounter(QWidget* Widget) { Widget->installEventFilter(this); }
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint)
      ++Paints;
    // False passes the event on, so the widget still paints itself as usual while it is watched.
    return false;
  }
};

} // namespace

// ------------------------------------------------------------------ FormatNumber

TEST(FormatNumber, GroupsThousandsWithTheRegionalSeparator) {
  // These texts hold under the default locale the test starts with, which must group with dots.
  // 999 and 1000 stand on either side of the first separator, and INT32_MIN has no positive
  // counterpart in 32 bits, so a formatter that simply negated it would fail there.
  const std::vector<std::pair<int32_t, QString>> Italian = {
      {0, QStringLiteral("0")},
      {7, QStringLiteral("7")},
      {999, QStringLiteral("999")},
      {1000, QStringLiteral("1.000")},
      {1234567, QStringLiteral("1.234.567")},
      {-1, QStringLiteral("-1")},
      {-999, QStringLiteral("-999")},
      {-1500, QStringLiteral("-1.500")},
      {INT32_MAX, QStringLiteral("2.147.483.647")},
      {INT32_MIN, QStringLiteral("-2.147.483.648")},
  };
  TScriptedResponder Responder;
  for (const auto& [Value, Text] : Italian)
    EXPECT_EQ(Global->FormatNumber(Value), Text) << Value;

  // Switched only after the Italian rows and put back when the test ends. The same Global must now
  // give commas, so the separator has to follow the default locale at each call and not be
  // remembered from the first one.
  const TLocaleGuard English(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Global->FormatNumber(1234567), QStringLiteral("1,234,567"));
  EXPECT_EQ(Global->FormatNumber(-1500), QStringLiteral("-1,500"));
  EXPECT_EQ(Global->FormatNumber(999), QStringLiteral("999"));
  EXPECT_TRUE(Responder.Shown.empty());
}

// ------------------------------------------------------------------ ReplaceText

TEST(ReplaceText, ReplacesEveryOccurrenceWithoutRegardToCase) {
  struct TCase {
    QString Text, Old, New, Expected;
  };
  // Matches are taken from left to right and don't overlap: in "aaa" the first "aa" is replaced
  // and the single "a" left over stays, giving "ba". An empty search text changes nothing, while
  // an empty replacement deletes the match.
  const std::vector<TCase> Cases = {
      {QStringLiteral("'a' + 'b' +"), QStringLiteral("+"), QStringLiteral("+\r\n"),
       QStringLiteral("'a' +\r\n 'b' +\r\n")},
      {QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b"), QStringLiteral("ba")},
      {QStringLiteral("xAByab"), QStringLiteral("ab"), QStringLiteral("-"), QStringLiteral("x-y-")},
      // What is put in is not scanned again.
      {QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("aab")},
      {QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("++"), QStringLiteral("++")},
      // Letters of the code page beyond ASCII have their case too.
      {QStringLiteral("ÀB à b àb"), QStringLiteral("àb"), QStringLiteral("#"),
       QStringLiteral("# à b #")},
      {QStringLiteral("nessuna"), QStringLiteral("zz"), QStringLiteral("-"),
       QStringLiteral("nessuna")},
      {QString(), QStringLiteral("a"), QStringLiteral("b"), QString()},
      {QStringLiteral("abc"), QString(), QStringLiteral("-"), QStringLiteral("abc")},
      {QStringLiteral("abc"), QStringLiteral("B"), QString(), QStringLiteral("ac")},
  };
  TScriptedResponder Responder;
  for (const TCase& Case : Cases) {
    // Compared after the call: the replaced text must come back as the result, with the argument
    // left as it was.
    const QString Original = Case.Text;
    EXPECT_EQ(Global->ReplaceText(Case.Text, Case.Old, Case.New), Case.Expected)
        << Case.Text.toStdString() << " / " << Case.Old.toStdString();
    EXPECT_EQ(Case.Text, Original);
  }
  EXPECT_TRUE(Responder.Shown.empty());
}

// ------------------------------------------------------------------ AddListRow

TEST(AddListRow, AppendsRowsWithoutTouchingTheSelection) {
  TListView List;
  // The caption takes the first column and the sub-items the other two, so SubItem index 0 is the
  // second column.
  List.setColumnCount(3);
  // Kept low so that the 52 rows added below can't all fit; without something to scroll, the
  // scroll bar check at the end would prove nothing.
  List.resize(300, 120);
  List.show();
  TScriptedResponder Responder;

  QTreeWidgetItem* First = Global->AddListRow(
      &List, QStringLiteral("strTitolo"), {QStringLiteral("Titolo"), QStringLiteral("Title")}, 2);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(TListView::Caption(First), QStringLiteral("strTitolo"));
  EXPECT_EQ(TListView::SubItem(First, 0), QStringLiteral("Titolo"));
  EXPECT_EQ(TListView::SubItem(First, 1), QStringLiteral("Title"));
  EXPECT_EQ(TListView::ImageIndex(First), 2);

  // Selected before the bulk of the rows goes in, so that an append that moved the selection would
  // show.
  List.SelectRow(0);
  for (int I = 0; I < 50; ++I) {
    // A separator row: empty caption, two empty sub-items, only its image.
    QTreeWidgetItem* Separator = Global->AddListRow(&List, QString(), {QString(), QString()}, 4);
    ASSERT_NE(Separator, nullptr);
    EXPECT_EQ(TListView::Caption(Separator), QString());
    EXPECT_EQ(TListView::SubItem(Separator, 0), QString());
    EXPECT_EQ(TListView::ImageIndex(Separator), 4);
  }
  // A row with its caption only.
  QTreeWidgetItem* Bare = Global->AddListRow(&List, QStringLiteral("Italiano.paslng"), {}, 0);
  ASSERT_NE(Bare, nullptr);
  EXPECT_EQ(TListView::Caption(Bare), QStringLiteral("Italiano.paslng"));
  // A sub-item that was not given reads as an empty string.
  EXPECT_EQ(TListView::SubItem(Bare, 0), QString());
  EXPECT_EQ(TListView::ImageIndex(Bare), 0);

  // One titled row, 50 separators and the bare one make 52, so the last has index 51.
  EXPECT_EQ(List.RowCount(), 52);
  EXPECT_EQ(List.IndexOf(Bare), 51);
  EXPECT_EQ(List.SelectedIndex(), 0);
  // Lets queued events run first, so that a scroll put off to the event loop would be seen too.
  QTest::qWait(0);
  EXPECT_EQ(List.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(Responder.Shown.empty());
}

// ------------------------------------------------------------------ Percent

TEST(Percent, TruncatesTowardZeroAndKeepsTheLow32Bits) {
  struct TCase {
    int64_t Total, Part;
    int32_t Expected;
  };
  // The result is Part * 100 / Total with the fraction dropped: 2 of -3 is -200 / 3, so -66 and
  // not -67. A Total of zero gives 0 without a message. In the INT64_MAX row the product still
  // just fits in 64 bits, so it must not count as an overflow.
  const std::vector<TCase> Cases = {
      {0, 0, 0},
      {0, 5, 0},
      {3, 1, 33},
      {3, 2, 66},
      {3, 3, 100},
      {3, 5, 166},
      {-3, 2, -66},
      {3, -2, -66},
      {1000, 999, 99},
      {INT64_MAX / 100 * 2, INT64_MAX / 100, 50},
      // 100 * 10^15 is 10^17; its low 32 bits as a signed value.
      {1, 1000000000000000, int32_t(uint32_t(100000000000000000ULL & 0xFFFFFFFFu))},
  };
  TScriptedResponder Responder;
  for (const TCase& Case : Cases)
    EXPECT_EQ(Global->Percent(Case.Total, Case.Part), Case.Expected)
        << Case.Part << " of " << Case.Total;
  EXPECT_TRUE(Responder.Shown.empty());
}

// INT64_MAX * 100 doesn't fit in 64 bits. Unlike a result too wide for 32 bits, which is cut
// silently, this puts up one message and returns 0.
TEST(Percent, AnOverflowIsReportedAndGivesZero) {
  TScriptedResponder Responder;
  EXPECT_EQ(Global->Percent(7, INT64_MAX), 0);
  // Stops the test here if nothing was shown, since Shown[0] is read next.
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_TRUE(Responder.Shown[0].Text.startsWith(
      QStringLiteral("Si è verificato il seguente errore durante il calcolo del valore percentuale "
                     "percentuale (9223372036854775807/7):\r\n")))
      << Responder.Shown[0].Text.toStdString();
}

// ------------------------------------------------------------------ UpdateProgressBar

class ProgressBarTest : public ::testing::Test {
protected:
  // The layout makes Bar and Label children of Window, which deletes them. The window must be
  // exposed, as a hidden one gets no paint events, and the last wait lets the first paints pass
  // before a test starts counting.
  void SetUp() override {
    auto* Layout = new QVBoxLayout(&Window);
    Bar = new QProgressBar;
    Bar->setRange(0, 100);
    Label = new QLabel(QStringLiteral("0%"));
    Layout->addWidget(Bar);
    Layout->addWidget(Label);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    QTest::qWait(0);
  }

  QWidget Window;
  QProgressBar* Bar = nullptr;
  QLabel* Label = nullptr;
  TScriptedResponder Responder;
};

TEST_F(ProgressBarTest, ShowsThePercentOnTheBarAndTheLabel) {
  struct TCase {
    int64_t Total, Part;
    int Value;
    QString Text;
  };
  // The cases run in turn on the same bar and label, and the last one leaves 10%, which the check
  // after the loop relies on.
  const std::vector<TCase> Cases = {
      {3, 1, 33, QStringLiteral("33%")},   {3, 2, 66, QStringLiteral("66%")},
      {3, 3, 100, QStringLiteral("100%")}, {0, 9, 0, QStringLiteral("0%")},
      {3, 5, 100, QStringLiteral("100%")}, // over 100 is shown as 100
      {10, 1, 10, QStringLiteral("10%")},
  };
  for (const TCase& Case : Cases) {
    Global->UpdateProgressBar(Bar, Label, Case.Total, Case.Part);
    EXPECT_EQ(Bar->value(), Case.Value) << Case.Part << " of " << Case.Total;
    EXPECT_EQ(Label->text(), Case.Text) << Case.Part << " of " << Case.Total;
  }
  // The label may be null: the bar goes to 25 while the label keeps the 10% of the last case.
  Global->UpdateProgressBar(Bar, nullptr, 4, 1);
  EXPECT_EQ(Bar->value(), 25);
  EXPECT_EQ(Label->text(), QStringLiteral("10%"));
  EXPECT_TRUE(Responder.Shown.empty());
}

TEST_F(ProgressBarTest, AnUnchangedPercentLeavesTheLabelUnpainted) {
  // Brings the label to 50% and lets that paint happen before the counter is attached.
  Global->UpdateProgressBar(Bar, Label, 200, 100);
  QTest::qWait(0);
  const TPaintCounter Counter(Label);
  Global->UpdateProgressBar(Bar, Label, 4, 2); // still 50
  // 50.9 truncated is 50, so the shown percent is again the same although both amounts differ.
  Global->UpdateProgressBar(Bar, Label, 1000, 509);
  QTest::qWait(0);
  EXPECT_EQ(Counter.Paints, 0);
  EXPECT_EQ(Label->text(), QStringLiteral("50%"));
  EXPECT_EQ(Bar->value(), 50);

  // No wait follows, so the paint must happen inside the call itself; a repaint left to the event
  // loop would not be counted yet.
  Global->UpdateProgressBar(Bar, Label, 4, 3);
  EXPECT_GE(Counter.Paints, 1) << "a new percent is painted at once";
  EXPECT_EQ(Label->text(), QStringLiteral("75%"));
}

// 5 of 3 is 166 and 9 of 3 is 300. They differ as percentages but both show as 100, so whether to
// repaint must be decided on the capped value.
TEST_F(ProgressBarTest, OverOneHundredStaysAFullBar) {
  Global->UpdateProgressBar(Bar, Label, 3, 5);
  QTest::qWait(0);
  const TPaintCounter Counter(Label);
  Global->UpdateProgressBar(Bar, Label, 3, 9); // 300, still shown as 100
  QTest::qWait(0);
  EXPECT_EQ(Bar->value(), 100);
  EXPECT_EQ(Label->text(), QStringLiteral("100%"));
  EXPECT_EQ(Counter.Paints, 0);
}

// The zero that Percent returns on overflow goes to the bar and label like any other value, and
// the failure is reported once, not once for each control.
TEST_F(ProgressBarTest, AFailedPercentIsReportedAndShownAsZero) {
  Global->UpdateProgressBar(Bar, Label, 4, INT64_MAX);
  ASSERT_EQ(Responder.Shown.size(), 1u);
  EXPECT_TRUE(Responder.Shown[0].Text.contains(QStringLiteral("(9223372036854775807/4)")));
  EXPECT_EQ(Bar->value(), 0);
  EXPECT_EQ(Label->text(), QStringLiteral("0%"));
}
