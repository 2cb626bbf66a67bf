// Working on another language folder: the open file is closed as the window
// closes it, with the same question about unsaved edits and the same backups
// of the folder left, and the window fills for the new folder as at start.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"

void TFormMain::mnuFileOpenFolderClick() {
  if (const QString Folder = PickLangFolder(LangFolder()); !Folder.isEmpty())
    SwitchLangFolder(Folder);
}

void TFormMain::SwitchLangFolder(const QString& Folder) {
  try {
    if (!CheckLangFolder(Folder) || !AskSaveChanges())
      return;
    FormClose();
    WorkFolder.Choose(Folder);
    ShowLangFolder();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura della cartella ") + Folder,
                        ErrorMessage(E));
  }
}
