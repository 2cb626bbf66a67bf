// The other languages pane: the values of the selected row's identifier in the
// other translation files of the folder, as last read in the background.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"

void TFormMain::ShowOtherLanguages(int Index) {
  try {
    // A look at the files' stamps: a file changed since it was read is read
    // again, and the pane follows when that reading ends.
    OtherLanguages->ReadAgainIfChanged();
    const bool HasId =
        StringTable.IsValidRow(Index) && StringTable.Row(Index).Status != StatusNoDefault;
    pnlOtherLangs->ShowValues(OtherLanguages->Languages(),
                              HasId ? StringTable.Row(Index).Id.Text() : QString(),
                              OtherLanguages->IsReading());
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la visualizzazione delle altre lingue"),
                        ErrorMessage(E));
  }
}
