#pragma once
// The language files of a folder: the reference file (*.deflng) and the
// translation files (*.paslng), found as the window finds them.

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

// The reference file of Folder: the first *.deflng found; empty when there is none.
QString FindReferenceFile(const QString& Folder);

// Throws EFileError naming Folder, with the reason, when it is not a folder
// whose files can be listed.
void RequireListableFolder(const QString& Folder);
