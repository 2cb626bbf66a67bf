#pragma once
// The translations of rows that share their reference text: the rule that
// they agree, and the rows still untranslated that a translation of one of
// them can be carried to.

#include "core/checks.h"
#include "core/referenceindex.h"

#include <optional>
#include <vector>

// A translated row whose reference text other rows share, one of them with
// another translation: "stesso riferimento, traduzioni diverse".
std::optional<TProblem> CheckSameReference(const TReferenceIndex& Index, qsizetype Row);

// The other rows with the reference text of Row that are still untranslated,
// in the order of the table.
std::vector<qsizetype> UntranslatedAlike(const TReferenceIndex& Index, qsizetype Row);
