#pragma once
// The command line of orvane-check.

#include <QString>
#include <QStringList>
#include <variant>

struct TCheckOptions {
  QString Folder = QStringLiteral("."); // the folder of the language files
  QString File;                         // the one translation file to check, or empty for all
  bool Json = false;
  bool Quiet = false;
  bool ListUntranslated = false;
  bool AllowUntranslated = false;
  bool Stats = false;
  bool Spelling = false;
  QString DictionaryFolder; // of the Hunspell dictionaries; empty for the system's
  // The earlier reference file the rows to review are found against, or empty
  // for the record of each translation file.
  QString Since;
};

struct THelpAsked {};

// What is wrong with the command line, in Italian.
struct TBadArguments {
  QString Message;
};

using TCommandLine = std::variant<TCheckOptions, THelpAsked, TBadArguments>;

// Reads the arguments that follow the program name.
TCommandLine ParseCommandLine(const QStringList& Arguments);

// The text of --help.
QString HelpText();
