// Finding the language files of a folder, and the check of a translation file
// against its reference file with the line of each finding.

#include "core/filecheck.h"
#include "core/langfolder.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A finding as the check tool prints it, for the messages of failed expectations.
void PrintTo(const TIdLine& Where, std::ostream* Out) {
  *Out << qPrintable(Where.FileName) << ":" << Where.Line << ": " << qPrintable(Where.Id);
}

namespace {

// Sorts its own copy, so the caller's list keeps its order. The sort is case-sensitive: "." comes
// before letters and upper case before lower case, and a fixed list to compare with must be
// written in that order.
QStringList Sorted(QStringList List) {
  List.sort();
  return List;
}

// A socket bound at Path; the descriptor stays open with the test.
void MakeSocket(const QString& Path) {
  const int Fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(Fd, 0);
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  const QByteArray Name = Path.toLocal8Bit();
  // sun_path is a fixed array inside a zeroed address. Demanding a strictly shorter name leaves at
  // least one zero byte after the copy, which ends the path for bind().
  ASSERT_LT(size_t(Name.size()), sizeof(Address.sun_path));
  std::copy(Name.begin(), Name.end(), Address.sun_path);
  ASSERT_EQ(bind(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)), 0);
}

TEST(FindLanguageFiles, ListsRegularFilesWhoseExtensionMatchesInAnyCase) {
  TTempFolder Folder;
  // Names that begin with a dot count, even one that is nothing but the extension. The last four
  // must stay out: a further extension after the matching one, no dot at all, another extension,
  // and a file in a subfolder, since the search does not descend.
  for (const char* Name :
       {"Francese.paslng", "TEDESCO.PASLNG", "Spagnolo.PasLng", ".nascosto.paslng", ".paslng",
        "Vecchio.paslng.bak", "paslng", "Lingua.deflng", "Sotto/Interno.paslng"})
    Folder.Write(Name, "const\r\n");
  ASSERT_TRUE(QFile::link(Folder.FilePath("Francese.paslng"), Folder.FilePath("Collegato.paslng")));
  // The link is created although its target does not exist. A link is judged by what it leads to:
  // the one to a regular file is listed, this one is not.
  ASSERT_TRUE(QFile::link(Folder.FilePath("Nessuno"), Folder.FilePath("Rotto.paslng")));
  // A folder, a pipe and a socket all carry the matching extension, so only their type can keep
  // them out of the result.
  ASSERT_TRUE(QDir().mkpath(Folder.FilePath("Cartella.paslng")));
  ASSERT_EQ(mkfifo(Folder.FilePath("Tubo.paslng").toLocal8Bit().constData(), 0600), 0);
  MakeSocket(Folder.FilePath("Presa.paslng"));

  const QString Base = Folder.Path() + QLatin1Char('/');
  const QStringList Expected = {".nascosto.paslng", ".paslng",         "Collegato.paslng",
                                "Francese.paslng",  "Spagnolo.PasLng", "TEDESCO.PASLNG"};
  QStringList Found = FindLanguageFiles(Folder.Path(), TranslationPattern);
  for (QString& Path : Found) {
    // The results are full paths. The prefix is checked before it is cut off, because mid() would
    // drop the same number of characters from a path in a wrong folder and could hide it.
    ASSERT_TRUE(Path.startsWith(Base)) << qPrintable(Path);
    Path = Path.mid(Base.size());
  }
  EXPECT_EQ(Sorted(Found), Expected);
  // The pattern is compared in any case, and a trailing "/" of the folder is not doubled.
  EXPECT_EQ(FindLanguageFiles(Base, "*.DefLng"), QStringList{Base + "Lingua.deflng"});
}

TEST(FindLanguageFiles, KeepsTheOrderOfTheDirectoryAndTheReferenceIsTheFirst) {
  TTempFolder Folder;
  for (int I = 0; I < 20; ++I)
    Folder.Write(QStringLiteral("Lingua%1.deflng").arg(I), "const\r\n");
  QStringList InDirectoryOrder;
  // An iterator does not sort, so it yields the order the file system gives. No file is written
  // after this point, because a change to the folder could reorder the entries between the two
  // readings.
  QDirIterator It(Folder.Path(), QDir::Files);
  while (It.hasNext())
    InDirectoryOrder.append(It.next());
  EXPECT_EQ(FindLanguageFiles(Folder.Path(), ReferencePattern), InDirectoryOrder);
  EXPECT_EQ(FindReferenceFile(Folder.Path()), InDirectoryOrder.first());
  EXPECT_EQ(FindReferenceFile(Folder.FilePath("Nessuna")), "");
}

// Names made with bytes that are not valid UTF-8, as a system of another
// encoding writes them; the directory iteration of the program cannot list
// them, so they are named instead, every byte that is no part of a character
// written as \xHH.
TEST(FindUndecodableFileNames, NamesTheMatchingFilesThatCannotBeListed) {
  TTempFolder Folder;
  TByteNamedEntries Entries(Folder.Path());
  // The first three must be named. In the third, \xc3\xa9 is a valid "é" and stays a character,
  // and only the \xff after it is escaped. The others fail on the extension or are valid UTF-8.
  // "Fran\xe7" is split from "ais" because a hex escape takes every hex digit that follows, and
  // "a" is one.
  for (const char* Name :
       {"\xe8.paslng",
        "Fran\xe7"
        "ais.PASLNG",
        "Caf\xc3\xa9\xff.paslng", "\xe8.deflng", "\xe8.paslng.bak", "Valido.paslng"})
    ASSERT_TRUE(Entries.WriteFile(Name, "const\r\n")) << Name;
  // Its name is undecodable and matches the pattern, yet it must not appear below, because it is a
  // folder.
  ASSERT_TRUE(Entries.MakeFolder("Cartella\xe8.paslng"));

  EXPECT_EQ(Sorted(FindUndecodableFileNames(Folder.Path(), TranslationPattern)),
            Sorted({QStringLiteral("\\xE8.paslng"), QStringLiteral("Fran\\xE7ais.PASLNG"),
                    QString::fromUtf8("Café\\xFF.paslng")}));
  EXPECT_EQ(FindUndecodableFileNames(Folder.Path(), ReferencePattern),
            QStringList{QStringLiteral("\\xE8.deflng")});
  // The valid name is listed as usual, and only that one.
  EXPECT_EQ(FindLanguageFiles(Folder.Path(), TranslationPattern),
            QStringList{Folder.FilePath("Valido.paslng")});
  EXPECT_TRUE(FindUndecodableFileNames(Folder.FilePath("Nessuna"), TranslationPattern).isEmpty());
}

TEST(RequireListableFolder, NamesAFolderThatCannotBeListed) {
  TTempFolder Folder;
  const QString File = Folder.Write("File.paslng", "const\r\n");
  const QString Locked = Folder.FilePath("Chiusa");
  ASSERT_TRUE(QDir().mkpath(Locked));
  ASSERT_EQ(chmod(Locked.toLocal8Bit().constData(), 0), 0);
  EXPECT_TRUE(Succeeds(RequireListableFolder(Folder.Path())));
  std::vector<QString> Failing = {Folder.FilePath("Nessuna"), File};
  // Root passes the permission check that mode 0 sets up, so for root the locked folder can be
  // listed and would not fail.
  if (!RunningAsRoot())
    Failing.push_back(Locked);
  for (const QString& Path : Failing) {
    const TResult<> Listable = RequireListableFolder(Path);
    ASSERT_FALSE(Listable) << "no failure for " << qPrintable(Path);
    EXPECT_EQ(Listable.Error().File, Path);
    EXPECT_NE(Listable.Error().Text, "");
  }
  // Gives the rights back, so that a recursive removal of the temporary folder can list this one
  // again.
  chmod(Locked.toLocal8Bit().constData(), 0700);
}

// The places of a list of problems.
std::vector<TIdLine> Where(const std::vector<TValueProblem>& Problems) {
  std::vector<TIdLine> Lines;
  for (const TValueProblem& Problem : Problems)
    Lines.push_back(Problem.Where);
  return Lines;
}

// Keeps the order of Problems, as Where() does, so entry N of both lists belongs to the same
// problem.
std::vector<TCheckKind> KindsOf(const std::vector<TValueProblem>& Problems) {
  std::vector<TCheckKind> Kinds;
  for (const TValueProblem& Problem : Problems)
    Kinds.push_back(Problem.Problem.Kind);
  return Kinds;
}

TEST(CheckTranslationFile, GivesEachFindingWithTheLineItStandsOn) {
  TTempFolder Folder;
  const QString Def = Folder.Write("Rif.deflng", AnsiLines({
                                                     "unit Lingua;",          // 1
                                                     "const",                 // 2
                                                     "  SOk = 'Va bene.';",   // 3
                                                     "  SMulti = 'Uno ' +",   // 4
                                                     "           'due.';",    // 5
                                                     "  SAssente = 'Manca';", // 6
                                                     "  SNudo = 'Nudo';",     // 7
                                                     "  SRotto = 'Rotto';",   // 8
                                                     "end.",                  // 9
                                                 }));
  const QString Cur = Folder.Write("Tr.paslng", AnsiLines({
                                                    "unit Lingua;",           // 1
                                                    "const",                  // 2
                                                    "  SExtra = 'In più';",   // 3
                                                    "  SOk = 'Okay';",        // 4
                                                    "  SNudo",                // 5
                                                    "  SMulti = 'One ' +",    // 6
                                                    "           'two';",      // 7
                                                    "  SRotto = 'l'errore';", // 8
                                                    "  SExtra = 'Ancora';",   // 9
                                                    "  Cosa Strana = 'x';",   // 10
                                                    "  SAltro = 'x';",        // 11
                                                    "end.",                   // 12
                                                }));
  TReferenceFile Reference = VALUE_OF(TReferenceFile::Read(Def));
  const TFileCheck Check = VALUE_OF(Reference.Check(Cur));
  EXPECT_EQ(Check.FileName, Cur);
  // SOk, SMulti and SRotto have a value in the translation. A value with a problem still counts as
  // translated, so all three also appear among the problems, and SAssente and SNudo make up the
  // rest of the five.
  EXPECT_EQ(Check.Translated, 3);
  EXPECT_EQ(Check.Total, 5);
  // Untranslated: named by a bare line of the translation, or absent from it.
  EXPECT_EQ(Check.Untranslated, (std::vector<TIdLine>{{"SAssente", Def, 6}, {"SNudo", Cur, 5}}));
  // Problems at the line where the definition starts, in the order of the table.
  EXPECT_EQ(Where(Check.Problems),
            (std::vector<TIdLine>{{"SOk", Cur, 4}, {"SMulti", Cur, 6}, {"SRotto", Cur, 8}}));
  // 'Va bene.' and 'Uno due.' end in a full stop that 'Okay' and 'One two' lack. In 'l'errore' the
  // apostrophe is not doubled, so the literal closes after "l" and the rest is no valid
  // expression.
  EXPECT_EQ(KindsOf(Check.Problems),
            (std::vector<TCheckKind>{TCheckKind::Punctuation, TCheckKind::Punctuation,
                                     TCheckKind::Syntax}));
  // Identifiers of definition lines that the table does not have, each once at
  // its first line; a line whose identifier holds a blank defines none.
  EXPECT_EQ(Check.OnlyInTranslation,
            (std::vector<TIdLine>{{"SExtra", Cur, 3}, {"SAltro", Cur, 11}}));
}

TEST(CheckTranslationFile, OneReadingOfTheReferenceServesEveryFile) {
  TTempFolder Folder;
  const QString Def =
      Folder.Write("Rif.deflng", AnsiLines({"const", "  SA = 'a';", "  SB = 'b';"}));
  const QString Full =
      Folder.Write("Piena.paslng", AnsiLines({"const", "  SA = 'x';", "  SB = 'y';"}));
  const QString Half = Folder.Write("Meta.paslng", AnsiLines({"const", "  SA = 'x';"}));
  TReferenceFile Reference = VALUE_OF(TReferenceFile::Read(Def));
  QFile::remove(Def);
  const TFileCheck First = VALUE_OF(Reference.Check(Full));
  const TFileCheck Second = VALUE_OF(Reference.Check(Half));
  EXPECT_EQ(First.Translated, 2);
  EXPECT_TRUE(First.Untranslated.empty());
  EXPECT_EQ(Second.Translated, 1);
  EXPECT_EQ(Second.Untranslated, (std::vector<TIdLine>{{"SB", Def, 3}}));
  EXPECT_FALSE(TReferenceFile::Read(Def));
}

TEST(CheckTranslationFile, AFileThatCannotBeReadIsNamed) {
  TTempFolder Folder;
  TReferenceFile Reference = VALUE_OF(
      TReferenceFile::Read(Folder.Write("Rif.deflng", AnsiLines({"const", "  SA = 'a';"}))));
  const QString Pipe = Folder.FilePath("Tubo.paslng");
  // Opening a pipe for reading would wait for a writer, so a check that tried it would hang the
  // test instead of failing.
  ASSERT_EQ(mkfifo(Pipe.toLocal8Bit().constData(), 0600), 0);
  const QString Dir = Folder.FilePath("Cartella.paslng");
  ASSERT_TRUE(QDir().mkpath(Dir));
  for (const QString& Path : {Pipe, Dir, Folder.FilePath("Nessuno.paslng")}) {
    const TResult<TFileCheck> Check = Reference.Check(Path);
    ASSERT_FALSE(Check) << "no failure for " << qPrintable(Path);
    EXPECT_EQ(Check.Error().File, Path);
  }
}

} // namespace
