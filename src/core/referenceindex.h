#pragma once
// The rows of a string table grouped by their reference text: the rows that
// share one, the translations given to them with how often each is used, the
// groups whose reference texts fold alike, and the groups near a group by the
// words of their reference texts. The reference texts of a table stay as
// loaded, so a group keeps its rows until the table is emptied; whether the
// rows of a group agree is worked out again when asked for after one of them
// changed. The folded texts and the words of the groups serve the suggestions
// only: they are made when first asked for, for the groups met since.
//
// A group is a chain of rows through the table (a link per row), and the
// groups are found by the hash of their text, which stays in the table's own
// rows: a file of a million rows costs some twenty bytes a row.

#include "core/hashedindices.h"
#include "core/nearness.h"
#include "core/stringtable.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

class TReferenceIndex {
public:
  // Indexes the rows the table has now.
  explicit TReferenceIndex(const TStringTable& Table);

  const TStringTable& Table() const { return Strings; }

  // Forgets every row, as the table was emptied.
  void Clear();
  // Indexes the rows appended to the table since the last call.
  void AddAppendedRows();
  // The translation of a row changed.
  void RowChanged(qsizetype Row);

  // The group of a row's reference text; -1 for a row without one, or one the
  // index was not told of.
  int32_t GroupOf(qsizetype Row) const;
  // The rows of a group, in the order of the table.
  TChain RowsOf(int32_t Group) const;
  int32_t RowCountOf(int32_t Group) const;
  const TAnsiText& ReferenceOf(int32_t Group) const;
  // The translations given to the rows of a group (current texts that are not
  // empty), each with the number of its rows.
  QHash<QString, int> TranslationsOf(int32_t Group) const;
  // Whether the rows of a group were given two translations or more.
  bool HasSeveralTranslations(int32_t Group) const;
  // The groups whose reference texts fold as the group's does, itself among
  // them, in the order they were met.
  TChain FoldedAlike(int32_t Group) const;

  // A group near another by the words of its literal text.
  struct TNearGroup {
    int32_t Group;
    TLikeness Likeness;
  };
  // The groups whose literal texts are at least MinPercent alike the group's,
  // those that fold as it does left out, best first. The candidates are the
  // texts sharing one of the group's rarest words, enough of them that any
  // text alike enough shares one. At most MaxLookedAt texts of those words are
  // looked at, and at most MaxCandidates of them compared, which bounds the
  // work when the words are common to much of the table.
  std::vector<TNearGroup> NearGroups(int32_t Group, int MinPercent) const;

  static constexpr qsizetype MaxLookedAt = 5000;
  static constexpr qsizetype MaxCandidates = 400;

private:
  // The rows of a group are the chain of its first row; Agreement caches
  // HasSeveralTranslations (-1: to be worked out again, 0: no, 1: yes).
  struct TGroup {
    int32_t FirstRow;
    int32_t RowCount;
    mutable int8_t Agreement;
  };
  // The reference texts that fold alike: their groups are the chain of the
  // first, and the weight of their words.
  struct TFoldedGroup {
    int32_t FirstGroup;
    qsizetype Weight;
  };

  // Puts a row into the group of its reference text, whose hash is Hash.
  void IndexRow(qsizetype Row, uint32_t Hash);
  // Folds the reference texts of the groups met since the last fold.
  void FoldNewGroups() const;
  void FoldGroup(int32_t Group) const;
  int32_t NewFoldedGroup(int32_t Group, const QString& Literal) const;
  // The folded text of a group's reference text.
  QString FoldedOf(int32_t Group) const;
  // The folded groups that have the word.
  const std::vector<int32_t>& TextsWith(const QString& Word) const;

  const TStringTable& Strings;
  std::vector<int32_t> GroupOfRow;
  std::vector<TGroup> Groups;
  // The rows by their reference text.
  TIndexChains RowsByReference;
  // Made when first asked for: the groups before FoldedCount are folded.
  mutable size_t FoldedCount = 0;
  mutable std::vector<int32_t> FoldedOfGroup;
  mutable std::vector<TFoldedGroup> FoldedGroups;
  // The groups by their folded text.
  mutable TIndexChains GroupsByFolded;
  // The folded groups that have a word, each once.
  mutable QHash<QString, std::vector<int32_t>> FoldedByWord;
};
