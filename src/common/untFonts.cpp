/*
 * Chooses the window's font family: Tahoma if the font database has it, if need be after loading
 * Wine's files, otherwise the system's general font.
 */
#include "common/untFonts.h"

#include <QFile>
#include <QFontDatabase>

namespace {

const QString Tahoma = QStringLiteral("Tahoma");
// The regular and the bold face, where the package fonts-wine puts them.
const char* const WineTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                       "/usr/share/wine/fonts/tahomabd.ttf"};

bool HasTahoma() {
  return QFontDatabase::families().contains(Tahoma, Qt::CaseInsensitive);
}

void LoadWineTahoma() {
  for (const char* File : WineTahomaFiles)
    if (QFile::exists(QLatin1String(File)))
      QFontDatabase::addApplicationFont(QLatin1String(File));
}

} // namespace

QString WindowFontFamily() {
  static const QString Family = [] {
    // The static runs this once, at the first call, which must come after the application object
    // exists because the font database needs it.
    if (!HasTahoma())
      LoadWineTahoma();
    return HasTahoma() ? Tahoma : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return Family;
}
