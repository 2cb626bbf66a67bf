#pragma once
// The rows of the string table that the filter shows, as a model over the
// table's model: the rows that match, in the order of the table, and the row
// kept shown for the selection although it does not match. Rows map by a
// sorted vector of table rows; without a filter every row shows as it is.

#include "core/rowfilter.h"
#include "ui/stringview.h"

#include <QAbstractProxyModel>
#include <set>
#include <vector>

class TFilteredRows : public QAbstractProxyModel {
  Q_OBJECT
public:
  explicit TFilteredRows(TStringTableModel* Table, QObject* Parent = nullptr);

  const TRowMatcher& Matcher() const { return Filter; }
  bool IsFiltering() const { return Filtering; }
  // Shows the rows the matcher lets through, and Keep (a table row, or -1)
  // although it may not match. An empty filter shows every row.
  void SetFilter(const TRowMatcher& Matcher, qsizetype Keep);
  // True when the filter lets the table row through.
  bool Matches(qsizetype TableRow) const;

  // The place of a table row among the rows shown; -1 when it is hidden.
  int ViewRow(qsizetype TableRow) const;
  // The table row shown at a place.
  qsizetype TableRow(int ViewRow) const;
  // Every table row shown, in the order of the table.
  std::vector<qsizetype> ShownRows() const;

  // Shows a table row that the filter hides, until Settle leaves it out.
  void KeepShown(qsizetype TableRow);
  // The rows kept shown, and those whose texts changed, are shown again as
  // the filter has it, but Keep stays shown.
  void Settle(qsizetype Keep);

  QModelIndex mapToSource(const QModelIndex& ProxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& SourceIndex) const override;
  QModelIndex index(int Row, int Column, const QModelIndex& Parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& Child) const override;
  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;

private:
  TStringTableModel* TableModel() const;
  bool HasProblem(qsizetype TableRow) const;
  void Insert(qsizetype TableRow);
  void Remove(qsizetype TableRow);
  void ShowAppended(int First, int Last);
  void ForwardChange(const QModelIndex& TopLeft, const QModelIndex& BottomRight);
  void Refilter();

  TRowMatcher Filter;
  bool Filtering = false;
  // The table rows shown while filtering, in ascending order.
  std::vector<qsizetype> Rows;
  // The rows to show again as the filter has it at the next Settle.
  std::set<qsizetype> Unsettled;
};
