// File and folder utilities of the global services object.

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/langfolder.h"
#include "core/posixfile.h"
#include "core/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QChar Separator = QLatin1Char('/');

// A regular file, or a link to one. Pipes, sockets and devices are no files
// here: they are never listed, measured, copied or deleted.
bool IsFile(const QString& Path) {
  // QFileInfo follows links, so a link whose target is gone is no file either.
  return QFileInfo(Path).isFile();
}

// The long time format of the locale without the time zone.
QString LongTimeFormat(const QLocale& Locale) {
  QString Format = Locale.timeFormat(QLocale::LongFormat);
  // Removing the zone letter can leave a blank behind: "HH:mm:ss t" becomes "HH:mm:ss ", hence the
  // trimming.
  Format.remove(QLatin1Char('t'));
  return TrimBlanks(Format);
}

} // namespace

QString TGlobal::RemoveTrailingBackslashes(const QString& Path) {
  try {
    return WithoutTrailingSeparators(Path);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la rimozione di tutte le barre inverse (\"\\\") finali "
                               "dal percorso ") +
                    Path,
                ErrorMessage(E));
    return Path;
  }
}

void TGlobal::CreateFolder(const QString& Folder) {
  try {
    // With the trailing separator gone, the last name in "/a/b/" is b and the parent is /a.
    const QString Trimmed = RemoveTrailingBackslashes(Folder);
    const QString Parent = RemoveTrailingBackslashes(FolderPart(Trimmed));
    // An empty Parent is tested as the root, because QFileInfo finds no folder at an empty path.
    if (!QFileInfo(Parent.isEmpty() ? QString(Separator) : Parent).isDir()) {
      ShowMessageBox(QStringLiteral("Impossibile creare la cartella ") + FileNamePart(Trimmed) +
                         QLatin1Char('.'),
                     QStringLiteral("Creazione cartella"), MB_ICONWARNING | MB_OK);
      return;
    }
    // mkdir creates a single level, which is why the parent must exist already.
    QDir().mkdir(Folder);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la creazione della cartella \"") + Folder +
                    QLatin1Char('"'),
                ErrorMessage(E));
  }
}

void TGlobal::FindFiles(const QString& Folder, const QString& Pattern, QStringList& List) {
  try {
    // Its destructor restores the cursor when the try block is left, so an error box in the
    // handler appears without the hourglass.
    THourglass Hourglass;
    // The results are added after what List already holds; if the search throws, List is
    // unchanged. ProcessMessages is passed as a callback: when it runs, pending events are handled
    // but the user's input is dropped.
    List.append(FindLanguageFiles(Folder, Pattern, ProcessMessages));
  } catch (const std::exception& E) {
    QString Base = Folder;
    // Only the message needs this separator; the search received Folder as it was given.
    if (!Base.endsWith(Separator))
      Base += Separator;
    ReportError(QStringLiteral("durante la ricerca in \"") + Base + QStringLiteral("\" ") +
                    QStringLiteral("dei file con estensione ") + QLatin1Char('"') + Pattern +
                    QLatin1Char('"'),
                ErrorMessage(E));
  }
}

bool TGlobal::CopyFileToFolder(const QString& Source, const QString& Folder, const QString& NewName,
                               QString* Reason) {
  try {
    // Only the name part of NewName is used, so the copy is placed directly in Folder. The names
    // "." and ".." are refused because they stand for folders. These early refusals leave Reason
    // untouched.
    const QString Name = FileNamePart(NewName);
    if (!IsFile(Source) || Name.isEmpty() || Name == QStringLiteral(".") ||
        Name == QStringLiteral(".."))
      return false;
    // Anything of the target's name, a link included, is neither replaced nor
    // followed: the copy fails.
    const TResult<> Copied = CopyFileExclusively(Source, Folder + Separator + Name);
    // A success clears Reason, so no text from an earlier copy remains.
    if (Reason)
      *Reason = Copied ? QString() : Copied.Error().Text;
    return Copied.Ok();
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la copia del file ") + Source +
                    QStringLiteral(" nella cartella ") + Folder,
                ErrorMessage(E));
    return false;
  }
}

int64_t TGlobal::FileSizeOf(const QString& Path) {
  // The result has four cases: the size, 0 for whatever is no regular file or is excluded by name,
  // -1 for a failure after opening, which is reported here, and an exception when the file cannot
  // be opened. Callers must be ready to catch that one. The name is put in capitals so that
  // "pagefile.sys" is excluded too.
  const QString Name = UpperAscii(FileNamePart(Path));
  if (!IsFile(Path) || Path.contains(QStringLiteral("*.")) || Path.contains(QStringLiteral("?.")) ||
      Name == QStringLiteral("PAGEFILE.SYS") || Name == QStringLiteral("HIBERFIL.SYS"))
    return 0;
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) // the caller reports it
    throw EOrvaneError(QLatin1Char('"') + Path + QStringLiteral("\": ") + File.errorString());
  try {
    const qint64 Size = File.size();
    if (Size < 0)
      throw EOrvaneError(File.errorString());
    return Size;
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la ricerca della dimensione del file \"") + Path +
                    QLatin1Char('"'),
                ErrorMessage(E));
    return -1;
  }
}

QString TGlobal::FormatFileSize(double Size) {
  QString Unit = QStringLiteral(" bytes");
  for (const char* Larger : {" KB", " MB", " GB"}) {
    // The limit itself keeps the smaller unit: 1024 stays in bytes, 1536 becomes 1.50 KB, and
    // 1048576 is divided once and stops at 1024 KB. Sizes beyond GB stay in GB. The locale sets
    // the decimal sign.
    if (Size <= 1024)
      break;
    Size /= 1024;
    Unit = QString::fromLatin1(Larger);
  }
  return QLocale().toString(Size, 'f', 2) + Unit;
}

QString TGlobal::CapitalizeFirst(const QString& Text) {
  try {
    // An empty text passes through, since left and mid both return empty texts for it.
    return UpperAscii(Text.left(1)) + Text.mid(1);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral(
                    "durante la trasformazione in maiuscolo della prima lettera della stringa ") +
                    Text,
                ErrorMessage(E));
    return Text;
  }
}

QString TGlobal::FileDateTimeText(const QString& Path) {
  try {
    if (!IsFile(Path))
      return QString();
    const QDateTime Written = QFileInfo(Path).lastModified().toLocalTime();
    const QLocale Locale;
    QString Text = Locale.toString(Written.date(), QLocale::ShortFormat);
    // A time of exactly midnight is left out, and the text is then the date alone.
    if (Written.time() != QTime(0, 0))
      Text += QLatin1Char(' ') + Locale.toString(Written.time(), LongTimeFormat(Locale));
    return Text;
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la ricerca della data/ora del file ") + Path,
                ErrorMessage(E));
    return QString();
  }
}

bool TGlobal::DeleteFileChecked(const QString& Path) {
  try {
    // IsFile follows a link but remove does not: a link to a file is deleted itself and its target
    // stays. False means either that there was no such file or that it could not be removed.
    return IsFile(Path) && QFile::remove(Path);
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante la cancellazione del file ") + Path, ErrorMessage(E));
    return false;
  }
}

QString TGlobal::FileNameOnly(const QString& Path) {
  try {
    const QString Name = FileNamePart(Path);
    // As many characters are cut from the end as ExtensionOf returns, and the rest gets a capital
    // first letter.
    return CapitalizeFirst(Name.left(Name.size() - ExtensionOf(Name).size()));
  } catch (const std::exception& E) {
    ReportError(QStringLiteral("durante l'estrazione del solo nome del file a partire da ") + Path,
                ErrorMessage(E));
    return Path;
  }
}
