#pragma once
// Turning an edited text into a quoted string literal of a language file.

#include <QString>

// Wraps the text in apostrophes and ends it with ";". Only the first and the
// last character are examined, each step at most once: a final ";" goes, then a
// leading apostrophe, then a final apostrophe; a text that now ends with "+"
// (the first piece of a concatenation) gets only the opening apostrophe.
// Apostrophes inside the text are left as they are.
QString WrapInLiteral(const QString& Text);
