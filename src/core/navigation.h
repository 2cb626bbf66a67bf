#pragma once
// Moving through the string table by kind of row: the next or previous row to
// translate, or with a problem, from the selected row; the next or previous row
// that can be translated at all; the row an apply moves on to. Each move can be
// kept among a set of rows (those a filter shows): rows outside it are passed.

#include "core/checks.h"
#include "core/referenceindex.h"
#include "core/spelling.h"
#include "core/stringtable.h"

#include <functional>
#include <vector>

// A set of rows of a table, as a condition on a row; an empty one holds every row.
using TRowSet = std::function<bool(qsizetype Row)>;

// The first row after From (before it when Forward is false) for which Matches
// holds. The search goes on from the other end of the table and comes back to
// From itself last. From -1 (no selected row) starts from the first row
// forwards, from the last row backwards. -1 when no row matches.
qsizetype FindRowWrapping(const TStringTable& Table, qsizetype From, bool Forward,
                          const std::function<bool(qsizetype)>& Matches);

// The next (previous) row among Among whose status is Status, wrapping around
// as above.
qsizetype NextRowWithStatus(const TStringTable& Table, qsizetype From, int Status, bool Forward,
                            const TRowSet& Among = {});

// The problems of a row of the index's table: those of its current string
// against its default string, the disagreement with the rows that share its
// default string, and its spelling when a speller is given. A window that keeps
// them per row finds the rows with a problem through FindRowWrapping.
std::vector<TProblem> RowProblems(const TReferenceIndex& Index, qsizetype Row,
                                  TSpeller* Speller = nullptr);

// The nearest row among Among after (before) From whose status is not "no
// default", without wrapping; -1 when there is none. From -1 starts before the
// first row forwards, after the last row backwards.
qsizetype NextTranslatableRow(const TStringTable& Table, qsizetype From, bool Forward,
                              const TRowSet& Among = {});

// The row the selection moves to after an apply on Index, among Among: the
// next row whose status is not "no default", or else the last row after Index;
// Index itself when there is no row after it. Over every row it is the table's
// own NextRowAfter.
qsizetype NextRowAfterApply(const TStringTable& Table, qsizetype Index, const TRowSet& Among);

// Every problem of the table, row by row in the order of the table.
struct TRowProblem {
  qsizetype Row;
  TProblem Problem;
};
std::vector<TRowProblem> TableProblems(const TReferenceIndex& Index, TSpeller* Speller = nullptr);
