/*
 * Builds a default file and its translation side by side, with a value writer that puts each
 * translated value together from chosen parts. The choices all draw on the same Next, so the
 * numbers it gives settle the layout. Within a definition, text is added to the last of the
 * writer's Lines and BreakLine starts a new one, which is how a value comes to span several lines.
 */
#include "support/ValueWriter.h"

#include "core/ansi.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace {

class TValueWriter {
public:
  explicit TValueWriter(const TNextChoice& Choose) : Next(Choose) {}

  // A definition of Id over one or more lines, each line after the first
  // indented.
  QStringList Definition(const QString& Id) {
    Lines = {QStringLiteral("  ") + Id + Pick({" = ", " =", "="})};
    if (Chance(8))
      BreakLine();
    const int Terms = 1 + int(Next() % 4);
    for (int Term = 0; Term < Terms; ++Term) {
      if (Term > 0)
        WritePlus();
      WriteTerm();
    }
    if (Chance(6))
      BreakLine();
    Lines.last() += QStringLiteral(";");
    if (Chance(4))
      Lines.last() += Pick({" // nota", " // fine;", "  ", "\t// l'ultima + una"});
    return Lines;
  }

  // A comment to the end of the line.
  QString Comment() {
    return QStringLiteral("//") + (Chance(4) ? FreeText(false)
                                             : Pick({" nota", " a + b", " nota;", " l'utente",
                                                     " x = y", " 'a';", "//", " +", ""}));
  }

  bool Chance(int OneIn) { return Next() % uint32_t(OneIn) == 0; }

private:
  // A reference, not a copy: the function passed in must outlive the writer.
  const TNextChoice& Next;
  QStringList Lines;

  QString Pick(std::initializer_list<const char*> Texts) {
    return QString::fromUtf8(*(Texts.begin() + Next() % Texts.size()));
  }

  // Up to seven characters of any code but the line breaks, as a literal
  // holds them (apostrophes doubled) or as a comment does (never "==").
  QString FreeText(bool InLiteral) {
    QString Text;
    for (uint32_t Count = Next() % 8; Count > 0; --Count) {
      QChar C = DecodeAnsi(QByteArray(1, char(Next() % 256))).front();
      if (C == QLatin1Char('\r') || C == QLatin1Char('\n'))
        C = QLatin1Char(' ');
      // Added here and again below, which doubles the apostrophe and keeps it from closing the
      // literal.
      if (InLiteral && C == QLatin1Char('\''))
        Text += C;
      // Compared with the text so far, so "===" comes out as "=-=".
      if (!InLiteral && C == QLatin1Char('=') && Text.endsWith(C))
        C = QLatin1Char('-');
      Text += C;
    }
    return Text;
  }

  void BreakLine() { Lines.append(Pick({"    ", "  ", "\t", "      "})); }

  // The "+" between two terms, with line breaks and comments around it.
  void WritePlus() {
    if (Chance(5))
      BreakLine();
    Lines.last() += Pick({" + ", " +", "+", "+ "});
    if (Chance(4)) {
      Lines.last() += Pick({" ", "", "  "}) + Comment();
      // Without this break the comment would swallow the next term.
      BreakLine();
    } else if (Chance(3)) {
      BreakLine();
    }
    if (Chance(8)) { // a line of its own holding a comment, or nothing
      Lines.last() += Chance(2) ? Comment() : QString();
      BreakLine();
    }
  }

  // Literals and character codes written together.
  void WriteTerm() {
    // Two literals in a row need no separator: 'a' and 'b' give 'a''b', which reads as one literal
    // with an apostrophe inside.
    for (uint32_t Parts = 1 + Next() % 3; Parts > 0; --Parts)
      Lines.last() += Chance(3) ? Code() : Literal();
  }

  QString Code() {
    // Either a line break or a code from 32 to 255, so none has more than three digits.
    return QStringLiteral("#") +
           (Chance(2) ? Pick({"13", "10"}) : QString::number(32 + Next() % 224));
  }

  QString Literal() {
    QString Text = QStringLiteral("'");
    // No pieces at all gives '', the empty string. The pieces listed have their apostrophes
    // doubled already, so they can go in as they are.
    for (uint32_t Pieces = Next() % 4; Pieces > 0; --Pieces)
      Text +=
          Chance(4)
              ? FreeText(true)
              : Pick({"Premere Ctrl+C", "''", "a;b", "http://x", "vedi //", "a=b", "a==b", " + ",
                      "; // ", "#13", "città è più", "l''utente", " ", "'' + ''", "x'';''y"});
    return Text + QStringLiteral("'");
  }
};

} // namespace

TLanguageFiles WriteLanguageFiles(const TNextChoice& Next, int Count) {
  TValueWriter Writer(Next);
  QStringList Default = {"unit Lingua;", "", "interface", "", "const"};
  QStringList Translation = Default;
  int Translated = 0;
  for (int N = 0; N < Count; ++N) {
    const QString Id = QStringLiteral("SMsg%1").arg(N);
    // The same line goes into both files, which keeps their structure lines alike.
    if (Writer.Chance(7)) {
      const QString Between = Writer.Chance(2) ? QStringLiteral("  ") + Writer.Comment() : "";
      Default << Between;
      Translation << Between;
    }
    Default << QStringLiteral("  ") + Id + QStringLiteral(" = 'Testo';");
    // An untranslated identifier stands alone on its line, without "=", and is not counted in
    // Translated.
    if (Writer.Chance(5)) {
      Translation << QStringLiteral("  ") + Id;
    } else {
      Translation << Writer.Definition(Id);
      ++Translated;
    }
  }
  const QStringList End = {"", "implementation", "", "end."};
  Default << End;
  Translation << End;
  QByteArray DefaultBytes;
  for (const QString& Line : Default)
    DefaultBytes += EncodeAnsi(Line) + "\r\n";
  QByteArray TranslationBytes;
  for (const QString& Line : Translation)
    TranslationBytes += EncodeAnsi(Line) + "\r\n";
  return {DefaultBytes, TranslationBytes, Translated};
}
