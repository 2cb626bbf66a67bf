#pragma once
// The string that a value of a language file spells, read as code on its own,
// without the program's line rules: what a save must keep. A string expression
// is terms joined by "+" and ended by ";", each term quoted literals (''
// inside for an apostrophe) and #nn character codes written together; blanks,
// line breaks and "//" comments (to the end of their line) may stand between
// the tokens.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

// The string that the whole text spells: a string expression followed by
// nothing but blanks and comments. None when it is not one.
std::optional<QString> SpelledString(QStringView Text);

// A definition of a language file read as code: a line that starts with a
// name and "=", and the expression after the "=" over as many lines as it
// takes.
struct TCodeDefinition {
  QString Id;
  qsizetype Line = 0;            // the line of the name, 0 for the first
  std::optional<QString> String; // none when no string expression follows
};
// The definitions of the lines in their order. A definition whose expression
// is read takes its lines; the reading goes on after the line of its ";".
std::vector<TCodeDefinition> CodeDefinitions(const QStringList& Lines);

// How the strings of one file came through a load and a save into another.
struct TKeptStrings {
  int Checked = 0;    // identifiers whose first definition spells a string
  int Broken = 0;     // of them, with no string in the saved file
  int Changed = 0;    // of them, with another string in the saved file
  QStringList Faults; // one line per broken or changed identifier
};
// Compares the first definition of every identifier of Before that spells a
// string with the first definition of that identifier in After.
TKeptStrings CompareStrings(const QStringList& Before, const QStringList& After);
