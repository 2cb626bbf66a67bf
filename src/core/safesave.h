#pragma once
// Writing a language file whole, without ever leaving a half-written file.

#include "core/error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

// Takes the bytes of a file a piece at a time, in their order; false when a
// piece could not be taken (errno tells why).
using TPieceSink = std::function<bool(QByteArrayView Piece)>;
// Gives the bytes of a file to Put a piece at a time; false as soon as Put
// fails.
using TFileContent = std::function<bool(const TPieceSink& Put)>;

// The bytes of a text as a language file holds it: every line in the code page,
// each followed by CR LF.
QByteArray LanguageFileBytes(const QString& Text);
// Writes the bytes, as Content gives them, into a temporary file of the same
// folder (created exclusively, under a derived name that fits however long the
// file's name is), which then takes the place of the old file in one step, with its
// permissions, owner and group as far as the system allows, and returns once
// the new file is in its place on the disk (its folder synced). A file that a
// link names is replaced, and the link stays. A read-only file is refused.
// Fails with the reason, naming the file; the old file is then whole and no
// temporary file is left, unless only the sync of the folder failed (the error
// then names the folder): the new file is in place then, but may not survive a
// power cut.
TResult<> WriteFileSafely(const QString& FileName, const TFileContent& Content);
TResult<> WriteFileSafely(const QString& FileName, const QByteArray& Bytes);
