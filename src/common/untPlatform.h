#pragma once
// The small layer that stands in for the desktop services the program was
// designed around: message boxes with their flags and answers, the text-input
// dialog, the folder choice, the replaceable responder that tests answer them through, the
// hourglass cursor and the processing of pending messages.

#include <QApplication>
#include <QString>
#include <functional>

class QWidget;

// Button sets.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
// Icons.
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
// Answers; 0 means the box failed to show.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Answers the modal dialogs of the program. The default one shows real dialogs;
// tests install their own to answer from a script and to read what was shown.
class TDialogResponder {
public:
  virtual ~TDialogResponder() = default;
  // Shows a message box and returns the ID* code of the button chosen.
  virtual int MessageBox(const QString& Text, const QString& Caption, int Flags) = 0;
  // Shows the text-input dialog; true when OK was chosen, with Value edited.
  virtual bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) = 0;
  // Lets the user choose a folder, starting at Folder; true when one was
  // chosen, with Folder set to it.
  virtual bool ChooseFolder(const QString& Caption, QString& Folder) = 0;
  // Lets the user choose an existing file among those that Filter lets
  // through (as QFileDialog takes it), starting at File; true when one was
  // chosen, with File set to it. A responder that has no answer cancels.
  virtual bool ChooseFile(const QString& Caption, const QString& Filter, QString& File) {
    (void)Caption;
    (void)Filter;
    (void)File;
    return false;
  }
};

// The responder in use; never null.
TDialogResponder& DialogResponder();
// Installs a responder (nullptr restores the one that shows real dialogs) and
// returns the previous one. The caller keeps ownership.
TDialogResponder* SetDialogResponder(TDialogResponder* Responder);

// True while the application object exists: dialogs are widgets, and no widget
// can be made without it.
bool CanShowDialogs();
// The message box, the text-input dialog and the folder choice, through the
// responder in use. Without the application object no dialog is shown: the
// message box then writes its caption and text to the standard error stream
// and returns 0, as a box that failed to show; the text-input dialog and the
// folder choice count as cancelled.
int PlatformMessageBox(const QString& Text, const QString& Caption, int Flags);
bool PlatformInputQuery(const QString& Caption, const QString& Prompt, QString& Value);
bool PlatformChooseFolder(const QString& Caption, QString& Folder);
bool PlatformChooseFile(const QString& Caption, const QString& Filter, QString& File);

// Lets pending window messages run for an operation that is under way (a load,
// a count, a lookup, a folder search). The windows keep painting and the wait
// window keeps moving, but what the user asks for meanwhile is dropped, not
// deferred: mouse buttons and moves, the wheel, keys, shortcuts, context menus
// and the closing of a window. A command reached any other way while messages
// are processed (a timer that clicks a button) is refused by RunsCommands, so
// no command ever works on a half-built table or panel.
void ProcessMessages();
// False while ProcessMessages runs: commands of the user must not run now.
bool RunsCommands();

// Calls Lost once, after the events under way are done, when the window system
// destroys the native window of Window while the program still holds it: on
// X11 any program may destroy any window, and the widget is then left with no
// window that its user could see or close. The watch ends with Window.
void WatchNativeWindowLoss(QWidget* Window, const std::function<void()>& Lost);

// Shows the hourglass cursor while it lives and restores the cursor it found.
class THourglass {
public:
  THourglass();
  ~THourglass();
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;
};

// Has every thread allocate from one heap, as the first thing the program
// does. The background readings build large texts and tables that the window
// then holds and frees: a heap of their own would keep, besides the heap of
// the window, every page they once used.
void ShareOneHeapAcrossThreads();

// The application object. An ordinary error (std::exception) that escapes an
// event handler is shown in a message box and the program goes on.
class TApplication : public QApplication {
public:
  TApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
  // The title shown in message box captions and error report titles.
  static QString Title();
  static void SetTitle(const QString& Title);
};
