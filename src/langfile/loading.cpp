// Loading a translation file beside the default file into the string table.

#include "langfile/loading.h"

#include "app/frmMain.h"
#include "app/frmWait.h"
#include "common/untAnsi.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untText.h"
#include "langfile/langformat.h"
#include "langfile/langlookup.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// During a load the wait window shows the progress, and pending messages are
// processed, at most every MinimumPauseNs. Processing them also lays out the
// rows added so far, which costs more as the table grows, so the pause after
// each processing is at least PauseFactor times as long as the processing
// took: the window stays responsive and the load stays linear.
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
  explicit TBatchUpdate(TListView* ListView) : ListView(ListView) { ListView->BeginUpdate(); }
  ~TBatchUpdate() { ListView->EndUpdate(); }
  TBatchUpdate(const TBatchUpdate&) = delete;
  TBatchUpdate& operator=(const TBatchUpdate&) = delete;

private:
  TListView* ListView;
};

// The lookups of one load in one language file. With an index, the file is
// read once: a missing file gives empty values. A file that cannot be read ends
// the load: its failure is reported for the first identifier asked, as the
// lookup of that identifier in the file would report it.
class TFileValues {
public:
  TFileValues(const QString& FileName, TLookupMode Mode) : FileName(FileName), Mode(Mode) {
    if (Mode != TLookupMode::Index || !QFileInfo::exists(FileName))
      return;
    try {
      Index = TLookupIndex(ReadTextFileLines(FileName));
    } catch (const std::exception& E) {
      Failure = ErrorMessage(E);
    }
  }
  // The values of a file already read into Lines.
  TFileValues(const QString& FileName, TLookupMode Mode, const QStringList& Lines)
      : FileName(FileName), Mode(Mode), Index(Mode == TLookupMode::Index ? Lines : QStringList()) {}

  // False when the file could not be read.
  bool Readable() const { return !Failure; }

  // The value of Id; for a file that could not be read the failure is reported
  // and the value is empty.
  QString Find(const QString& Id) {
    if (Mode == TLookupMode::ReadPerLookup)
      return FindStringById(FileName, Id);
    if (Failure) {
      Global->ReportError(LookupFailureContext(FileName, Id), *Failure);
      return QString();
    }
    return Index.Find(Id);
  }

private:
  QString FileName;
  TLookupMode Mode;
  TLookupIndex Index;
  std::optional<QString> Failure;
};

bool IsImplementation(const QString& Id) {
  return UpperAscii(Id) == QLatin1String("IMPLEMENTATION");
}

// Appends the row of an identifier with the separator rows around it, and
// counts it.
void AppendIdRow(TFormMain& Form, const QString& Line, const QString& Id, const QString& Def,
                 const QString& Cur) {
  if (IsImplementation(Id))
    Form.AddBlankRows(3);
  if (Def.isEmpty())
    Form.AddBlankRows(1);
  else
    Form.blnLastBlank = false;
  const int Status =
      Def.isEmpty() ? StatusNoDefault : (Cur.isEmpty() ? StatusUntranslated : StatusTranslated);
  if (!Global->AddListRow(Form.lvStrings, Id, {Def, Cur}, Status))
    throw EOrvaneError(QStringLiteral("la riga \"") + Id +
                       QStringLiteral("\" non è stata aggiunta"));
  if (IsIdLine(Line) && Id.size() > Form.intMaxIdLen)
    Form.intMaxIdLen = int32_t(Id.size());
  if (Status == StatusNoDefault) {
    Form.blnLastBlank = false;
    Form.AddBlankRows(1);
  }
  if (Status == StatusTranslated)
    ++Form.intTranslated;
  if (Status != StatusNoDefault)
    ++Form.intTotal;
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
    Form.lvStrings->ClearRows();
    Form.intTranslated = 0;
    Form.intTotal = 0;
    int64_t NonBlankLines = 0;
    std::optional<THourglass> Hourglass(std::in_place);
    FormWait->ShowWait(&Form, WaitCaption);
    FormWait->SetActivity(WaitActivity);

    const QStringList Lines = ReadTextFileLines(RowFile);
    TFileValues Defaults = RowFile == Form.strDefFile ? TFileValues(Form.strDefFile, Mode, Lines)
                                                      : TFileValues(Form.strDefFile, Mode);
    TFileValues Current(Form.strCurFile, Mode);
    TMessagePacer Pacer;
    for (const QString& Line : Lines) {
      const QString Id = ParseLine(Line, true);
      if (!Id.isEmpty()) {
        const QString Def = Defaults.Find(Id);
        const QString Cur = Current.Find(Id);
        if (!Defaults.Readable() || !Current.Readable()) {
          Hourglass.reset();
          EndFailedLoad(); // reported by the lookup
          return;
        }
        AppendIdRow(Form, Line, Id, Def, Cur);
      }
      if (!IsBlank(Line))
        ++NonBlankLines;
      if (Pacer.Due())
        Pacer.Run([&] {
          FormWait->SetProgress(NonBlankLines, Lines.size());
          ProcessMessages();
        });
    }

    Form.sbStatus->SetPanelText(0, FileNamePart(Form.strCurFile));
    Form.sbStatus->SetPanelText(1, QStringLiteral("Totali: ") +
                                       Global->FormatNumber(int32_t(Form.intSelFileLines)));
    Form.sbStatus->SetPanelText(
        3, QStringLiteral("Tradotte: ") + Global->FormatNumber(int32_t(Form.intTranslated)) +
               QStringLiteral(" / ") + Global->FormatNumber(int32_t(Form.intTotal)));
    Form.labedtSearch->setEnabled(true);
    Form.btnFind->setEnabled(true);
    Hourglass.reset();
    Form.lvStrings->setEnabled(true);
    Form.pnlLangFiles->setEnabled(true);
    FormWait->SetProgress(Form.lvStrings->RowCount(), Form.lvStrings->RowCount());
    FormWait->close();
  } catch (const std::exception& E) {
    EndFailedLoad();
    Global->ReportError(QStringLiteral("durante la lettura del file ") + RowFile, ErrorMessage(E));
  }
}

void TFormMain::AddBlankRows(uint32_t Count) {
  if (blnLastBlank)
    return;
  for (uint32_t I = 0; I < Count; ++I)
    Global->AddListRow(lvStrings, QString(), {QString(), QString()}, StatusNoDefault);
  blnLastBlank = true;
}

QString TFormMain::FindRowId(int32_t StartRow) {
  try {
    if (StartRow >= lvStrings->RowCount())
      throw EOrvaneError(QStringLiteral("la riga %1 non esiste").arg(StartRow));
    for (int32_t Row = StartRow; Row >= 0; --Row) {
      const QString Caption = TListView::Caption(lvStrings->Row(Row));
      if (!IsBlank(Caption))
        return Caption;
    }
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la ricerca dell'identificativo univoco a partire "
                                       "dalla stringa selezionata nella lista"),
                        ErrorMessage(E));
  }
  return QString();
}
