#pragma once
// What the tests share: a responder that answers the dialogs from a script and
// records what was shown, a temporary program folder, and the main window
// driven offscreen.

#include "common/untPlatform.h"
#include "support/CoreSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

class TFormMain;
class TFormWait;

// One dialog as it was shown.
struct TShownDialog {
  QString Text;    // message text, or the prompt of the input dialog
  QString Caption; // caption
  int Flags = 0;   // message box flags; -1 for the input dialog
  QString Preset;  // preset value of the input dialog
};

// Answers every dialog from its script; an unscripted message box is answered
// with OK (or Cancel when it has no OK button), an unscripted input dialog,
// folder or file choice with Cancel.
class TScriptedResponder : public TDialogResponder {
public:
  TScriptedResponder();
  ~TScriptedResponder() override;

  void AnswerMessage(int Answer) { MessageAnswers.push_back(Answer); }
  void AnswerInput(bool Ok, const QString& Value = QString()) {
    InputAnswers.push_back({Ok, Value});
  }
  void AnswerFolder(bool Ok, const QString& Folder = QString()) {
    FolderAnswers.push_back({Ok, Folder});
  }
  void AnswerFile(bool Ok, const QString& File = QString()) { FileAnswers.push_back({Ok, File}); }

  int MessageBox(const QString& Text, const QString& Caption, int Flags) override;
  bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) override;
  bool ChooseFolder(const QString& Caption, QString& Folder) override;
  bool ChooseFile(const QString& Caption, const QString& Filter, QString& File) override;

  std::vector<TShownDialog> Shown;
  // The folder choices shown, apart from the other dialogs: their captions,
  // and the folder each started at as Preset.
  std::vector<TShownDialog> FolderChoices;
  void Clear() { Shown.clear(); }
  // The text of the last dialog shown, or empty.
  QString LastText() const { return Shown.empty() ? QString() : Shown.back().Text; }

private:
  std::deque<int> MessageAnswers;
  std::deque<std::pair<bool, QString>> InputAnswers;
  std::deque<std::pair<bool, QString>> FolderAnswers;
  std::deque<std::pair<bool, QString>> FileAnswers;
  TDialogResponder* Previous;
};

// A temporary folder that the program takes as its own folder while this lives.
class TTempAppFolder : public TTempFolder {
public:
  TTempAppFolder();
  ~TTempAppFolder();
};

// The main window and the wait window, created for one test and shown offscreen,
// with the settings of a first run.
class TWindowFixture {
public:
  TWindowFixture();
  ~TWindowFixture();
  // Creates the windows, chooses the language folder from Arguments as the
  // program does at start, and shows the main window (FormShow runs).
  void Show(const QStringList& Arguments = {});
  // Destroys the windows without running their close handlers, as a killed
  // program leaves its files; a later Show starts again on the same folder.
  void EndAsKilled();
  TFormMain* Form() const { return FormMain.get(); }

  TTempAppFolder Folder;
  TScriptedResponder Responder;

private:
  std::unique_ptr<TFormMain> FormMain;
  std::unique_ptr<TFormWait> FormWait;
};
