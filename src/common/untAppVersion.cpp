/*
 * Copies a file's version block into the object when it is constructed and answers later questions
 * from that copy. The block comes first, then its translation, then the strings, because the path
 * of each string contains the translation. The version parts and the build number are cut from the
 * stored FileVersion text. Global must be set before a version part is asked for, since the
 * splitting and the error reports go through it.
 */
#include "common/untAppVersion.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/versionblock.h"

#include <QFile>

const std::array<QString, TVersionInfo::KeyCount> TVersionInfo::Keys = {
    QStringLiteral("CompanyName"),      QStringLiteral("FileDescription"),
    QStringLiteral("FileVersion"),      QStringLiteral("InternalName"),
    QStringLiteral("LegalCopyright"),   QStringLiteral("LegalTrademarks"),
    QStringLiteral("OriginalFilename"), QStringLiteral("ProductName"),
    QStringLiteral("ProductVersion"),   QStringLiteral("Comments")};

namespace {

// The position of FileVersion in Keys; the two must change together, or the version parts are cut
// from another string.
constexpr int32_t FileVersionIndex = 2;
const QString VersionContext =
    QStringLiteral("durante la ricerca delle informazioni sulla versione dell'applicazione");

// The version block of a file followed by one zero byte, or nothing when the
// file cannot be read or holds no valid block. The file is mapped, not read,
// so a large executable costs no more than the search through it.
QByteArray ReadVersionData(const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly))
    return {};
  QByteArray Read;
  QByteArrayView Bytes;
  // An empty file is not mapped. It and a file whose mapping fails are read whole instead, into
  // Read, which must outlive the branch because Bytes only views it.
  if (const uchar* Mapped = File.size() > 0 ? File.map(0, File.size()) : nullptr) {
    Bytes = QByteArrayView(Mapped, File.size());
  } else {
    Read = File.readAll();
    Bytes = Read;
  }
  const QByteArrayView Block = FindVersionBlock(Bytes);
  if (Block.isEmpty())
    return {};
  // The copy is needed because Block points into the mapping or into Read, and both end with this
  // function.
  return Block.toByteArray() + '\0';
}

} // namespace

TVersionInfo::TVersionInfo(const QString& FileName) {
  try {
    strVersionData = ReadVersionData(FileName);
    const std::optional<uint32_t> Translation = QueryVersionTranslation(strVersionData);
    if (!Translation)
      return;
    // The low half comes first, each half as four hexadecimal digits: 0x04B00409 becomes 040904B0.
    strTranslation = QString::asprintf("%.4X%.4X", *Translation & 0xFFFF, *Translation >> 16);
    blnValid = true;
    // QueryValue reads strVersionData and strTranslation, so both are set before this loop. After
    // the early return above, the values stay empty.
    for (int I = 0; I < KeyCount; ++I)
      arrValues[I] = QueryValue(Keys[I]);
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la creazione dell'oggetto ") +
                            QStringLiteral("TVersionInfo"),
                        ErrorMessage(E));
  }
}

QString TVersionInfo::QueryValue(const QString& Key) const {
  try {
    // One arg call fills both places, so a %1 inside Key is not replaced in turn. A string that is
    // not found gives an empty text, while N/A marks an exception.
    return QueryVersionString(strVersionData,
                              QStringLiteral("\\StringFileInfo\\%1\\%2").arg(strTranslation, Key))
        .value_or(QString());
  } catch (const std::exception&) {
    return QStringLiteral("N/A");
  }
}

QString TVersionInfo::ValueByIndex(int32_t Index) const {
  try {
    // The throw ends in the handler below: a wrong index is reported and answered with N/A, and
    // the caller sees no exception.
    if (Index < 0 || Index >= KeyCount)
      throw EOrvaneError(
          QStringLiteral("Indice %1 fuori dall'intervallo da 0 a %2").arg(Index).arg(KeyCount - 1));
    return arrValues[Index];
  } catch (const std::exception& E) {
    Global->ReportError(VersionContext, ErrorMessage(E));
    return QStringLiteral("N/A");
  }
}

QString TVersionInfo::MajorVersion() const {
  return VersionPart(1);
}

QString TVersionInfo::MinorVersion() const {
  return VersionPart(2);
}

QString TVersionInfo::ReleaseVersion() const {
  return VersionPart(3);
}

QString TVersionInfo::BuildNumber() const {
  try {
    const QString Version = ValueByIndex(FileVersionIndex);
    return Version.mid(Version.lastIndexOf(QLatin1Char('.')) + 1);
  } catch (const std::exception& E) {
    Global->ReportError(VersionContext, ErrorMessage(E));
    return QStringLiteral("0");
  }
}

QString TVersionInfo::VersionPart(int32_t N) const {
  try {
    return Global->SplitLine(ValueByIndex(FileVersionIndex), N, QLatin1Char('.'), true);
  } catch (const std::exception& E) {
    Global->ReportError(VersionContext, ErrorMessage(E));
    return QStringLiteral("0");
  }
}
