/*
 * Keeps one speller at a time for the open file, lends it to the highlighter of the edit box and
 * to the listeners of SpellerChanged, and offers corrections in the context menu. A new file or a
 * new choice leads to OpenDictionary, which withdraws the old speller and has the next one opened
 * on a pool thread; TakeOpened then receives it. Opening names the dictionary awaited and
 * CurrentSource the one in use. Borrowers hold a bare pointer, so they must be given nullptr
 * before the speller is let go.
 */
#include "app/editing/spellchecking.h"

#include "common/untErrors.h"
#include "common/untGlobal.h"
#include "core/words.h"
#include "ui/controls.h"
#include "ui/spellhighlighter.h"

#include <QActionGroup>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPromise>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QUrl>
#include <utility>

namespace {

const QString FolderKey = QStringLiteral("Spelling/Folder");
// At most this many suggestions head the context menu.
constexpr qsizetype MaxSuggestions = 6;

// The path is cleaned first, so that "a/./b" and "a/b" share one choice. Encoding turns each slash
// into %2F, since QSettings would take a plain one as a step into a subgroup.
QString ChoiceKey(const QString& File) {
  return QStringLiteral("Spelling/Files/") +
         QString::fromLatin1(QUrl::toPercentEncoding(QDir::cleanPath(File)));
}

QString PersonalFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath(QStringLiteral("spelling"));
}

// The text that replaces a word of a literal: its apostrophes written twice,
// its accelerator kept before its first letter.
QString LiteralText(const QString& Suggestion, const QString& Written) {
  // For example, "dell'acqua" put in place of "&delacqua" gives "&dell''acqua". The apostrophes
  // belong to the suggestion, the accelerator to the word written.
  QString Text = Suggestion;
  Text.replace(QLatin1Char('\''), QStringLiteral("''"));
  return Written.startsWith(QLatin1Char('&')) ? QLatin1Char('&') + Text : Text;
}

} // namespace

TSpellChecking::TSpellChecking(TMemo* EditBox, QMenu* EditMenu, QStatusBar* StatusBar,
                               const std::function<bool()>& Wrapped, QObject* Parent)
    : QObject(Parent), Box(EditBox), IsWrapped(Wrapped) {
  EditMenu->addSeparator();
  mnuDictionary = EditMenu->addMenu(QStringLiteral("&Dizionario"));
  // Filled at each opening, so that it follows the current file and what the folder then holds.
  connect(mnuDictionary, &QMenu::aboutToShow, this, &TSpellChecking::FillDictionaryMenu);
  labSpelling = new QLabel(StatusBar);
  labSpelling->setTextFormat(Qt::PlainText);
  StatusBar->addWidget(labSpelling);
  labSpelling->hide();
  Highlighter = new TSpellHighlighter(Box->document(), IsWrapped);
  connect(Box, &TMemo::ContextMenuOpening, this, &TSpellChecking::OfferCorrections);
  // One dictionary at a time: a closing runs before the opening that follows it.
  Pool.setMaxThreadCount(1);
  connect(&Opened, &QFutureWatcher<TOpened>::finished, this,
          &TSpellChecking::TakeOpened);
}

TSpellChecking::~TSpellChecking() {
  Pool.waitForDone();
}

QString TSpellChecking::DictionaryFolder() const {
  return QSettings().value(FolderKey, SystemDictionaryFolder()).toString();
}

QString TSpellChecking::ChosenDictionary() const {
  // No stored choice reads as an empty string, which leaves the dictionary to the file's name.
  const QString Chosen = QSettings().value(ChoiceKey(File)).toString();
  return Chosen.isEmpty() ? DictionaryOfFile(File) : Chosen;
}

void TSpellChecking::FollowFile(const QString& FileName) {
  File = FileName;
  OpenDictionary();
}

// A new underlining changes the formats of the edit box's text, which the box
// tells as a change of its text: the text is the same, and nobody is told.
void TSpellChecking::Rehighlight() {
  const QSignalBlocker Quiet(Box);
  Highlighter->rehighlight();
}

void TSpellChecking::Underline(TSpeller* Speller) {
  const QSignalBlocker Quiet(Box);
  Highlighter->SetSpeller(Speller);
}

void TSpellChecking::OpenDictionary() {
  const QString Dictionary = File.isEmpty() ? QString() : ChosenDictionary();
  const QString Source =
      Dictionary.isEmpty() ? QString() : QDir(DictionaryFolder()).filePath(Dictionary);
  // Either this dictionary is already being opened, and Current is still null until TakeOpened, or
  // it is the one in use with no other awaited. After a failed opening neither holds, so the same
  // file followed again makes a new attempt.
  if (!Source.isEmpty() &&
      (Source == Opening || (Opening.isEmpty() && Source == CurrentSource && Current))) {
    // The table was replaced: it takes the speller it had.
    emit SpellerChanged(Current.get());
    return;
  }
  Underline(nullptr);
  emit SpellerChanged(nullptr);
  CloseInBackground(std::exchange(Current, nullptr));
  CurrentSource.clear();
  labSpelling->hide();
  // Set even when empty: a result still on its way then no longer matches and TakeOpened turns it
  // away.
  Opening = Source;
  if (File.isEmpty())
    return;
  if (Dictionary.isEmpty()) {
    TellMissing(QStringLiteral("Lingua di ") + QFileInfo(File).fileName() +
                QStringLiteral(" sconosciuta: ortografia non controllata (Modifica > Dizionario)"));
    return;
  }
  // QPromise can only be moved; the shared pointer keeps the lambda copyable.
  auto Promise = std::make_shared<QPromise<TOpened>>();
  Opened.setFuture(Promise->future());
  Promise->start();
  // Settings and paths are read here and captured by value, so the job never touches this object.
  Pool.start([Promise, Source, Folder = DictionaryFolder(), Dictionary,
              Personal = PersonalWordsFile(PersonalFolder(), Dictionary)] {
    TResult<std::unique_ptr<TSpeller>> Speller = TSpeller::Open(Folder, Dictionary, Personal);
    Promise->addResult(
        TOpened{Source, Speller ? std::shared_ptr<TSpeller>(std::move(*Speller)) : nullptr});
    Promise->finish();
  });
}

// The dictionary opened comes to the edit box and the table, unless it is no
// longer wanted: then it is closed.
void TSpellChecking::TakeOpened() {
  QFuture<TOpened> Done = Opened.future();
  if (Done.resultCount() == 0)
    return;
  // Taken from the future: nothing else holds the speller.
  TOpened Result = Done.takeResult();
  // This is the case of a file closed, or left without a known dictionary, during the opening. A
  // newer request replaces the watched future instead, so the older one does not arrive here.
  if (Result.Source != Opening) {
    CloseInBackground(std::move(Result.Speller));
    return;
  }
  Opening.clear();
  if (!Result.Speller) {
    TellMissing(QStringLiteral("Dizionario ") + QFileInfo(Result.Source).fileName() +
                QStringLiteral(" non trovato: ortografia non controllata"));
    return;
  }
  Current = std::move(Result.Speller);
  CurrentSource = Result.Source;
  Underline(Current.get());
  emit SpellerChanged(Current.get());
}

// A large dictionary takes a while to free: the window does not wait for it.
void TSpellChecking::CloseInBackground(std::shared_ptr<TSpeller> Speller) {
  // The empty body is enough: the pointer moved into the lambda dies with it on the pool's thread,
  // and the speller too if that was its last owner.
  if (Speller)
    Pool.start([Closed = std::move(Speller)] {});
}

void TSpellChecking::TellMissing(const QString& Text) {
  // Each text is shown once, even if OpenDictionary has hidden the label since.
  if (Told.contains(Text))
    return;
  Told.insert(Text);
  labSpelling->setText(Text);
  labSpelling->show();
}

void TSpellChecking::FillDictionaryMenu() {
  mnuDictionary->clear();
  auto* Group = new QActionGroup(mnuDictionary);
  // Read directly rather than through ChosenDictionary, which would hide whether the name was
  // chosen or derived. Empty means automatic, and matches the empty name given to the first item.
  const QString Chosen = QSettings().value(ChoiceKey(File)).toString();
  const QString Named = DictionaryOfFile(File);
  const auto AddChoice = [this, Group, &Chosen](const QString& Caption, const QString& Dictionary) {
    QAction* Item = mnuDictionary->addAction(Caption);
    Item->setCheckable(true);
    Item->setChecked(Dictionary == Chosen);
    Item->setEnabled(!File.isEmpty());
    Group->addAction(Item);
    connect(Item, &QAction::triggered, this, [this, Dictionary] { ChooseDictionary(Dictionary); });
  };
  AddChoice(QStringLiteral("Automatico (dal nome del file: ") +
                (Named.isEmpty() ? QStringLiteral("nessuno") : Named) + QLatin1Char(')'),
            QString());
  for (const QString& Dictionary : DictionariesIn(DictionaryFolder()))
    AddChoice(Dictionary, Dictionary);
}

void TSpellChecking::ChooseDictionary(const QString& Dictionary) {
  try {
    QSettings Settings;
    if (Dictionary.isEmpty())
      Settings.remove(ChoiceKey(File));
    else
      Settings.setValue(ChoiceKey(File), Dictionary);
    // It reads the choice back from the settings, so the choice must be stored before this call.
    OpenDictionary();
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante la scelta del dizionario"), ErrorMessage(E));
  }
}

// The suggestions for the unknown word under Pos, and "Aggiungi al dizionario",
// head the menu.
void TSpellChecking::OfferCorrections(QMenu* Menu, const QPoint& Pos) {
  if (!Current || !Box->isEnabled())
    return;
  const QTextCursor At = Box->cursorForPosition(Pos);
  const QTextBlock Block = At.block();
  // True only in the first block, with wrapping on and no apostrophe opening the text, leading
  // blanks aside.
  const bool InLiteral = Block.blockNumber() == 0 && IsWrapped() &&
                         !Block.text().trimmed().startsWith(QLatin1Char('\''));
  const int Column = At.positionInBlock();
  for (const TLiteralWord& Word : ValueWords(Block.text(), InLiteral)) {
    // Columns lie between characters, so both ends count: a word at 4 of length 3 answers to
    // columns 4 to 7.
    if (Column < Word.Start || Column > Word.Start + Word.Length || Current->IsKnown(Word.Text))
      continue;
    // Inserting each item before the old first action keeps the suggestions in order. In an empty
    // menu this is null, and Qt then appends.
    QAction* First = Menu->actions().value(0);
    const QString Written = Block.text().mid(Word.Start, Word.Length);
    // Columns count from the block, the cursor from the document: a block at 20 and a word at 4 of
    // length 3 give 24 to 27.
    const int Start = Block.position() + int(Word.Start);
    const int End = Start + int(Word.Length);
    const QStringList Offered = Current->Suggestions(Word.Text).mid(0, MaxSuggestions);
    for (const QString& Suggestion : Offered) {
      auto* Item = new QAction(Suggestion, Menu);
      connect(Item, &QAction::triggered, Box, [this, Start, End, Suggestion, Written] {
        QTextCursor Cursor(Box->document());
        // The first call sets the anchor too, the second moves only the position; the insertion
        // replaces what lies between.
        Cursor.setPosition(Start);
        Cursor.setPosition(End, QTextCursor::KeepAnchor);
        Cursor.insertText(LiteralText(Suggestion, Written));
      });
      Menu->insertAction(First, Item);
    }
    if (Offered.isEmpty()) {
      auto* None = new QAction(QStringLiteral("(nessun suggerimento)"), Menu);
      None->setEnabled(false);
      Menu->insertAction(First, None);
    }
    auto* Add = new QAction(QStringLiteral("Aggiungi al dizionario"), Menu);
    connect(Add, &QAction::triggered, this, [this, Word] { AddWord(Word.Text); });
    Menu->insertAction(First, Add);
    Menu->insertSeparator(First);
    // One word at most heads the menu; the first match wins where two words touch.
    return;
  }
}

void TSpellChecking::AddWord(const QString& Word) {
  try {
    // The dictionary may have been withdrawn between the opening of the menu and the choice.
    if (!Current)
      return;
    if (const TResult<> Added = Current->AddWord(Word); !Added)
      throw EOrvaneError(Added.Error().File + QStringLiteral(": ") + Added.Error().Text);
    Rehighlight();
    // The pointer is the same but its answers have changed, so the listeners are told again.
    emit SpellerChanged(Current.get());
  } catch (const std::exception& E) {
    Global->ReportError(QStringLiteral("durante l'aggiunta di «") + Word +
                            QStringLiteral("» al dizionario"),
                        ErrorMessage(E));
  }
}
