#pragma once
// Looking an identifier up in a language file: the value of the first
// definition whose assembled text has that identifier. FindStringInFile reads the
// file on disk at every call; TLookupIndex answers every identifier of one
// reading of a file exactly as FindStringInFile would on the same bytes.

#include "core/error.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

// The value of the first definition of Id in the file, read afresh from disk;
// empty when the file does not exist or no definition matches. Reading stops at
// the definition found. BeforeLine, when set, runs before every line examined
// as a possible start. Fails, naming the file, when it cannot be read.
TResult<QString> FindStringInFile(const QString& FileName, const QString& Id,
                                  const std::function<void()>& BeforeLine = {});

// The context text of a failed lookup of Id in FileName.
QString LookupFailureContext(const QString& FileName, const QString& Id);

// The lookups of any number of identifiers in the lines of one reading of a file.
// Building it costs one pass over the lines; each identifier is answered once and
// remembered.
class TLookupIndex {
public:
  // An index of no lines: every identifier has the empty value.
  TLookupIndex() = default;
  explicit TLookupIndex(QStringList Lines);

  // What FindStringInFile gives for Id on the same lines.
  QString Find(const QString& Id);
  // The line (0 for the first) where the definition that Find answers from
  // starts; none when no definition of Id matches.
  std::optional<qsizetype> LineOf(const QString& Id);
  // The first line (0 for the first) whose identifier is Id, whether or not a
  // definition of Id starts there; none when no line names Id.
  std::optional<qsizetype> FirstLineNaming(const QString& Id) const;

private:
  class TCursor;
  // What the index knows of an identifier: the first and the last line that
  // may start one of its definitions; once asked, its value and the line where
  // the matching definition starts (-1 when none matches).
  struct TEntry {
    qsizetype FirstStart = -1;
    qsizetype LastStart = -1;
    std::optional<QString> Value;
    qsizetype Line = -1;
  };
  // The entry of Id with its value worked out; null when no line names Id.
  const TEntry* Answered(const QString& Id);

  QStringList Lines;
  // Keyed by views of the identifiers in Lines.
  QHash<QStringView, TEntry> Entries;
  // For each line, the next line that may start a definition of the same
  // identifier, or -1.
  std::vector<qsizetype> NextStart;
};

// The lookups in a file as it is on disk now: every lookup reads the file, and
// the index is built again only when its bytes differ from the last reading.
class TFileLookup {
public:
  explicit TFileLookup(QString FileName = QString());
  const QString& FileName() const { return Name; }

  // What FindStringInFile gives for Id on the file now. Fails, naming the
  // file, when it cannot be read.
  TResult<QString> Find(const QString& Id);

private:
  QString Name;
  std::optional<QByteArray> Bytes; // the last reading; none for a missing file
  TLookupIndex Index;
};
