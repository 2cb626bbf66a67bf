#pragma once
// The rows a replace would change, as the preview of Cerca e sostituisci shows
// them: identifier, text now and new text, each row with a tick box ticked from
// the start. The model holds what the replace found and a tick a row; the
// texts are made for the rows shown only, so a preview of a million rows costs
// a few bytes a row beside what was found.

#include "core/replace.h"
#include "core/stringtable.h"

#include <QAbstractTableModel>
#include <vector>

class TReplacePreview : public QAbstractTableModel {
  Q_OBJECT
public:
  TReplacePreview(const TStringTable& Table, QObject* Parent);

  // Shows these rows, every one ticked; no rows at all with an empty list.
  void Show(std::vector<TRowReplacement> Rows);
  qsizetype FoundCount() const { return qsizetype(Found.size()); }
  qsizetype TickedCount() const { return Ticks; }
  bool IsTicked(int Row) const { return Ticked[size_t(Row)]; }
  // The ticked rows, in the order found.
  std::vector<TRowReplacement> TickedReplacements() const;

  int rowCount(const QModelIndex& Parent = {}) const override;
  int columnCount(const QModelIndex& Parent = {}) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

signals:
  // A row was ticked or unticked.
  void TicksChanged();

private:
  const TStringTable& Strings;
  std::vector<TRowReplacement> Found;
  std::vector<bool> Ticked;
  qsizetype Ticks = 0;
};
