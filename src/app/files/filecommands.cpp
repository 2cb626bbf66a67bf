// The commands on the language files: open, new, backup, delete and save; and
// the closing of the open file.

#include "app/files/backupcopies.h"
#include "app/files/filecommandsteps.h"
#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"

#include <QFileInfo>
#include <utility>

// Without the default file nothing is touched, and a file already open stays open. Otherwise the
// session opens Path inside RunLoad, taking over AgreedRestoreLock when the caller already holds
// the lock from an agreed restore.
void TFormMain::LoadLangFile(const QString& Path, std::optional<TFileLock> AgreedRestoreLock) {
  if (!QFileInfo::exists(strDefFile)) {
    Global->ShowWarning(QStringLiteral("File di default linguaggio non trovato (*.deflng)."));
    return;
  }
  // Clears the read-only state the previous file may have left; ShowReadOnly sets it again below
  // when the new file is read-only.
  memEditString->setReadOnly(false);
  TTranslationSession::TOpenOutcome Outcome;
  RunLoad(
      [&](const TBuildProgress& Progress) {
        // RunLoad receives just the errors. The rest of the outcome is kept outside the lambda,
        // because the lock's owner and the restore shortfall are shown after the load has ended.
        Outcome = Session.Open(
            {Path, strDefFile, std::move(AgreedRestoreLock), AskRestoreJournal, Progress});
        return Outcome.Errors;
      },
      strDefFile);
  // The file pane, disabled during the load, lost the focus: the table takes it.
  if (lvStrings->isEnabled())
    lvStrings->setFocus(Qt::OtherFocusReason);
  if (blnReadOnly)
    ShowReadOnly(Outcome.Owner);
  if (Outcome.Shortfall)
    ShowRestoreShortfall(*Outcome.Shortfall);
}

void TFormMain::btnOpenClick() {
  try {
    const QTreeWidgetItem* Row = lvLangFiles->Selected();
    if (!Row)
      return;
    const QString Path = LangFilePath(Row);
    // The file's existence is checked before the question, so that a row whose file has gone does
    // not make the user save or discard edits for nothing.
    if (CheckLangFileExists(Path) && AskSaveChanges())
      LoadLangFile(Path);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura del file linguaggio"), ErrorMessage(E));
  }
}

void TFormMain::btnNewClick() {
  try {
    const QTreeWidgetItem* Row = lvLangFiles->Selected();
    // The question comes before the new file is made, so cancelling it leaves no unwanted copy in
    // the folder.
    if (!Row || !AskSaveChanges())
      return;
    const QString Name = CopyIntoNewLangFile(Session, LangFilePath(Row), TListView::Caption(Row));
    if (Name.isEmpty())
      return;
    // The list is read again first, because SelectFile can find the new file only once it has a
    // row.
    RefreshLangFiles();
    if (const QTreeWidgetItem* NewRow = pnlLangFiles->SelectFile(Name))
      if (const QString Path = LangFilePath(NewRow); CheckLangFileExists(Path))
        LoadLangFile(Path);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la creazione di un nuovo file linguaggio"),
                        ErrorMessage(E));
  }
}

void TFormMain::btnBackupClick() {
  try {
    if (const QTreeWidgetItem* Row = lvLangFiles->Selected())
      BackupFile(LangFilePath(Row), true);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la procedura di backup del file linguaggio"),
                        ErrorMessage(E));
  }
}

void TFormMain::btnDeleteClick() {
  try {
    const QTreeWidgetItem* Row = lvLangFiles->Selected();
    const QString Path = Row ? LangFilePath(Row) : QString();
    // Declared outside the condition so that the lock lasts through the questions, the backup, the
    // deletion and the refresh. It stays empty when the session already holds the file's lock.
    std::optional<TFileLock> Lock;
    // The order matters: the row is tested before its caption is read, the lock is taken before
    // the user is asked, and the deletion comes last, so a refusal at any earlier step leaves the
    // file in place. Unsaved edits are asked about only when the open file is the one to delete.
    if (!Row ||
        !LockForCommand(Session, Path, QStringLiteral("non può essere cancellato."), Lock) ||
        !AskDeleteLangFile(TListView::Caption(Row)) || (Path == strCurFile && !AskSaveChanges()) ||
        !DeleteWithBackup(Path))
      return;
    // A deleted file stays deleted: nothing of it is left to save.
    if (Path == strCurFile)
      CloseLangFile();
    RefreshLangFiles();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la procedura di backup del file linguaggio"),
                        ErrorMessage(E));
  }
}

QString TFormMain::BackupFile(const QString& FileName, bool ShowMessages) {
  return MakeBackupCopy(FileName, ShowMessages);
}

// Text still in the edit box is applied to the selected row first, so that the save includes it.
// AskSaveChanges calls this too, and then checks whether edits remain to learn if the save worked.
void TFormMain::btnSaveClick() {
  ApplyTypedText(lvStrings->SelectedIndex());
  if (CanSaveLangFile())
    SaveStrings(strCurFile);
}

// Goes further than ReleaseLangFile, which the closing of the window uses: it also empties the
// table, disables editing and search, and resets the status bar, because the window stays in use
// with no file open.
void TFormMain::CloseLangFile() {
  ClearStringRows();
  ReportSessionErrors(Session.Close());
  memEditString->setReadOnly(false);
  EnableEditing(false);
  labedtSearch->setEnabled(false);
  btnFind->setEnabled(false);
  sbStatus->SetPanelText(0, QStringLiteral("Nessun file aperto"));
  sbStatus->SetPanelText(2, QStringLiteral("Corrente: -"));
  sbStatus->SetPanelText(1, QStringLiteral("Totali: -"));
  sbStatus->SetPanelText(3, QStringLiteral("Tradotte: -"));
}
