#include "FuzzSupport.h"

#include "common/untGlobal.h"
#include "common/untPlatform.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* What, const QString& Details) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n%s\n", What, Details.toUtf8().constData());
  std::abort();
}

// Every dialog is a failure of the input: the operations under test report
// only what went wrong.
class TFailingResponder : public TDialogResponder {
public:
  int MessageBox(const QString& Text, const QString& Caption, int) override {
    Fail("a message box was shown", Caption + QStringLiteral(": ") + Text);
  }
  bool InputQuery(const QString& Caption, const QString& Prompt, QString&) override {
    Fail("an input dialog was shown", Caption + QStringLiteral(": ") + Prompt);
  }
};

// The offscreen platform's notes about window features it lacks (raising the
// wait window) are noise at every input; every other message passes.
QtMessageHandler DefaultHandler = nullptr;

void FilterMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (!Message.startsWith(QStringLiteral("This plugin does not support")))
    DefaultHandler(Type, Context, Message);
}

QTemporaryDir& ScratchFolder() {
  static QTemporaryDir Folder;
  return Folder;
}

} // namespace

void StartFuzzApplication(int& Argc, char** Argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  DefaultHandler = qInstallMessageHandler(FilterMessages);
  static TFailingResponder Responder;
  SetDialogResponder(&Responder);
  Global = new TGlobal();
  new TApplication(Argc, Argv);
  TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  if (!ScratchFolder().isValid())
    Fail("no temporary folder", ScratchFolder().errorString());
}

QString ScratchPath(const QString& Name) {
  return ScratchFolder().filePath(Name);
}

void WriteScratch(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Bytes) != Bytes.size())
    Fail("cannot write a scratch file", Path + QStringLiteral(": ") + File.errorString());
}

void FuzzCheck(bool Condition, const char* What, const QString& Details) {
  if (!Condition)
    Fail(What, Details);
}
