// Runs the tests headless, in Italian, with one global services object.

#include "common/untGlobal.h"
#include "common/untPlatform.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int Argc, char** Argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&Argc, Argv);
  Global = new TGlobal();
  TApplication App(Argc, Argv);
  TApplication::SetTitle(QStringLiteral("OrvaneTranslator"));
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  const int Result = RUN_ALL_TESTS();
  delete Global;
  Global = nullptr;
  return Result;
}
