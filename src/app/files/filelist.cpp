// The language file list: its rows, the default file, and the details of the
// selected file.

#include "app/frmMain.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/ansi.h"
#include "core/langfolder.h"
#include "core/linecount.h"
#include "core/text.h"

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

// Names the files of the folder that match the pattern but cannot be listed or
// opened, because their names are not valid in the encoding of file names;
// false when there are none.
bool ShowUndecodableFileNames(const QString& Folder, const QString& Pattern) {
  const QStringList Names = FindUndecodableFileNames(Folder, Pattern);
  if (Names.isEmpty())
    return false;
  const QString Where = QStringLiteral(" nella cartella \"") + Folder + QStringLiteral("\" ");
  const QString Encoding = QStringLiteral("nella codifica dei nomi di file del sistema (UTF-8)");
  if (Names.size() == 1) {
    Global->ShowWarning(
        QStringLiteral("Il nome del file \"") + Names.first() + QLatin1Char('"') + Where +
        QStringLiteral("non è valido ") + Encoding +
        QStringLiteral(": il file non può essere elencato né aperto. Rinominarlo con un "
                       "nome valido per usarlo."));
    return true;
  }
  QString Text = QStringLiteral("I nomi di questi file") + Where +
                 QStringLiteral("non sono validi ") + Encoding +
                 QStringLiteral(": i file non possono essere elencati né aperti. Rinominarli con "
                                "nomi validi per usarli:");
  for (const QString& Name : Names)
    Text += QStringLiteral("\r\n\"") + Name + QLatin1Char('"');
  Global->ShowWarning(Text);
  return true;
}

} // namespace

void TFormMain::RefreshLangFiles() {
  try {
    lvLangFiles->ClearRows();
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.paslng"), Files);
    for (const QString& File : Files)
      Global->AddListRow(lvLangFiles, FileNamePart(File), {SizeTextOf(File)}, 0);
    if (!ShowUndecodableFileNames(LangFolder(), QStringLiteral("*.paslng")) && Files.isEmpty())
      Global->ShowWarning(QStringLiteral("Nessun file linguaggio trovato nella cartella  \"") +
                          LangFolder() + QStringLiteral("\"."));
  } catch (const std::exception& E) {
    Global->ReportError(ListContext, ErrorMessage(E));
  }
}

void TFormMain::UpdateLangFileRow(const QString& FileName) {
  for (int Index = 0; Index < lvLangFiles->RowCount(); ++Index) {
    QTreeWidgetItem* Row = lvLangFiles->Row(Index);
    if (LangFilePath(Row) != FileName)
      continue;
    TListView::SetSubItem(Row, 0, SizeTextOf(FileName));
    if (Row == lvLangFiles->Selected())
      lvLangFilesSelectItem(Row, true);
    return;
  }
}

void TFormMain::OpenDefaultFile() {
  try {
    QStringList Files;
    Global->FindFiles(LangFolder(), QStringLiteral("*.deflng"), Files);
    if (Files.isEmpty()) {
      if (!ShowUndecodableFileNames(LangFolder(), QStringLiteral("*.deflng")))
        Global->ShowWarning(QStringLiteral("File di default linguaggio non trovato (*.deflng)."));
      return;
    }
    strDefFile = Files.first();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'apertura del file linguaggio di default"),
                        ErrorMessage(E));
  }
}

int32_t TFormMain::ReadFileInfo(const QString& FileName) {
  intFileStrings = 0;
  try {
    if (!QFileInfo(FileName).isFile())
      return 0;
    const THourglass Hourglass;
    QElapsedTimer Pace;
    const TResult<TLineCount> Count = CountFileLines(FileName, [&Pace] {
      if (!Pace.isValid() || Pace.hasExpired(MessageIntervalMs)) {
        ProcessMessages();
        Pace.start();
      }
    });
    if (!Count) {
      Global->ReportError(QStringLiteral("durante la lettura del file ") + FileName, Count.Error());
      return 0;
    }
    intFileStrings = Count->NonBlankLines;
    return int32_t(Count->Lines);
  } catch (const std::exception& E) {
    intFileStrings = 0;
    Global->ReportError(QStringLiteral("durante la lettura del file ") + FileName, ErrorMessage(E));
    return 0;
  }
}

void TFormMain::lvLangFilesSelectItem(QTreeWidgetItem* Item, bool Selected) {
  pnlLangFiles->ShowSelection(Selected);
  if (!Selected)
    return;
  const QString Path = LangFilePath(Item);
  pnlLangFiles->ShowFileHeading(Global->FileNameOnly(TListView::Caption(Item)),
                                TListView::SubItem(Item, 0));
  intSelFileLines = ReadFileInfo(Path);
  pnlLangFiles->ShowFileDetails(intFileStrings, Global->FileDateTimeText(Path));
}
