#include "app/session/sessionmessages.h"

#include "app/files/backupcopies.h"
#include "common/untGlobal.h"
#include "core/backupname.h"
#include "core/langformat.h"
#include "core/langlookup.h"
#include "core/posixfile.h"
#include "core/tableload.h"
#include "core/text.h"

#include <algorithm>
#include <utility>

namespace {

QString Quoted(const QString& Text) {
  return QLatin1Char('"') + Text + QLatin1Char('"');
}

// The identifier of the first definition of a file: the first line that holds
// an "=" and an identifier before it. Empty when there is none, or when the
// file cannot be read.
QString FirstDefinitionId(const QString& FileName) {
  const TResult<QStringList> Lines = ReadLanguageFileLines(FileName);
  if (Lines) // otherwise the failure that ended the load is the one reported
    for (const QString& Line : *Lines)
      if (const QString Id = ParseLine(Line, true);
          !Id.isEmpty() && Line.contains(QLatin1Char('=')))
        return Id;
  return QString();
}

// The context of a failed load: the reading of the row file; for a default or
// translation file that cannot be read, the lookup in it of the first
// identifier that the row file defines, as that lookup would report it, or the
// reading of that file when the row file defines none.
QString FailedLoadContext(const QString& RowFile, const TError& Failure) {
  if (Failure.File.isEmpty() || Failure.File == RowFile)
    return QStringLiteral("durante la lettura del file ") + RowFile;
  if (const QString Id = FirstDefinitionId(RowFile); !Id.isEmpty())
    return LookupFailureContext(Failure.File, Id);
  return QStringLiteral("durante la lettura del file ") + Failure.File;
}

// What was being done to the journal of a file in a step of the session.
QString JournalActivity(TSessionStep Step) {
  switch (Step) {
  case TSessionStep::ReadJournal:
    return QStringLiteral("la lettura");
  case TSessionStep::KeepJournal:
    return QStringLiteral("la conservazione");
  case TSessionStep::BeginJournal:
    return QStringLiteral("l'avvio");
  case TSessionStep::ResumeJournal:
    return QStringLiteral("la ripresa");
  case TSessionStep::WriteJournal:
    return QStringLiteral("la scrittura");
  default:
    return QStringLiteral("la chiusura");
  }
}

// The question about the edits of an interrupted session left in a journal.
QString RestoreQuestion(const QString& FileName, const TJournalContent& Content) {
  const qsizetype Count = qsizetype(Content.Records.size() + Content.Reviews.size());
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
QString NotRestoredMessage(const TRestoreShortfall& Shortfall) {
  QString Text = QStringLiteral("Non è stato possibile ripristinare tutto il diario delle "
                                "modifiche: righe danneggiate: ") +
                 Global->FormatNumber(int32_t(Shortfall.Damaged)) +
                 QStringLiteral(", modifiche non più applicabili al file: ") +
                 Global->FormatNumber(int32_t(Shortfall.NotApplicable)) + QLatin1Char('.');
  if (!Shortfall.KeptCopy.isEmpty())
    Text += QStringLiteral("\r\nIl diario originale è conservato in ") +
            Quoted(Shortfall.KeptCopy) + QLatin1Char('.');
  return Text;
}

} // namespace

void ReportSessionErrors(const TSessionErrors& Errors, const QString& RowFile) {
  for (const TSessionError& Failure : Errors) {
    const TError& Error = Failure.Error;
    const QString& Subject = Failure.File;
    switch (Failure.Step) {
    case TSessionStep::Lock:
      // Told once, at the opening of the file: it opens, but nothing guards its edits.
      Global->ReportError(
          QStringLiteral("durante il blocco del file linguaggio ") + Subject, Error, MB_ICONWARNING,
          QStringLiteral("Il file viene aperto comunque, ma le sue modifiche non sono "
                         "protette: se il programma si interrompe prima del "
                         "salvataggio vanno perse, e un altro OrvaneTranslator può "
                         "modificare il file allo stesso tempo."));
      break;
    case TSessionStep::Load:
      Global->ReportError(FailedLoadContext(RowFile, Error), Error);
      break;
    case TSessionStep::Save:
      Global->ReportError(QStringLiteral("durante il salvataggio del file di testo ") + Subject,
                          Error);
      break;
    case TSessionStep::ReadRecord:
    case TSessionStep::WriteRecord:
      Global->ReportError(
          (Failure.Step == TSessionStep::ReadRecord ? QStringLiteral("durante la lettura")
                                                    : QStringLiteral("durante la scrittura")) +
              QStringLiteral(" del registro dei testi di riferimento del file ") + Subject,
          Error);
      break;
    case TSessionStep::ReadEarlier:
      Global->ReportError(QStringLiteral("durante la lettura del file di riferimento precedente ") +
                              Subject,
                          Error);
      break;
    default:
      Global->ReportError(QStringLiteral("durante ") + JournalActivity(Failure.Step) +
                              QStringLiteral(" del diario delle modifiche del file ") + Subject,
                          Error);
    }
  }
}

bool LoadFailed(const TSessionErrors& Errors) {
  return std::any_of(Errors.begin(), Errors.end(),
                     [](const TSessionError& Error) { return Error.Step == TSessionStep::Load; });
}

bool AskRestoreJournal(const QString& FileName, const TJournalContent& Content) {
  return Global->ShowMessageBox(RestoreQuestion(FileName, Content), TApplication::Title(),
                                MB_ICONQUESTION | MB_YESNO) == IDYES;
}

std::optional<TAgreedRestore> OfferInterruptedSessions(const QStringList& Files) {
  for (const QString& File : Files) {
    if (!EntryExists(JournalPathOf(File)))
      continue;
    // The lock is held from the question through the restore, so that no
    // other program takes the file in between. The journal of a file that
    // another program has open is that program's own, and still being
    // written; one of a file whose lock cannot be taken waits, since the
    // restored edits could not be journaled.
    TFileLock Lock(File);
    if (Lock.Acquire().Outcome != TLockResult::Acquired)
      continue;
    TSessionErrors Errors;
    const bool Agreed = TTranslationSession::OfferJournal(File, AskRestoreJournal, Errors);
    ReportSessionErrors(Errors);
    if (Agreed)
      return TAgreedRestore{File, std::move(Lock)};
  }
  return std::nullopt;
}

void ShowRestoreShortfall(const TRestoreShortfall& Shortfall) {
  Global->ShowMessageBox(NotRestoredMessage(Shortfall), TApplication::Title(),
                         MB_ICONINFORMATION | MB_OK);
}

void ShowReadOnlyMessage(const QString& FileName, const TLockOwner& Owner) {
  Global->ShowMessageBox(LockHeldMessage(FileName, Owner), TApplication::Title(),
                         MB_ICONWARNING | MB_OK);
}

void ShowCannotSaveReadOnly(const QString& FileName) {
  Global->ShowWarning(QStringLiteral("Il file linguaggio ") + Quoted(FileNamePart(FileName)) +
                      QStringLiteral(" è aperto in sola lettura: non può essere salvato."));
}

int AskSaveUnsavedEdits(const QString& FileName) {
  return Global->ShowMessageBox(
      QStringLiteral("Il file linguaggio \"") + FileNamePart(FileName) +
          QStringLiteral("\" contiene stringhe tradotte non salvate.\r\nSalvare le modifiche?"),
      TApplication::Title(), MB_ICONWARNING | MB_YESNOCANCEL);
}

bool MayReplaceFileOnDisk(const TTranslationSession& Session) {
  if (!Session.ChangedOnDisk())
    return true;
  const QString& FileName = Session.FileName();
  if (Global->ShowMessageBox(
          QStringLiteral("Il file linguaggio \"") + FileNamePart(FileName) +
              QStringLiteral("\" è stato modificato da un altro programma dopo che è stato "
                             "aperto o salvato qui.\r\nSalvando, quelle modifiche vengono "
                             "sostituite; il file com'è ora viene prima copiato nella cartella "
                             "Backup.\r\nSalvare comunque?"),
          TApplication::Title(), MB_ICONWARNING | MB_YESNO) != IDYES)
    return false;
  if (BackupBeforeReplacing(FileName))
    return true;
  Global->ShowWarning(QStringLiteral("Impossibile creare il file di backup \"") + FileName +
                      QStringLiteral("\" in ") + BackupFolderOf(FileName) +
                      QStringLiteral(": il file non è stato salvato e le modifiche "
                                     "restano da salvare."));
  return false;
}
