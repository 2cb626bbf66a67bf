// The application object and the global services object of a fuzz target that
// runs window code.

#include "FuzzSupport.h"

#include "common/untGlobal.h"
#include "common/untPlatform.h"

#include <QLocale>

namespace {

// Every dialog is a failure of the input: the operations under test report
// only what went wrong.
class TFailingResponder : public TDialogResponder {
public:
  int MessageBox(const QString& Text, const QString& Caption, int) override {
    FuzzFail("a message box was shown", Caption + QStringLiteral(": ") + Text);
  }
  bool InputQuery(const QString& Caption, const QString& Prompt, QString&) override {
    FuzzFail("an input dialog was shown", Caption + QStringLiteral(": ") + Prompt);
  }
  bool ChooseFolder(const QString& Caption, QString& Folder) override {
    FuzzFail("a folder choice was shown", Caption + QStringLiteral(": ") + Folder);
  }
};

// The offscreen platform's notes about window features it lacks are noise at
// every input; every other message passes.
QtMessageHandler DefaultHandler = nullptr;

void FilterMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (!Message.startsWith(QStringLiteral("This plugin does not support")))
    DefaultHandler(Type, Context, Message);
}

} // namespace

void StartFuzzApplication(int& Argc, char** Argv) {
  StartFuzzCore();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  DefaultHandler = qInstallMessageHandler(FilterMessages);
  static TFailingResponder Responder;
  SetDialogResponder(&Responder);
  Global = new TGlobal();
  new TApplication(Argc, Argv);
  TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}
