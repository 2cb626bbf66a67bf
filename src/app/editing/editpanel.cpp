// The editing panel: it follows the selected row of the string table with its
// reference, saved and edited texts and their lengths, and sets which buttons
// answer Enter and Escape while editing. Text typed and not applied is known as
// such: Salva is there for it, and Escape can throw it away.

#include "app/editing/panellookup.h"
#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/langformat.h"
#include "core/text.h"

void TFormMain::lvStringsSelectItem(int Index, bool Selected) {
  // The row left keeps what was typed into it; the panel still shows that row.
  if (!Selected)
    ApplyTypedText(Index);
  try {
    const bool Editable = Selected && StringTable.IsEditable(Index);
    EnableEditing(Editable);
    ShowRowTexts(Editable ? Index : -1);
    ShowOtherLanguages(Selected ? Index : -1);
    sbStatus->SetPanelText(
        2, QStringLiteral("Corrente: ") +
               (Selected ? Global->FormatNumber(int32_t(Index + 1)) : QStringLiteral("-")));
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la selezione della stringa dalla lista"),
                        ErrorMessage(E));
  }
}

// The reference text and the saved text are those of the files as they are
// on disk now: the table's while a file is as the session read it. Row -1 has
// no texts.
void TFormMain::ShowRowTexts(int Index) {
  if (Index < 0) {
    pnlEditing->ClearTexts();
    return;
  }
  const bool OwnId = !IsBlank(lvStrings->Caption(Index));
  const QString Id = FindRowId(Index);
  const qsizetype IdRow = Id.isEmpty() ? -1 : StringTable.FindIdRow(Index);
  memDefString->SetText(CleanValue(
      LookupForPanel(DefLookup, strDefFile, Id, Session.ReferenceTextOnDisk(strDefFile, IdRow)),
      OwnId));
  memOldString->SetText(CleanValue(
      LookupForPanel(CurLookup, strCurFile, Id, Session.SavedTextOnDisk(strCurFile, IdRow)),
      OwnId));
  ShowRowText(Index);
}

// The edit starts from the row's text in the table: what was applied to it, or
// what the file held when nothing was.
void TFormMain::ShowRowText(int Index) {
  memEditString->SetText(lvStrings->SubItem(Index, 1));
  memEditString->SelectAll();
  strEditApplied = memEditString->Text();
  EnableSave();
  EnableHistory();
}

bool TFormMain::HasTypedText() const {
  return !blnReadOnly && memEditString->isEnabled() && memEditString->Text() != strEditApplied;
}

bool TFormMain::DiscardTypedText() {
  const int Index = lvStrings->SelectedIndex();
  if (Index < 0 || !HasTypedText())
    return false;
  ShowRowText(Index);
  return true;
}

void TFormMain::EnableSave() {
  btnSave->setEnabled(HasUnsavedEdits());
}

void TFormMain::EnableEditing(bool Enable) {
  pnlEditing->EnableEditing(Enable, !blnReadOnly);
}

void TFormMain::memDefStringChange() {
  pnlEditing->ShowDefLength();
}

void TFormMain::memOldStringChange() {
  pnlEditing->ShowOldLength();
}

void TFormMain::memEditStringChange() {
  btnApply->setEnabled(!blnReadOnly);
  EnableSave();
  EnableHistory();
  pnlEditing->ShowEditLength();
}

void TFormMain::memEditStringEnter() {
  btnFind->setDefault(false);
  btnApply->setDefault(true);
  btnUndo->SetCancel(true);
}

void TFormMain::memEditStringExit() {
  btnApply->setDefault(false);
  btnUndo->SetCancel(false);
}

void TFormMain::lvStringsDblClick() {
  if (lvStrings->SelectedIndex() >= 0 && memEditString->isEnabled())
    memEditString->setFocus();
}
