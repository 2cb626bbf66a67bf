#include "support/TestSupport.h"

#include "app/frmMain.h"
#include "app/frmWait.h"
#include "common/untAnsi.h"
#include "common/untSpecialPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTest>
#include <unistd.h>

TScriptedResponder::TScriptedResponder() : Previous(SetDialogResponder(this)) {}

TScriptedResponder::~TScriptedResponder() { SetDialogResponder(Previous); }

int TScriptedResponder::MessageBox(const QString& Text, const QString& Caption, int Flags) {
  Shown.push_back({Text, Caption, Flags, QString()});
  if (!MessageAnswers.empty()) {
    const int Answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return Answer;
  }
  const int Buttons = Flags & 0xF;
  return Buttons == MB_YESNO || Buttons == MB_YESNOCANCEL ? IDCANCEL : IDOK;
}

bool TScriptedResponder::InputQuery(const QString& Caption, const QString& Prompt,
                                    QString& Value) {
  Shown.push_back({Prompt, Caption, -1, Value});
  if (InputAnswers.empty())
    return false;
  const auto [Ok, Answer] = InputAnswers.front();
  InputAnswers.pop_front();
  if (Ok)
    Value = Answer;
  return Ok;
}

TTempAppFolder::TTempAppFolder() { TSpecialPaths::SetAppFolderForTests(Dir.path()); }

TTempAppFolder::~TTempAppFolder() { TSpecialPaths::SetAppFolderForTests(QString()); }

QString TTempAppFolder::Write(const QString& Name, const QByteArray& Bytes) const {
  const QString Path = FilePath(Name);
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
    qFatal("cannot write %s", qPrintable(Path));
  return Path;
}

QString TTempAppFolder::CopyFixture(const QString& FixtureName, const QString& Name) const {
  return Write(Name.isEmpty() ? FixtureName : Name,
               ReadBytes(QStringLiteral(ORVANE_FIXTURES "/") + FixtureName));
}

QByteArray ReadBytes(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly))
    return {};
  return File.readAll();
}

QByteArray AnsiLines(const std::vector<QString>& Lines) {
  QByteArray Bytes;
  for (const QString& Line : Lines)
    Bytes += EncodeAnsi(Line) + "\r\n";
  return Bytes;
}

bool RunningAsRoot() { return geteuid() == 0; }

TWindowFixture::TWindowFixture() = default;

TWindowFixture::~TWindowFixture() {
  if (FormMain) {
    FormMain->blnSaved = true; // no close question when the test ends
    FormMain->hide();
  }
  ::FormMain = nullptr;
  ::FormWait = nullptr;
}

void TWindowFixture::Show() {
  FormMain = std::make_unique<TFormMain>();
  ::FormMain = FormMain.get();
  FormWait = std::make_unique<TFormWait>();
  ::FormWait = FormWait.get();
  FormMain->show();
  QTest::qWait(0);
}
