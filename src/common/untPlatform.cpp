#include "common/untPlatform.h"

#include "common/untErrors.h"

#include <QAbstractNativeEventFilter>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QMessageBox::Icon IconOf(int Flags) {
  switch (Flags & 0xF0) {
  case MB_ICONERROR:
    return QMessageBox::Critical;
  case MB_ICONQUESTION:
    return QMessageBox::Question;
  case MB_ICONWARNING:
    return QMessageBox::Warning;
  case MB_ICONINFORMATION:
    return QMessageBox::Information;
  default:
    return QMessageBox::NoIcon;
  }
}

// Gives the window that owned a dialog its activation back once the dialog is
// gone. A window manager does this; without one the window keeps the keyboard
// focus but stays inactive, and none of its shortcuts works any more.
class TOwnerReactivation {
public:
  TOwnerReactivation() : Owner(QApplication::activeWindow()) {}
  ~TOwnerReactivation() {
    if (Owner && Owner->isVisible())
      Owner->activateWindow();
  }
  QWidget* Window() const { return Owner; }

private:
  QPointer<QWidget> Owner;
};

// Shows real dialogs, owned by the active window, with Italian button labels.
class TWidgetResponder : public TDialogResponder {
public:
  int MessageBox(const QString& Text, const QString& Caption, int Flags) override {
    const TOwnerReactivation Owner;
    QMessageBox Box(IconOf(Flags), Caption, Text, QMessageBox::NoButton, Owner.Window());
    struct Choice {
      const char* Label;
      QMessageBox::ButtonRole Role;
      int Answer;
    };
    std::vector<Choice> Choices;
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
      Choices = {{"OK", QMessageBox::AcceptRole, IDOK},
                 {"Annulla", QMessageBox::RejectRole, IDCANCEL}};
      break;
    case MB_YESNOCANCEL:
      Choices = {{"&Sì", QMessageBox::YesRole, IDYES},
                 {"&No", QMessageBox::NoRole, IDNO},
                 {"Annulla", QMessageBox::RejectRole, IDCANCEL}};
      break;
    case MB_YESNO:
      Choices = {{"&Sì", QMessageBox::YesRole, IDYES}, {"&No", QMessageBox::NoRole, IDNO}};
      break;
    default:
      Choices = {{"OK", QMessageBox::AcceptRole, IDOK}};
      break;
    }
    std::vector<std::pair<QAbstractButton*, int>> Buttons;
    for (const Choice& C : Choices)
      Buttons.emplace_back(Box.addButton(QString::fromUtf8(C.Label), C.Role), C.Answer);
    Box.setDefaultButton(static_cast<QPushButton*>(Buttons.front().first));
    if (Choices.size() == 1)
      Box.setEscapeButton(Buttons.front().first);
    Box.exec();
    for (const auto& [Button, Answer] : Buttons)
      if (Box.clickedButton() == Button)
        return Answer;
    return IDCANCEL;
  }

  bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value) override {
    const TOwnerReactivation Owner;
    QInputDialog Dialog(Owner.Window());
    Dialog.setWindowTitle(Caption);
    Dialog.setLabelText(Prompt);
    Dialog.setTextValue(Value);
    Dialog.setOkButtonText(QStringLiteral("OK"));
    Dialog.setCancelButtonText(QStringLiteral("Annulla"));
    if (Dialog.exec() != QDialog::Accepted)
      return false;
    Value = Dialog.textValue();
    return true;
  }

  bool ChooseFile(const QString& Caption, const QString& Filter, QString& File) override {
    const TOwnerReactivation Owner;
    QFileDialog Dialog(Owner.Window(), Caption, File, Filter);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    return RunChooser(Dialog, QStringLiteral("File:"), File);
  }

  bool ChooseFolder(const QString& Caption, QString& Folder) override {
    const TOwnerReactivation Owner;
    QFileDialog Dialog(Owner.Window(), Caption, Folder);
    Dialog.setFileMode(QFileDialog::Directory);
    Dialog.setOption(QFileDialog::ShowDirsOnly);
    return RunChooser(Dialog, QStringLiteral("Cartella:"), Folder);
  }

private:
  // Shows a file dialog with the program's own labels; Chosen becomes what the
  // user chose, unless the dialog is cancelled.
  static bool RunChooser(QFileDialog& Dialog, const QString& NameLabel, QString& Chosen) {
    Dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Cerca in:"));
    Dialog.setLabelText(QFileDialog::FileName, NameLabel);
    Dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    Dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Scegli"));
    Dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
      return false;
    Chosen = Dialog.selectedFiles().constFirst();
    return true;
  }
};

TWidgetResponder WidgetResponder;
TDialogResponder* CurrentResponder = &WidgetResponder;

QString ApplicationTitle;

// How deep ProcessMessages calls are nested; above 0 the user's requests are dropped.
int MessageProcessingDepth = 0;

bool IsUserInput(QEvent::Type Type) {
  switch (Type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonDblClick:
  case QEvent::NonClientAreaMouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::InputMethod:
  case QEvent::ContextMenu:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return true;
  default:
    // A button release passes: it finishes a press made before, and the
    // click it may complete is refused like any other command.
    return false;
  }
}

// A main window or a dialog, as a widget or as the platform window of one; the
// close request of popups and tool tips is no command of the user.
bool IsClosableWindow(const QObject* Receiver) {
  Qt::WindowType Type = Qt::Widget;
  if (const auto* Widget = qobject_cast<const QWidget*>(Receiver); Widget && Widget->isWindow())
    Type = Widget->windowType();
  else if (const auto* Window = qobject_cast<const QWindow*>(Receiver))
    Type = Window->type();
  return Type == Qt::Window || Type == Qt::Dialog;
}

// A dialog shown while messages are processed answers its user.
bool InModalDialog(const QObject* Receiver) {
  const QWidget* Modal = QApplication::activeModalWidget();
  if (!Modal)
    return false;
  if (const auto* Widget = qobject_cast<const QWidget*>(Receiver))
    return Widget->window() == Modal;
  return Receiver == Modal->windowHandle();
}

// Drops the user's requests while ProcessMessages runs.
class TUserRequestFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Receiver, QEvent* Event) override {
    if (MessageProcessingDepth == 0 || InModalDialog(Receiver))
      return false;
    if (Event->type() == QEvent::Close && IsClosableWindow(Receiver)) {
      Event->ignore();
      return true;
    }
    return IsUserInput(Event->type());
  }
};

// Installs the filter on the application once; it lives as long as the application.
void InstallUserRequestFilter() {
  static QPointer<TUserRequestFilter> Filter;
  if (Filter || !QCoreApplication::instance())
    return;
  Filter = new TUserRequestFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(Filter);
}

// The X11 event that tells that a window was destroyed, as the X protocol lays
// it out: these few bytes need no header of the window system.
struct TX11DestroyNotify {
  quint8 ResponseType; // 17; an event sent by another program has the top bit set
  quint8 Pad;
  quint16 Sequence;
  quint32 Event;
  quint32 Window;
};
constexpr quint8 X11DestroyNotify = 17;

// Watches the native events for the destruction of one widget's window.
class TNativeWindowWatch : public QObject, public QAbstractNativeEventFilter {
public:
  TNativeWindowWatch(QWidget* Watched, const std::function<void()>& OnLost)
      : QObject(Watched), Window(Watched), Lost(OnLost) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (Type != "xcb_generic_event_t")
      return false;
    // Only the X server itself reports a destruction; a copy sent by another
    // program proves nothing.
    // The event comes once for each window that watches its children too.
    const auto* Event = static_cast<const TX11DestroyNotify*>(Message);
    if (!Reported && Event->ResponseType == X11DestroyNotify && Window->internalWinId() != 0 &&
        Event->Window == Window->internalWinId()) {
      Reported = true;
      QMetaObject::invokeMethod(this, Lost, Qt::QueuedConnection);
    }
    return false;
  }

private:
  QWidget* Window;
  std::function<void()> Lost;
  bool Reported = false;
};

} // namespace

void WatchNativeWindowLoss(QWidget* Window, const std::function<void()>& Lost) {
  new TNativeWindowWatch(Window, Lost);
}

TDialogResponder& DialogResponder() {
  return *CurrentResponder;
}

TDialogResponder* SetDialogResponder(TDialogResponder* Responder) {
  TDialogResponder* Previous = CurrentResponder;
  CurrentResponder = Responder ? Responder : &WidgetResponder;
  return Previous;
}

bool CanShowDialogs() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

int PlatformMessageBox(const QString& Text, const QString& Caption, int Flags) {
  if (!CanShowDialogs()) {
    std::fputs(qPrintable(Caption + QLatin1Char('\n') + Text + QLatin1Char('\n')), stderr);
    return 0;
  }
  return DialogResponder().MessageBox(Text, Caption, Flags);
}

bool PlatformInputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  if (!CanShowDialogs())
    return false;
  return DialogResponder().InputQuery(Caption, Prompt, Value);
}

bool PlatformChooseFolder(const QString& Caption, QString& Folder) {
  if (!CanShowDialogs())
    return false;
  return DialogResponder().ChooseFolder(Caption, Folder);
}

bool PlatformChooseFile(const QString& Caption, const QString& Filter, QString& File) {
  if (!CanShowDialogs())
    return false;
  return DialogResponder().ChooseFile(Caption, Filter, File);
}

void ProcessMessages() {
  InstallUserRequestFilter();
  struct TDepth {
    TDepth() { ++MessageProcessingDepth; }
    ~TDepth() { --MessageProcessingDepth; }
  } Depth;
  QCoreApplication::processEvents();
}

bool RunsCommands() {
  return MessageProcessingDepth == 0;
}

THourglass::THourglass() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

THourglass::~THourglass() {
  QApplication::restoreOverrideCursor();
}

void ShareOneHeapAcrossThreads() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 1);
#endif
}

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (const std::exception& E) {
    PlatformMessageBox(ErrorMessage(E), Title(), MB_ICONERROR | MB_OK);
    return false;
  }
}

QString TApplication::Title() {
  if (ApplicationTitle.isEmpty())
    return QCoreApplication::applicationName();
  return ApplicationTitle;
}

void TApplication::SetTitle(const QString& Title) {
  ApplicationTitle = Title;
}
