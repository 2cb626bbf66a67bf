// The recovery journal and the lock of the open translation file, as the
// window follows them: the release of the file, a file open read-only, and
// the edits of interrupted sessions offered at start-up.

#include "app/frmMain.h"
#include "app/session/sessionmessages.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/text.h"

#include <QFileInfo>
#include <utility>

void TFormMain::ReleaseLangFile() {
  ReportSessionErrors(Session.Release());
  memEditString->setReadOnly(false);
}

void TFormMain::ShowReadOnly(const TLockOwner& Owner) {
  ShowReadOnlyMessage(strCurFile, Owner);
  memEditString->setReadOnly(true);
  sbStatus->SetPanelText(0, FileNamePart(strCurFile) + QStringLiteral(" (sola lettura)"));
}

bool TFormMain::CanSaveLangFile() {
  if (blnReadOnly)
    ShowCannotSaveReadOnly(strCurFile);
  return !blnReadOnly;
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
  // The first file restored opens as Open opens it, from its row of the list.
  if (std::optional<TAgreedRestore> Agreed = OfferInterruptedSessions(Files))
    if (const QTreeWidgetItem* Row = pnlLangFiles->SelectFile(FileNamePart(Agreed->File)))
      LoadLangFile(LangFilePath(Row), std::move(Agreed->Lock));
}
