#pragma once
// The string table on screen: a model over the core's string table and a
// report-style view of it, with the row API the window uses (row count, a
// row's caption, sub-items and status image, the selected row). Every change of
// a row's selected state is announced by SelectItem, the deselected row first.
// The view shows the rows its filter shows; its row API speaks rows of the
// table, whether the filter shows them or not.

#include "core/navigation.h"
#include "core/reviewmarks.h"
#include "core/stringtable.h"
#include "ui/listview.h"

class TFilteredRows;
class TSpeller;

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTreeView>

// The colour of the texts of a row with a problem, and of the problems of the
// edited text.
inline const QColor ProblemColour(176, 80, 0);
// The background of a row to review.
inline const QColor ReviewColour(255, 236, 179);

// The rows of a string table as three columns: identifier (with the status
// image), default string, current string. The model shows the rows it has been
// told of: a table that grows during a load shows its new rows at every
// ShowAppendedRows. A row whose current string has a problem shows its texts in
// a warning colour and its problems as its tooltip. A row to review, once the
// model knows the marks, has a background of its own and says so in its
// tooltip; its status image stays.
class TStringTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // The role that gives a row's status image index.
  static constexpr int ImageIndexRole = Qt::UserRole + 1;

  TStringTableModel(const TReferenceIndex& Index, const TImageList& StatusImages,
                    QObject* Parent = nullptr);

  const TStringTable& Table() const { return Strings; }
  void SetHeaderLabels(const QStringList& Labels);
  // The rows to review that the model shows.
  void SetReview(const TReviewMarks* Marks) { Review = Marks; }
  bool IsToReview(qsizetype Row) const { return Review && Review->IsMarked(Row); }

  // Announces that the table was emptied, or replaced as a whole.
  void Reset();
  // Shows the rows appended to the table since the last call.
  void ShowAppendedRows();
  // Takes note of a change of the texts or the status of a row; ShowRows
  // shows it.
  void RowChanged(qsizetype Row);
  // Announces that the rows from First to Last may show other texts.
  void ShowRows(qsizetype First, qsizetype Last);
  // Announces the rows whose problems may have changed with the rows changed
  // since the last call: those that share their default strings.
  void ShowAlikeChanges();
  // The messages of the problems of a row's current string against its default
  // string. Worked out when first asked for and kept until the row changes or
  // the table is reset, so that only the rows shown or asked for are checked.
  QStringList RowProblems(int Row) const;
  // Checks the spelling of the rows too with this speller; none checks none.
  void SetSpeller(TSpeller* Speller);

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

private:
  const TReferenceIndex& References;
  const TStringTable& Strings;
  const TImageList& Images;
  QSet<int32_t> ChangedGroups;
  const TReviewMarks* Review = nullptr;
  QStringList Labels;
  int Shown = 0;
  TSpeller* Checker = nullptr;
  mutable QHash<int, QStringList> ProblemCache;
};

class TStringView : public QTreeView {
  Q_OBJECT
public:
  explicit TStringView(QWidget* Parent = nullptr);
  void SetModel(TStringTableModel* Model);
  TStringTableModel* Model() const { return Rows; }
  // The rows the filter shows; there once the model is set.
  TFilteredRows* Filtered() const { return Shown; }

  int RowCount() const;
  // The texts of a row as the table holds them, for a walk over every row.
  const TStringRow& Cells(int Row) const;
  QString Caption(int Row) const;
  // Sub-item 0 is the default string, 1 the current string.
  QString SubItem(int Row, int Index) const;
  int ImageIndex(int Row) const;

  // The rows the filter shows, as a set of table rows (empty without a filter).
  TRowSet ShownSet() const;

  // The selected row, or -1.
  int SelectedIndex() const;
  // Selects the row (any other row loses the selection), showing it when the
  // filter hides it; -1 clears the selection.
  void SelectRow(int Index);
  // Scrolls the row into view when no part of it is visible; a row the filter
  // hides stays where it is.
  void ScrollIntoView(int Index);
  // The rectangle of a row in the viewport; empty when the filter hides it.
  QRect RowRect(int Index) const;
  // The width a cell needs to show its whole text, and its image.
  int CellWidthHint(int Row, int Column) const;

  // Stops and restarts repainting while many rows are added.
  void BeginUpdate();
  void EndUpdate();

signals:
  void SelectItem(int Row, bool Selected);
  void RowDoubleClicked();
  void Resized();

protected:
  void dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight,
                   const QList<int>& Roles = QList<int>()) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void AnnounceSelection(const QItemSelection& Selected, const QItemSelection& Deselected);

  TStringTableModel* Rows = nullptr;
  TFilteredRows* Shown = nullptr;
  int UpdateDepth = 0;
};
