// Start-up: the global services object first, then the application, the main
// window and the hidden wait window, the message loop, and the global services
// object freed whatever happens.

#include "app/frmMain.h"
#include "app/frmWait.h"
#include "common/untGlobal.h"

#include <memory>

int main(int Argc, char** Argv) {
  Global = nullptr;
  Global = new TGlobal();
  int Result = 1;
  try {
    TApplication Application(Argc, Argv);
    TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
    auto Main = std::make_unique<TFormMain>();
    FormMain = Main.get();
    auto Wait = std::make_unique<TFormWait>();
    FormWait = Wait.get();
    Main->show();
    Result = Application.exec();
    FormWait = nullptr;
    FormMain = nullptr;
  } catch (...) {
    delete Global;
    Global = nullptr;
    throw;
  }
  delete Global;
  Global = nullptr;
  return Result;
}
