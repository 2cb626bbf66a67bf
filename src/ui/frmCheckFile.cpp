/*
 * Shows the problems of a table as a list and reports which row the user picks. EntriesOf copies
 * the problems into plain entries, the constructor makes one tree line for each with the row
 * number stored under RowRole, and ChooseItem reads that number back and emits RowChosen. The
 * entries are a snapshot: the dialog keeps no reference to the table, and nothing here refreshes
 * the lines after an edit.
 */
#include "ui/frmCheckFile.h"

#include "common/untGlobal.h"
#include "core/navigation.h"
#include "ui/focusframe.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int RowRole = Qt::UserRole;

// A count, formatted, with the singular or the plural form of its noun.
QString Counted(int64_t Count, const QString& Singular, const QString& Plural) {
  // Just 1 takes the singular; 0 takes the plural, as 2 does.
  return Global->FormatNumber(int32_t(Count)) + QLatin1Char(' ') + (Count == 1 ? Singular : Plural);
}

QString WordsAndChars(const TTextCount& Count) {
  return Counted(Count.Words, QStringLiteral("parola"), QStringLiteral("parole")) +
         QStringLiteral(", ") +
         Counted(Count.Chars, QStringLiteral("carattere"), QStringLiteral("caratteri"));
}

// The file and its problems, then how much is left to translate and how much is done.
QString SummaryText(const QString& FileName, qsizetype Problems,
                    const TTableStatistics& Statistics) {
  return FileName + QStringLiteral(": ") +
         Counted(Problems, QStringLiteral("problema"), QStringLiteral("problemi")) +
         QStringLiteral(" (Invio o doppio clic per andare alla stringa)\n") +
         TFormCheckFile::StatisticsText(Statistics);
}

} // namespace

QString TFormCheckFile::StatisticsText(const TTableStatistics& Statistics) {
  return QStringLiteral("Da tradurre: ") + WordsAndChars(Statistics.Untranslated) +
         QStringLiteral("; tradotte: ") + WordsAndChars(Statistics.Translated);
}

std::vector<TFormCheckFile::TEntry> TFormCheckFile::EntriesOf(const TReferenceIndex& Index,
                                                              TSpeller* Speller) {
  std::vector<TEntry> Entries;
  // Entries keep the order of TableProblems; a row found twice gives two entries with the same row
  // and identifier.
  for (const TRowProblem& Found : TableProblems(Index, Speller))
    Entries.push_back({int(Found.Row), Index.Table().FindRowId(Found.Row), Found.Problem.Message});
  return Entries;
}

TFormCheckFile::TFormCheckFile(QWidget* Parent, const QString& FileName,
                               const std::vector<TEntry>& Entries,
                               const TTableStatistics& Statistics)
    : QDialog(Parent) {
  // Closing deletes the dialog, so it has to be created with new, and a pointer kept to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  // A window of its own takes the font of the window it belongs to.
  if (Parent)
    setFont(Parent->font());
  setWindowTitle(QStringLiteral("Verifica file"));
  resize(520, 320);

  labSummary = new QLabel(this);
  // With the automatic format, a file name that looks like markup would be drawn as rich text.
  labSummary->setTextFormat(Qt::PlainText);
  labSummary->setText(SummaryText(FileName, qsizetype(Entries.size()), Statistics));

  tvProblems = new QTreeWidget(this);
  tvProblems->setColumnCount(2);
  tvProblems->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Problema")});
  tvProblems->setRootIsDecorated(false);
  tvProblems->setUniformRowHeights(true);
  tvProblems->setAllColumnsShowFocus(true);
  tvProblems->header()->setStretchLastSection(true);
  tvProblems->setColumnWidth(0, 160);
  QList<QTreeWidgetItem*> Items;
  for (const TEntry& Entry : Entries) {
    auto* Item = new QTreeWidgetItem({Entry.Id, Entry.Message});
    // The row number travels with the item, so a choice depends neither on the line's position nor
    // on the identifier being unique.
    Item->setData(0, RowRole, Entry.Row);
    Item->setToolTip(1, Entry.Message);
    Items.append(Item);
  }
  // The tree takes ownership of the items here.
  tvProblems->addTopLevelItems(Items);
  // The list has the keyboard from the start, on its first line.
  if (!Items.isEmpty())
    tvProblems->setCurrentItem(Items.first());
  tvProblems->setFocus();
  ShowFocusFrame(tvProblems);
  connect(tvProblems, &QTreeWidget::itemDoubleClicked, this, &TFormCheckFile::ChooseItem);
  // The dialog sees the list's events before the list does, which lets eventFilter take Enter
  // first.
  tvProblems->installEventFilter(this);

  auto* Buttons = new QDialogButtonBox(this);
  Buttons->addButton(QStringLiteral("Chiudi"), QDialogButtonBox::RejectRole);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(labSummary);
  Layout->addWidget(tvProblems);
  Layout->addWidget(Buttons);
}

// Enter on the list chooses its current line; the dialog's Enter, which would
// press Chiudi, is not reached.
bool TFormCheckFile::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == tvProblems && Event->type() == QEvent::KeyPress) {
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // The number pad's Enter carries KeypadModifier, so that bit is masked out before the test.
    // Enter with Ctrl, Shift or Alt goes on to the base class.
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
        (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      // In an empty list the current item is null: ChooseItem ignores it, and the key is still
      // consumed, so Enter does not close the dialog.
      ChooseItem(tvProblems->currentItem());
      return true;
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

void TFormCheckFile::ChooseItem(QTreeWidgetItem* Item) {
  if (Item)
    emit RowChosen(Item->data(0, RowRole).toInt());
}
