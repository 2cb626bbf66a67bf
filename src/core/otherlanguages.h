#pragma once
// The other languages of a folder: every translation file beside the one open,
// each read once and indexed for the values of its identifiers, which are
// worked out when asked for, and read again only when
// it is no longer the file that was read. Reading never writes a file and
// takes no lock.

#include "core/error.h"
#include "core/filestamp.h"
#include "core/langlookup.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// One other translation file as it was read.
struct TOtherLanguage {
  QString Name;     // the file name without its extension
  QString FileName; // the full path
  TFileIdentity Identity;
  // Set when the file could not be read; it then has no values.
  std::optional<TError> Failure;
  // The lookups in the bytes read, shared by the copies of what was read; none
  // when the file could not be read. The index of a file whose identity was
  // settled has let go of the bytes and reads its lines from the file again.
  std::shared_ptr<const TLookupIndex> Index;

  // The value of Id as a load of the file would give it; empty when the file
  // lacks it or holds it empty. A file changed since it was read answers as
  // it is now. Fails when the file can no longer be read.
  TResult<QString> ValueOf(const QString& Id) const;
};
using TOtherLanguages = std::vector<TOtherLanguage>;

// The translation files of Folder except OpenFile, in the order of their names.
QStringList OtherTranslationFiles(const QString& Folder, const QString& OpenFile);

// Reads one translation file; a file that cannot be read gives its failure.
TOtherLanguage ReadOtherLanguage(const QString& FileName);

// The other languages of Folder beside OpenFile as they are on disk now. Those
// of Known whose file is still the one that was read are kept as they are; the
// others are read, and so is a file that was read before it settled and has
// settled since: read again, it lets go of its bytes.
TOtherLanguages ReadOtherLanguages(const QString& Folder, const QString& OpenFile,
                                   const TOtherLanguages& Known);
// How long from now until every file of Languages that was read before it
// settled has settled; none when no file waits for that.
std::optional<std::chrono::milliseconds> TimeUntilReadSettled(const TOtherLanguages& Languages);

// True when a file of Languages is no longer the one that was read: written,
// replaced or removed since.
bool AnyChangedOnDisk(const TOtherLanguages& Languages);
