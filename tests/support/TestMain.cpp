/*
 * Sets up everything a window test needs around RUN_ALL_TESTS: message filter, platform,
 * application, global services, locale and a temporary settings folder.
 */
#include "support/TestMain.h"

#include "common/untGlobal.h"
#include "common/untPlatform.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The handler in place before FilterMessages, which passes on to it what it does not drop.
QtMessageHandler DefaultHandler = nullptr;

// The offscreen platform's notes about window features it lacks are noise here.
void FilterMessages(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Message.startsWith(QStringLiteral("This plugin does not support")))
    return;
  DefaultHandler(Type, Context, Message);
}

} // namespace

int RunWindowTests(int Argc, char** Argv, const char* Platform) {
  DefaultHandler = qInstallMessageHandler(FilterMessages);
  // Qt reads this variable when the application object is built, so it is set first.
  qputenv("QT_QPA_PLATFORM", Platform);
  ::testing::InitGoogleTest(&Argc, Argv);
  TApplication App(Argc, Argv);
  Global = new TGlobal();
  TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  const QTemporaryDir SettingsFolder;
  if (!SettingsFolder.isValid())
    return 1;
  // The path applies only to QSettings objects created afterwards, so it is set before any test
  // runs.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder.path());
  // The user's own files (the personal word lists) go there too.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(SettingsFolder.path()));
  const int Result = RUN_ALL_TESTS();
  delete Global;
  Global = nullptr;
  return Result;
}
