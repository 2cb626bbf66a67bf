// The benchmark: generated language files of realistic shape, read, built into
// a string table by the core, loaded, saved, selected and applied through the
// real window, offscreen.
//
//   QT_QPA_PLATFORM=offscreen orvane_bench [--literal-budget SECONDS] [--million]
//
// For every size (5,000, 20,000, 50,000 and 200,000 lines, and 1,000,000 with
// --million) it prints the
// milliseconds (the best of a few runs) of reading and decoding the two files,
// of the core's build of the table, of the load through the window, of the same
// load with one reading of the file per lookup (once, while that is expected to
// end within the budget), of SaveStrings, of selecting the last editable row and
// one in the middle (the editing panel and the other languages pane filled, with
// two other translation files of the same size in the folder), of an apply with
// its move to the next row, of the background reading of the other languages, of a replace over
// every translated row (found by the core and applied in one step), of the build of the
// reference index that the suggestions and the rule of equal references use, of the
// suggestions for a row in the middle, the memory the opening load adds at its peak, and the
// process's peak memory from that load on (the parts measured by themselves, which hold
// second copies of the files or the table, run before it); then the ratios, the growth of
// the load, and one JSON line per size.
//
//   QT_QPA_PLATFORM=offscreen orvane_bench --long-run CYCLES
//
// runs the long run of longrun.h instead: open, apply and save CYCLES times over
// a file of 5,000 lines, with the time and the memory every 100 cycles.

#include "app/frmMain.h"
#include "app/langfile/findstring.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/ansi.h"
#include "core/otherlanguages.h"
#include "core/replace.h"
#include "core/rowfilter.h"
#include "core/suggestions.h"
#include "core/tablebuilder.h"
#include "core/tableload.h"
#include "languagepair.h"
#include "longrun.h"
#include "ui/frmWait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <vector>

namespace {

// Answers every dialog and remembers how many were shown: a report during a
// measured operation makes the figures worthless.
class TBenchResponder : public TDialogResponder {
public:
  int MessageBox(const QString& Text, const QString&, int Flags) override {
    std::fprintf(stderr, "dialog: %s\n", qPrintable(Text));
    ++Shown;
    return (Flags & 0xF) == MB_YESNO || (Flags & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
  }
  bool InputQuery(const QString&, const QString&, QString&) override { return false; }
  bool ChooseFolder(const QString&, QString&) override { return false; }
  int Shown = 0;
};

void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
    qFatal("cannot write %s", qPrintable(Path));
}

// The time an operation took: on the clock, and on the processor (which leaves
// out the time other programs of a busy machine had the processor).
struct TTime {
  double Wall = 0;
  double Cpu = 0;
};

double CpuMilliseconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

TTime Measure(const std::function<void()>& Operation) {
  QElapsedTimer Timer;
  const double CpuStart = CpuMilliseconds();
  Timer.start();
  Operation();
  return {double(Timer.nsecsElapsed()) / 1e6, CpuMilliseconds() - CpuStart};
}

// The best of Runs runs, on each clock; Prepare runs unmeasured before each.
TTime BestOf(int Runs, const std::function<void()>& Operation,
             const std::function<void()>& Prepare = {}) {
  TTime Best;
  for (int I = 0; I < Runs; ++I) {
    if (Prepare)
      Prepare();
    const TTime Time = Measure(Operation);
    Best = I == 0 ? Time : TTime{std::min(Best.Wall, Time.Wall), std::min(Best.Cpu, Time.Cpu)};
  }
  return Best;
}

// The rows of the string table as text, to compare two loads.
QStringList TableText(const TStringTable& Table) {
  QStringList Rows;
  for (qsizetype I = 0; I < Table.RowCount(); ++I) {
    const TStringRow& Row = Table.Row(I);
    Rows.append(Row.Id + '|' + Row.Default + '|' + Row.Current + '|' + QString::number(Row.Status));
  }
  return Rows;
}

// The table of a load with one reading of the file on disk per lookup, as the
// window's own lookup reads it: the baseline that the index must match.
TStringTable LiteralTable(const QString& DefFile, const QString& CurFile) {
  TStringTable Table;
  BuildStringTable(
      Table, ReadTextFileLines(DefFile).Value(),
      [&DefFile](const QString& Id) { return FindStringById(DefFile, Id); },
      [&CurFile](const QString& Id) { return FindStringById(CurFile, Id); });
  return Table;
}

double PeakMegabytes() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return double(Usage.ru_maxrss) / 1024.0;
}

// A figure of the process's memory from /proc/self/status, in megabytes
// (VmHWM: the peak; VmRSS: now); none where the system has no such file.
std::optional<double> StatusMegabytes(const char* Name) {
  QFile Status(QStringLiteral("/proc/self/status"));
  if (!Status.open(QIODevice::ReadOnly))
    return std::nullopt;
  for (const QByteArray& Line : Status.readAll().split('\n'))
    if (Line.startsWith(Name) && Line.size() > qsizetype(std::strlen(Name)) &&
        Line[qsizetype(std::strlen(Name))] == ':')
      return Line.mid(qsizetype(std::strlen(Name)) + 1).trimmed().split(' ').front().toDouble() /
             1024.0;
  return std::nullopt;
}

// Starts the process's peak again from what it holds now; false where the
// system does not allow it.
bool ResetPeak() {
  QFile ClearRefs(QStringLiteral("/proc/self/clear_refs"));
  return ClearRefs.open(QIODevice::WriteOnly) && ClearRefs.write("5") == 1;
}

// The memory an operation adds to the process at its peak: the peak during it
// less what the process held before. Where the peak cannot be started again,
// the growth of the process's peak, which counts only what goes beyond the
// earlier peak.
double LoadPeakMegabytes(const std::function<void()>& Operation) {
  const std::optional<double> Before = StatusMegabytes("VmRSS");
  if (Before && ResetPeak()) {
    Operation();
    return StatusMegabytes("VmHWM").value_or(0) - *Before;
  }
  const double PeakBefore = PeakMegabytes();
  Operation();
  return PeakMegabytes() - PeakBefore;
}

// The offscreen platform cannot raise windows and says so at every showing of
// the wait window; every other message passes.
void DropRaiseWarnings(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (!Text.contains(QLatin1String("does not support raise()")))
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Text)));
}

// Runs of each measured operation; the best counts, which leaves out most of what
// other programs of a busy machine cost it.
constexpr int MeasuredRuns = 9;

struct TFigures {
  int Lines = 0;
  int Rows = 0;
  TTime ReadDecode;
  TTime Build;
  TTime Load;
  std::optional<TTime> Literal;
  TTime Save;
  TTime SelectLast;
  TTime SelectMiddle;
  TTime Apply;
  TTime Replace;
  TTime Filter;
  TTime OtherLanguages;
  TTime SuggestIndex;
  TTime Suggest;
  double LoadPeakMb = 0;
  double PeakMb = 0;
};

QString Figure(const TTime& Time) {
  return QStringLiteral("%1 (%2)").arg(Time.Wall, 0, 'f', 2).arg(Time.Cpu, 0, 'f', 2);
}

QString Json(double Value) {
  return QString::number(Value, 'f', 3);
}

// One JSON line of the figures of a size.
QString JsonLine(const TFigures& F) {
  return QStringLiteral("{\"lines\":%1, \"rows\":%2, \"read_decode_ms\":%3, \"build_ms\":%4, "
                        "\"load_ms\":%5, \"load_cpu_ms\":%6, \"literal_ms\":%7, "
                        "\"save_ms\":%8, \"select_last_ms\":%9, \"select_mid_ms\":%10, "
                        "\"apply_ms\":%11, \"filter_ms\":%12, \"replace_ms\":%13, "
                        "\"other_langs_read_ms\":%14, \"suggest_index_ms\":%15, "
                        "\"suggest_ms\":%16, \"peak_rss_mb\":%17, \"load_peak_mb\":%18}")
      .arg(F.Lines)
      .arg(F.Rows)
      .arg(Json(F.ReadDecode.Wall), Json(F.Build.Wall), Json(F.Load.Wall), Json(F.Load.Cpu),
           F.Literal ? Json(F.Literal->Wall) : QStringLiteral("null"), Json(F.Save.Wall),
           Json(F.SelectLast.Wall), Json(F.SelectMiddle.Wall), Json(F.Apply.Wall))
      .arg(Json(F.Filter.Wall), Json(F.Replace.Wall), Json(F.OtherLanguages.Wall),
           Json(F.SuggestIndex.Wall), Json(F.Suggest.Wall), Json(F.PeakMb), Json(F.LoadPeakMb));
}

// The time of a text filter over every column of the whole table.
TTime FilterTime(const TReferenceIndex& Index, int& Failures) {
  const TRowMatcher Matcher({QString::fromUtf8("città")});
  return BestOf(MeasuredRuns, [&] {
    if (MatchingRows(Index.Table(), Matcher, [&Index](qsizetype Row) {
          return RowHasProblem(Index, Row);
        }).empty())
      ++Failures;
  });
}

// The time of the suggestions for a row, from the window's own index.
TTime SuggestTime(const TFormMain& Form, int Row) {
  return BestOf(MeasuredRuns, [&] { (void)SuggestionsFor(Form.References.Index(), Row, 5); });
}

// The last row of the table that can be edited, and one in the middle.
int LastEditableRow(const TStringTable& Table) {
  int Row = int(Table.RowCount()) - 1;
  while (Row > 0 && !Table.IsEditable(Row))
    --Row;
  return Row;
}

int MiddleEditableRow(const TStringTable& Table) {
  int Row = int(Table.RowCount()) / 2;
  while (Row + 1 < Table.RowCount() && !Table.IsEditable(Row))
    ++Row;
  return Row;
}

// Lets the window run until the notices of the files written last have come
// and the other languages are read, those read before they settled read again
// once they have (and their bytes let go), as the window does a moment later.
void WaitForOtherLanguages(TFormMain& Form) {
  constexpr int NoticeMs = 500;
  QElapsedTimer Waited;
  Waited.start();
  while (Waited.elapsed() < NoticeMs || Form.OtherLanguages->IsReading() ||
         Form.OtherLanguages->AwaitsSettling())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// The time of the build of the reference index of the whole table, the folded
// texts and the words that the suggestions ask for included.
TTime SuggestIndexTime(const TStringTable& Table, int& Failures) {
  const int Row = MiddleEditableRow(Table);
  return BestOf(MeasuredRuns, [&] {
    const TReferenceIndex Index(Table);
    if (const int32_t Group = Index.GroupOf(Row); Group < 0 || Index.FoldedAlike(Group).empty())
      ++Failures;
  });
}

// The time of selecting Row, coming from the first row, with the editing panel
// filled from the files on disk and the other languages pane with a line for
// each other file.
TTime SelectionTime(TFormMain& Form, int Row, int OtherFiles, int& Failures) {
  WaitForOtherLanguages(Form);
  return BestOf(
      MeasuredRuns,
      [&Form, Row, OtherFiles, &Failures] {
        Form.lvStrings->SelectRow(Row);
        if (!Form.memEditString->isEnabled() || Form.memDefString->Text().isEmpty() ||
            Form.pnlOtherLangs->lvOtherLangs->topLevelItemCount() != OtherFiles) {
          ++Failures;
        }
      },
      [&Form] { Form.lvStrings->SelectRow(0); });
}

// The time of an apply of a new text to Row with its move to the next row.
TTime ApplyTime(TFormMain& Form, int Row) {
  int Run = 0;
  return BestOf(
      MeasuredRuns, [&Form] { Form.btnApplyClick(); },
      [&Form, Row, &Run] {
        Form.lvStrings->SelectRow(Row);
        Form.memEditString->SetText(QStringLiteral("Testo applicato %1").arg(++Run));
      });
}

// The time of a replace over every translated row: an expression that matches
// at the start of every literal, the rows found by the core and applied as one
// step; each run starts from the table before it, the replace undone.
TTime ReplaceTime(TFormMain& Form, int& Failures) {
  const TReplaceQuery Query{QStringLiteral("^"), QStringLiteral("~"), true, false, false};
  bool Replaced = false;
  return BestOf(
      MeasuredRuns,
      [&] {
        const TResult<std::vector<TRowReplacement>> Found =
            FindReplacements(Form.StringTable, Query);
        if (!Found || Found->empty()) {
          ++Failures;
          return;
        }
        if (!Form.Session.ApplyMany(*Found).empty())
          ++Failures;
        Replaced = true;
      },
      [&] {
        if (Replaced)
          (void)Form.Session.Undo();
        Replaced = false;
      });
}

// Hands the memory freed so far back to the system, so that what the process
// holds afterwards is what is still in use.
void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Measures one size in this process and prints its line and its JSON line.
// Literal tells whether the literal load is run.
int MeasureSize(TFormMain& Main, const QString& Folder, int Lines, bool Literal) {
  int Failures = 0;
  TFigures F;
  F.Lines = Lines;
  Main.strDefFile = Folder + QStringLiteral("/Lingua%1.deflng").arg(Lines);
  const QString CurFile = Folder + QStringLiteral("/Italiano%1.paslng").arg(Lines);
  const QString Saved = Folder + QStringLiteral("/Salvato%1.paslng").arg(Lines);
  {
    const TLanguagePair Pair = GenerateLanguagePair(Lines);
    WriteFile(Main.strDefFile, Pair.Default);
    WriteFile(CurFile, Pair.Translation);
    // Two other languages beside it; the save below writes the second again.
    WriteFile(Folder + QStringLiteral("/Tedesco%1.paslng").arg(Lines), Pair.Translation);
    WriteFile(Saved, Pair.Translation);
  }

  // The parts of the work measured by themselves come before the window holds
  // anything: each holds a second copy of what the window would hold.
  F.ReadDecode = BestOf(MeasuredRuns, [&] {
    const TResult<QStringList> Def = ReadTextFileLines(Main.strDefFile);
    const TResult<QStringList> Cur = ReadTextFileLines(CurFile);
    if (!Def || !Cur || Def->isEmpty() || Cur->isEmpty())
      ++Failures;
  });
  {
    TStringTable Table;
    F.Build = BestOf(MeasuredRuns, [&] {
      Table = TStringTable();
      if (!LoadStringTable(Table, Main.strDefFile, CurFile))
        ++Failures;
    });
    if (Literal) {
      TStringTable PerLookup;
      F.Literal = Measure([&] { PerLookup = LiteralTable(Main.strDefFile, CurFile); });
      if (TableText(PerLookup) != TableText(Table)) {
        std::fprintf(stderr, "the literal load gave another table\n");
        ++Failures;
      }
    }
    F.SuggestIndex = SuggestIndexTime(Table, Failures);
  }
  constexpr int OtherFiles = 2;
  F.OtherLanguages = BestOf(MeasuredRuns, [&] {
    if (ReadOtherLanguages(Folder, CurFile, {}).size() != OtherFiles)
      ++Failures;
  });

  // From here on the process's peak is the program's: the generated files and
  // the measurements above are let go, and the peak starts again at the load.
  ReturnFreedMemory();
  // Opened as Open opens it: under its lock, every apply goes to its journal.
  F.LoadPeakMb = LoadPeakMegabytes([&] { Main.LoadLangFile(CurFile); });
  F.Load = BestOf(MeasuredRuns, [&] { Main.LoadStrings(Main.strDefFile); });
  F.Rows = Main.lvStrings->RowCount();
  F.Save = BestOf(MeasuredRuns, [&] { Main.SaveStrings(Saved); });
  F.SelectLast = SelectionTime(Main, LastEditableRow(Main.StringTable), OtherFiles, Failures);
  F.SelectMiddle = SelectionTime(Main, MiddleEditableRow(Main.StringTable), OtherFiles, Failures);
  F.Apply = ApplyTime(Main, MiddleEditableRow(Main.StringTable));
  F.Filter = FilterTime(Main.References.Index(), Failures);
  F.Suggest = SuggestTime(Main, MiddleEditableRow(Main.StringTable));
  F.Replace = ReplaceTime(Main, Failures);
  (void)Main.Session.Discard();
  F.PeakMb = PeakMegabytes();
  std::printf("%6d lines, %6d rows: read and decode %s, build %s, load %s, literal load %s, "
              "save %s, select last %s, select middle %s, apply %s, filter %s, replace %s, "
              "other languages read %s, suggestion index %s, suggestions %s, peak %.1f MB, "
              "load peak %.1f MB\n",
              F.Lines, F.Rows, qPrintable(Figure(F.ReadDecode)), qPrintable(Figure(F.Build)),
              qPrintable(Figure(F.Load)), F.Literal ? qPrintable(Figure(*F.Literal)) : "skipped",
              qPrintable(Figure(F.Save)), qPrintable(Figure(F.SelectLast)),
              qPrintable(Figure(F.SelectMiddle)), qPrintable(Figure(F.Apply)),
              qPrintable(Figure(F.Filter)), qPrintable(Figure(F.Replace)),
              qPrintable(Figure(F.OtherLanguages)), qPrintable(Figure(F.SuggestIndex)),
              qPrintable(Figure(F.Suggest)), F.PeakMb, F.LoadPeakMb);
  std::printf("%s\n", qPrintable(JsonLine(F)));
  std::fflush(stdout);
  return Failures;
}

// Measures every size, each in a process of its own so that its peak memory is
// its own, and prints the ratios, the growth of the load and the JSON lines.
int MeasureEverySize(const QString& Program, double LiteralBudgetSeconds, bool Million) {
  std::printf("milliseconds on the clock (on the processor); best of %d runs, the literal "
              "load once\n",
              MeasuredRuns);
  std::fflush(stdout);
  int Failures = 0;
  std::vector<QJsonObject> Results;
  QList<QByteArray> JsonLines; // as the measurements printed them, names in their order
  std::optional<std::pair<int, double>> LastLiteral; // lines, milliseconds
  std::vector<int> Sizes = {5000, 20000, 50000, 200000};
  if (Million)
    Sizes.push_back(1000000);
  for (const int Lines : Sizes) {
    // The literal load grows with the square of the lines.
    const double Expected =
        LastLiteral ? LastLiteral->second * std::pow(double(Lines) / LastLiteral->first, 2) : 0;
    QProcess Child;
    Child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Child.start(
        Program,
        {QStringLiteral("--size"), QString::number(Lines), QStringLiteral("--literal"),
         Expected <= LiteralBudgetSeconds * 1000 ? QStringLiteral("1") : QStringLiteral("0")});
    Child.waitForFinished(-1);
    for (const QByteArray& Line : Child.readAllStandardOutput().split('\n')) {
      if (Line.startsWith('{')) {
        Results.push_back(QJsonDocument::fromJson(Line).object());
        JsonLines.append(Line);
      } else if (!Line.isEmpty())
        std::printf("%s\n", Line.constData());
    }
    if (Child.exitStatus() != QProcess::NormalExit || Child.exitCode() != 0 || Results.empty() ||
        Results.back().value(QStringLiteral("lines")).toInt() != Lines) {
      std::fprintf(stderr, "the measurement of %d lines failed\n", Lines);
      return Failures + 1;
    }
    if (const QJsonValue Literal = Results.back().value(QStringLiteral("literal_ms"));
        Literal.isDouble())
      LastLiteral = {Lines, Literal.toDouble()};
    std::fflush(stdout);
  }

  auto Value = [](const QJsonObject& F, const char* Name) {
    return F.value(QLatin1String(Name)).toDouble();
  };
  std::printf("\n");
  for (const QJsonObject& F : Results) {
    if (F.value(QStringLiteral("literal_ms")).isDouble())
      std::printf("ratio literal / indexed load at %.0f lines: %.0f\n", Value(F, "lines"),
                  Value(F, "literal_ms") / Value(F, "load_ms"));
    std::printf("load / read and decode at %.0f lines: %.2f\n", Value(F, "lines"),
                Value(F, "load_ms") / Value(F, "read_decode_ms"));
  }
  const QJsonObject& Small = Results.front();
  const QJsonObject& Large = Results.back();
  const double Linear = Value(Large, "lines") / Value(Small, "lines");
  std::printf("growth %.0f -> %.0f lines: load x%.2f (x%.2f) for x%.0f lines, %.2f (%.2f) times "
              "linear\n\n",
              Value(Small, "lines"), Value(Large, "lines"),
              Value(Large, "load_ms") / Value(Small, "load_ms"),
              Value(Large, "load_cpu_ms") / Value(Small, "load_cpu_ms"), Linear,
              Value(Large, "load_ms") / Value(Small, "load_ms") / Linear,
              Value(Large, "load_cpu_ms") / Value(Small, "load_cpu_ms") / Linear);
  for (const QByteArray& Line : JsonLines)
    std::printf("%s\n", Line.constData());
  return Failures;
}

} // namespace

int main(int Argc, char** Argv) {
  // The program's heap, as the program has it.
  ShareOneHeapAcrossThreads();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  double LiteralBudgetSeconds = 120;
  int LongRunCycles = 0;
  int Size = 0;
  bool Literal = false;
  bool Million = false;
  for (int I = 1; I < Argc; ++I)
    Million = Million || QByteArray(Argv[I]) == "--million";
  for (int I = 1; I + 1 < Argc; ++I) {
    const QByteArray Option(Argv[I]);
    const QByteArray Value(Argv[I + 1]);
    if (Option == "--literal-budget")
      LiteralBudgetSeconds = Value.toDouble();
    else if (Option == "--long-run")
      LongRunCycles = Value.toInt();
    else if (Option == "--size")
      Size = Value.toInt();
    else if (Option == "--literal")
      Literal = Value == "1";
  }
  if (Size == 0 && LongRunCycles == 0) {
    const QCoreApplication Application(Argc, Argv);
    const int Failures =
        MeasureEverySize(QCoreApplication::applicationFilePath(), LiteralBudgetSeconds, Million);
    if (Failures)
      std::fprintf(stderr, "%d failures: the figures are not valid\n", Failures);
    return Failures ? 1 : 0;
  }

  qInstallMessageHandler(DropRaiseWarnings);
  Global = new TGlobal();
  int Failures = 0;
  {
    TApplication Application(Argc, Argv);
    TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
    TBenchResponder Responder;
    SetDialogResponder(&Responder);
    QTemporaryDir Folder;
    TSpecialPaths::SetAppFolderForTests(Folder.path());
    auto Main = std::make_unique<TFormMain>();
    FormMain = Main.get();
    auto Wait = std::make_unique<TFormWait>();
    FormWait = Wait.get();
    Main->show();
    QCoreApplication::processEvents();
    Responder.Shown = 0;

    if (LongRunCycles > 0) {
      const TLanguagePair Pair = GenerateLanguagePair(5000);
      Failures +=
          RunLongRun(*Main, Folder.path(), Pair.Default, Pair.Translation, LongRunCycles, 100);
    } else {
      Failures += MeasureSize(*Main, Folder.path(), Size, Literal);
    }
    Failures += Responder.Shown;
    SetDialogResponder(nullptr);
    FormWait = nullptr;
    FormMain = nullptr;
    TSpecialPaths::SetAppFolderForTests(QString());
  }
  delete Global;
  Global = nullptr;
  if (Failures)
    std::fprintf(stderr, "%d failures: the figures are not valid\n", Failures);
  return Failures ? 1 : 0;
}
