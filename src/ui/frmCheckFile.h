#pragma once
// The list of the problems of a file, one line per problem with the identifier
// of its row, under a header with the words and characters still to translate
// and translated; Enter or a double click on a line asks for its row, Escape
// closes the list. It stays open beside the main window while the user mends
// the rows.

#include "core/referenceindex.h"
#include "core/spelling.h"
#include "core/statistics.h"
#include "core/stringtable.h"

#include <QDialog>
#include <QLabel>
#include <QTreeWidget>
#include <vector>

class TFormCheckFile : public QDialog {
  Q_OBJECT
public:
  struct TEntry {
    int Row;
    QString Id;
    QString Message;
  };
  // One entry for every problem of the rows of the index's table, of spelling
  // too when a speller is given.
  static std::vector<TEntry> EntriesOf(const TReferenceIndex& Index, TSpeller* Speller);
  // How much is left to translate and how much is done, in words and characters.
  static QString StatisticsText(const TTableStatistics& Statistics);
  TFormCheckFile(QWidget* Parent, const QString& FileName, const std::vector<TEntry>& Entries,
                 const TTableStatistics& Statistics);

  QLabel* labSummary;
  QTreeWidget* tvProblems;

signals:
  void RowChosen(int Row);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void ChooseItem(QTreeWidgetItem* Item);
};
