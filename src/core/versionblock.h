#pragma once
// The standard version block (VS_VERSIONINFO) that the build embeds in every
// executable of the program: a writer, used by the build tool, and a reader
// that finds a block among a file's bytes and answers the two kinds of query
// the program asks. The reader trusts no length it reads: every access stays
// inside the bytes it was given, and every walk ends.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The numbers of a file version, most significant first (2.2.0.181).
using TFileVersion = std::array<uint16_t, 4>;

// What the writer puts into a block.
struct TVersionBlockContents {
  TFileVersion FileVersion{};
  uint16_t Language = 0x0410;
  uint16_t CodePage = 0x04E4;
  // The string values (key, value) of the one string table, in this order.
  std::vector<std::pair<QString, QString>> Strings;
};

// The numbers of a dotted version text of one to four decimal parts, each 0 to
// 65535 (missing parts are 0); nothing for any other text.
std::optional<TFileVersion> ParseFileVersion(const QString& Text);

// The block: the root with its fixed file info, a StringFileInfo holding one
// string table named after the translation ("041004E4"), and a VarFileInfo
// whose Translation holds the language and the code page. Throws
// std::length_error when the block would not fit its 16-bit lengths.
QByteArray BuildVersionBlock(const TVersionBlockContents& Contents);

// The first valid block among the bytes (a view into them), or an empty view.
// A block is valid when its lengths stay inside the bytes and its fixed file
// info carries the signature 0xFEEF04BD.
QByteArrayView FindVersionBlock(QByteArrayView Bytes);

// The first entry of "\VarFileInfo\Translation": the language identifier in the
// low 16 bits, the code page in the high 16 bits.
std::optional<uint32_t> QueryVersionTranslation(QByteArrayView Block);

// The zero-terminated string of a sub-block such as
// "\StringFileInfo\041004E4\FileVersion"; names match without regard to case.
std::optional<QString> QueryVersionString(QByteArrayView Block, const QString& SubBlock);
