#pragma once
// The check of translation files against their reference file, without a
// window: each translation file loaded into the string table as the window
// loads it, its counters and statistics, its untranslated identifiers, the
// identifiers that only it has, and the problems of its values, each with the
// line it is on.

#include "core/checks.h"
#include "core/error.h"
#include "core/langlookup.h"
#include "core/spelling.h"
#include "core/reviewmarks.h"
#include "core/statistics.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Where an identifier stands: the line (1 for the first) of its definition in
// the translation file, or of the line naming it there when it has no
// definition; the line of its definition in the reference file when the
// translation file does not name it at all.
struct TIdLine {
  QString Id;
  QString FileName;
  qsizetype Line = 0;
  bool operator==(const TIdLine&) const = default;
};

struct TValueProblem {
  TIdLine Where;
  TProblem Problem;
};

struct TFileCheck {
  QString FileName;
  int64_t Translated = 0; // the counters of the string table
  int64_t Total = 0;
  TTableStatistics Statistics;            // of the loaded table
  std::vector<TIdLine> Untranslated;      // in the order of the table
  std::vector<TIdLine> OnlyInTranslation; // in the order of the file, each once
  std::vector<TValueProblem> Problems;    // in the order of the table
  // The translated rows whose reference text changed after their translation
  // was made, in the order of the table.
  std::vector<TIdLine> ToReview;
};

// A reference file read once, against which any number of translation files
// are checked.
class TReferenceFile {
public:
  // Reads the file; fails naming it when it cannot be read.
  static TResult<TReferenceFile> Read(const QString& FileName);
  const QString& FileName() const { return Name; }

  // Loads the translation file against the reference and checks every row
  // whose current string is not empty, its spelling too when a speller is
  // given. The identifiers only in the translation file are those of its
  // definition lines that no row of the table has. The rows to review are
  // those whose reference text differs from the one Earlier gives, or without
  // it from the one in the file's record of the reference texts (none when
  // there is no record, or it cannot be read; the record is only read). Fails
  // naming the file when it cannot be read.
  TResult<TFileCheck> Check(const QString& TranslationFile, TSpeller* Speller = nullptr,
                            const TEarlierTextOf& Earlier = {});

private:
  TReferenceFile(QString FileName, QStringList FileLines);

  QString Name;
  QStringList Lines;
  TLookupIndex Index;
};
