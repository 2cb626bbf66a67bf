#include "core/otherlanguages.h"

#include "core/langfolder.h"
#include "core/langformat.h"
#include "core/langlookup.h"
#include "core/paths.h"
#include "core/tableload.h"
#include "core/text.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

// The values of every identifier that starts a line, as the lookup answers them.
QHash<QString, QString> ValuesOf(const QStringList& Lines) {
  TLookupIndex Index(Lines);
  QHash<QString, QString> Values;
  QSet<QString> Asked;
  for (const QString& Line : Lines) {
    if (IsBlank(Line))
      continue;
    QString Id = SplitIdAndValue(Line).Id.toString();
    if (Asked.contains(Id))
      continue;
    QString Value = Index.Find(Id);
    if (!Value.isEmpty())
      Values.insert(Id, std::move(Value));
    Asked.insert(std::move(Id));
  }
  return Values;
}

QString NameWithoutExtension(const QString& FileName) {
  const QString Name = FileNamePart(FileName);
  return Name.left(Name.size() - ExtensionOf(Name).size());
}

} // namespace

QStringList OtherTranslationFiles(const QString& Folder, const QString& OpenFile) {
  const QFileInfo Open(OpenFile);
  QStringList Files;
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
  const TResult<QStringList> Lines = ReadLanguageFileLines(FileName);
  if (Lines)
    Language.Values = ValuesOf(*Lines);
  else
    Language.Failure = Lines.Error();
  return Language;
}

TOtherLanguages ReadOtherLanguages(const QString& Folder, const QString& OpenFile,
                                   const TOtherLanguages& Known) {
  TOtherLanguages Languages;
  for (const QString& File : OtherTranslationFiles(Folder, OpenFile)) {
    const auto Same = std::find_if(Known.begin(), Known.end(), [&File](const TOtherLanguage& L) {
      return L.FileName == File && L.Identity == FileIdentityOf(File);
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
