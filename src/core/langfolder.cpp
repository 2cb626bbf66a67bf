#include "core/langfolder.h"

#include "core/untErrors.h"
#include "core/untPaths.h"
#include "core/untText.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QStringList FindLanguageFiles(const QString& Folder, const QString& Pattern,
                              const std::function<void()>& BeforeEntry) {
  QString Base = Folder;
  if (!Base.endsWith(QLatin1Char('/')))
    Base += QLatin1Char('/');
  const QString Key = UpperAscii(Pattern);
  QStringList Files;
  QDirIterator It(Base, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (true) {
    if (BeforeEntry)
      BeforeEntry();
    if (!It.hasNext())
      break;
    const QFileInfo Info = It.nextFileInfo();
    if (!Info.isFile())
      continue;
    const QString Name = Info.fileName();
    if (QLatin1Char('*') + UpperAscii(ExtensionOf(Name)) == Key)
      Files.append(Base + Name);
  }
  return Files;
}

QString FindReferenceFile(const QString& Folder) {
  const QStringList Files = FindLanguageFiles(Folder, ReferencePattern);
  return Files.isEmpty() ? QString() : Files.first();
}

void RequireListableFolder(const QString& Folder) {
  const QFileInfo Info(Folder);
  if (!Info.exists())
    throw EFileError(Folder, QStringLiteral("la cartella non esiste"));
  if (!Info.isDir())
    throw EFileError(Folder, QStringLiteral("non è una cartella"));
  if (!Info.isReadable() || !Info.isExecutable())
    throw EFileError(Folder, QStringLiteral("permesso negato"));
}
