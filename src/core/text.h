#pragma once
// Text rules of the language files: one character is one byte, trimming removes
// every character of code 32 or lower, and upper-casing touches a to z only.

#include <QString>
#include <QStringView>

// True for a character that trimming removes: one whose code is 32 or lower.
bool IsBlankChar(QChar C);
// Removes every leading and trailing character whose code is 32 or lower.
QString TrimBlanks(const QString& Text);
QStringView TrimBlanks(QStringView Text);
// True when the text is empty after TrimBlanks.
bool IsBlank(const QString& Text);
// Upper-cases the ASCII letters a to z and leaves every other character alone.
QString UpperAscii(const QString& Text);
// The last character above code 32, or a null character when there is none.
QChar LastVisibleChar(const QString& Text);
