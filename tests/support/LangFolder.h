#pragma once
// A language folder for the tests of the file list and the file commands: a
// default file and two translation files, and the steps a user takes on them.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TFormMain;
class TTempAppFolder;

// The default file Lingua.deflng: two definitions between structure lines.
QByteArray DefaultFileBytes();
// Italiano.paslng translates SMsgHello only; Tedesco.paslng translates both.
QByteArray ItalianoBytes();
QByteArray TedescoBytes();
// A default file of Count definitions SId00000 = 'Valore 0'; and so on between
// the structure lines of DefaultFileBytes: Count + 10 lines.
QByteArray LargeDefaultBytes(int Count);
// A translation file of the same Count identifiers, each with the value
// 'Word N';, after "unit Tedesco;" and "const": Count + 2 lines.
QByteArray LargeTranslationBytes(int Count, const QString& Word);
// The identifier of definition N of the large files.
QString LargeId(int N);
// Writes Lingua.deflng, Italiano.paslng and Tedesco.paslng into the folder.
void WriteLangFolder(const TTempAppFolder& Folder);

// The captions of the rows of the language file list, in their order.
QStringList LangFileCaptions(const TFormMain* Form);
// Selects the row of the language file list with that caption (fails the test
// when there is none).
void SelectLangFile(TFormMain* Form, const QString& Caption);
// Selects the row and runs Open on it.
void OpenLangFile(TFormMain* Form, const QString& Caption);
// Checks that the window shows no open file: an empty table, no current file
// and the status bar of a window with nothing open.
void ExpectNoFileOpen(const TFormMain* Form);
// The index of the first row of the string table whose caption is Id, or -1.
int RowOf(const TFormMain* Form, const QString& Id);
// Puts Text into the current-string cell of the row of Id as Apply does: the
// table holds an unsaved edit that Undo could take back.
void PutUnsavedEdit(TFormMain* Form, const QString& Id, const QString& Text);
// Applies Text to the row of Id as the user does: selects the row, types the
// text into the edit box and clicks Apply.
void TypeAndApply(TFormMain* Form, const QString& Id, const QString& Text);
// The current-string cell of the row of Id.
QString CurrentString(const TFormMain* Form, const QString& Id);

// The names of the files in the folder's Backup folder, sorted.
QStringList BackupNames(const TTempAppFolder& Folder);
// The names of the files directly in a folder, sorted.
QStringList FileNamesIn(const QString& Folder);
