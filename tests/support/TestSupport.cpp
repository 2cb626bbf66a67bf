/*
 * Holds the scripted dialogs, the temporary program folder and the life of the two windows. The
 * responder and the folder redirect program-wide state while they live and give it back in their
 * destructors; TWindowFixture combines both and points the global window pointers at its own
 * windows.
 */
#include "support/TestSupport.h"

#include "app/frmMain.h"
#include "common/untSpecialPaths.h"
#include "core/ansi.h"
#include "ui/frmWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <unistd.h>

// Registers itself and keeps the responder it displaced, so nested responders must end in reverse
// order.
TScriptedResponder::TScriptedResponder() : Previous(SetDialogResponder(this)) {}

TScriptedResponder::~TScriptedResponder() {
  SetDialogResponder(Previous);
}

int TScriptedResponder::MessageBox(const QString& Text, const QString& Caption, int Flags) {
  Shown.push_back({Text, Caption, Flags, QString()});
  if (!MessageAnswers.empty()) {
    const int Answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return Answer;
  }
  // The low four bits hold the button set: of MB_ICONWARNING | MB_YESNO only MB_YESNO is left.
  const int Buttons = Flags & 0xF;
  return Buttons == MB_YESNO || Buttons == MB_YESNOCANCEL ? IDCANCEL : IDOK;
}

bool TScriptedResponder::InputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  Shown.push_back({Prompt, Caption, -1, Value});
  if (InputAnswers.empty())
    return false;
  const auto [Ok, Answer] = InputAnswers.front();
  InputAnswers.pop_front();
  // As in a real dialog, a refusal leaves the caller's value alone, even if the script gave a
  // text.
  if (Ok)
    Value = Answer;
  return Ok;
}

bool TScriptedResponder::ChooseFolder(const QString& Caption, QString& Folder) {
  // Kept in a list of its own, which Clear does not empty.
  FolderChoices.push_back({QString(), Caption, -1, Folder});
  if (FolderAnswers.empty())
    return false;
  const auto [Ok, Answer] = FolderAnswers.front();
  FolderAnswers.pop_front();
  if (Ok)
    Folder = Answer;
  return Ok;
}

bool TScriptedResponder::ChooseFile(const QString& Caption, const QString& Filter, QString& File) {
  Shown.push_back({Filter, Caption, -1, File});
  if (FileAnswers.empty())
    return false;
  const auto [Ok, Answer] = FileAnswers.front();
  FileAnswers.pop_front();
  if (Ok)
    File = Answer;
  return Ok;
}

TTempAppFolder::TTempAppFolder() {
  TSpecialPaths::SetAppFolderForTests(Path());
}

TTempAppFolder::~TTempAppFolder() {
  // Runs before the base class is destroyed, so the program stops using the folder first.
  TSpecialPaths::SetAppFolderForTests(QString());
}

// Every window test starts as a first run: no settings kept from an earlier one.
// The dictionaries of the system are not read: a test that spells gives its own.
TWindowFixture::TWindowFixture() {
  QSettings().clear();
  // Written after the clearing, which would remove it again.
  QSettings().setValue(QStringLiteral("Spelling/Folder"),
                       Folder.FilePath(QStringLiteral("no-dictionaries")));
}

TWindowFixture::~TWindowFixture() {
  // There is no window if Show never ran or EndAsKilled was the last step.
  if (FormMain) {
    (void)FormMain->Session.Discard(); // no close question when the test ends
    FormMain->hide();
  }
  ::FormMain = nullptr;
  ::FormWait = nullptr;
}

void TWindowFixture::EndAsKilled() {
  // Hidden first, so that no focus change reaches a window half destroyed.
  FormMain->hide();
  ::FormMain = nullptr;
  ::FormWait = nullptr;
  // Unlike in the destructor, the session is not discarded first.
  FormMain.reset();
  FormWait.reset();
}

void TWindowFixture::Show(const QStringList& Arguments) {
  FormMain = std::make_unique<TFormMain>();
  ::FormMain = FormMain.get();
  // The global pointer is already set here, and the wait window exists before the main one is
  // shown.
  FormMain->WorkFolder.ChooseAtStart(Arguments);
  FormWait = std::make_unique<TFormWait>();
  ::FormWait = FormWait.get();
  FormMain->show();
  QTest::qWait(0);
}
