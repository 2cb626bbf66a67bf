#include "core/versionblock.h"

#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <stdexcept>

// Every node of a block has the same shape: a 16-bit length (of the whole node,
// children included), a 16-bit value length (in characters for a text value,
// in bytes otherwise), a 16-bit type (1 text, 0 binary), the key as UTF-16LE
// with its terminating zero, padding to a 32-bit boundary, the value, padding,
// and the children. Boundaries are counted from the start of the block.

namespace {

constexpr qsizetype HeaderSize = 6;
constexpr uint16_t BinaryType = 0;
constexpr uint16_t TextType = 1;
constexpr uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr qsizetype FixedInfoSize = 13 * 4;
constexpr uint16_t FixedInfoValueLength = FixedInfoSize;
constexpr uint16_t TranslationValueLength = 4;

QString RootKey() {
  return QStringLiteral("VS_VERSION_INFO");
}

qsizetype Align4(qsizetype Offset) {
  return (Offset + 3) & ~qsizetype(3);
}

// ---------------------------------------------------------------- writing

void AppendWord(QByteArray& Bytes, uint16_t Value) {
  char Le[2];
  qToLittleEndian(Value, Le);
  Bytes.append(Le, sizeof Le);
}

void AppendDword(QByteArray& Bytes, uint32_t Value) {
  char Le[4];
  qToLittleEndian(Value, Le);
  Bytes.append(Le, sizeof Le);
}

// The text as UTF-16LE with its terminating zero.
void AppendText(QByteArray& Bytes, const QString& Text) {
  for (QChar C : Text)
    AppendWord(Bytes, C.unicode());
  AppendWord(Bytes, 0);
}

void PadToDword(QByteArray& Bytes) {
  Bytes.append(Align4(Bytes.size()) - Bytes.size(), '\0');
}

QByteArray MakeNode(const QString& Key, uint16_t Type, const QByteArray& Value,
                    uint16_t ValueLength, const std::vector<QByteArray>& Children = {}) {
  QByteArray Bytes(HeaderSize, '\0');
  AppendText(Bytes, Key);
  PadToDword(Bytes);
  Bytes += Value;
  for (const QByteArray& Child : Children) {
    PadToDword(Bytes);
    Bytes += Child;
  }
  if (Bytes.size() > 0xFFFF)
    throw std::length_error("version block node \"" + Key.toStdString() + "\" is too long");
  qToLittleEndian<uint16_t>(uint16_t(Bytes.size()), Bytes.data());
  qToLittleEndian<uint16_t>(ValueLength, Bytes.data() + 2);
  qToLittleEndian<uint16_t>(Type, Bytes.data() + 4);
  return Bytes;
}

QByteArray FixedFileInfo(const TFileVersion& Version) {
  const uint32_t Ms = uint32_t(Version[0]) << 16 | Version[1];
  const uint32_t Ls = uint32_t(Version[2]) << 16 | Version[3];
  constexpr uint32_t StructureVersion = 0x00010000;
  constexpr uint32_t FlagsMask = 0x3F;
  constexpr uint32_t Flags = 0;
  constexpr uint32_t OsNtWindows32 = 0x00040004;
  constexpr uint32_t TypeApplication = 1;
  constexpr uint32_t Subtype = 0;
  constexpr uint32_t DateMs = 0;
  constexpr uint32_t DateLs = 0;
  QByteArray Bytes;
  for (uint32_t Field : {FixedInfoSignature, StructureVersion, Ms, Ls, Ms, Ls, FlagsMask, Flags,
                         OsNtWindows32, TypeApplication, Subtype, DateMs, DateLs})
    AppendDword(Bytes, Field);
  return Bytes;
}

QByteArray StringTable(const TVersionBlockContents& Contents) {
  std::vector<QByteArray> Strings;
  for (const auto& [Key, Value] : Contents.Strings) {
    QByteArray Text;
    AppendText(Text, Value);
    Strings.push_back(MakeNode(Key, TextType, Text, uint16_t(Text.size() / 2)));
  }
  const QString Name = QString::asprintf("%04X%04X", Contents.Language, Contents.CodePage);
  return MakeNode(Name, TextType, {}, 0, Strings);
}

// ---------------------------------------------------------------- reading

uint16_t WordAt(QByteArrayView Bytes, qsizetype Offset) {
  return qFromLittleEndian<uint16_t>(Bytes.data() + Offset);
}

// One node of a block. Every offset lies inside the block: the node ends at its
// start plus its length or at its parent's end, whichever comes first, and its
// value and children lie inside the node.
struct TNode {
  QString Key;
  qsizetype End = 0;
  qsizetype Next = 0; // where the next sibling starts
  qsizetype ValueStart = 0;
  qsizetype ValueEnd = 0;
  qsizetype ChildrenStart = 0;
};

// The node at Start, which must end by Limit (at most the block's size);
// nothing when its header or its terminated key does not fit.
std::optional<TNode> ReadNode(QByteArrayView Block, qsizetype Start, qsizetype Limit) {
  if (Start + HeaderSize > Limit)
    return {};
  const qsizetype Length = WordAt(Block, Start);
  if (Length < HeaderSize)
    return {};
  const uint16_t ValueLength = WordAt(Block, Start + 2);
  const uint16_t Type = WordAt(Block, Start + 4);
  TNode Node;
  Node.End = std::min(Start + Length, Limit);
  Node.Next = Align4(Start + Length);
  qsizetype Pos = Start + HeaderSize;
  for (;; Pos += 2) {
    if (Pos + 2 > Node.End)
      return {};
    const char16_t C = WordAt(Block, Pos);
    if (C == 0)
      break;
    Node.Key.append(QChar(C));
  }
  const qsizetype ValueSize = Type == TextType ? 2 * qsizetype(ValueLength) : ValueLength;
  Node.ValueStart = std::min(Align4(Pos + 2), Node.End);
  Node.ValueEnd = std::min(Node.ValueStart + ValueSize, Node.End);
  Node.ChildrenStart = std::min(Align4(Node.ValueEnd), Node.End);
  return Node;
}

std::optional<TNode> FindChild(QByteArrayView Block, const TNode& Parent, const QString& Name) {
  // Every node is at least a header long, so each step moves forward.
  for (qsizetype Pos = Parent.ChildrenStart;;) {
    std::optional<TNode> Child = ReadNode(Block, Pos, Parent.End);
    if (!Child || Child->Key.compare(Name, Qt::CaseInsensitive) == 0)
      return Child;
    Pos = Child->Next;
  }
}

// The node that a sub-block name such as "\StringFileInfo\041004E4\FileVersion" names.
std::optional<TNode> FindSubBlock(QByteArrayView Block, const QString& SubBlock) {
  std::optional<TNode> Node = ReadNode(Block, 0, Block.size());
  for (const QString& Name : SubBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    if (!Node)
      break;
    Node = FindChild(Block, *Node, Name);
  }
  return Node;
}

bool HasFixedFileInfo(QByteArrayView Block) {
  const std::optional<TNode> Root = ReadNode(Block, 0, Block.size());
  return Root && Root->ValueEnd - Root->ValueStart >= FixedInfoSize &&
         qFromLittleEndian<uint32_t>(Block.data() + Root->ValueStart) == FixedInfoSignature;
}

} // namespace

std::optional<TFileVersion> ParseFileVersion(const QString& Text) {
  const QStringList Parts = Text.split(QLatin1Char('.'));
  if (Parts.size() > int(TFileVersion().size()))
    return {};
  TFileVersion Version{};
  for (int I = 0; I < Parts.size(); ++I) {
    const QString& Part = Parts[I];
    const bool Digits = std::all_of(Part.begin(), Part.end(), [](QChar C) {
      return C >= QLatin1Char('0') && C <= QLatin1Char('9');
    });
    bool Ok = false;
    const uint Value = Part.toUInt(&Ok);
    if (Part.isEmpty() || !Digits || !Ok || Value > 0xFFFF)
      return {};
    Version[I] = uint16_t(Value);
  }
  return Version;
}

QByteArray BuildVersionBlock(const TVersionBlockContents& Contents) {
  QByteArray Translation;
  AppendWord(Translation, Contents.Language);
  AppendWord(Translation, Contents.CodePage);
  return MakeNode(
      RootKey(), BinaryType, FixedFileInfo(Contents.FileVersion), FixedInfoValueLength,
      {MakeNode(QStringLiteral("StringFileInfo"), TextType, {}, 0, {StringTable(Contents)}),
       MakeNode(QStringLiteral("VarFileInfo"), TextType, {}, 0,
                {MakeNode(QStringLiteral("Translation"), BinaryType, Translation,
                          TranslationValueLength)})});
}

QByteArrayView FindVersionBlock(QByteArrayView Bytes) {
  QByteArray Key;
  AppendText(Key, RootKey());
  for (qsizetype Found = Bytes.indexOf(Key); Found >= 0; Found = Bytes.indexOf(Key, Found + 1)) {
    const qsizetype Start = Found - HeaderSize;
    if (Start < 0)
      continue;
    const qsizetype Length = WordAt(Bytes, Start);
    if (Start + Length > Bytes.size())
      continue;
    const QByteArrayView Block = Bytes.sliced(Start, Length);
    if (HasFixedFileInfo(Block))
      return Block;
  }
  return {};
}

std::optional<uint32_t> QueryVersionTranslation(QByteArrayView Block) {
  const std::optional<TNode> Node =
      FindSubBlock(Block, QStringLiteral("\\VarFileInfo\\Translation"));
  if (!Node || Node->ValueEnd - Node->ValueStart < TranslationValueLength)
    return {};
  return qFromLittleEndian<uint32_t>(Block.data() + Node->ValueStart);
}

std::optional<QString> QueryVersionString(QByteArrayView Block, const QString& SubBlock) {
  const std::optional<TNode> Node = FindSubBlock(Block, SubBlock);
  if (!Node)
    return {};
  QString Text;
  for (qsizetype Pos = Node->ValueStart; Pos + 2 <= Node->ValueEnd; Pos += 2) {
    const char16_t C = WordAt(Block, Pos);
    if (C == 0)
      break;
    Text.append(QChar(C));
  }
  return Text;
}
