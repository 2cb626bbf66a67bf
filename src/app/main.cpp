// Start-up: the application object first, since every dialog needs it and the
// global services object may report a failure as it is made; then the global
// services object, the title, the main window with the language folder it
// works on (named by the one argument, or chosen), the hidden wait window, and
// the message loop. The windows go, then the global services object, then the
// application, whatever happens.

#include "app/frmMain.h"
#include "common/untGlobal.h"
#include "ui/frmWait.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

// The global services object, from its making until it goes.
class TGlobalServices {
public:
  TGlobalServices() { Global = new TGlobal(); }
  ~TGlobalServices() {
    delete Global;
    Global = nullptr;
  }
  TGlobalServices(const TGlobalServices&) = delete;
  TGlobalServices& operator=(const TGlobalServices&) = delete;
};

// Qt's own texts (the edit boxes' context menus, the standard buttons and
// dialogs) in Italian, as the rest of the window, when Qt's translations are
// installed; in English otherwise.
void LoadQtTexts(QTranslator& Texts) {
  if (Texts.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&Texts);
}

} // namespace

int main(int Argc, char** Argv) {
  ShareOneHeapAcrossThreads();
  TApplication Application(Argc, Argv);
  QTranslator QtTexts;
  LoadQtTexts(QtTexts);
  // The settings kept between runs (QSettings) live in the user's configuration
  // folder under this name.
  QCoreApplication::setOrganizationName(QStringLiteral("OrvaneTranslator"));
  QCoreApplication::setApplicationName(QStringLiteral("OrvaneTranslator"));
  const TGlobalServices Services;
  TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
  auto Main = std::make_unique<TFormMain>();
  FormMain = Main.get();
  Main->WorkFolder.ChooseAtStart(QCoreApplication::arguments().mid(1));
  auto Wait = std::make_unique<TFormWait>();
  FormWait = Wait.get();
  Main->show();
  const int Result = Application.exec();
  FormWait = nullptr;
  FormMain = nullptr;
  return Result;
}
