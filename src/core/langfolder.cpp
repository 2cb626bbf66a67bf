/*
 * Scans a folder for language files in two complementary passes. FindLanguageFiles walks it with
 * Qt and returns paths, while FindUndecodableFileNames reads the raw directory entries and reports
 * only names whose bytes do not survive decoding and encoding. Both match by upper-casing the
 * extension and comparing it, after a "*", with the upper-cased pattern. Neither tells an
 * unlistable folder from an empty one; RequireListableFolder gives that reason.
 */
#include "core/langfolder.h"

#include "core/paths.h"
#include "core/text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

// True when the bytes are a name that the encoding of file names reads and
// writes back unchanged.
bool IsDecodable(const QByteArray& Bytes) {
  return QFile::encodeName(QFile::decodeName(Bytes)) == Bytes;
}

// The name with each byte that starts no valid character of up to four bytes
// written as \xHH.
QString EscapedFileName(const QByteArray& Name) {
  constexpr qsizetype LongestCharacter = 4;
  QString Text;
  for (qsizetype At = 0; At < Name.size();) {
    qsizetype Length = 1;
    // Grows the piece until it decodes. For "\xE8.paslng" lengths 1 to 4 all fail, so E8 alone is
    // escaped and the scan resumes at the dot.
    while (Length <= LongestCharacter && At + Length <= Name.size() &&
           !IsDecodable(Name.mid(At, Length)))
      ++Length;
    if (Length <= LongestCharacter && At + Length <= Name.size()) {
      Text += QFile::decodeName(Name.mid(At, Length));
      At += Length;
    } else {
      // The uchar cast keeps bytes above 127 from turning negative where char is signed.
      Text += QStringLiteral("\\x") +
              QString::number(uchar(Name[At]), 16).toUpper().rightJustified(2, QLatin1Char('0'));
      ++At;
    }
  }
  return Text;
}

// True when the extension of the name (from its last dot on) is that of Key,
// the pattern with a to z upper-cased.
bool ExtensionMatches(const QByteArray& Name, const QString& Key) {
  const qsizetype Dot = Name.lastIndexOf('.');
  // Latin-1 maps each byte to one character, so an extension with invalid bytes can still be
  // compared.
  return Dot >= 0 && QLatin1Char('*') + UpperAscii(QString::fromLatin1(Name.mid(Dot))) == Key;
}

} // namespace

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
    // QDir::System also lets through pipes, devices and broken links; isFile follows links and
    // drops these.
    if (!Info.isFile())
      continue;
    const QString Name = Info.fileName();
    if (QLatin1Char('*') + UpperAscii(ExtensionOf(Name)) == Key)
      Files.append(Base + Name);
  }
  return Files;
}

QStringList FindUndecodableFileNames(const QString& Folder, const QString& Pattern) {
  const std::unique_ptr<DIR, int (*)(DIR*)> Dir(::opendir(QFile::encodeName(Folder).constData()),
                                                ::closedir);
  if (!Dir)
    return {};
  const QString Key = UpperAscii(Pattern);
  QStringList Names;
  while (const dirent* Entry = ::readdir(Dir.get())) {
    const QByteArray Name(Entry->d_name);
    struct stat Info {};
    // The name tests come first, so only matching names cost a stat. Flag 0 follows symbolic
    // links.
    if (IsDecodable(Name) || !ExtensionMatches(Name, Key) ||
        ::fstatat(::dirfd(Dir.get()), Entry->d_name, &Info, 0) != 0 || !S_ISREG(Info.st_mode))
      continue;
    Names.append(EscapedFileName(Name));
  }
  return Names;
}

QString FindReferenceFile(const QString& Folder) {
  // Directory order decides which file wins, as nothing is sorted.
  const QStringList Files = FindLanguageFiles(Folder, ReferencePattern);
  return Files.isEmpty() ? QString() : Files.first();
}

TResult<> RequireListableFolder(const QString& Folder) {
  const QFileInfo Info(Folder);
  if (!Info.exists())
    return TError{TErrorKind::Missing, Folder, 0, QStringLiteral("la cartella non esiste")};
  if (!Info.isDir())
    return TError{TErrorKind::NotAFile, Folder, 0, QStringLiteral("non è una cartella")};
  // Listing names needs read permission, reaching the files behind them execute permission.
  if (!Info.isReadable() || !Info.isExecutable())
    return TError{TErrorKind::Read, Folder, 0, QStringLiteral("permesso negato")};
  return {};
}
