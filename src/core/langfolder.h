#pragma once
// The language files of a folder: the reference file (*.deflng) and the
// translation files (*.paslng), found as the window finds them.

#include "core/error.h"

#include <QString>
#include <QStringList>
#include <functional>

inline const QString ReferencePattern = QStringLiteral("*.deflng");
inline const QString TranslationPattern = QStringLiteral("*.paslng");

// The files of Folder whose extension (from the last dot of the name on) is that
// of Pattern ("*.paslng"), compared with a to z upper-cased, in the order the
// directory gives them, each as Folder + "/" + name. Hidden files count. Only
// regular files and symbolic links to them are listed: a folder, a pipe, a
// socket, a device or a broken link is passed over and never opened. A folder
// that does not exist or cannot be listed gives no file. BeforeEntry, when set,
// runs before every entry of the folder is read.
QStringList FindLanguageFiles(const QString& Folder, const QString& Pattern,
                              const std::function<void()>& BeforeEntry = {});

// The names of the files of Folder that match Pattern as FindLanguageFiles
// matches them, but that it cannot list because their bytes are not valid in
// the encoding of file names (UTF-8): a name made on a system of another
// encoding, such as "\xE8.paslng" in Latin-1. Each is given with every byte
// that is no part of a valid character written as \xHH, in the order the
// directory gives them. Only regular files and symbolic links to them count. A
// folder that does not exist or cannot be listed gives none.
QStringList FindUndecodableFileNames(const QString& Folder, const QString& Pattern);

// The reference file of Folder: the first *.deflng found; empty when there is none.
QString FindReferenceFile(const QString& Folder);

// Fails, naming Folder, with the reason, when it is not a folder whose files
// can be listed.
TResult<> RequireListableFolder(const QString& Folder);
