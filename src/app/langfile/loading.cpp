// Loading a translation file beside the default file into the string table,
// with the wait window and the rows shown as they are built.

#include "app/langfile/loading.h"

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "core/langformat.h"
#include "core/langlookup.h"
#include "core/tableload.h"
#include "core/text.h"
#include "ui/frmWait.h"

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

} // namespace

QString FailedLoadContext(const QString& RowFile, const TError& Failure) {
  if (Failure.File.isEmpty() || Failure.File == RowFile)
    return QStringLiteral("durante la lettura del file ") + RowFile;
  if (const QString Id = FirstDefinitionId(RowFile); !Id.isEmpty())
    return LookupFailureContext(Failure.File, Id);
  return QStringLiteral("durante la lettura del file ") + Failure.File;
}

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
  // The wait begins when the table is emptied for the load: the questions
  // that come before it (about an interrupted session) are asked without it.
  std::optional<THourglass> Hourglass;
  const QMetaObject::Connection Begin =
      connect(&Session, &TTranslationSession::TableReset, this, [this, &Hourglass] {
        if (Hourglass)
          return;
        lvStrings->setEnabled(false);
        pnlLangFiles->setEnabled(false);
        labedtSearch->setEnabled(false);
        btnFind->setEnabled(false);
        Hourglass.emplace();
        FormWait->ShowWait(this, WaitCaption);
        FormWait->SetActivity(WaitActivity);
      });
  TMessagePacer Pacer;
  const TSessionErrors Errors = Load([this, &Pacer](int64_t NonBlankLines, int64_t LineCount) {
    if (Pacer.Due())
      Pacer.Run([&] {
        Session.AnnounceAppendedRows();
        FormWait->SetProgress(NonBlankLines, LineCount);
        ProcessMessages();
      });
  });
  disconnect(Begin);
  Hourglass.reset();
  lvStrings->setEnabled(true);
  pnlLangFiles->setEnabled(true);
  const bool Failed = std::any_of(Errors.begin(), Errors.end(), [](const TSessionError& Error) {
    return Error.Step == TSessionStep::Load;
  });
  if (Failed) {
    // The load closed the file.
    FormWait->close();
    CloseLangFile();
  } else {
    sbStatus->SetPanelText(0, FileNamePart(strCurFile));
    sbStatus->SetPanelText(1, QStringLiteral("Totali: ") +
                                  Global->FormatNumber(int32_t(intSelFileLines)));
    labedtSearch->setEnabled(true);
    btnFind->setEnabled(true);
    FormWait->SetProgress(lvStrings->RowCount(), lvStrings->RowCount());
    FormWait->close();
  }
  ReportSessionErrors(Errors, RowFile);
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

QString TFormMain::FindRowId(int32_t StartRow) {
  if (StartRow < lvStrings->RowCount())
    return StringTable.FindRowId(StartRow);
  Global->ReportError(QStringLiteral("durante la ricerca dell'identificativo univoco a partire "
                                     "dalla stringa selezionata nella lista"),
                      QStringLiteral("la riga %1 non esiste").arg(StartRow));
  return QString();
}
