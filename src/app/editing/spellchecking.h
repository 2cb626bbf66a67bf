#pragma once
// The spell check of the open file: its dictionary, told by the file's name or
// chosen in Modifica > Dizionario and remembered per file; the unknown words of
// the edit box underlined, with the dictionary's suggestions and "Aggiungi al
// dizionario" in its context menu; a missing dictionary said once in the status
// bar. The rows' spelling problems come from the speller it gives the table.

#include "core/spelling.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QStatusBar;
class TMemo;
class TSpellHighlighter;

class TSpellChecking : public QObject {
  Q_OBJECT
public:
  // Wrapped tells whether an apply wraps the typed text into a literal.
  TSpellChecking(TMemo* EditBox, QMenu* EditMenu, QStatusBar* StatusBar,
                 const std::function<bool()>& Wrapped, QObject* Parent);
  ~TSpellChecking() override;

  // The speller of the open file; none without a file or a dictionary.
  TSpeller* Speller() const { return Current.get(); }
  // Takes the dictionary of the file now open (none when File is empty).
  void FollowFile(const QString& File);
  // Underlines the edit box again, as the wrapping of its text changed.
  void Rehighlight();

  QMenu* mnuDictionary;

signals:
  void SpellerChanged(TSpeller* Speller);

private:
  QString DictionaryFolder() const;
  QString ChosenDictionary() const;
  void OpenDictionary();
  void Underline(TSpeller* Speller);
  void TellMissing(const QString& Text);
  void FillDictionaryMenu();
  void ChooseDictionary(const QString& Dictionary);
  void OfferCorrections(QMenu* Menu, const QPoint& Pos);
  void AddWord(const QString& Word);

  TMemo* Box;
  QLabel* labSpelling;
  TSpellHighlighter* Highlighter;
  std::function<bool()> IsWrapped;
  QString File;
  std::unique_ptr<TSpeller> Current;
  // What was said once in this run: a dictionary missing, a language unknown.
  QSet<QString> Told;
};
