#include "common/untPlatform.h"

#include "core/untErrors.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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

// Shows real dialogs, owned by the active window, with Italian button labels.
class TWidgetResponder : public TDialogResponder {
public:
  int MessageBox(const QString& Text, const QString& Caption, int Flags) override {
    QMessageBox Box(IconOf(Flags), Caption, Text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice {
      const char* Label;
      QMessageBox::ButtonRole Role;
      int Answer;
    };
    std::vector<Choice> Choices;
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
      Choices = {{"OK", QMessageBox::AcceptRole, IDOK}, {"Annulla", QMessageBox::RejectRole, IDCANCEL}};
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
    QInputDialog Dialog(QApplication::activeWindow());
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
};

TWidgetResponder WidgetResponder;
TDialogResponder* CurrentResponder = &WidgetResponder;

QString ApplicationTitle;

} // namespace

TDialogResponder& DialogResponder() { return *CurrentResponder; }

TDialogResponder* SetDialogResponder(TDialogResponder* Responder) {
  TDialogResponder* Previous = CurrentResponder;
  CurrentResponder = Responder ? Responder : &WidgetResponder;
  return Previous;
}

int PlatformMessageBox(const QString& Text, const QString& Caption, int Flags) {
  return DialogResponder().MessageBox(Text, Caption, Flags);
}

bool PlatformInputQuery(const QString& Caption, const QString& Prompt, QString& Value) {
  return DialogResponder().InputQuery(Caption, Prompt, Value);
}

void ProcessMessages() { QCoreApplication::processEvents(); }

THourglass::THourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }

THourglass::~THourglass() { QApplication::restoreOverrideCursor(); }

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

void TApplication::SetTitle(const QString& Title) { ApplicationTitle = Title; }
