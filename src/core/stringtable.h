#pragma once
// The string table: one row per identifier of the default file, in its order,
// with the separator rows around what is not a definition; the counters of
// translated and translatable rows; the alignment width for saving; the record
// of the last apply that Undo takes back. The rules of apply and of the move to
// the next row are here; a window shows the table and runs them.

#include "core/ansitext.h"

#include <QString>
#include <cstdint>
#include <vector>

// The status of a row, which the window shows as its image.
constexpr int StatusTranslated = 2;   // default and current string both present
constexpr int StatusUntranslated = 3; // a default string, no current string
constexpr int StatusNoDefault = 4;    // no default string: structure and separator rows

struct TStringRow {
  TAnsiText Id;      // the identifier; empty for a separator row
  TAnsiText Default; // the value in the default file
  TAnsiText Current; // the value in the translation file, or the applied text
  int Status = StatusNoDefault;
};

// The status of a row that holds these texts: the one a load gives it, and the
// one an apply gives it.
int StatusOf(const TAnsiText& Default, const TAnsiText& Current);

class TStringTable {
public:
  qsizetype RowCount() const { return qsizetype(Rows.size()); }
  const TStringRow& Row(qsizetype Index) const { return Rows[size_t(Index)]; }
  bool IsValidRow(qsizetype Index) const { return Index >= 0 && Index < RowCount(); }

  // Removes every row and starts the counters again from zero; the alignment
  // width and the undo record stay. The next separator rows asked for are not
  // added: a table never begins with one.
  void Clear();
  void Reserve(qsizetype Rows);
  // Appends a row, counted by its status: a translated row among the translated
  // ones, any row with a default string among the rows to translate.
  void AppendRow(TStringRow Row);
  // Appends Count separator rows unless the last row appended is one.
  void AddBlankRows(uint32_t Count);
  // Widens the alignment of the identifiers to Width; it never narrows.
  void WidenIds(int32_t Width);
  // The identifier of the nearest row at or above StartRow that has one; empty
  // when there is none.
  QString FindRowId(qsizetype StartRow) const;
  // The row of that identifier; -1 when there is none.
  qsizetype FindIdRow(qsizetype StartRow) const;
  // A row can be edited when its default or its current string is not blank.
  bool IsEditable(qsizetype Index) const;
  // True when the identifier, the default or the current string of the row
  // contains Upper (already upper-cased), the letters a to z taken as A to Z.
  bool RowContains(qsizetype Index, const QString& Upper) const;

  // The result of an apply: the text stored and the row the selection moves to.
  struct TApplied {
    TAnsiText Stored;
    qsizetype NextRow;
  };
  // Stores the edited text in the row. Saved is the text saved on disk for the
  // row (it becomes the undo record when not empty), Reference the reference
  // text shown beside it; Wrap turns a text that differs from the reference into
  // a literal. A blank text empties the row. The count of translated rows
  // follows, and the row's status follows its text; a row without a default
  // string counts nowhere and, emptied, is "no default" again.
  TApplied Apply(qsizetype Index, const TAnsiText& Edited, const TAnsiText& Saved,
                 const TAnsiText& Reference, bool Wrap);
  // Puts a text into the row as it was stored by an earlier apply: the status
  // and the count follow. Used to replay edits.
  void SetCurrent(qsizetype Index, const TAnsiText& Text);
  // Puts a row back as it was: its text and its status, the count following the
  // text. Used to undo and redo edits.
  void RestoreRow(qsizetype Index, const TAnsiText& Text, int Status);
  // The row the selection moves to after an apply on Index: the next row whose
  // status is not "no default", or the last row; Index itself when it is last.
  qsizetype NextRowAfter(qsizetype Index) const;
  void ClearUndo();

  // The translated rows and the rows to translate.
  const int64_t& Translated() const { return intTranslated; }
  const int64_t& Total() const { return intTotal; }
  // The width the identifiers are aligned to when the table is written.
  const int32_t& MaxIdLen() const { return intMaxIdLen; }
  // True when the last row appended is a separator, or none was since the
  // table was emptied.
  const bool& LastBlank() const { return blnLastBlank; }
  // The record of the last apply that Annulla takes back: the saved text of
  // the row, and the row; -1 when there is nothing to take back.
  const TAnsiText& UndoText() const { return strUndo; }
  const int32_t& UndoIndex() const { return intUndoIndex; }

private:
  void CountChange(const TAnsiText& Before, const TAnsiText& After);
  std::vector<TStringRow> Rows;
  int64_t intTranslated = 0;
  int64_t intTotal = 0;
  int32_t intMaxIdLen = 0;
  bool blnLastBlank = false;
  TAnsiText strUndo;
  int32_t intUndoIndex = -1;
};
