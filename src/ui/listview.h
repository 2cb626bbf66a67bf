#pragma once
// A list view in report style: rows with a caption, sub-items and an image index
// from an image list, one selected row at a time. Every change of a row's
// selected state is announced by SelectItem, the deselected row first. The
// arrow keys select; Enter and Delete are announced for the window to act on.

#include <QIcon>
#include <QTreeWidget>
#include <vector>

// A fixed list of small images addressed by index.
class TImageList {
public:
  void Add(const QIcon& Icon) { Icons.push_back(Icon); }
  int Count() const { return int(Icons.size()); }
  QIcon Icon(int Index) const;

private:
  std::vector<QIcon> Icons;
};

class TListView : public QTreeWidget {
  Q_OBJECT
public:
  explicit TListView(QWidget* Parent = nullptr);

  int RowCount() const { return topLevelItemCount(); }
  QTreeWidgetItem* Row(int Index) const { return topLevelItem(Index); }
  int IndexOf(QTreeWidgetItem* Item) const { return indexOfTopLevelItem(Item); }

  // Appends a row at the end without selecting it or scrolling.
  QTreeWidgetItem* AppendRow(const QString& Caption, const QStringList& SubItems, int ImageIndex);
  static QString Caption(const QTreeWidgetItem* Item) { return Item->text(0); }
  static QString SubItem(const QTreeWidgetItem* Item, int Index) { return Item->text(Index + 1); }
  static void SetSubItem(QTreeWidgetItem* Item, int Index, const QString& Text);
  static int ImageIndex(const QTreeWidgetItem* Item);
  void SetImageIndex(QTreeWidgetItem* Item, int Index) const;

  // The selected row, or -1.
  int SelectedIndex() const;
  QTreeWidgetItem* Selected() const;
  // Selects the row (any other row loses the selection); -1 clears the selection.
  void SelectRow(int Index);
  // Removes every row; a selected row first loses its selection.
  void ClearRows();
  // Scrolls the row into view when no part of it is visible.
  void ScrollIntoView(int Index);

  // Stops and restarts repainting while many rows are added.
  void BeginUpdate();
  void EndUpdate();

  void SetSmallImages(const TImageList* Images) { SmallImages = Images; }
  // The alignment of a column's texts in the rows appended from now on.
  void SetColumnAlignment(int Column, Qt::Alignment Alignment);
  void SetColumnWidth(int Column, int Width) { setColumnWidth(Column, Width); }

signals:
  void SelectItem(QTreeWidgetItem* Item, bool Selected);
  void Resized();
  void EnterPressed();
  void DeletePressed();

protected:
  void focusInEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void AnnounceSelection(const QItemSelection& Selected, const QItemSelection& Deselected);

  const TImageList* SmallImages = nullptr;
  std::vector<std::pair<int, Qt::Alignment>> ColumnAlignments;
  int UpdateDepth = 0;
};
