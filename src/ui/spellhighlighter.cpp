#include "ui/spellhighlighter.h"

#include "core/spelling.h"
#include "core/words.h"

#include <QTextCharFormat>
#include <utility>

TSpellHighlighter::TSpellHighlighter(QTextDocument* Document, std::function<bool()> StartsInLiteral)
    : QSyntaxHighlighter(Document), Wrapped(std::move(StartsInLiteral)) {}

void TSpellHighlighter::SetSpeller(TSpeller* Speller) {
  if (Speller == Checker)
    return;
  Checker = Speller;
  rehighlight();
}

// A literal closes on its own line, so every line but the first of a text that
// an apply wraps starts outside one.
void TSpellHighlighter::highlightBlock(const QString& Text) {
  if (!Checker)
    return;
  const bool InLiteral = currentBlock().blockNumber() == 0 && Wrapped() &&
                         !Text.trimmed().startsWith(QLatin1Char('\''));
  QTextCharFormat Unknown;
  Unknown.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  Unknown.setUnderlineColor(Qt::red);
  for (const TLiteralWord& Word : ValueWords(Text, InLiteral))
    if (!Checker->IsKnown(Word.Text))
      setFormat(int(Word.Start), int(Word.Length), Unknown);
}
