/*
 * Turns QTreeWidget into a flat list with single selection, where a row is a top-level item with
 * its caption in column 0 and its sub-items in the columns after it. Selection changes made by
 * mouse, keyboard or SelectRow pass through the selection model to AnnounceSelection, which emits
 * SelectItem by row. Images and column alignments are applied as a row is appended, so they have
 * to be set before the rows are added.
 */
#include "ui/listview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int ImageIndexRole = Qt::UserRole + 1;

// Draws a cell with at most the first MaxShownLength characters of its text. A
// row is one line high, so no more can show; laying out the whole of a longer
// text (a line of megabytes from a damaged file) would cost seconds at every
// repaint. The row keeps its whole text.
class TShortTextDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    // The base call fills in the text, so the cut must follow it; it shortens only the option's
    // copy.
    Option->text.truncate(MaxShownLength);
  }

private:
  static constexpr qsizetype MaxShownLength = 4096;
};

} // namespace

QIcon TImageList::Icon(int Index) const {
  // An index out of range, such as -1, gives an empty icon, so a row may go without an image.
  if (Index < 0 || Index >= Count())
    return {};
  return Icons[size_t(Index)];
}

TListView::TListView(QWidget* Parent) : QTreeWidget(Parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setAllColumnsShowFocus(true);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  setIconSize(QSize(16, 16));
  setItemDelegate(new TShortTextDelegate(this));
  // Bound to the selection model present now; after a later setSelectionModel, changes would no
  // longer be announced.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TListView::AnnounceSelection);
}

QTreeWidgetItem* TListView::AppendRow(const QString& Caption, const QStringList& SubItems,
                                      int ImageIndex) {
  QStringList Texts;
  Texts.reserve(SubItems.size() + 1);
  Texts.append(Caption);
  Texts.append(SubItems);
  // The item gets its image and alignments before it joins the tree, so setting them emits no
  // itemChanged.
  auto* Item = new QTreeWidgetItem(Texts);
  SetImageIndex(Item, ImageIndex);
  for (const auto& [Column, Alignment] : ColumnAlignments)
    Item->setTextAlignment(Column, Alignment);
  addTopLevelItem(Item);
  return Item;
}

void TListView::SetSubItem(QTreeWidgetItem* Item, int Index, const QString& Text) {
  Item->setText(Index + 1, Text);
}

int TListView::ImageIndex(const QTreeWidgetItem* Item) {
  // An item with no stored index reads as 0, the same as the first image.
  return Item->data(0, ImageIndexRole).toInt();
}

void TListView::SetImageIndex(QTreeWidgetItem* Item, int Index) const {
  // The index is stored even without an image list, so ImageIndex can still answer.
  Item->setData(0, ImageIndexRole, Index);
  if (SmallImages)
    Item->setIcon(0, SmallImages->Icon(Index));
}

void TListView::SetColumnAlignment(int Column, Qt::Alignment Alignment) {
  // Kept for the rows to come; existing rows do not change. A second call for the same column adds
  // an entry, and AppendRow applies them in order, so the later one wins.
  ColumnAlignments.emplace_back(Column, Alignment);
  headerItem()->setTextAlignment(Column, Alignment);
}

int TListView::SelectedIndex() const {
  const QModelIndexList Rows = selectionModel()->selectedRows();
  return Rows.isEmpty() ? -1 : Rows.first().row();
}

QTreeWidgetItem* TListView::Selected() const {
  const int Index = SelectedIndex();
  return Index < 0 ? nullptr : Row(Index);
}

void TListView::SelectRow(int Index) {
  // An index out of range, such as -1, is the way to deselect; the current index stays where it
  // was.
  if (Index < 0 || Index >= RowCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QModelIndex ModelIndex = indexFromItem(Row(Index));
  // Makes the row current as well as selected, so the arrow keys go on from it. The Rows flag
  // covers all its columns, which selectedRows needs in order to count the row.
  selectionModel()->setCurrentIndex(ModelIndex, QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
}

void TListView::ClearRows() {
  // Deselecting first announces the change while the row still exists, so receivers can still read
  // it.
  selectionModel()->clearSelection();
  clear();
}

void TListView::ScrollIntoView(int Index) {
  QTreeWidgetItem* Item = Row(Index);
  if (!Item)
    return;
  // A row that shows even in part is left where it is, to spare the user a jump of the list.
  if (!viewport()->rect().intersects(visualItemRect(Item)))
    scrollToItem(Item, QAbstractItemView::EnsureVisible);
}

void TListView::BeginUpdate() {
  // Calls may nest: with two Begin and two End the depth goes 1, 2, 1, 0, and painting resumes
  // only at the last.
  if (UpdateDepth++ == 0)
    setUpdatesEnabled(false);
}

void TListView::EndUpdate() {
  // A surplus EndUpdate at depth 0 does nothing, so the depth cannot become negative.
  if (UpdateDepth > 0 && --UpdateDepth == 0)
    setUpdatesEnabled(true);
}

// The list takes the focus without making a row current on its own: with no
// current row the first arrow key selects the first row, not the second.
void TListView::focusInEvent(QFocusEvent* Event) {
  // Read before the base call, which may itself make a row current.
  const bool HadCurrent = currentIndex().isValid();
  QTreeWidget::focusInEvent(Event);
  if (!HadCurrent)
    selectionModel()->clearCurrentIndex();
}

void TListView::keyPressEvent(QKeyEvent* Event) {
  // Enter and Delete count only without Ctrl, Shift or Alt; the number pad's bit is ignored.
  // Returning without the base call leaves the event accepted, so Enter does not go on to a
  // dialog's default button.
  if ((Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit EnterPressed();
      return;
    case Qt::Key_Delete:
      emit DeletePressed();
      return;
    default:
      break;
    }
  }
  QTreeWidget::keyPressEvent(Event);
}

void TListView::mousePressEvent(QMouseEvent* Event) {
  // A press on the empty area below the rows deselects.
  if (!itemAt(Event->position().toPoint()))
    selectionModel()->clearSelection();
  QTreeWidget::mousePressEvent(Event);
}

void TListView::resizeEvent(QResizeEvent* Event) {
  QTreeWidget::resizeEvent(Event);
  emit Resized();
}

void TListView::AnnounceSelection(const QItemSelection& Selected,
                                  const QItemSelection& Deselected) {
  auto Announce = [this](const QItemSelection& Range, bool IsSelected) {
    // The range lists every cell: a selected row of two columns gives two indexes, and the test
    // for column 0 reduces them to one signal.
    for (const QModelIndex& Index : Range.indexes())
      if (Index.column() == 0)
        if (QTreeWidgetItem* Item = itemFromIndex(Index))
          emit SelectItem(Item, IsSelected);
  };
  // Deselection goes first: moving from row A to row B emits A with false, then B with true, so a
  // receiver that shows details ends on B.
  Announce(Deselected, false);
  Announce(Selected, true);
}
