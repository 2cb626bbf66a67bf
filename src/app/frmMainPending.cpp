// Handlers of subsystems still being built; each goes as its subsystem lands.

#include "app/frmMain.h"
#include "common/untGlobal.h"

void TFormMain::FormCloseQuery(bool& CanClose) { CanClose = true; }
void TFormMain::FormClose() {}
void TFormMain::RefreshLangFiles() {}
void TFormMain::OpenDefaultFile() {}
int32_t TFormMain::ReadFileInfo(const QString&) { return 0; }
void TFormMain::lvLangFilesSelectItem(QTreeWidgetItem*, bool) {}
void TFormMain::btnOpenClick() {}
void TFormMain::btnNewClick() {}
void TFormMain::btnBackupClick() {}
void TFormMain::btnDeleteClick() {}
void TFormMain::btnSaveClick() {}
void TFormMain::BackupFile(const QString&, bool) {}
bool TFormMain::AskSaveChanges() { return true; }

void TFormMain::lvStringsSelectItem(QTreeWidgetItem*, bool) {}
void TFormMain::EnableEditing(bool) {}
void TFormMain::memDefStringChange() {}
void TFormMain::memOldStringChange() {}
void TFormMain::memEditStringChange() {}
void TFormMain::memEditStringEnter() {}
void TFormMain::memEditStringExit() {}
void TFormMain::lvStringsDblClick() {}
void TFormMain::btnApplyClick() {}
void TFormMain::btnUndoClick() {}
void TFormMain::labedtSearchEnter() {}
void TFormMain::btnFindClick() {}
bool TGlobal::FindInListView(TListView*, const QString&) { return false; }
