#pragma once
// Counting the lines of a language file without holding it in memory.

#include "core/error.h"

#include <QString>
#include <cstdint>
#include <functional>

struct TLineCount {
  int64_t Lines = 0;         // the lines, as ReadTextFileLines splits the file
  int64_t NonBlankLines = 0; // those with a character above code 32
};

// Counts the lines of a regular file, reading it a piece at a time: CR LF, LF
// and a lone CR each end a line, and a final line break makes no extra line.
// BeforePiece, when set, runs before every piece is read. Fails, naming the
// file, when it cannot be opened or read.
TResult<TLineCount> CountFileLines(const QString& FileName,
                                   const std::function<void()>& BeforePiece = {});
