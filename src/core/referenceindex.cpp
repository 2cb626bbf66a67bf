#include "core/referenceindex.h"

#include <QSet>
#include <algorithm>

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
  GroupOfRow.clear();
  Groups.clear();
  FoldedCount = 0;
  FoldedGroups.clear();
  GroupByReference.clear();
  FoldedByText.clear();
  FoldedByWord.clear();
}

void TReferenceIndex::AddAppendedRows() {
  const qsizetype Count = Strings.RowCount();
  GroupOfRow.reserve(size_t(Count));
  for (qsizetype Row = qsizetype(GroupOfRow.size()); Row < Count; ++Row)
    IndexRow(Row);
}

void TReferenceIndex::IndexRow(qsizetype Row) {
  const QString& Reference = Strings.Row(Row).Default;
  if (Reference.isEmpty()) {
    GroupOfRow.push_back(-1);
    return;
  }
  auto Found = GroupByReference.constFind(Reference);
  if (Found == GroupByReference.cend()) {
    Found = GroupByReference.insert(Reference, int32_t(Groups.size()));
    Groups.push_back({Reference, {}, -1, {}, false});
  }
  TGroup& Group = Groups[size_t(*Found)];
  Group.Rows.push_back(int32_t(Row));
  Group.Counted = false;
  GroupOfRow.push_back(*Found);
}

void TReferenceIndex::FoldNewGroups() const {
  for (; FoldedCount < Groups.size(); ++FoldedCount)
    FoldGroup(int32_t(FoldedCount));
}

void TReferenceIndex::FoldGroup(int32_t Group) const {
  const TGroup& Of = Groups[size_t(Group)];
  const QString Literal = LiteralText(Of.Reference);
  const QString Folded = FoldedText(Literal);
  const auto Alike = FoldedByText.constFind(Folded);
  Of.Folded = Alike == FoldedByText.cend() ? NewFoldedGroup(Literal, Folded) : *Alike;
  FoldedGroups[size_t(Of.Folded)].Groups.push_back(Group);
}

int32_t TReferenceIndex::NewFoldedGroup(const QString& Literal, const QString& Folded) const {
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
  FoldedGroups.push_back({{}, WordWeight(Words)});
  FoldedByText.insert(Folded, Index);
  return Index;
}

void TReferenceIndex::RowChanged(qsizetype Row) {
  if (const int32_t Group = GroupOf(Row); Group >= 0)
    Groups[size_t(Group)].Counted = false;
}

int32_t TReferenceIndex::GroupOf(qsizetype Row) const {
  return Row >= 0 && size_t(Row) < GroupOfRow.size() ? GroupOfRow[size_t(Row)] : -1;
}

const std::vector<int32_t>& TReferenceIndex::RowsOf(int32_t Group) const {
  return Groups[size_t(Group)].Rows;
}

const QString& TReferenceIndex::ReferenceOf(int32_t Group) const {
  return Groups[size_t(Group)].Reference;
}

const QHash<QString, int>& TReferenceIndex::TranslationsOf(int32_t Group) const {
  const TGroup& Of = Groups[size_t(Group)];
  if (!Of.Counted) {
    Of.Translations.clear();
    for (const int32_t Row : Of.Rows)
      if (const QString& Current = Strings.Row(Row).Current; !Current.isEmpty())
        ++Of.Translations[Current];
    Of.Counted = true;
  }
  return Of.Translations;
}

const std::vector<int32_t>& TReferenceIndex::TextsWith(const QString& Word) const {
  static const std::vector<int32_t> None;
  const auto Found = FoldedByWord.constFind(Word);
  return Found == FoldedByWord.cend() ? None : *Found;
}

const std::vector<int32_t>& TReferenceIndex::FoldedAlike(int32_t Group) const {
  FoldNewGroups();
  return FoldedGroups[size_t(Groups[size_t(Group)].Folded)].Groups;
}

std::vector<TReferenceIndex::TNearGroup> TReferenceIndex::NearGroups(int32_t Group,
                                                                     int MinPercent) const {
  FoldNewGroups();
  const int32_t Own = Groups[size_t(Group)].Folded;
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
    for (const int32_t Other : FoldedGroups[size_t(Folded)].Groups) {
      TLikeness Likeness = LikenessOf(Words, WordsOf(LiteralText(ReferenceOf(Other))));
      if (Likeness.Percent >= MinPercent)
        Near.push_back({Other, std::move(Likeness)});
    }
  std::stable_sort(Near.begin(), Near.end(), [](const TNearGroup& A, const TNearGroup& B) {
    return A.Likeness.Percent > B.Likeness.Percent;
  });
  return Near;
}
