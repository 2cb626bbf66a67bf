#pragma once
// The spell check of the open file: its dictionary, told by the file's name or
// chosen in Modifica > Dizionario and remembered per file; the unknown words of
// the edit box underlined, with the dictionary's suggestions and "Aggiungi al
// dizionario" in its context menu; a missing dictionary said once in the status
// bar. The rows' spelling problems come from the speller it gives the table.
// A dictionary is opened (and one no longer wanted closed) off the window's
// thread: a file opens at once, and its spelling follows when the dictionary
// is ready. Another file of the same dictionary keeps the one open.

#include "core/spelling.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QThreadPool>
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
  // Waits for a dictionary being opened or closed.
  ~TSpellChecking() override;

  // The speller of the open file; none without a file or a dictionary, and
  // while its dictionary is being opened.
  TSpeller* Speller() const { return Current.get(); }
  // Takes the dictionary of the file now open (none when File is empty).
  void FollowFile(const QString& File);
  // True from the choice of a dictionary until it is open or found missing.
  bool IsOpening() const { return !Opening.isEmpty(); }
  // Underlines the edit box again, as the wrapping of its text changed.
  void Rehighlight();

  QMenu* mnuDictionary;

signals:
  void SpellerChanged(TSpeller* Speller);

private:
  QString DictionaryFolder() const;
  QString ChosenDictionary() const;
  void OpenDictionary();
  void TakeOpened();
  void CloseInBackground(std::shared_ptr<TSpeller> Speller);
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
  std::shared_ptr<TSpeller> Current;
  // The dictionary of Current, and the one being opened, each as its folder
  // and name; empty for none.
  QString CurrentSource;
  QString Opening;
  // A dictionary opened in the background, with its folder and name; no
  // speller where it could not be opened.
  struct TOpened {
    QString Source;
    std::shared_ptr<TSpeller> Speller;
  };
  QThreadPool Pool;
  QFutureWatcher<TOpened> Opened;
  // What was said once in this run: a dictionary missing, a language unknown.
  QSet<QString> Told;
};
