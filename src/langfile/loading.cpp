// Loading a translation file beside the default file into the string table.

#include "langfile/loading.h"

#include "app/frmMain.h"
#include "app/frmWait.h"
#include "common/untGlobal.h"
#include "core/langformat.h"
#include "core/tableload.h"
#include "core/untAnsi.h"
#include "core/untErrors.h"
#include "langfile/findstring.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// During a load the wait window shows the progress, the rows built so far
// appear, and pending messages are processed, at most every MinimumPauseNs.
// Processing them also lays out the rows added so far, which costs more as the
// table grows, so the pause after each processing is at least PauseFactor times
// as long as the processing took: the window stays responsive and the load
// stays linear.
constexpr qint64 MinimumPauseNs = 10'000'000;
constexpr qint64 PauseFactor = 8;

const QString WaitCaption = QStringLiteral("Traduttore per OrvaneInstaller Studio");
const QString WaitActivity = QStringLiteral("Lettura stringhe e confronto linguaggio in corso");

// Tells a long loop when to let the window breathe.
class TMessagePacer {
public:
  TMessagePacer() { Clock.start(); }
  bool Due() const { return Clock.nsecsElapsed() >= Next; }
  template <class TProcess> void Run(TProcess&& Process) {
    const qint64 Start = Clock.nsecsElapsed();
    Process();
    const qint64 End = Clock.nsecsElapsed();
    Next = End + std::max(MinimumPauseNs, PauseFactor * (End - Start));
  }

private:
  QElapsedTimer Clock;
  qint64 Next = MinimumPauseNs;
};

// Keeps the table unpainted while it lives.
class TBatchUpdate {
public:
  explicit TBatchUpdate(TStringView* Table) : View(Table) { View->BeginUpdate(); }
  ~TBatchUpdate() { View->EndUpdate(); }
  TBatchUpdate(const TBatchUpdate&) = delete;
  TBatchUpdate& operator=(const TBatchUpdate&) = delete;

private:
  TStringView* View;
};

// Builds the table with one reading of the file on disk per lookup.
void BuildReadingPerLookup(TFormMain& Form, const QString& RowFile,
                           const TBuildProgress& Progress) {
  BuildStringTable(
      Form.StringTable, ReadTextFileLines(RowFile),
      [&Form](const QString& Id) { return FindStringById(Form.strDefFile, Id); },
      [&Form](const QString& Id) { return FindStringById(Form.strCurFile, Id); }, Progress);
}

// The identifier of the first definition of a file: the first line that holds
// an "=" and an identifier before it. Empty when there is none, or when the
// file cannot be read.
QString FirstDefinitionId(const QString& FileName) {
  try {
    for (const QString& Line : ReadTextFileLines(FileName))
      if (const QString Id = ParseLine(Line, true);
          !Id.isEmpty() && Line.contains(QLatin1Char('=')))
        return Id;
  } catch (const std::exception&) {
    // The failure that ended the load is the one reported.
  }
  return QString();
}

// The context of a failed load: the reading of the row file; for a default or
// translation file that cannot be read, the lookup in it of the first
// identifier that the row file defines, as that lookup would report it, or the
// reading of that file when the row file defines none.
QString FailedLoadContext(const QString& RowFile, const std::exception& Failure) {
  const auto* FileFailure = dynamic_cast<const EFileError*>(&Failure);
  if (!FileFailure || FileFailure->FileName == RowFile)
    return QStringLiteral("durante la lettura del file ") + RowFile;
  if (const QString Id = FirstDefinitionId(RowFile); !Id.isEmpty())
    return LookupFailureContext(FileFailure->FileName, Id);
  return QStringLiteral("durante la lettura del file ") + FileFailure->FileName;
}

} // namespace

void TFormMain::LoadStrings(const QString& RowFile) {
  LoadStringsWith(*this, RowFile, TLookupMode::Index);
}

void LoadStringsWith(TFormMain& Form, const QString& RowFile, TLookupMode Mode) {
  const TBatchUpdate Batch(Form.lvStrings);
  Form.blnLastBlank = true;
  if (!QFileInfo::exists(RowFile))
    return;
  // A load that fails opens nothing: the rows so far are gone, and with them
  // any chance of saving them over the file.
  const auto EndFailedLoad = [&Form] {
    Form.lvStrings->setEnabled(true);
    Form.pnlLangFiles->setEnabled(true);
    FormWait->close();
    Form.CloseLangFile();
  };
  try {
    Form.lvStrings->setEnabled(false);
    Form.pnlLangFiles->setEnabled(false);
    Form.labedtSearch->setEnabled(false);
    Form.btnFind->setEnabled(false);
    Form.ClearStringRows();
    Form.intTranslated = 0;
    Form.intTotal = 0;
    std::optional<THourglass> Hourglass(std::in_place);
    FormWait->ShowWait(&Form, WaitCaption);
    FormWait->SetActivity(WaitActivity);

    TMessagePacer Pacer;
    const TBuildProgress Progress = [&Form, &Pacer](int64_t NonBlankLines, int64_t LineCount) {
      if (Pacer.Due())
        Pacer.Run([&] {
          Form.StringTableModel->ShowAppendedRows();
          FormWait->SetProgress(NonBlankLines, LineCount);
          ProcessMessages();
        });
    };
    // Taken before the file is read: a change made by another program while it
    // is read is then seen at the next save.
    Form.CurFileStamp = FileStampOf(Form.strCurFile);
    if (Mode == TLookupMode::Index)
      LoadStringTable(Form.StringTable, RowFile, Form.strDefFile, Form.strCurFile, Progress);
    else
      BuildReadingPerLookup(Form, RowFile, Progress);
    Form.StringTableModel->ShowAppendedRows();

    Form.sbStatus->SetPanelText(0, FileNamePart(Form.strCurFile));
    Form.sbStatus->SetPanelText(1, QStringLiteral("Totali: ") +
                                       Global->FormatNumber(int32_t(Form.intSelFileLines)));
    Form.ShowTranslatedCount();
    Form.labedtSearch->setEnabled(true);
    Form.btnFind->setEnabled(true);
    Hourglass.reset();
    Form.lvStrings->setEnabled(true);
    Form.pnlLangFiles->setEnabled(true);
    FormWait->SetProgress(Form.lvStrings->RowCount(), Form.lvStrings->RowCount());
    FormWait->close();
  } catch (const std::exception& E) {
    EndFailedLoad();
    Global->ReportError(FailedLoadContext(RowFile, E), ErrorMessage(E));
  }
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
  StringTable.Clear();
  StringTableModel->Reset();
}

void TFormMain::AddBlankRows(uint32_t Count) {
  StringTable.AddBlankRows(Count);
  StringTableModel->ShowAppendedRows();
}

QString TFormMain::FindRowId(int32_t StartRow) {
  try {
    if (StartRow >= lvStrings->RowCount())
      throw EOrvaneError(QStringLiteral("la riga %1 non esiste").arg(StartRow));
    return StringTable.FindRowId(StartRow);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la ricerca dell'identificativo univoco a partire "
                                       "dalla stringa selezionata nella lista"),
                        ErrorMessage(E));
    return QString();
  }
}
