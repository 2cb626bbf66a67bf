/*
 * Makes a bare file name out of typed text and checks its length against the limit of the folder.
 */
#include "core/newfilename.h"

#include "core/derivednames.h"
#include "core/paths.h"

#include <QFile>
#include <algorithm>

QString NewLangFileName(const QString& Typed) {
  const QLatin1String LangExtension(".paslng");
  // Without a separator both searches give -1, so the cut at 0 keeps the whole text.
  const qsizetype Cut =
      std::max(Typed.lastIndexOf(QLatin1Char('/')), Typed.lastIndexOf(QLatin1Char('\\')));
  QString Name = Typed.mid(Cut + 1);
  if (Name == QLatin1String(".") || Name == QLatin1String(".."))
    return QString();
  if (ExtensionOf(Name) != LangExtension)
    Name += LangExtension;
  return Name;
}

QString NameTooLongMessage(const QString& Folder, const QString& Name) {
  // The limit is compared with encoded bytes, not characters: in UTF-8 an "è" takes two.
  const qsizetype Size = QFile::encodeName(Name).size();
  const int Limit = NameLimitOf(Folder);
  if (Size <= Limit)
    return QString();
  return QStringLiteral("Il nome \"%1\" è troppo lungo: occupa %2 byte, e il file system della "
                        "cartella ne consente al più %3.")
      .arg(Name)
      .arg(Size)
      .arg(Limit);
}
