#include "core/newfilename.h"

#include "core/backupname.h"
#include "core/untPaths.h"

#include <QFile>
#include <algorithm>
#include <climits>

namespace {

// What a save adds to the name of its temporary file: ".XXXXXX".
constexpr int SaveTemporaryGrowth = 7;

// True when every name derived from Name still fits the file system's limit.
bool LeavesRoomForDerivedNames(const QString& Name) {
  return QFile::encodeName(Name).size() + std::max(BackupNameGrowth, SaveTemporaryGrowth) <=
         NAME_MAX;
}

} // namespace

QString NewLangFileName(const QString& Typed) {
  const QLatin1String LangExtension(".paslng");
  const qsizetype Cut =
      std::max(Typed.lastIndexOf(QLatin1Char('/')), Typed.lastIndexOf(QLatin1Char('\\')));
  QString Name = Typed.mid(Cut + 1);
  if (Name == QLatin1String(".") || Name == QLatin1String(".."))
    return QString();
  if (ExtensionOf(Name) != LangExtension)
    Name += LangExtension;
  return LeavesRoomForDerivedNames(Name) ? Name : QString();
}
