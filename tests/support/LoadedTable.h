#pragma once
// The main window shown offscreen with a translation file loaded beside a
// default file, as the string table shows it after opening the file.

#include <QByteArray>
#include <QString>

class TFormMain;
class TWindowFixture;

// Writes the default file and the translation file into the program folder,
// shows the window and loads them. Returns the window.
TFormMain* ShowLoaded(TWindowFixture& Fixture, const QByteArray& Default,
                      const QByteArray& Translation);
// The same with two files of tests/fixtures.
TFormMain* ShowLoadedFixtures(TWindowFixture& Fixture, const QString& DefaultName,
                              const QString& TranslationName);
// Writes the default file and the translation file of tests/fixtures into the
// program folder as Lingua.deflng and TranslationName, shows the window, opens
// the translation file as the user does (its lock and journal taken) and makes
// the window the active one. Returns the window.
TFormMain* ShowOpenedFixtures(TWindowFixture& Fixture, const QString& DefaultName,
                              const QString& FixtureName, const QString& TranslationName);
// Loads the table of a default file beside a translation file as the window's
// load does, without taking the file's lock or beginning its journal: a look
// at a pair of files.
void LoadPair(TFormMain* Form, const QString& DefaultPath, const QString& TranslationPath);
// Makes the window the active one, so that focus changes reach its controls.
void ActivateWindow(TFormMain* Form);
