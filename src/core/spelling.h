#pragma once
// Spell checking with Hunspell: the dictionary of a translation file's
// language, the user's own words beside it, and the words of a value that the
// dictionary does not know. Only the words inside the literals are checked.

#include "core/checks.h"
#include "core/error.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Hunspell;
class QStringEncoder;

// Where the system keeps its Hunspell dictionaries.
QString SystemDictionaryFolder();

// The dictionary of the language that a translation file's name tells
// ("Francese.paslng" → "fr_FR", "Setup Tedesco.paslng" → "de_DE"); empty when no
// word of the name is a language that has one.
QString DictionaryOfFile(const QString& FileName);

// The dictionaries of a folder ("de_DE", "fr_FR", ...): the .dic files with
// their .aff beside them, in the order of their names.
QStringList DictionariesIn(const QString& Folder);

// The file of the user's own words for a dictionary, in the folder Folder.
QString PersonalWordsFile(const QString& Folder, const QString& Dictionary);

// A dictionary opened with the user's own words.
class TSpeller {
public:
  // Opens Dictionary from Folder and adds the words of PersonalFile (one a
  // line, UTF-8) when there is one. Fails, naming the dictionary's file, when
  // the dictionary is not there or the personal list cannot be read.
  static TResult<std::unique_ptr<TSpeller>> Open(const QString& Folder, const QString& Dictionary,
                                                 const QString& PersonalFile);
  ~TSpeller();
  TSpeller(const TSpeller&) = delete;
  TSpeller& operator=(const TSpeller&) = delete;

  const QString& Dictionary() const { return Name; }
  // True when the dictionary or the user knows the word. A word with an
  // apostrophe is known too when its part after the last apostrophe is
  // ("dell'archivio"). A word that the dictionary's encoding cannot write is
  // not known.
  bool IsKnown(const QString& Word);
  // What the dictionary offers in place of the word, best first.
  QStringList Suggestions(const QString& Word);
  // Adds the word to the user's own words, in their file and at once here.
  TResult<> AddWord(const QString& Word);

private:
  TSpeller(QString Dictionary, QString PersonalFile, std::unique_ptr<Hunspell> Checker);
  std::optional<std::string> Encoded(const QString& Word) const;
  QString Decoded(const std::string& Word) const;
  bool IsKnownWhole(const QString& Word);

  QString Name;
  QString Personal;
  std::unique_ptr<Hunspell> Checker;
  QString Encoding;
};

// The words of a value's literals that the speller does not know, each once,
// in their order.
QStringList UnknownWords(const QString& Value, TSpeller& Speller);

// The spelling problem of a value, naming its unknown words; none when every
// word is known.
std::optional<TProblem> CheckSpelling(const QString& Value, TSpeller& Speller);
