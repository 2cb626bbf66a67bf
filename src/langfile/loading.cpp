// Loading a translation file beside the default file into the string table.

#include "app/frmMain.h"
#include "app/frmWait.h"
#include "common/untAnsi.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "common/untText.h"
#include "langfile/langformat.h"
#include "langfile/langlookup.h"

#include <QElapsedTimer>
#include <QFile>
#include <optional>

namespace {

constexpr int StatusTranslated = 2;
constexpr int StatusUntranslated = 3;
constexpr int StatusNoDefault = 4;

// The wait window shows the progress, and pending messages are processed, at
// most this often during a load.
constexpr qint64 ProgressIntervalMs = 10;

const QString WaitCaption = QStringLiteral("Traduttore per OrvaneInstaller Studio");
const QString WaitActivity = QStringLiteral("Lettura stringhe e confronto linguaggio in corso");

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

// The lookups of one load in one language file, answered from one reading of
// it. A missing file gives empty values. A file that cannot be read gives empty
// values too, and its failure is reported once, for the first identifier asked,
// as the lookup of that identifier in the file would report it.
class TLoadLookup {
public:
  explicit TLoadLookup(const QString& FileName) : FileName(FileName) {
    if (!QFile::exists(FileName))
      return;
    try {
      Index = TLookupIndex(ReadTextFileLines(FileName));
    } catch (const std::exception& E) {
      Failure = ErrorMessage(E);
    }
  }
  TLoadLookup(const QString& FileName, const QStringList& Lines)
      : FileName(FileName), Index(Lines) {}

  QString Find(const QString& Id) {
    if (Failure) {
      Global->ReportError(LookupFailureContext(FileName, Id), *Failure);
      Failure.reset();
    }
    return Index.Find(Id);
  }

private:
  QString FileName;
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
  const TBatchUpdate Batch(lvStrings);
  blnLastBlank = true;
  if (!QFile::exists(RowFile))
    return;
  try {
    lvStrings->setEnabled(false);
    pnlLangFiles->setEnabled(false);
    labedtSearch->setEnabled(false);
    btnFind->setEnabled(false);
    lvStrings->ClearRows();
    intTranslated = 0;
    intTotal = 0;
    int64_t NonBlankLines = 0;
    std::optional<THourglass> Hourglass(std::in_place);
    FormWait->ShowWait(this, WaitCaption);
    FormWait->SetActivity(WaitActivity);

    const QStringList Lines = ReadTextFileLines(RowFile);
    TLoadLookup Defaults =
        RowFile == strDefFile ? TLoadLookup(strDefFile, Lines) : TLoadLookup(strDefFile);
    TLoadLookup Current(strCurFile);
    QElapsedTimer Pace;
    Pace.start();
    for (const QString& Line : Lines) {
      const QString Id = ParseLine(Line, true);
      if (!Id.isEmpty())
        AppendIdRow(*this, Line, Id, Defaults.Find(Id), Current.Find(Id));
      if (!IsBlank(Line))
        ++NonBlankLines;
      if (Pace.hasExpired(ProgressIntervalMs)) {
        FormWait->SetProgress(NonBlankLines, Lines.size());
        ProcessMessages();
        Pace.restart();
      }
    }

    sbStatus->SetPanelText(0, FileNamePart(strCurFile));
    sbStatus->SetPanelText(1, QStringLiteral("Totali: ") +
                                  Global->FormatNumber(int32_t(intSelFileLines)));
    sbStatus->SetPanelText(3, QStringLiteral("Tradotte: ") +
                                  Global->FormatNumber(int32_t(intTranslated)) +
                                  QStringLiteral(" / ") + Global->FormatNumber(int32_t(intTotal)));
    labedtSearch->setEnabled(true);
    btnFind->setEnabled(true);
    Hourglass.reset();
    lvStrings->setEnabled(true);
    pnlLangFiles->setEnabled(true);
    FormWait->SetProgress(lvStrings->RowCount(), lvStrings->RowCount());
    FormWait->close();
  } catch (const std::exception& E) {
    lvStrings->setEnabled(true);
    pnlLangFiles->setEnabled(true);
    FormWait->close();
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
