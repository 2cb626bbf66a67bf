#include "ui/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
// The regular face, where the package fonts-wine puts it. Its bold face is left
// out: at the window's 11 pixels it draws as thin as the regular one, while the
// bold that the font engine makes from the regular face shows as bold.
const QString WineTahomaFile = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");

bool HasTahoma() {
  return QFontDatabase::families().contains(Tahoma, Qt::CaseInsensitive);
}

void LoadWineTahoma() {
  if (QFile::exists(WineTahomaFile))
    QFontDatabase::addApplicationFont(WineTahomaFile);
}

} // namespace

QString WindowFontFamily() {
  static const QString Family = [] {
    if (!HasTahoma())
      LoadWineTahoma();
    return HasTahoma() ? Tahoma : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return Family;
}
