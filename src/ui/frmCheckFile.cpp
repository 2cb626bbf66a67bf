#include "ui/frmCheckFile.h"

#include "core/navigation.h"
#include "ui/focusframe.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int RowRole = Qt::UserRole;

} // namespace

std::vector<TFormCheckFile::TEntry> TFormCheckFile::EntriesOf(const TStringTable& Table) {
  std::vector<TEntry> Entries;
  for (const TRowProblem& Found : TableProblems(Table))
    Entries.push_back({int(Found.Row), Table.FindRowId(Found.Row), Found.Problem.Message});
  return Entries;
}

TFormCheckFile::TFormCheckFile(QWidget* Parent, const QString& FileName,
                               const std::vector<TEntry>& Entries)
    : QDialog(Parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A window of its own takes the font of the window it belongs to.
  if (Parent)
    setFont(Parent->font());
  setWindowTitle(QStringLiteral("Verifica file"));
  resize(520, 320);

  labSummary = new QLabel(this);
  labSummary->setTextFormat(Qt::PlainText);
  labSummary->setText(FileName + QStringLiteral(": ") +
                      (Entries.size() == 1 ? QStringLiteral("1 problema")
                                           : QStringLiteral("%1 problemi").arg(Entries.size())) +
                      QStringLiteral(" (Invio o doppio clic per andare alla stringa)"));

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
    Item->setData(0, RowRole, Entry.Row);
    Item->setToolTip(1, Entry.Message);
    Items.append(Item);
  }
  tvProblems->addTopLevelItems(Items);
  // The list has the keyboard from the start, on its first line.
  if (!Items.isEmpty())
    tvProblems->setCurrentItem(Items.first());
  tvProblems->setFocus();
  ShowFocusFrame(tvProblems);
  connect(tvProblems, &QTreeWidget::itemDoubleClicked, this, &TFormCheckFile::ChooseItem);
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
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) &&
        (Key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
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
