// Loading a translation file beside the default file into the string table,
// with the wait window and the rows shown as they are built.

#include "app/frmMain.h"
#include "app/langfile/loadwait.h"
#include "app/session/sessionmessages.h"
#include "common/untGlobal.h"
#include "core/text.h"
#include "ui/frmWait.h"

#include <QFileInfo>

// Runs a load of the session under the wait window, then shows the loaded file's figures or closes
// the file if the load failed. Errors are reported in both cases, and a row file that does not
// exist leaves everything as it was.
void TFormMain::LoadStrings(const QString& RowFile) {
  if (QFileInfo::exists(RowFile))
    RunLoad(
        [&](const TBuildProgress& Progress) {
          return Session.Load(RowFile, strDefFile, strCurFile, Progress);
        },
        RowFile);
}

void TFormMain::RunLoad(const std::function<TSessionErrors(const TBuildProgress&)>& Load,
                        const QString& RowFile) {
  const TBatchUpdate Batch(lvStrings);
  ClearStringRows();
  // Made before the load because it waits for the session's TableReset; only that signal disables
  // the four controls and opens the wait window.
  TLoadWait Wait(Session, this, {lvStrings, pnlLangFiles, labedtSearch, btnFind});
  const TSessionErrors Errors = Load(Wait.Progress());
  Wait.End();
  // End does not enable the controls again. The search box and its button wait for ShowLoadedFile,
  // so a failed load does not enable them here.
  lvStrings->setEnabled(true);
  pnlLangFiles->setEnabled(true);
  if (LoadFailed(Errors)) {
    // The load closed the file.
    FormWait->close();
    CloseLangFile();
  } else
    ShowLoadedFile();
  // Comes after both branches have closed the wait window.
  ReportSessionErrors(Errors, RowFile);
}

void TFormMain::ShowLoadedFile() {
  sbStatus->SetPanelText(0, FileNamePart(strCurFile));
  sbStatus->SetPanelText(1, QStringLiteral("Totali: ") +
                                Global->FormatNumber(int32_t(intSelFileLines)));
  labedtSearch->setEnabled(true);
  btnFind->setEnabled(true);
  // Paced updates skip calls that are not yet due, so the last one may fall short of full.
  FormWait->SetProgress(lvStrings->RowCount(), lvStrings->RowCount());
  FormWait->close();
}

void TFormMain::ShowTranslatedCount() {
  sbStatus->SetPanelText(3, QStringLiteral("Tradotte: ") +
                                Global->FormatNumber(int32_t(intTranslated)) +
                                QStringLiteral(" / ") + Global->FormatNumber(int32_t(intTotal)));
}

void TFormMain::ClearStringRows() {
  // Text typed into the selected row goes with the table, not into it.
  DiscardTypedText();
  lvStrings->selectionModel()->clearSelection();
}

// With 10 rows, row 9 is looked up, while 10 is reported and gives an empty string.
QString TFormMain::FindRowId(int32_t StartRow) {
  if (StartRow < lvStrings->RowCount())
    return StringTable.FindRowId(StartRow);
  Global->ReportError(QStringLiteral("durante la ricerca dell'identificativo univoco a partire "
                                     "dalla stringa selezionata nella lista"),
                      QStringLiteral("la riga %1 non esiste").arg(StartRow));
  return QString();
}
