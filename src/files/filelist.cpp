// The language file list: its rows, the default file, and the details of the
// selected file.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/linecount.h"
#include "core/untAnsi.h"
#include "core/untErrors.h"
#include "core/untText.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// While a file is counted, pending messages are processed before its first
// piece is read and then at most this often.
constexpr qint64 MessageIntervalMs = 10;

const QString ListContext =
    QStringLiteral("durante l'aggiornamento della lista dei file linguaggio disponibili");

// The size text of a listed file. A file that cannot be opened is reported (the
// error names it) and gets no size text; the list goes on.
QString SizeTextOf(const QString& File) {
  try {
    return Global->FormatFileSize(double(Global->FileSizeOf(File)));
  } catch (const std::exception& E) {
    Global->ReportError(ListContext, ErrorMessage(E));
    return QString();
  }
}

} // namespace

// The rows are cleared before the search, so a folder without language files leaves an empty list
// behind the warning.
void TFormMain::RefreshLangFiles() {
  try {
    lvLangFiles->ClearRows();
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.paslng"), Files);
    if (Files.isEmpty()) {
      Global->ShowMessageBox(QStringLiteral("Nessun file linguaggio trovato nella cartella  \"") +
                                 Global->SpecialPaths()->AppFolder() + QStringLiteral("\"."),
                             TApplication::Title(), MB_ICONWARNING | MB_OK);
      return;
    }
    // The size text goes into sub-item 0, the cell that UpdateLangFileRow rewrites and
    // lvLangFilesSelectItem reads back. A file whose size cannot be read still gets its row, with
    // that cell empty.
    for (const QString& File : Files)
      Global->AddListRow(lvLangFiles, FileNamePart(File), {SizeTextOf(File)}, 0);
  } catch (const std::exception& E) {
    Global->ReportError(ListContext, ErrorMessage(E));
  }
}

// Rows are matched by their full path and the search stops at the first match; a file that is not
// listed changes nothing.
void TFormMain::UpdateLangFileRow(const QString& FileName) {
  for (int Index = 0; Index < lvLangFiles->RowCount(); ++Index) {
    QTreeWidgetItem* Row = lvLangFiles->Row(Index);
    if (LangFilePath(Row) != FileName)
      continue;
    // The cell must be written before the handler runs, because the handler copies the size label
    // from it. The handler is called directly since the selection itself does not change here.
    TListView::SetSubItem(Row, 0, SizeTextOf(FileName));
    if (Row == lvLangFiles->Selected())
      lvLangFilesSelectItem(Row, true);
    return;
  }
}

// The first file found becomes the default. When none is found or the search throws, strDefFile
// keeps the value it had.
void TFormMain::OpenDefaultFile() {
  try {
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.deflng"), Files);
    if (Files.isEmpty()) {
      Global->ShowMessageBox(QStringLiteral("File di default linguaggio non trovato (*.deflng)."),
                             TApplication::Title(), MB_ICONWARNING | MB_OK);
      return;
    }
    strDefFile = Files.first();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura del file linguaggio di default"),
                        ErrorMessage(E));
  }
}

// Gives two results: the number of all lines is returned, and the number of non-blank ones is left
// in intFileStrings. Both are 0 for a missing file or a failed read, so no count of an earlier
// file survives.
int32_t TFormMain::ReadFileInfo(const QString& FileName) {
  intFileStrings = 0;
  try {
    if (!QFileInfo(FileName).isFile())
      return 0;
    const THourglass Hourglass;
    QElapsedTimer Pace;
    const TLineCount Count = CountFileLines(FileName, [&Pace] {
      // The timer is invalid until its first start, which lets the first call through at once.
      // Starting it after the messages are processed keeps their own duration out of the interval:
      // a call 4 ms later is skipped, one 12 ms later is not.
      if (!Pace.isValid() || Pace.hasExpired(MessageIntervalMs)) {
        ProcessMessages();
        Pace.start();
      }
    });
    intFileStrings = Count.NonBlankLines;
    return int32_t(Count.Lines);
  } catch (const std::exception& E) {
    intFileStrings = 0;
    Global->ReportError(QStringLiteral("durante la lettura del file ") + FileName, ErrorMessage(E));
    return 0;
  }
}

void TFormMain::lvLangFilesSelectItem(QTreeWidgetItem* Item, bool Selected) {
  pnlSelFileInfo->setVisible(Selected);
  for (TButton* Button : {btnNew, btnOpen, btnBackup, btnDelete})
    Button->setEnabled(Selected);
  // Item is not touched on a deselection.
  if (!Selected)
    return;
  const QString Path = LangFilePath(Item);
  labSelLangFile->setText(Global->FileNameOnly(TListView::Caption(Item)));
  labFileSize->setText(TListView::SubItem(Item, 0));
  // This call must come before the next label is set, as it fills intFileStrings. What is needed
  // from Item has been read by now, before messages are processed during the count.
  intSelFileLines = ReadFileInfo(Path);
  labNumStrings->setText(Global->FormatNumber(int32_t(intFileStrings)) +
                         QStringLiteral(" stringhe totali"));
  labDateTime->setText(Global->FileDateTimeText(Path));
}
