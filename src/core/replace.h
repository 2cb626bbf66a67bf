#pragma once
// Cerca e sostituisci over the translations of a string table: a plain text or
// a regular expression found in the current texts, and the new text of every
// row that holds a match. The table is not changed; the caller applies the
// result (TTranslationSession::ApplyMany).
//
// A current text is code: quoted literals ('' inside for an apostrophe), #nn
// character codes, "+" joins, line breaks, "//" comments and the final ";".
// Unless the query asks for the whole text, only the inside of the literals is
// searched, and it is searched as the text it spells: '' is read as one
// apostrophe, so a match never takes half of it, and every apostrophe the
// replacement puts into a literal is written back doubled.

#include "core/error.h"
#include "core/stringtable.h"

#include <QRegularExpression>
#include <QString>
#include <span>
#include <vector>

struct TReplaceQuery {
  QString Find;
  // With a regular expression, \1 to \99 stand for the groups it captured and
  // \0 for the whole match; a plain text is put in as it is.
  QString Replacement;
  bool RegularExpression = false;
  bool CaseSensitive = false;
  // The whole current text is searched as written, the code around the
  // literals included, and the replacement goes in as typed.
  bool OutsideLiterals = false;
};

// One row that the replace changes, with its text after it; the text before
// it is the row's current text when it was found.
struct TRowReplacement {
  qsizetype Row = -1;
  TAnsiText New;
  friend bool operator==(const TRowReplacement&, const TRowReplacement&) = default;
};

// A query made ready to run, or why it cannot run: an empty text to find, or a
// regular expression that is not valid (with the position of its fault).
class TReplacer {
public:
  explicit TReplacer(TReplaceQuery Query);
  // Empty when the query can run; otherwise a clear Italian text.
  const QString& Error() const { return strError; }
  // The value with every match replaced; the value itself when nothing matches.
  QString ReplaceInValue(const QString& Value) const;

private:
  // The text with every match replaced, or a null string when nothing matched.
  QString ReplaceInText(QStringView Text) const;
  QString ReplaceInLiterals(const QString& Value) const;
  TReplaceQuery Query;
  QRegularExpression Expression;
  QString strError;
};

// The rows among Rows whose current text the replace changes, in the order
// given; rows without a translation are skipped. Fails with the query's fault
// when it cannot run.
TResult<std::vector<TRowReplacement>> FindReplacements(const TStringTable& Table,
                                                       const TReplaceQuery& Query,
                                                       std::span<const qsizetype> Rows);
// The same over every row of the table.
TResult<std::vector<TRowReplacement>> FindReplacements(const TStringTable& Table,
                                                       const TReplaceQuery& Query);
