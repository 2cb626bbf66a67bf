// The descriptor-level handling of the program's own files: opened only when
// they are regular files and never through a link, created only under a free
// name, and renamed never over an entry that exists.

#include "core/posixfile.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Written both as a plain entry and as the target of LinkToFile, so reading these bytes back shows
// that a refused operation neither truncated nor overwrote what was there.
const QByteArray Content = "contenuto\r\n";
// Compared with the error text for equality, like NotRegular below: rewording the message in the
// core fails these tests.
const QString Refused = QStringLiteral("è un collegamento simbolico, che non viene seguito");
const QString NotRegular = QStringLiteral("non è un file regolare");

// The kinds of entry that can stand at a path.
enum class EEntry { File, LinkToFile, DanglingLink, Folder, Pipe, Nothing };
// Kept by hand: a kind added to EEntry but not listed here is silently passed over by the creation
// and rename tests.
const std::vector<EEntry> EveryEntry = {EEntry::File,   EEntry::LinkToFile, EEntry::DanglingLink,
                                        EEntry::Folder, EEntry::Pipe,       EEntry::Nothing};

const char* NameOf(EEntry Entry) {
  switch (Entry) {
  case EEntry::File:
    return "file";
  case EEntry::LinkToFile:
    return "link to a file";
  case EEntry::DanglingLink:
    return "dangling link";
  case EEntry::Folder:
    return "folder";
  case EEntry::Pipe:
    return "pipe";
  case EEntry::Nothing:
    // Leaves the switch for the return after it, so a value comes back even for an enumerator
    // without a case.
    break;
  }
  return "nothing";
}

// The target is not checked for existence, which is what allows a dangling link. A failed
// assertion returns from this helper alone; the calling test goes on.
void MakeLink(const QString& Target, const QString& Path) {
  ASSERT_EQ(::symlink(QFile::encodeName(Target).constData(), QFile::encodeName(Path).constData()),
            0);
}

// Puts an entry of the kind at Path, a name of the folder; a file holds Content.
void MakeEntry(EEntry Entry, const TTempFolder& Folder, const QString& Path) {
  switch (Entry) {
  case EEntry::File:
    // Write takes a name relative to the folder, so the full path is turned back into one.
    Folder.Write(QDir(Folder.Path()).relativeFilePath(Path), Content);
    break;
  case EEntry::LinkToFile:
    // The target is a regular file that could be opened, so a refusal can come only from the link
    // itself.
    MakeLink(Folder.Write(QStringLiteral("altro.txt"), Content), Path);
    break;
  case EEntry::DanglingLink:
    // Nothing creates assente.txt. A creation that followed the link would make it, and the
    // creation test looks for exactly that.
    MakeLink(Folder.FilePath(QStringLiteral("assente.txt")), Path);
    break;
  case EEntry::Folder:
    ASSERT_TRUE(QDir().mkdir(Path));
    break;
  case EEntry::Pipe:
    // No process holds the other end, so a plain blocking open for reading would wait here for
    // ever instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
    break;
  case EEntry::Nothing:
    break;
  }
}

// Uses lstat because it looks at the entry itself; stat would follow the link and fail on a
// dangling one. A missing entry gives false.
bool IsLinkAt(const QString& Path) {
  struct stat Info {};
  return ::lstat(QFile::encodeName(Path).constData(), &Info) == 0 && S_ISLNK(Info.st_mode);
}

} // namespace

TEST(PosixFile, AnOwnFileIsOpenedOnlyWhenItIsARegularFileAndNeverThroughALink) {
  struct TCase {
    EEntry Entry;
    bool Opened;
    QString Error; // a reason of the system when empty and not opened
    // Stays 0 for links, folders and pipes, which are refused for their kind; ENOENT marks a
    // failure reported by the system.
    int Errno;
  };
  const std::vector<TCase> Cases = {
      {EEntry::File, true, {}, 0},
      {EEntry::LinkToFile, false, Refused, 0},
      {EEntry::DanglingLink, false, Refused, 0},
      {EEntry::Folder, false, NotRegular, 0},
      {EEntry::Pipe, false, NotRegular, 0},
      {EEntry::Nothing, false, {}, ENOENT},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(NameOf(C.Entry));
    // A new folder for each kind, since they all use the same name and a leftover entry would
    // change the next case.
    TTempFolder Temp;
    const QString Path = Temp.FilePath(QStringLiteral("proprio.txt"));
    MakeEntry(C.Entry, Temp, Path);
    const TOpenedFile File = OpenOwnFile(Path, O_RDONLY);
    // Fatal because the branches below depend on it: a descriptor is read and closed in one, an
    // error text compared in the other.
    ASSERT_EQ(File.IsOpen(), C.Opened) << File.Error.Text.toStdString();
    EXPECT_EQ(File.Error.SystemError, C.Errno);
    if (File.IsOpen()) {
      QByteArray Bytes;
      EXPECT_TRUE(ReadAllFrom(File.Fd, Bytes));
      EXPECT_EQ(Bytes, Content);
      ::close(File.Fd);
    } else {
      // For Nothing the expected text is empty, so the comparison falls back to
      // SystemReason(ENOENT); a link is compared with Refused.
      EXPECT_EQ(File.Error.Text, C.Error.isEmpty() ? SystemReason(C.Errno) : C.Error);
    }
  }
}

TEST(PosixFile, AFileIsCreatedExclusivelyOnlyWhereNothingHasItsName) {
  for (const EEntry Entry : EveryEntry) {
    SCOPED_TRACE(NameOf(Entry));
    TTempFolder Temp;
    const QString Path = Temp.FilePath(QStringLiteral("nuovo.txt"));
    MakeEntry(Entry, Temp, Path);
    // The flags passed hold neither O_CREAT nor O_EXCL; creating the file and refusing a taken
    // name are up to CreateExclusively.
    const TOpenedFile File = CreateExclusively(Path, O_WRONLY, 0600);
    if (Entry == EEntry::Nothing) {
      ASSERT_TRUE(File.IsOpen()) << File.Error.Text.toStdString();
      EXPECT_TRUE(WriteAllTo(File.Fd, Content));
      ::close(File.Fd);
      EXPECT_EQ(ReadBytes(Path), Content);
      continue;
    }
    EXPECT_FALSE(File.IsOpen());
    // The same error for all five kinds, even the dangling link: the name counts as taken although
    // its target does not exist.
    EXPECT_EQ(File.Error.SystemError, EEXIST);
    // What held the name is left as it was; a dangling link still leads nowhere.
    EXPECT_FALSE(QFile::exists(Temp.FilePath(QStringLiteral("assente.txt"))));
    if (Entry == EEntry::File) {
      EXPECT_EQ(ReadBytes(Path), Content);
    }
  }
}

TEST(PosixFile, ARenameNeverReplacesAnEntryThatHasTheNewName) {
  for (const EEntry Entry : EveryEntry) {
    SCOPED_TRACE(NameOf(Entry));
    TTempFolder Temp;
    const QString From = Temp.Write(QStringLiteral("vecchio.txt"), "da spostare");
    const QString To = Temp.FilePath(QStringLiteral("nuovo.txt"));
    // Placed at the new name, while the source is a regular file in each round. A plain rename
    // would silently replace a file or a link here.
    MakeEntry(Entry, Temp, To);

    const TResult<> Renamed = RenameWithoutReplacing(From, To);

    if (Entry == EEntry::Nothing) {
      EXPECT_TRUE(Renamed);
      EXPECT_FALSE(QFile::exists(From));
      EXPECT_EQ(ReadBytes(To), "da spostare");
      continue;
    }
    ASSERT_FALSE(Renamed);
    // Expected for a folder too, where a plain rename of a file would give EISDIR.
    EXPECT_EQ(Renamed.Error().SystemError, EEXIST);
    EXPECT_EQ(Renamed.Error().Text, SystemReason(EEXIST));
    // A refused rename must leave the source under its old name with its bytes, so that nothing is
    // lost.
    EXPECT_EQ(ReadBytes(From), "da spostare");
    if (Entry == EEntry::File) {
      EXPECT_EQ(ReadBytes(To), Content);
    }
    if (Entry == EEntry::DanglingLink) {
      // QFile::exists follows links and would be false whether the dangling link survived or not,
      // hence the check on the entry itself.
      EXPECT_TRUE(IsLinkAt(To));
    }
  }
}

TEST(PosixFile, ARenameOfAMissingEntryGivesTheSystemReason) {
  TTempFolder Temp;
  const TResult<> Renamed = RenameWithoutReplacing(Temp.FilePath(QStringLiteral("assente.txt")),
                                                   Temp.FilePath(QStringLiteral("nuovo.txt")));
  ASSERT_FALSE(Renamed);
  EXPECT_EQ(Renamed.Error().Text, SystemReason(ENOENT));
  // The failure must not leave an empty entry under the new name, as reserving that name
  // beforehand could.
  EXPECT_FALSE(QFile::exists(Temp.FilePath(QStringLiteral("nuovo.txt"))));
}

namespace {

// The lines of a file read back by ReadLinesFrom, and what followed the last LF.
std::pair<QByteArrayList, QByteArray> LinesReadFrom(const QString& Path) {
  QByteArrayList Lines;
  QByteArray Rest;
  const int Fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY);
  EXPECT_GE(Fd, 0);
  EXPECT_TRUE(ReadLinesFrom(
      Fd, [&](QByteArrayView Line) { Lines.append(Line.toByteArray()); }, Rest));
  ::close(Fd);
  return {Lines, Rest};
}

} // namespace

// Lines written a piece at a time and read a piece at a time come back whole
// and in order, whatever their length against the pieces: short ones by the
// thousand, one longer than a piece, empty ones, and a last one cut off.
TEST(PosixFile, LinesComeBackWholeThroughPiecesOfAnyLength) {
  QByteArrayList Lines;
  for (int Index = 0; Index < 40000; ++Index)
    Lines.append("riga " + QByteArray::number(Index));
  Lines.insert(1234, QByteArray(300 * 1024, 'x'));
  Lines.insert(1235, QByteArray());
  Lines.append(QByteArray(65536, 'y'));
  const QByteArray CutOff = "senza fine";

  const TTempFolder Folder;
  const QString Path = Folder.FilePath(QStringLiteral("righe.txt"));
  const int Fd = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(Fd, 0);
  TPieceWriter Writer(Fd, Lines.front() + '\n');
  for (qsizetype Index = 1; Index < Lines.size(); ++Index)
    Writer.Add(Lines[Index] + '\n');
  Writer.Add(CutOff);
  ASSERT_TRUE(Writer.Finish());
  ::close(Fd);
  EXPECT_EQ(Writer.Written(), QFileInfo(Path).size());
  EXPECT_EQ(ReadBytes(Path), Lines.join('\n') + '\n' + CutOff);

  const auto [Read, Rest] = LinesReadFrom(Path);
  EXPECT_EQ(Read, Lines);
  EXPECT_EQ(Rest, CutOff);
  // Nothing after the last LF: no rest.
  Folder.Write(QStringLiteral("due.txt"), "a\n\nb\n");
  EXPECT_EQ(LinesReadFrom(Folder.FilePath(QStringLiteral("due.txt"))),
            (std::pair<QByteArrayList, QByteArray>{{"a", "", "b"}, {}}));
}
