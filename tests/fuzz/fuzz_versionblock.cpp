// Fuzz target: the version block reader on arbitrary bytes: truncated blocks,
// lengths that lie, keys and values without their terminating zero. The bytes
// are read both as a whole file, the way TVersionInfo reads an executable, and
// directly as a block, so that the walk through the nodes meets every length
// the input holds. Nothing may crash, hang, read outside the bytes or report.

#include "FuzzSupport.h"

#include "common/untAppVersion.h"
#include "core/versionblock.h"

#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

// The queries the program asks of a block, for the translation the block names
// and for the program's own.
void QueryBlock(QByteArrayView Block) {
  QStringList Translations = {QStringLiteral("041004E4")};
  if (const std::optional<uint32_t> Translation = QueryVersionTranslation(Block))
    Translations.prepend(QString::asprintf("%.4X%.4X", *Translation & 0xFFFF, *Translation >> 16));
  for (const QString& Translation : Translations)
    for (const QString& Key : TVersionInfo::Keys)
      QueryVersionString(Block, QStringLiteral("\\StringFileInfo\\%1\\%2").arg(Translation, Key));
  QueryVersionString(Block, QStringLiteral("\\"));
  QueryVersionString(Block, QStringLiteral("\\VarFileInfo\\Translation"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  StartFuzzApplication(*Argc, *Argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArrayView Input(Data, qsizetype(Size));
  QueryBlock(Input);

  const QByteArrayView Block = FindVersionBlock(Input);
  FuzzCheck(Block.isEmpty() || (Block.data() >= Input.data() &&
                                Block.data() + Block.size() <= Input.data() + Input.size()),
            "the block found lies inside the bytes");
  if (!Block.isEmpty())
    QueryBlock(Block);

  static const QString Path = ScratchPath(QStringLiteral("programma.exe"));
  WriteScratch(Path, Input.toByteArray());
  const TVersionInfo Info(Path);
  FuzzCheck(Info.blnValid == (Info.strTranslation.size() == 8),
            "a valid block names its translation in 8 digits", Info.strTranslation);
  for (int Index = 0; Index < TVersionInfo::KeyCount; ++Index)
    Info.ValueByIndex(Index);
  Info.MajorVersion();
  Info.MinorVersion();
  Info.ReleaseVersion();
  Info.BuildNumber();
  ParseFileVersion(QString::fromLatin1(Input));
  return 0;
}
