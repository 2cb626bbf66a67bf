// The commands on the language files: open, new, backup, delete and save.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/backupname.h"
#include "core/newfilename.h"
#include "core/text.h"

#include <QFileInfo>
#include <optional>
#include <utility>

namespace {

// True when the language file exists; otherwise Open's warning names it.
bool CheckLangFileExists(const QString& Path) {
  if (QFileInfo(Path).isFile())
    return true;
  Global->ShowWarning(QStringLiteral("Il file linguaggio \"") + Path +
                      QStringLiteral("\" non esiste."));
  return false;
}

// Takes the lock of a language file that a command is about to delete or to
// create, into Lock, so that no other program opens the file before the command
// ends; the file open in this window is under the window's own lock already.
// False, with a warning that names the holder and what is refused, when another
// program holds it. A lock that cannot be taken at all does not stop the
// command, as it does not stop an open.
bool LockForCommand(const TFormMain& Form, const QString& Path, const QString& Refused,
                    std::optional<TFileLock>& Lock) {
  if (Form.Session.HoldsLockOf(Path))
    return true;
  Lock.emplace(Path);
  const TLockResult Result = Lock->Acquire();
  if (Result.Outcome != TLockResult::HeldByOther)
    return true;
  Lock.reset();
  Global->ShowWarning(QStringLiteral("Il file linguaggio \"") + FileNamePart(Path) +
                      QStringLiteral("\" è aperto da un altro OrvaneTranslator") +
                      LockHolderText(Result.Owner) + QStringLiteral(": ") + Refused);
  return false;
}

} // namespace

void TFormMain::LoadLangFile(const QString& Path, std::optional<TFileLock> AgreedRestoreLock) {
  if (!QFileInfo::exists(strDefFile)) {
    Global->ShowWarning(QStringLiteral("File di default linguaggio non trovato (*.deflng)."));
    return;
  }
  memEditString->setReadOnly(false);
  TTranslationSession::TOpenOutcome Outcome;
  RunLoad(
      [&](const TBuildProgress& Progress) {
        Outcome = Session.Open({Path, strDefFile, std::move(AgreedRestoreLock),
                                [this](const QString& Name, const TJournalContent& Content) {
                                  return AskRestoreJournal(Name, Content);
                                },
                                Progress});
        return Outcome.Errors;
      },
      strDefFile);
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
    if (CheckLangFileExists(Path) && AskSaveChanges())
      LoadLangFile(Path);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura del file linguaggio"), ErrorMessage(E));
  }
}

void TFormMain::btnNewClick() {
  try {
    const QTreeWidgetItem* Row = lvLangFiles->Selected();
    if (!Row || !AskSaveChanges())
      return;
    const QString Source = LangFilePath(Row);
    QString Typed = QStringLiteral("Nuovo.paslng");
    if (!PlatformInputQuery(TApplication::Title(),
                            QStringLiteral("Inserire il nome del nuovo file linguaggio che verrà "
                                           "creato sulla base di \"") +
                                TListView::Caption(Row) + QStringLiteral("\":"),
                            Typed))
      return;
    const QString Name = NewLangFileName(Typed);
    const QString Folder = Global->RemoveTrailingBackslashes(FolderPart(Source));
    const QString TooLong = Name.isEmpty() ? QString() : NameTooLongMessage(Folder, Name);
    const auto ShowNotCreated = [&Source, &TooLong] {
      Global->ShowWarning(
          QStringLiteral("Impossibile creare un nuovo file linguaggio a partire dal file \"") +
          Source + QStringLiteral("\".") +
          (TooLong.isEmpty() ? QString() : QStringLiteral("\r\n") + TooLong));
    };
    if (Name.isEmpty() || !TooLong.isEmpty()) {
      ShowNotCreated();
      return;
    }
    {
      std::optional<TFileLock> Lock;
      if (!LockForCommand(*this, Folder + QLatin1Char('/') + Name,
                          QStringLiteral("non si può creare un nuovo file con questo nome."), Lock))
        return;
      if (!Global->CopyFileToFolder(Source, Folder, Name)) {
        ShowNotCreated();
        return;
      }
    }
    RefreshLangFiles();
    for (int Index = 0; Index < lvLangFiles->RowCount(); ++Index) {
      const QTreeWidgetItem* NewRow = lvLangFiles->Row(Index);
      if (TListView::Caption(NewRow) != Name)
        continue;
      lvLangFiles->SelectRow(Index);
      const QString Path = LangFilePath(NewRow);
      if (CheckLangFileExists(Path))
        LoadLangFile(Path);
      break;
    }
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
    if (!Row)
      return;
    const QString Path = LangFilePath(Row);
    std::optional<TFileLock> Lock;
    if (!LockForCommand(*this, Path, QStringLiteral("non può essere cancellato."), Lock))
      return;
    if (Global->ShowMessageBox(
            QStringLiteral("Si è sicuri di volere rimuovere il file linguaggio \"") +
                TListView::Caption(Row) + QStringLiteral("\"?"),
            TApplication::Title(), MB_ICONWARNING | MB_YESNO) != IDYES)
      return;
    if (Path == strCurFile && !AskSaveChanges())
      return;
    // The file goes only once its backup copy is there.
    if (BackupBeforeReplacing(Path) && Global->DeleteFileChecked(Path)) {
      // A deleted file stays deleted: nothing of it is left to save.
      if (Path == strCurFile)
        CloseLangFile();
      RefreshLangFiles();
    } else
      Global->ShowWarning(QStringLiteral("Impossibile cancellare il file \"") + Path +
                          QStringLiteral("\"."));
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la procedura di backup del file linguaggio"),
                        ErrorMessage(E));
  }
}

bool TFormMain::BackupBeforeReplacing(const QString& FileName) {
  return QFileInfo(FileName).isFile() && BackupFile(FileName, false).isEmpty();
}

void TFormMain::btnSaveClick() {
  ApplyTypedText(lvStrings->SelectedIndex());
  if (CanSaveLangFile())
    SaveStrings(strCurFile);
}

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
