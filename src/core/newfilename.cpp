#include "core/newfilename.h"

#include "core/untPaths.h"

#include <algorithm>

QString NewLangFileName(const QString& Typed) {
  const QLatin1String LangExtension(".paslng");
  const qsizetype Cut =
      std::max(Typed.lastIndexOf(QLatin1Char('/')), Typed.lastIndexOf(QLatin1Char('\\')));
  QString Name = Typed.mid(Cut + 1);
  if (Name == QLatin1String(".") || Name == QLatin1String(".."))
    return QString();
  if (ExtensionOf(Name) != LangExtension)
    Name += LangExtension;
  return Name;
}
