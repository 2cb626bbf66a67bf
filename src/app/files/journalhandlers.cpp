// The recovery journal and the lock of the open translation file, as the
// window shows them: the question about the edits of an interrupted session,
// what a restore could not restore, a file open read-only, and the failures of
// the session's operations, each with the context of its step.

#include "app/frmMain.h"
#include "app/langfile/loading.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/posixfile.h"
#include "core/text.h"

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

} // namespace

void TFormMain::ReportSessionErrors(const TSessionErrors& Errors, const QString& RowFile) {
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
    default:
      Global->ReportError(QStringLiteral("durante ") + JournalActivity(Failure.Step) +
                              QStringLiteral(" del diario delle modifiche del file ") + Subject,
                          Error);
    }
  }
}

void TFormMain::ReleaseLangFile() {
  ReportSessionErrors(Session.Release());
  memEditString->setReadOnly(false);
}

bool TFormMain::AskRestoreJournal(const QString& FileName, const TJournalContent& Content) {
  return Global->ShowMessageBox(RestoreQuestion(FileName, Content), TApplication::Title(),
                                MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void TFormMain::ShowRestoreShortfall(const TRestoreShortfall& Shortfall) {
  Global->ShowMessageBox(NotRestoredMessage(Shortfall), TApplication::Title(),
                         MB_ICONINFORMATION | MB_OK);
}

void TFormMain::ShowReadOnly(const TLockOwner& Owner) {
  Global->ShowMessageBox(LockHeldMessage(strCurFile, Owner), TApplication::Title(),
                         MB_ICONWARNING | MB_OK);
  memEditString->setReadOnly(true);
  sbStatus->SetPanelText(0, FileNamePart(strCurFile) + QStringLiteral(" (sola lettura)"));
}

bool TFormMain::CanSaveLangFile() {
  if (!blnReadOnly)
    return true;
  Global->ShowWarning(QStringLiteral("Il file linguaggio ") + Quoted(FileNamePart(strCurFile)) +
                      QStringLiteral(" è aperto in sola lettura: non può essere salvato."));
  return false;
}

void TFormMain::RestoreInterruptedSessions() {
  if (!QFileInfo::exists(strDefFile))
    return;
  QStringList Files;
  try {
    Global->FindFiles(LangFolder(), QStringLiteral("*.paslng"), Files);
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante la ricerca delle modifiche non salvate delle sessioni interrotte"),
        ErrorMessage(E));
    return;
  }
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
    const bool Agreed = TTranslationSession::OfferJournal(
        File,
        [this](const QString& Name, const TJournalContent& Content) {
          return AskRestoreJournal(Name, Content);
        },
        Errors);
    ReportSessionErrors(Errors);
    if (Agreed) {
      OpenRestoredFile(*this, File, std::move(Lock));
      return;
    }
  }
}
