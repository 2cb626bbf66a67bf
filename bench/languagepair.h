#pragma once
// The language files that the benchmark measures and that the tests of a save
// check on a realistic scale: a default file and its translation of a given
// size, the same for the same size.

#include <QByteArray>

// A default file and its translation of about Lines lines each: a unit header,
// an interface with a const section of definitions in groups under comment
// lines (one definition in ten over three lines joined by "+", one in twelve
// with a comment after its ";"), implementation and end. About two thirds of
// the identifiers are translated; the others stand alone, as the program
// writes an untranslated identifier.
struct TLanguagePair {
  QByteArray Default;
  QByteArray Translation;
};

TLanguagePair GenerateLanguagePair(int Lines);
