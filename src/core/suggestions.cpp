#include "core/suggestions.h"

#include <QSet>
#include <algorithm>

namespace {

// Collects the suggestions level by level, each text once, at its best level.
class TCollector {
public:
  TCollector(const TReferenceIndex& Of, qsizetype ForRow, qsizetype AtMost)
      : Index(Of), Row(ForRow), Limit(AtMost) {}

  bool Full() const { return qsizetype(Found.size()) >= Limit; }

  // Adds the translations of a group's rows, the row's own left out, to the
  // level being collected.
  void AddGroup(int32_t Group, TSuggestionLevel Level, const TLikeness& Likeness = {100, {}}) {
    const QString& Own = Index.Table().Row(Row).Current;
    const bool OwnGroup = Group == Index.GroupOf(Row);
    const QHash<QString, int> Translations = Index.TranslationsOf(Group);
    const QString Reference = LiteralText(Index.ReferenceOf(Group));
    for (auto It = Translations.cbegin(); It != Translations.cend(); ++It) {
      const int Uses = It.value() - (OwnGroup && It.key() == Own ? 1 : 0);
      if (Uses > 0 && !Taken.contains(It.key()))
        Pending.push_back({It.key(), Uses, Level, Reference, Likeness.Percent, Likeness.Differing});
    }
  }

  // Takes the level collected: a text given to several reference texts of the
  // level once, with all its uses and its most alike reference text; the more
  // alike first, then the more used.
  void EndLevel() {
    std::stable_sort(
        Pending.begin(), Pending.end(),
        [](const TSuggestion& A, const TSuggestion& B) { return A.Percent > B.Percent; });
    std::vector<TSuggestion> Level;
    QHash<QString, size_t> Place;
    for (TSuggestion& Suggestion : Pending) {
      if (const auto Same = Place.constFind(Suggestion.Text); Same != Place.cend()) {
        Level[*Same].Uses += Suggestion.Uses;
        continue;
      }
      Place.insert(Suggestion.Text, Level.size());
      Level.push_back(std::move(Suggestion));
    }
    Pending.clear();
    std::stable_sort(Level.begin(), Level.end(), [](const TSuggestion& A, const TSuggestion& B) {
      if (A.Percent != B.Percent)
        return A.Percent > B.Percent;
      return A.Uses != B.Uses ? A.Uses > B.Uses : A.Text < B.Text;
    });
    for (TSuggestion& Suggestion : Level)
      if (!Full()) {
        Taken.insert(Suggestion.Text);
        Found.push_back(std::move(Suggestion));
      }
  }

  std::vector<TSuggestion> Take() { return std::move(Found); }

private:
  const TReferenceIndex& Index;
  qsizetype Row;
  qsizetype Limit;
  QSet<QString> Taken;
  std::vector<TSuggestion> Pending;
  std::vector<TSuggestion> Found;
};

} // namespace

std::vector<TSuggestion> SuggestionsFor(const TReferenceIndex& Index, qsizetype Row,
                                        qsizetype Limit) {
  const int32_t Group = Index.GroupOf(Row);
  if (Group < 0 || Limit <= 0)
    return {};
  TCollector Collector(Index, Row, Limit);
  Collector.AddGroup(Group, TSuggestionLevel::Same);
  Collector.EndLevel();
  for (const int32_t Other : Index.FoldedAlike(Group))
    if (Other != Group)
      Collector.AddGroup(Other, TSuggestionLevel::Folded);
  Collector.EndLevel();
  // The near texts are looked for only when the nearer levels leave room.
  if (!Collector.Full()) {
    for (const TReferenceIndex::TNearGroup& Near : Index.NearGroups(Group, NearPercent))
      Collector.AddGroup(Near.Group, TSuggestionLevel::Near, Near.Likeness);
    Collector.EndLevel();
  }
  return Collector.Take();
}
