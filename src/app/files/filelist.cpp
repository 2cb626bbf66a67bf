// The language file list: its rows, the default file, and the details of the
// selected file.

#include "app/files/filelistinfo.h"
#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/paths.h"

#include <QFileInfo>

void TFormMain::RefreshLangFiles() {
  try {
    lvLangFiles->ClearRows();
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.paslng"), Files);
    pnlLangFiles->AddFiles(Files);
    // Undecodable names are looked for even when other files were found. If they are all the
    // folder holds, their warning replaces the one about an empty folder, so the user sees one
    // message and not two that disagree.
    if (!ShowUndecodableFileNames(LangFolder(), QStringLiteral("*.paslng")) && Files.isEmpty())
      Global->ShowWarning(QStringLiteral("Nessun file linguaggio trovato nella cartella  \"") +
                          LangFolder() + QStringLiteral("\"."));
  } catch (const std::exception& E) {
    Global->ReportError(
        QStringLiteral("durante l'aggiornamento della lista dei file linguaggio disponibili"),
        ErrorMessage(E));
  }
}

// Rows are found by name alone, so the full path is compared as well: a file of the same name in
// another folder must not change this row.
void TFormMain::UpdateLangFileRow(const QString& FileName) {
  QTreeWidgetItem* Row = pnlLangFiles->RowOf(FileNamePart(FileName));
  if (!Row || LangFilePath(Row) != FileName)
    return;
  pnlLangFiles->ShowFileSize(Row, FileName);
  // Selecting the row again in code recounts the lines and refreshes the details of the file
  // shown.
  if (Row == lvLangFiles->Selected())
    lvLangFilesSelectItem(Row, true);
}

void TFormMain::OpenDefaultFile() {
  try {
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.deflng"), Files);
    // When several default files match, the first one FindFiles lists is used. Undecodable names
    // matter here only when none was found.
    if (!Files.isEmpty())
      strDefFile = Files.first();
    else if (!ShowUndecodableFileNames(LangFolder(), QStringLiteral("*.deflng")))
      Global->ShowWarning(QStringLiteral("File di default linguaggio non trovato (*.deflng)."));
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura del file linguaggio di default"),
                        ErrorMessage(E));
  }
}

// Returns all lines and leaves the non-blank ones in intFileStrings: a file of 10 lines with 3
// blank returns 10 and leaves 7. A missing or unreadable file gives 0 for both.
int32_t TFormMain::ReadFileInfo(const QString& FileName) {
  intFileStrings = 0;
  try {
    if (!QFileInfo(FileName).isFile())
      return 0;
    const TResult<TLineCount> Count = CountLinesResponsively(FileName);
    if (!Count) {
      Global->ReportError(QStringLiteral("durante la lettura del file ") + FileName, Count.Error());
      return 0;
    }
    intFileStrings = Count->NonBlankLines;
    return int32_t(Count->Lines);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la lettura del file ") + FileName, ErrorMessage(E));
    return 0;
  }
}

void TFormMain::lvLangFilesSelectItem(QTreeWidgetItem* Item, bool Selected) {
  pnlLangFiles->ShowSelection(Selected);
  if (!Selected)
    return;
  const QString Path = LangFilePath(Item);
  // Set before the count, which processes pending messages, so the heading can appear while a long
  // file is still being read.
  pnlLangFiles->ShowFileHeading(Global->FileNameOnly(TListView::Caption(Item)),
                                TListView::SubItem(Item, 0));
  // Must come before ShowFileDetails, because this call also fills intFileStrings.
  intSelFileLines = ReadFileInfo(Path);
  pnlLangFiles->ShowFileDetails(intFileStrings, Global->FileDateTimeText(Path));
}
