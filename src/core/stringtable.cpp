#include "core/stringtable.h"

#include "core/ansi.h"
#include "core/syntaxwrap.h"
#include "core/text.h"

#include <algorithm>
#include <utility>

int StatusOf(const TAnsiText& Default, const TAnsiText& Current) {
  if (Default.isEmpty())
    return StatusNoDefault;
  return Current.isEmpty() ? StatusUntranslated : StatusTranslated;
}

void TStringTable::Clear() {
  Rows.clear();
  intTranslated = 0;
  intTotal = 0;
  blnLastBlank = true;
}

void TStringTable::Reserve(qsizetype Count) {
  Rows.reserve(size_t(Count));
}

void TStringTable::AppendRow(TStringRow Row) {
  if (Row.Status == StatusTranslated)
    ++intTranslated;
  if (Row.Status != StatusNoDefault)
    ++intTotal;
  blnLastBlank = false;
  Rows.push_back(std::move(Row));
}

void TStringTable::AddBlankRows(uint32_t Count) {
  if (blnLastBlank)
    return;
  for (uint32_t I = 0; I < Count; ++I)
    Rows.push_back({});
  blnLastBlank = true;
}

void TStringTable::WidenIds(int32_t Width) {
  intMaxIdLen = std::max(intMaxIdLen, Width);
}

QString TStringTable::FindRowId(qsizetype StartRow) const {
  const qsizetype Index = FindIdRow(StartRow);
  return Index < 0 ? QString() : Row(Index).Id.Text();
}

qsizetype TStringTable::FindIdRow(qsizetype StartRow) const {
  for (qsizetype Index = std::min(StartRow, RowCount() - 1); Index >= 0; --Index)
    if (!IsBlank(Row(Index).Id))
      return Index;
  return -1;
}

bool TStringTable::IsEditable(qsizetype Index) const {
  return IsValidRow(Index) && (!IsBlank(Row(Index).Current) || !IsBlank(Row(Index).Default));
}

bool TStringTable::RowContains(qsizetype Index, const QString& Upper) const {
  const TStringRow& Cells = Row(Index);
  thread_local QString Text;
  for (const TAnsiText* Cell : {&Cells.Id, &Cells.Default, &Cells.Current}) {
    Cell->DecodeInto(Text);
    if (UpperAscii(Text).contains(Upper))
      return true;
  }
  return false;
}

// The count of translated rows when a row's text goes from Before to After: a
// row that gets a text counts once more, unless all are counted already; a row
// that loses its text counts once less, never below none.
void TStringTable::CountChange(const TAnsiText& Before, const TAnsiText& After) {
  if (!After.isEmpty()) {
    if (intTranslated < intTotal && Before.isEmpty())
      ++intTranslated;
  } else if (intTranslated > 0 && !Before.isEmpty()) {
    --intTranslated;
  }
}

void TStringTable::SetCurrent(qsizetype Index, const TAnsiText& Text) {
  TStringRow& Target = Rows[size_t(Index)];
  // A row without a default string is not among the rows to translate: its
  // text never counts, and left without one it has nothing to translate.
  const bool Counts = !Target.Default.isEmpty();
  if (Counts)
    CountChange(Target.Current, Text);
  Target.Current = Text;
  // A row left without a text is untranslated again, so that status and count agree.
  if (!Text.isEmpty())
    Target.Status = StatusTranslated;
  else
    Target.Status = Counts ? StatusUntranslated : StatusNoDefault;
}

void TStringTable::RestoreRow(qsizetype Index, const TAnsiText& Text, int Status) {
  SetCurrent(Index, Text);
  Rows[size_t(Index)].Status = Status;
}

TStringTable::TApplied TStringTable::Apply(qsizetype Index, const TAnsiText& Edited,
                                           const TAnsiText& Saved, const TAnsiText& Reference,
                                           bool Wrap) {
  strUndo = Saved;
  intUndoIndex = Saved.isEmpty() ? -1 : int32_t(Index);
  // The row holds the text as the file will hold it.
  TAnsiText Stored;
  if (!IsBlank(Edited))
    Stored = Wrap && Edited != Reference ? TAnsiText(WrapInLiteral(Edited)) : Edited;
  SetCurrent(Index, Stored);
  return {Stored, NextRowAfter(Index)};
}

qsizetype TStringTable::NextRowAfter(qsizetype Index) const {
  const qsizetype Last = RowCount() - 1;
  if (Index >= Last)
    return Index;
  qsizetype Next = Index + 1;
  while (Next < Last && Row(Next).Status == StatusNoDefault)
    ++Next;
  return Next;
}

void TStringTable::ClearUndo() {
  strUndo = {};
  intUndoIndex = -1;
}
