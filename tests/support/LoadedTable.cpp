/*
 * Brings the main window to a loaded string table in one of two ways. ShowLoaded, and
 * ShowLoadedFixtures through it, hands the two paths to the session by LoadPair, while
 * ShowOpenedFixtures opens the file from the window's list. Either way the files are written
 * before the window is shown.
 */
#include "support/LoadedTable.h"

#include "app/frmMain.h"
#include "support/LangFolder.h"
#include "support/TestSupport.h"

#include <QTest>

TFormMain* ShowLoaded(TWindowFixture& Fixture, const QByteArray& Default,
                      const QByteArray& Translation) {
  const QString DefaultPath = Fixture.Folder.Write(QStringLiteral("lingua.deflng"), Default);
  const QString TranslationPath =
      Fixture.Folder.Write(QStringLiteral("italiano.paslng"), Translation);
  Fixture.Show();
  TFormMain* Form = Fixture.Form();
  LoadPair(Form, DefaultPath, TranslationPath);
  // Forgets the dialogs recorded while starting and loading, so a test counts only its own.
  Fixture.Responder.Clear();
  return Form;
}

void LoadPair(TFormMain* Form, const QString& DefaultPath, const QString& TranslationPath) {
  Form->strDefFile = DefaultPath;
  // The lambda refers to the parameters of LoadPair, so it must have run before this function
  // returns.
  Form->RunLoad(
      [&](const TBuildProgress& Progress) {
        return Form->Session.Load(DefaultPath, DefaultPath, TranslationPath, Progress);
      },
      DefaultPath);
}

TFormMain* ShowLoadedFixtures(TWindowFixture& Fixture, const QString& DefaultName,
                              const QString& TranslationName) {
  // ORVANE_FIXTURES has to be a string literal, as it is joined with "/" at compile time.
  const QString Folder = QStringLiteral(ORVANE_FIXTURES "/");
  return ShowLoaded(Fixture, ReadBytes(Folder + DefaultName), ReadBytes(Folder + TranslationName));
}

TFormMain* ShowOpenedFixtures(TWindowFixture& Fixture, const QString& DefaultName,
                              const QString& FixtureName, const QString& TranslationName) {
  const QString Folder = QStringLiteral(ORVANE_FIXTURES "/");
  Fixture.Folder.Write(QStringLiteral("Lingua.deflng"), ReadBytes(Folder + DefaultName));
  Fixture.Folder.Write(TranslationName, ReadBytes(Folder + FixtureName));
  Fixture.Show();
  TFormMain* Form = Fixture.Form();
  OpenLangFile(Form, TranslationName);
  ActivateWindow(Form);
  return Form;
}

void ActivateWindow(TFormMain* Form) {
  Form->activateWindow();
  // qFatal ends the whole test program, not just the current test.
  if (!QTest::qWaitForWindowActive(Form))
    qFatal("the main window did not become active");
}
