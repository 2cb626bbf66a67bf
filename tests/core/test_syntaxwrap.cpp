// The wrapping of an edited text into a quoted literal.

#include "core/syntaxwrap.h"

#include <gtest/gtest.h>

namespace {

struct TWrapCase {
  const char* Edited;
  const char* Stored;
};

class SyntaxWrap : public ::testing::TestWithParam<TWrapCase> {};

TEST_P(SyntaxWrap, WrapsOnlyByTheFirstAndLastCharacter) {
  EXPECT_EQ(WrapInLiteral(QString::fromUtf8(GetParam().Edited)),
            QString::fromUtf8(GetParam().Stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyntaxWrap,
    ::testing::Values(
        TWrapCase{"Apri file", "'Apri file';"}, TWrapCase{"'Apri file';", "'Apri file';"},
        TWrapCase{"'Apri file'", "'Apri file';"}, TWrapCase{"Apri file;", "'Apri file';"},
        TWrapCase{"Apri file;;", "'Apri file;';"}, TWrapCase{"Prima parte ' +", "'Prima parte ' +"},
        TWrapCase{"'Prima parte ' +", "'Prima parte ' +"}, TWrapCase{"l'utente", "'l'utente';"},
        TWrapCase{";", "'';"}, TWrapCase{"'Apri';  ", "'Apri';  ';"},
        // Leading blanks stop the stripping as trailing ones do.
        TWrapCase{" 'Apri';", "' 'Apri';"},
        // A lone apostrophe is stripped once, as the first character.
        TWrapCase{"'", "'';"}, TWrapCase{"'+", "'+"}, TWrapCase{"+;", "'+"},
        // Line breaks inside the text stay.
        TWrapCase{"'Uno ' +\r\n'due';", "'Uno ' +\r\n'due';"},
        TWrapCase{"Uno\r\ndue", "'Uno\r\ndue';"}, TWrapCase{"è", "'è';"}));

} // namespace
