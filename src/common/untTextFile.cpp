// Writing a text file whole, without ever leaving a half-written file behind.

#include "common/untAnsi.h"
#include "common/untErrors.h"
#include "common/untGlobal.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// A file that must not be replaced: one this user may not write, or one whose
// mode grants writing to nobody (a read-only file, refused to root too, whom the
// system lets write anything).
bool IsReadOnlyFile(const QFileInfo& Info) {
  constexpr QFile::Permissions WriteModes =
      QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return Info.isFile() && (!Info.isWritable() || !(Info.permissions() & WriteModes));
}

} // namespace

bool TGlobal::SaveTextFile(const QString& FileName, const QString& Text) {
  try {
    QByteArray Bytes;
    Bytes.reserve(Text.size() + Text.size() / 16);
    for (const QString& Line : SplitTextLines(Text)) {
      Bytes += EncodeAnsi(Line);
      Bytes += "\r\n";
    }
    if (IsReadOnlyFile(QFileInfo(FileName)))
      throw EOrvaneError(QStringLiteral("il file è di sola lettura"));
    // The text goes into a temporary file of the same folder, which then takes
    // the place of the old file in one step and with its permissions.
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
      throw EOrvaneError(File.errorString());
    if (File.write(Bytes) != Bytes.size() || !File.commit())
      throw EOrvaneError(File.errorString());
    return true;
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante il salvataggio del file di testo ") + FileName,
                ErrorMessage(E));
    return false;
  }
}
