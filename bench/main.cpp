// The benchmark: generated language files of realistic shape, loaded, saved and
// looked up through the real window, offscreen.
//
//   QT_QPA_PLATFORM=offscreen orvane_bench [--literal-budget SECONDS]
//
// For every size it prints the milliseconds of the load into the string table
// (the best of a few runs), of the same load with one reading of the file per
// lookup (while that is expected to end within the budget), of SaveStrings and
// of one FindStringById of the last identifier, then the ratio between the two
// loads, the growth from the smallest to the largest size, and peak memory.
//
//   QT_QPA_PLATFORM=offscreen orvane_bench --long-run CYCLES
//
// runs the long run of longrun.h instead: open, apply and save CYCLES times over
// a file of 5,000 lines, with the time and the memory every 100 cycles.

#include "app/frmMain.h"
#include "app/frmWait.h"
#include "common/untGlobal.h"
#include "common/untSpecialPaths.h"
#include "core/langlookup.h"
#include "core/untAnsi.h"
#include "langfile/findstring.h"
#include "langfile/loading.h"
#include "longrun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sys/resource.h>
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
  int Shown = 0;
};

// A default file and its translation of about Lines lines each: a unit header,
// an interface with a const section of definitions in groups under comment
// lines (one definition in ten over three lines joined by "+", one in twelve
// with a comment after its ";"), implementation and end. About two thirds of
// the identifiers are translated; the others stand alone, as the program
// writes an untranslated identifier.
struct TLanguagePair {
  QByteArray Default;
  QByteArray Translation;
  QString LastId;
};

TLanguagePair GeneratePair(int Lines) {
  static const char* const Areas[] = {"Installer", "Setup",  "Wizard",   "Uninstall", "Update",
                                      "License",   "Folder", "Progress", "Finish",    "Error"};
  static const char* const Words[] = {"file",      "cartella", "installazione", "è",     "pronto",
                                      "attendere", "perché",   "continua",      "più",   "annulla",
                                      "sistema",   "l'utente", "città",         "verrà", "copiato"};
  std::mt19937 Random{uint32_t(Lines)};
  auto Sentence = [&](int Count) {
    QString Text;
    for (int I = 0; I < Count; ++I) {
      Text += QString::fromUtf8(Words[Random() % std::size(Words)]).replace("'", "''");
      Text += I + 1 < Count ? " " : "";
    }
    return Text;
  };
  TLanguagePair Pair;
  QStringList Def = {"unit Lingua;", "", "interface", "", "const"};
  QStringList Cur = {"unit Lingua;", "", "interface", "", "const"};
  const int Footer = 4;
  int Id = 0;
  while (Def.size() < Lines - Footer) {
    if (Id % 25 == 0) {
      const QString Comment =
          QStringLiteral("  // Sezione %1: %2").arg(Id / 25).arg(Areas[(Id / 25) % 10]);
      Def << "" << Comment;
      Cur << "" << Comment;
    }
    const QString Name = QStringLiteral("SMsg%1Text%2").arg(Areas[Random() % 10]).arg(Id++);
    const bool Translated = Random() % 3 != 0;
    const QString Padded = QStringLiteral("  %1 = ").arg(Name, -28);
    if (Id % 10 == 0) {
      Def << Padded + "'" + Sentence(6) + " ' +"
          << "    '" + Sentence(5) + " ' +"
          << "    '" + Sentence(4) + "';";
      if (Translated)
        Cur << Padded + "'" + Sentence(6) + " ' +"
            << "    '" + Sentence(5) + " ' +"
            << "    '" + Sentence(4) + "';";
      else
        Cur << "  " + Name;
    } else {
      const QString Note = Id % 12 == 0 ? QStringLiteral(" // non tradurre i nomi") : QString();
      Def << Padded + "'" + Sentence(5) + "';" + Note;
      Cur << (Translated ? Padded + "'" + Sentence(5) + "';" + Note : "  " + Name);
    }
    Pair.LastId = Name;
  }
  Def << ""
      << "implementation"
      << ""
      << "end.";
  Cur << ""
      << "implementation"
      << ""
      << "end.";
  for (const QString& Line : Def)
    Pair.Default += EncodeAnsi(Line) + "\r\n";
  for (const QString& Line : Cur)
    Pair.Translation += EncodeAnsi(Line) + "\r\n";
  return Pair;
}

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

// The best of Runs runs, on each clock.
TTime BestOf(int Runs, const std::function<void()>& Operation) {
  TTime Best = Measure(Operation);
  for (int I = 1; I < Runs; ++I) {
    const TTime Time = Measure(Operation);
    Best = {std::min(Best.Wall, Time.Wall), std::min(Best.Cpu, Time.Cpu)};
  }
  return Best;
}

// The rows of the string table as text, to compare two loads.
QStringList TableText(const TFormMain& Form) {
  QStringList Rows;
  for (int I = 0; I < Form.lvStrings->RowCount(); ++I) {
    Rows.append(Form.lvStrings->Caption(I) + '|' + Form.lvStrings->SubItem(I, 0) + '|' +
                Form.lvStrings->SubItem(I, 1) + '|' +
                QString::number(Form.lvStrings->ImageIndex(I)));
  }
  return Rows;
}

double PeakMegabytes() {
  rusage Usage{};
  getrusage(RUSAGE_SELF, &Usage);
  return double(Usage.ru_maxrss) / 1024.0;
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
  TTime Load;
  std::optional<TTime> Literal;
  TTime Save;
  TTime LastLookup;
  double PeakMb = 0;
};

QString Figure(const TTime& Time) {
  return QStringLiteral("%1 (%2)").arg(Time.Wall, 0, 'f', 1).arg(Time.Cpu, 0, 'f', 1);
}

} // namespace

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  double LiteralBudgetSeconds = 120;
  int LongRunCycles = 0;
  for (int I = 1; I + 1 < Argc; ++I) {
    if (QByteArray(Argv[I]) == "--literal-budget")
      LiteralBudgetSeconds = QByteArray(Argv[I + 1]).toDouble();
    if (QByteArray(Argv[I]) == "--long-run")
      LongRunCycles = QByteArray(Argv[I + 1]).toInt();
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
      const TLanguagePair Pair = GeneratePair(5000);
      Failures +=
          RunLongRun(*Main, Folder.path(), Pair.Default, Pair.Translation, LongRunCycles, 100);
    } else {
      std::vector<TFigures> Results;
      std::optional<TFigures> LastLiteral;
      std::printf("milliseconds on the clock (on the processor); best of %d runs, the literal "
                  "load once\n",
                  MeasuredRuns);
      for (const int Lines : {5000, 20000, 50000}) {
        const TLanguagePair Pair = GeneratePair(Lines);
        TFigures F;
        F.Lines = Lines;
        Main->strDefFile = Folder.filePath(QStringLiteral("Lingua%1.deflng").arg(Lines));
        Main->strCurFile = Folder.filePath(QStringLiteral("Italiano%1.paslng").arg(Lines));
        WriteFile(Main->strDefFile, Pair.Default);
        WriteFile(Main->strCurFile, Pair.Translation);

        F.Load = BestOf(MeasuredRuns, [&] { Main->LoadStrings(Main->strDefFile); });
        F.Rows = Main->lvStrings->RowCount();
        const QStringList Indexed = TableText(*Main);
        // The literal load grows with the square of the lines.
        const double Expected = LastLiteral ? LastLiteral->Literal->Wall *
                                                  (double(Lines) / LastLiteral->Lines) *
                                                  (double(Lines) / LastLiteral->Lines)
                                            : 0;
        if (Expected <= LiteralBudgetSeconds * 1000) {
          F.Literal = Measure(
              [&] { LoadStringsWith(*Main, Main->strDefFile, TLookupMode::ReadPerLookup); });
          LastLiteral = F;
          if (TableText(*Main) != Indexed) {
            std::fprintf(stderr, "the literal load gave another table\n");
            ++Failures;
          }
        }
        const QString Saved = Folder.filePath(QStringLiteral("Salvato%1.paslng").arg(Lines));
        F.Save = BestOf(MeasuredRuns, [&] { Main->SaveStrings(Saved); });
        F.LastLookup = BestOf(MeasuredRuns, [&] {
          if (FindStringById(Main->strDefFile, Pair.LastId).isEmpty())
            ++Failures;
        });
        F.PeakMb = PeakMegabytes();
        Results.push_back(F);
        std::printf("%6d lines, %6d rows: load %s, literal load %s, save %s, last-id lookup %s, "
                    "peak %.1f MB\n",
                    F.Lines, F.Rows, qPrintable(Figure(F.Load)),
                    F.Literal ? qPrintable(Figure(*F.Literal)) : "skipped",
                    qPrintable(Figure(F.Save)), qPrintable(Figure(F.LastLookup)), F.PeakMb);
        std::fflush(stdout);
      }

      std::printf("\n");
      for (const TFigures& F : Results)
        if (F.Literal)
          std::printf("ratio literal / indexed load at %d lines: %.0f (%.0f)\n", F.Lines,
                      F.Literal->Wall / F.Load.Wall, F.Literal->Cpu / F.Load.Cpu);
      const TFigures& Small = Results.front();
      const TFigures& Large = Results.back();
      const double Linear = double(Large.Lines) / Small.Lines;
      std::printf("growth %d -> %d lines: load x%.2f (x%.2f) for x%.0f lines, %.2f (%.2f) times "
                  "linear\n",
                  Small.Lines, Large.Lines, Large.Load.Wall / Small.Load.Wall,
                  Large.Load.Cpu / Small.Load.Cpu, Linear,
                  Large.Load.Wall / Small.Load.Wall / Linear,
                  Large.Load.Cpu / Small.Load.Cpu / Linear);
      std::printf("peak memory: %.1f MB\n", Large.PeakMb);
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
