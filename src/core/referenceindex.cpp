#include "core/referenceindex.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace {

// The least weight of the words that a text of weight Weight shares with any
// text at least Percent alike it: sharing O of its words' characters, a text
// of weight B is 2O / (Weight + B) alike, and O is at most B.
qsizetype LeastShared(qsizetype Weight, int Percent) {
  return Weight * Percent / (200 - Percent);
}

// True when a text of weight Other can be Percent alike one of weight Weight
// at all: the shorter weighs enough beside the longer.
bool WithinBand(qsizetype Weight, qsizetype Other, int Percent) {
  return 200 * std::min(Weight, Other) >= qsizetype(Percent) * (Weight + Other);
}

} // namespace

TReferenceIndex::TReferenceIndex(const TStringTable& Table) : Strings(Table) {
  AddAppendedRows();
}

void TReferenceIndex::Clear() {
  GroupOfRow = {};
  Groups = {};
  RowsByReference.Clear();
  FoldedCount = 0;
  FoldedOfGroup = {};
  FoldedGroups = {};
  GroupsByFolded.Clear();
  FoldedByWord.clear();
}

void TReferenceIndex::AddAppendedRows() {
  // Called again and again while a table loads: the vectors and the table
  // grow by doubling, never to each count met. The rows go in batches whose
  // places in the table are asked for before any is taken, so that on a large
  // table their waits for the memory overlap.
  constexpr qsizetype BatchRows = 16;
  std::array<uint32_t, BatchRows> Hashes;
  const qsizetype Count = Strings.RowCount();
  for (qsizetype First = qsizetype(GroupOfRow.size()); First < Count; First += BatchRows) {
    const qsizetype End = std::min(Count, First + BatchRows);
    for (qsizetype Row = First; Row < End; ++Row) {
      Hashes[size_t(Row - First)] = uint32_t(qHash(Strings.Row(Row).Default));
      RowsByReference.Prefetch(Hashes[size_t(Row - First)]);
    }
    for (qsizetype Row = First; Row < End; ++Row)
      IndexRow(Row, Hashes[size_t(Row - First)]);
  }
}

void TReferenceIndex::IndexRow(qsizetype Row, uint32_t Hash) {
  const TAnsiText& Reference = Strings.Row(Row).Default;
  if (Reference.isEmpty()) {
    GroupOfRow.push_back(-1);
    return;
  }
  const int32_t First = RowsByReference.Add(
      Hash, int32_t(Row), [&](int32_t Other) { return Strings.Row(Other).Default == Reference; });
  if (First == Row) {
    GroupOfRow.push_back(int32_t(Groups.size()));
    Groups.push_back({First, 1, -1});
    return;
  }
  const int32_t Group = GroupOfRow[size_t(First)];
  ++Groups[size_t(Group)].RowCount;
  Groups[size_t(Group)].Agreement = -1;
  GroupOfRow.push_back(Group);
}

QString TReferenceIndex::FoldedOf(int32_t Group) const {
  return FoldedText(LiteralText(ReferenceOf(Group)));
}

void TReferenceIndex::FoldNewGroups() const {
  FoldedOfGroup.resize(Groups.size(), -1);
  for (; FoldedCount < Groups.size(); ++FoldedCount)
    FoldGroup(int32_t(FoldedCount));
}

void TReferenceIndex::FoldGroup(int32_t Group) const {
  const QString Literal = LiteralText(ReferenceOf(Group));
  const QString Folded = FoldedText(Literal);
  const int32_t First = GroupsByFolded.Add(
      uint32_t(qHash(Folded)), Group, [&](int32_t Other) { return FoldedOf(Other) == Folded; });
  FoldedOfGroup[size_t(Group)] =
      First == Group ? NewFoldedGroup(Group, Literal) : FoldedOfGroup[size_t(First)];
}

int32_t TReferenceIndex::NewFoldedGroup(int32_t Group, const QString& Literal) const {
  const auto Index = int32_t(FoldedGroups.size());
  const std::vector<TWord> Words = WordsOf(Literal);
  QStringList Distinct;
  Distinct.reserve(qsizetype(Words.size()));
  for (const TWord& Word : Words)
    Distinct.append(Word.Folded);
  Distinct.sort();
  Distinct.erase(std::unique(Distinct.begin(), Distinct.end()), Distinct.end());
  for (const QString& Word : Distinct)
    FoldedByWord[Word].push_back(Index);
  FoldedGroups.push_back({Group, WordWeight(Words)});
  return Index;
}

void TReferenceIndex::RowChanged(qsizetype Row) {
  if (const int32_t Group = GroupOf(Row); Group >= 0)
    Groups[size_t(Group)].Agreement = -1;
}

int32_t TReferenceIndex::GroupOf(qsizetype Row) const {
  return Row >= 0 && size_t(Row) < GroupOfRow.size() ? GroupOfRow[size_t(Row)] : -1;
}

TChain TReferenceIndex::RowsOf(int32_t Group) const {
  return RowsByReference.ChainFrom(Groups[size_t(Group)].FirstRow);
}

int32_t TReferenceIndex::RowCountOf(int32_t Group) const {
  return Groups[size_t(Group)].RowCount;
}

const TAnsiText& TReferenceIndex::ReferenceOf(int32_t Group) const {
  return Strings.Row(Groups[size_t(Group)].FirstRow).Default;
}

QHash<QString, int> TReferenceIndex::TranslationsOf(int32_t Group) const {
  QHash<QString, int> Translations;
  for (const int32_t Row : RowsOf(Group))
    if (const TAnsiText& Current = Strings.Row(Row).Current; !Current.isEmpty())
      ++Translations[Current];
  return Translations;
}

bool TReferenceIndex::HasSeveralTranslations(int32_t Group) const {
  const TGroup& Of = Groups[size_t(Group)];
  if (Of.Agreement < 0) {
    const TAnsiText* First = nullptr;
    Of.Agreement = 0;
    for (const int32_t Row : RowsOf(Group)) {
      const TAnsiText& Current = Strings.Row(Row).Current;
      if (Current.isEmpty())
        continue;
      if (!First)
        First = &Current;
      else if (Current != *First) {
        Of.Agreement = 1;
        break;
      }
    }
  }
  return Of.Agreement == 1;
}

const std::vector<int32_t>& TReferenceIndex::TextsWith(const QString& Word) const {
  static const std::vector<int32_t> None;
  const auto Found = FoldedByWord.constFind(Word);
  return Found == FoldedByWord.cend() ? None : *Found;
}

TChain TReferenceIndex::FoldedAlike(int32_t Group) const {
  FoldNewGroups();
  return GroupsByFolded.ChainFrom(FoldedGroups[size_t(FoldedOfGroup[size_t(Group)])].FirstGroup);
}

std::vector<TReferenceIndex::TNearGroup> TReferenceIndex::NearGroups(int32_t Group,
                                                                     int MinPercent) const {
  FoldNewGroups();
  const int32_t Own = FoldedOfGroup[size_t(Group)];
  const std::vector<TWord> Words = WordsOf(LiteralText(ReferenceOf(Group)));
  const qsizetype Weight = WordWeight(Words);
  if (Weight == 0)
    return {};
  // The distinct words, rarest first, each with the characters of all its uses.
  struct TUse {
    QString Word;
    qsizetype Weight;
    qsizetype Texts;
  };
  std::vector<TUse> Uses;
  for (const TWord& Word : Words) {
    const auto Same = std::find_if(Uses.begin(), Uses.end(),
                                   [&Word](const TUse& Use) { return Use.Word == Word.Folded; });
    if (Same != Uses.end())
      Same->Weight += Word.Length;
    else
      Uses.push_back({Word.Folded, Word.Length, qsizetype(TextsWith(Word.Folded).size())});
  }
  std::stable_sort(Uses.begin(), Uses.end(),
                   [](const TUse& A, const TUse& B) { return A.Texts < B.Texts; });
  // A text alike enough shares one of the rarest words whose weight passes what
  // the others can make up.
  qsizetype Rest = Weight;
  qsizetype Looked = 0;
  std::vector<int32_t> Candidates;
  QSet<int32_t> Seen{Own};
  const auto Bounded = [&] {
    return Looked >= MaxLookedAt || qsizetype(Candidates.size()) >= MaxCandidates;
  };
  for (const TUse& Use : Uses) {
    if (Rest < LeastShared(Weight, MinPercent) || Bounded())
      break;
    Rest -= Use.Weight;
    for (const int32_t Folded : TextsWith(Use.Word)) {
      if (Bounded())
        break;
      ++Looked;
      if (Seen.contains(Folded))
        continue;
      Seen.insert(Folded);
      if (WithinBand(Weight, FoldedGroups[size_t(Folded)].Weight, MinPercent))
        Candidates.push_back(Folded);
    }
  }
  std::vector<TNearGroup> Near;
  for (const int32_t Folded : Candidates)
    for (const int32_t Other : GroupsByFolded.ChainFrom(FoldedGroups[size_t(Folded)].FirstGroup)) {
      TLikeness Likeness = LikenessOf(Words, WordsOf(LiteralText(ReferenceOf(Other))));
      if (Likeness.Percent >= MinPercent)
        Near.push_back({Other, std::move(Likeness)});
    }
  std::stable_sort(Near.begin(), Near.end(), [](const TNearGroup& A, const TNearGroup& B) {
    return A.Likeness.Percent > B.Likeness.Percent;
  });
  return Near;
}
