// The recovery journal and the lock of the open translation file: the lock is
// taken when a file is opened (or the file opens read-only, or unprotected and
// without a journal when the lock cannot be taken), every applied row goes to
// the journal before the apply returns, a save or a discard ends it, and the
// edits of an interrupted session are offered under the lock when their file is
// opened, and at start-up.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/posixfile.h"
#include "core/untText.h"

#include <QFileInfo>
#include <utility>

namespace {

QString Quoted(const QString& Text) {
  return QLatin1Char('"') + Text + QLatin1Char('"');
}

// The question about the edits of an interrupted session left in a journal.
QString RestoreQuestion(const QString& FileName, const TJournalContent& Content) {
  const qsizetype Count = qsizetype(Content.Records.size());
  const bool One = Count == 1;
  QString Text =
      (One ? QStringLiteral("È stata trovata ") : QStringLiteral("Sono state trovate ")) +
      Global->FormatNumber(int32_t(Count)) +
      (One ? QStringLiteral(" modifica non salvata") : QStringLiteral(" modifiche non salvate")) +
      QStringLiteral(" del file linguaggio ") + Quoted(FileNamePart(FileName)) +
      QStringLiteral(" (ultima modifica: ") + Global->FileDateTimeText(JournalPathOf(FileName)) +
      QStringLiteral("), ") + (One ? QStringLiteral("rimasta") : QStringLiteral("rimaste")) +
      QStringLiteral(" da una sessione interrotta.");
  if (!Content.Header.Valid)
    Text += QStringLiteral("\r\nAttenzione: non si può verificare se il file è stato modificato "
                           "dopo l'inizio delle modifiche.");
  else if (!JournalMatchesFile(Content.Header, FileName))
    Text += QStringLiteral("\r\nAttenzione: il file è stato modificato dopo l'inizio delle "
                           "modifiche.");
  return Text + (One ? QStringLiteral("\r\nRipristinarla?") : QStringLiteral("\r\nRipristinarle?"));
}

// What a restore tells about the parts of a journal it could not restore: its
// damaged lines and the edits of rows that the file no longer has.
QString NotRestoredMessage(qsizetype Damaged, qsizetype NotApplicable, const QString& KeptCopy) {
  QString Text = QStringLiteral("Non è stato possibile ripristinare tutto il diario delle "
                                "modifiche: righe danneggiate: ") +
                 Global->FormatNumber(int32_t(Damaged)) +
                 QStringLiteral(", modifiche non più applicabili al file: ") +
                 Global->FormatNumber(int32_t(NotApplicable)) + QLatin1Char('.');
  if (!KeptCopy.isEmpty())
    Text += QStringLiteral("\r\nIl diario originale è conservato in ") + Quoted(KeptCopy) +
            QLatin1Char('.');
  return Text;
}

QString JournalContext(const QString& Activity, const QString& FileName) {
  return QStringLiteral("durante ") + Activity +
         QStringLiteral(" del diario delle modifiche del file ") + FileName;
}

// Reports an operation on the journal of a file that failed; true when it
// succeeded.
template <class T>
bool ReportJournalError(const QString& Activity, const QString& FileName,
                        const TResult<T>& Result) {
  if (!Result)
    Global->ReportError(JournalContext(Activity, FileName), Result.Error());
  return Result.Ok();
}

// Moves the journal of a file aside to a numbered copy, so that it is no longer
// offered and nothing of it is lost; returns the copy's path, or empty when it
// could not be moved (reported).
QString KeepJournalAside(const QString& FileName) {
  const TResult<QString> Copy = KeepJournalCopy(JournalPathOf(FileName));
  return ReportJournalError(QStringLiteral("la conservazione"), FileName, Copy) ? *Copy : QString();
}

// Opens a file whose journal is to be restored as Open does, from its row of the
// file list, under the lock taken before the question.
void OpenRestoredFile(TFormMain& Form, const QString& File, TFileLock Lock) {
  for (int Index = 0; Index < Form.lvLangFiles->RowCount(); ++Index) {
    const QTreeWidgetItem* Row = Form.lvLangFiles->Row(Index);
    if (TListView::Caption(Row) == FileNamePart(File)) {
      Form.lvLangFiles->SelectRow(Index);
      Form.LoadLangFile(Form.LangFilePath(Row), std::move(Lock));
      return;
    }
  }
}

// Tells, once at the opening of a file, that its lock cannot be taken: the file
// opens, but nothing guards its edits.
void ReportUnprotected(const QString& FileName, const TError& Error) {
  Global->ReportError(QStringLiteral("durante il blocco del file linguaggio ") + FileName, Error,
                      MB_ICONWARNING,
                      QStringLiteral("Il file viene aperto comunque, ma le sue modifiche non sono "
                                     "protette: se il programma si interrompe prima del "
                                     "salvataggio vanno perse, e un altro OrvaneTranslator può "
                                     "modificare il file allo stesso tempo."));
}

} // namespace

TFormMain::TLangFileHold TFormMain::LockLangFile(const QString& FileName) {
  try {
    FileLock.emplace(FileName);
    const TLockResult Result = FileLock->Acquire();
    if (Result.Outcome == TLockResult::Acquired)
      return TLangFileHold::Locked;
    FileLock.reset();
    if (Result.Outcome == TLockResult::HeldByOther) {
      blnReadOnly = true;
      Global->ShowMessageBox(LockHeldMessage(FileName, Result.Owner), TApplication::Title(),
                             MB_ICONWARNING | MB_OK);
      return TLangFileHold::ReadOnly;
    }
    ReportUnprotected(FileName, Result.Error);
  } catch (const std::exception& E) {
    FileLock.reset();
    ReportUnprotected(FileName, TError{TErrorKind::Other, FileName, 0, ErrorMessage(E)});
  }
  return TLangFileHold::Unprotected;
}

void TFormMain::ReleaseLangFile() {
  try {
    ReportJournalError(QStringLiteral("la chiusura"), strCurFile, Journal.End());
    FileLock.reset();
    blnReadOnly = false;
    memEditString->setReadOnly(false);
  } catch (const std::exception& E) {
    Global->ReportError(JournalContext(QStringLiteral("la chiusura"), strCurFile), ErrorMessage(E));
  }
}

bool TFormMain::AskRestoreJournal(const QString& FileName) {
  try {
    if (!EntryExists(JournalPathOf(FileName)))
      return false;
    const TResult<TJournalContent> Content = ReadJournal(JournalPathOf(FileName));
    // A journal without a whole edit has nothing to offer; it is kept all the same.
    if (ReportJournalError(QStringLiteral("la lettura"), FileName, Content) &&
        !Content->Records.empty() &&
        Global->ShowMessageBox(RestoreQuestion(FileName, *Content), TApplication::Title(),
                               MB_ICONQUESTION | MB_YESNO) == IDYES)
      return true;
    KeepJournalAside(FileName);
  } catch (const std::exception& E) {
    Global->ReportError(JournalContext(QStringLiteral("la lettura"), FileName), ErrorMessage(E));
  }
  return false;
}

void TFormMain::RestoreJournal() {
  try {
    const TResult<TJournalContent> Read = ReadJournal(JournalPathOf(strCurFile));
    if (!ReportJournalError(QStringLiteral("la lettura"), strCurFile, Read))
      return;
    const TJournalContent& Content = *Read;
    const TReplayResult Replayed = ReplayJournal(StringTable, Content.Records);
    StringTable.ClearUndo();
    btnUndo->setEnabled(false);
    for (const TJournalRecord& Record : Replayed.Applied)
      StringTableModel->RowChanged(Record.Index);
    ShowTranslatedCount();
    if (!Replayed.Applied.empty()) {
      blnSaved = false;
      btnSave->setEnabled(true);
    }
    // The journal goes on with the edits restored; one with edits that were
    // not is kept aside first, so that they can still be read.
    const bool Whole = Content.Skipped == 0 && Replayed.Skipped == 0;
    const QString KeptCopy = Whole ? QString() : KeepJournalAside(strCurFile);
    if (Replayed.Applied.empty())
      BeginJournal();
    else
      ReportJournalError(QStringLiteral("la ripresa"), strCurFile,
                         Journal.Resume(strCurFile, Replayed.Applied));
    if (!Whole)
      Global->ShowMessageBox(NotRestoredMessage(Content.Skipped, Replayed.Skipped, KeptCopy),
                             TApplication::Title(), MB_ICONINFORMATION | MB_OK);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante il ripristino delle modifiche non salvate del "
                                       "file ") +
                            strCurFile,
                        ErrorMessage(E));
  }
}

void TFormMain::BeginJournal() {
  // Without the file's lock a journal could be written by two programs at once:
  // an unprotected file has none.
  if (!FileLock)
    return;
  try {
    ReportJournalError(QStringLiteral("l'avvio"), strCurFile, Journal.Begin(strCurFile));
  } catch (const std::exception& E) {
    Global->ReportError(JournalContext(QStringLiteral("l'avvio"), strCurFile), ErrorMessage(E));
  }
}

void TFormMain::ShowReadOnly() {
  memEditString->setReadOnly(true);
  sbStatus->SetPanelText(0, FileNamePart(strCurFile) + QStringLiteral(" (sola lettura)"));
}

void TFormMain::JournalAppliedRow(int Index) {
  try {
    ReportJournalError(QStringLiteral("la scrittura"), strCurFile,
                       Journal.Append(JournalRecordOf(StringTable, Index)));
  } catch (const std::exception& E) {
    Global->ReportError(JournalContext(QStringLiteral("la scrittura"), strCurFile),
                        ErrorMessage(E));
  }
}

void TFormMain::RestartJournal() {
  try {
    // A journal that stays in the way would refuse the new one once more.
    if (ReportJournalError(QStringLiteral("la chiusura"), strCurFile, Journal.End()))
      BeginJournal();
  } catch (const std::exception& E) {
    Global->ReportError(JournalContext(QStringLiteral("la chiusura"), strCurFile), ErrorMessage(E));
  }
}

bool TFormMain::CanSaveLangFile() {
  if (!blnReadOnly)
    return true;
  Global->ShowWarning(QStringLiteral("Il file linguaggio ") + Quoted(FileNamePart(strCurFile)) +
                      QStringLiteral(" è aperto in sola lettura: non può essere salvato."));
  return false;
}

void TFormMain::RestoreInterruptedSessions() {
  try {
    if (!QFileInfo::exists(strDefFile))
      return;
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.paslng"), Files);
    for (const QString& File : Files) {
      if (!EntryExists(JournalPathOf(File)))
        continue;
      // The lock is held from the question through the restore, so that no
      // other program takes the file in between. The journal of a file that
      // another program has open is that program's own, and still being
      // written; one of a file whose lock cannot be taken waits, since the
      // restored edits could not be journaled.
      TFileLock Lock(File);
      if (Lock.Acquire().Outcome != TLockResult::Acquired || !AskRestoreJournal(File))
        continue;
      OpenRestoredFile(*this, File, std::move(Lock));
      return;
    }
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante la ricerca delle modifiche non salvate delle sessioni interrotte"),
        ErrorMessage(E));
  }
}
