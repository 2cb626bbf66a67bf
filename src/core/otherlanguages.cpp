/*
 * Keeps the other translations of a folder ready for looking up the same identifier in each.
 * ReadOtherLanguages lists the files and reuses the entries it already knows, calling
 * ReadOtherLanguage for the rest; ValueOf then answers from the bytes held, or from the file on
 * disk once they are let go. The identity stored with each entry ties these steps together: it
 * decides reuse, guards reads from disk and tells whether a file has changed.
 */
#include "core/otherlanguages.h"

#include "core/ansi.h"
#include "core/langfolder.h"
#include "core/paths.h"
#include "core/text.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

QString NameWithoutExtension(const QString& FileName) {
  const QString Name = FileNamePart(FileName);
  return Name.left(Name.size() - ExtensionOf(Name).size());
}

} // namespace

QStringList OtherTranslationFiles(const QString& Folder, const QString& OpenFile) {
  const QFileInfo Open(OpenFile);
  QStringList Files;
  // QFileInfo compares the files rather than the spelling of their paths, so the open file is left
  // out even when its path is written differently.
  for (const QString& File : FindLanguageFiles(Folder, TranslationPattern))
    if (OpenFile.isEmpty() || QFileInfo(File) != Open)
      Files.append(File);
  std::sort(Files.begin(), Files.end(), [](const QString& A, const QString& B) {
    return UpperAscii(FileNamePart(A)) < UpperAscii(FileNamePart(B));
  });
  return Files;
}

TOtherLanguage ReadOtherLanguage(const QString& FileName) {
  TOtherLanguage Language;
  Language.Name = NameWithoutExtension(FileName);
  Language.FileName = FileName;
  // Taken before the bytes: a change made while they are read is seen next time.
  Language.Identity = FileIdentityOf(FileName);
  TResult<QByteArray> Bytes = ReadFileBytes(FileName);
  // On failure Index stays null, and ValueOf then gives an empty value; the reason is found only
  // in Failure.
  if (!Bytes) {
    Language.Failure = Bytes.Error();
    return Language;
  }
  TLookupIndex Index = TLookupIndex::OfFileBytes(std::move(*Bytes));
  // A settled file keeps its bytes while its identity stays: the index needs
  // only its offsets to read a value from it again.
  if (Language.Identity.Settled)
    Index.LetGoOfBytes();
  // Copies of the entry share this one index, so reusing a known language does not copy its
  // offsets; being const, it cannot change under another holder.
  Language.Index = std::make_shared<const TLookupIndex>(std::move(Index));
  return Language;
}

TResult<QString> TOtherLanguage::ValueOf(const QString& Id) const {
  if (!Index)
    return QString();
  if (Index->HoldsBytes())
    return Index->Find(Id);
  if (std::optional<TResult<QString>> Found = FindInUnchangedFile(*Index, FileName, Identity, Id))
    return *Found;
  // Changed since it was read (and about to be read again): the file as it is.
  return FindStringInFile(FileName, Id);
}

TOtherLanguages ReadOtherLanguages(const QString& Folder, const QString& OpenFile,
                                   const TOtherLanguages& Known) {
  TOtherLanguages Languages;
  for (const QString& File : OtherTranslationFiles(Folder, OpenFile)) {
    const TFileIdentity Now = FileIdentityOf(File);
    // An entry read while its identity was unsettled is reused only as long as the file is still
    // unsettled. Once it settles, the file is read once more even if the identities match, since a
    // change right around the first reading could have gone unnoticed; that reading also lets the
    // bytes go.
    const auto Same = std::find_if(Known.begin(), Known.end(), [&](const TOtherLanguage& L) {
      return L.FileName == File && L.Identity == Now && (L.Identity.Settled || !Now.Settled);
    });
    Languages.push_back(Same != Known.end() ? *Same : ReadOtherLanguage(File));
  }
  return Languages;
}

bool AnyChangedOnDisk(const TOtherLanguages& Languages) {
  return std::any_of(Languages.begin(), Languages.end(), [](const TOtherLanguage& L) {
    return FileIdentityOf(L.FileName) != L.Identity;
  });
}

// The longest wait counts, so that a single new reading finds them all settled: with 300 ms and
// 900 ms left it gives 900. None when no language has time left to wait.
std::optional<std::chrono::milliseconds> TimeUntilReadSettled(const TOtherLanguages& Languages) {
  std::optional<std::chrono::milliseconds> Longest;
  for (const TOtherLanguage& Language : Languages)
    if (const auto Left = TimeUntilSettled(Language.Identity); Left && (!Longest || *Left > *Longest))
      Longest = Left;
  return Longest;
}
