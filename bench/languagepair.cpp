/*
 * Builds two matching Pascal language units in memory from one random generator seeded with the
 * requested size. A single loop grows both lists together, definition by definition, and measures
 * only the default list against that size; both are then encoded to bytes. Adding, removing or
 * reordering a random draw shifts what the later draws yield, and so the text after it.
 */
#include "languagepair.h"

#include "core/ansi.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <iterator>
#include <random>

TLanguagePair GenerateLanguagePair(int Lines) {
  static const char* const Areas[] = {"Installer", "Setup",  "Wizard",   "Uninstall", "Update",
                                      "License",   "Folder", "Progress", "Finish",    "Error"};
  static const char* const Words[] = {"file",      "cartella", "installazione", "è",     "pronto",
                                      "attendere", "perché",   "continua",      "più",   "annulla",
                                      "sistema",   "l'utente", "città",         "verrà", "copiato"};
  std::mt19937 Random{uint32_t(Lines)};
  auto Sentence = [&](int Count) {
    QString Text;
    for (int I = 0; I < Count; ++I) {
      // A quote inside a Pascal literal is written twice, so l'utente becomes l''utente and does
      // not end the string early.
      Text += QString::fromUtf8(Words[Random() % std::size(Words)]).replace("'", "''");
      Text += I + 1 < Count ? " " : "";
    }
    return Text;
  };
  TLanguagePair Pair;
  QStringList Def = {"unit Lingua;", "", "interface", "", "const"};
  QStringList Cur = {"unit Lingua;", "", "interface", "", "const"};
  const int Footer = 4;
  int Id = 0;
  // The last pass may add three lines, so the default file can end up to two lines over Lines.
  // Below 10 the loop does not run and nine fixed lines remain.
  while (Def.size() < Lines - Footer) {
    if (Id % 25 == 0) {
      const QString Comment =
          QStringLiteral("  // Sezione %1: %2").arg(Id / 25).arg(Areas[(Id / 25) % 10]);
      Def << "" << Comment;
      Cur << "" << Comment;
    }
    // Id goes up here, so the tests below see one more than the number in the name: Text9 is the
    // first over three lines, Text11 the first with a note, and Text59 takes three lines without a
    // note.
    const QString Name = QStringLiteral("SMsg%1Text%2").arg(Areas[Random() % 10]).arg(Id++);
    const bool Translated = Random() % 3 != 0;
    const QString Padded = QStringLiteral("  %1 = ").arg(Name, -28);
    if (Id % 10 == 0) {
      Def << Padded + "'" + Sentence(6) + " ' +"
          << "    '" + Sentence(5) + " ' +"
          << "    '" + Sentence(4) + "';";
      if (Translated)
        Cur << Padded + "'" + Sentence(6) + " ' +"
            << "    '" + Sentence(5) + " ' +"
            << "    '" + Sentence(4) + "';";
      else
        Cur << "  " + Name;
    } else {
      const QString Note = Id % 12 == 0 ? QStringLiteral(" // non tradurre i nomi") : QString();
      Def << Padded + "'" + Sentence(5) + "';" + Note;
      Cur << (Translated ? Padded + "'" + Sentence(5) + "';" + Note : "  " + Name);
    }
  }
  Def << ""
      << "implementation"
      << ""
      << "end.";
  Cur << ""
      << "implementation"
      << ""
      << "end.";
  for (const QString& Line : Def)
    Pair.Default += EncodeAnsi(Line) + "\r\n";
  for (const QString& Line : Cur)
    Pair.Translation += EncodeAnsi(Line) + "\r\n";
  return Pair;
}
