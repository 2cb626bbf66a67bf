// The name of a new translation file from the typed name, and the check of its
// length against the file system of the folder.

#include "core/newfilename.h"
#include "support/CoreSupport.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Both slash and backslash end a folder part, and only what follows the last of them is kept. The
// extension is added unless the name already ends in exactly .paslng, so the upper-case one gets a
// second. A last part of "." or ".." gives an empty name, while an empty last part still gives
// ".paslng".
TEST(NewFileNameTest, TakesTheLastPartOfTheTypedNameAndAddsTheExtension) {
  const std::vector<std::pair<QString, QString>> Cases = {
      {QStringLiteral("Nuovo.paslng"), QStringLiteral("Nuovo.paslng")},
      {QStringLiteral("Nuovo"), QStringLiteral("Nuovo.paslng")},
      {QStringLiteral("nuovo.PASLNG"), QStringLiteral("nuovo.PASLNG.paslng")},
      {QStringLiteral("nuovo.pas"), QStringLiteral("nuovo.pas.paslng")},
      {QString(), QStringLiteral(".paslng")},
      {QStringLiteral("../x"), QStringLiteral("x.paslng")},
      {QStringLiteral("sub/Nome"), QStringLiteral("Nome.paslng")},
      {QStringLiteral("..\\y.paslng"), QStringLiteral("y.paslng")},
      {QStringLiteral("a.paslng/b"), QStringLiteral("b.paslng")},
      {QStringLiteral("a\\b/c"), QStringLiteral("c.paslng")},
      {QStringLiteral("cartella/"), QStringLiteral(".paslng")},
      {QStringLiteral("x."), QStringLiteral("x..paslng")},
      {QStringLiteral("."), QString()},
      {QStringLiteral(".."), QString()},
      {QStringLiteral("a/.."), QString()},
      {QStringLiteral("a\\."), QString()}};
  for (const auto& [Typed, Name] : Cases)
    EXPECT_EQ(NewLangFileName(Typed), Name) << Typed.toStdString();
}

TEST(NewFileNameTest, ANameTooLongForTheFileSystemIsSaidWithItsLength) {
  // The expected limit of 255 bytes is that of the file system holding the temporary folder.
  TTempFolder Folder;
  const QString Ascii255(255, QLatin1Char('n'));
  // 127 letters of 2 bytes and one of 1 byte make 255 bytes in just 128 characters, so the length
  // must be counted in encoded bytes.
  const QString Accented255 = QString(127, QChar(0xE0)) + QLatin1Char('n'); // 2 bytes each in UTF-8
  EXPECT_EQ(NameTooLongMessage(Folder.Path(), Ascii255), QString());
  EXPECT_EQ(NameTooLongMessage(Folder.Path(), Accented255), QString());
  // Each name takes 256 bytes, one too many: 255 + 1 twice, then 128 × 2.
  for (const QString& Name :
       {Ascii255 + QLatin1Char('n'), Accented255 + QLatin1Char('n'), QString(128, QChar(0xE0))})
    EXPECT_EQ(NameTooLongMessage(Folder.Path(), Name),
              QStringLiteral("Il nome \"") + Name +
                  QStringLiteral("\" è troppo lungo: occupa 256 byte, e il file system della "
                                 "cartella ne consente al più 255."));
}
