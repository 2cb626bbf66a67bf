#pragma once
// The words of the edit box that the dictionary does not know, underlined with
// a red wavy line as they are typed.

#include <QSyntaxHighlighter>
#include <functional>

class TSpeller;

class TSpellHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  // StartsInLiteral tells whether the text typed is wrapped into a literal by
  // an apply, so that its words are read as a literal's even without quotes.
  TSpellHighlighter(QTextDocument* Document, std::function<bool()> StartsInLiteral);
  // Underlines with this speller from now on; none underlines nothing.
  void SetSpeller(TSpeller* Speller);

protected:
  void highlightBlock(const QString& Text) override;

private:
  TSpeller* Checker = nullptr;
  std::function<bool()> Wrapped;
};
