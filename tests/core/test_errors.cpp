// Every failure of the core comes back as a TError: of the right kind, naming
// the file or folder concerned, with the system's error number when a system
// call failed, and a text that carries the system's reason for it. Each case
// is a failure that holds for root too: a missing file or folder, something
// else in a file's or a folder's place, a mode that grants writing to nobody,
// a journal of an unknown version.

#include "core/ansi.h"
#include "core/filecheck.h"
#include "core/filelock.h"
#include "core/journal.h"
#include "core/langfolder.h"
#include "core/langlookup.h"
#include "core/linecount.h"
#include "core/posixfile.h"
#include "core/safesave.h"
#include "core/tableload.h"
#include "support/CoreSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The error of a result; none when it succeeded.
template <class T> std::optional<TError> ErrorOf(const TResult<T>& Result) {
  // The error is copied into the optional, so it outlives the temporary result that the cases pass
  // in. Error() is reached only when the result tests false. The cast gives both branches of the
  // conditional a common type.
  return Result ? std::nullopt : std::optional<TError>(Result.Error());
}

// The files a case works on, in a folder of its own.
struct TPlace {
  TTempFolder Folder;
  // This only forms a path. The file exists once WriteTranslation() has run, so a case can use
  // this name for a translation that isn't there.
  QString Translation() const { return Folder.FilePath(QStringLiteral("Italiano.paslng")); }
  QString Reference() const { return Folder.FilePath(QStringLiteral("Lingua.deflng")); }
  // Nothing here creates this file, so a system call that opens it gives ENOENT.
  QString Missing() const { return Folder.FilePath(QStringLiteral("Manca.paslng")); }
  // A folder where a file is expected.
  QString AFolder() const {
    const QString Path = Folder.FilePath(QStringLiteral("Cartella.paslng"));
    EXPECT_TRUE(QDir().mkpath(Path));
    return Path;
  }
  // The mode lets the owner read and write, so permissions can't be the cause of the failure.
  // Nothing opens the other end, so a plain blocking open for reading would hang the test instead
  // of failing it.
  QString Pipe() const {
    const QString Path = Folder.FilePath(QStringLiteral("Tubo.paslng"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
    return Path;
  }
  // A file where the folder of the program's own files should be.
  void FileInPlaceOfBackup() const { Folder.Write(QStringLiteral("Backup"), "not a folder"); }
  // Writes the file and returns its path, which is the same as Translation(). The text defines one
  // string, SA, the key that the lookups and the journal case use.
  QString WriteTranslation() const {
    return Folder.Write(QStringLiteral("Italiano.paslng"), AnsiLines({"const", "  SA = 'a';"}));
  }
  QString WriteReference() const {
    return Folder.Write(QStringLiteral("Lingua.deflng"), AnsiLines({"const", "  SA = 'a';"}));
  }
};

// One row of the table below: what to provoke and what must come back. A SystemError of 0 means
// that the error must carry no errno, and the test then skips the check of the system's reason.
struct TFailureCase {
  const char* Name;
  TErrorKind Kind;
  int SystemError;
  // Makes the operation fail; gives its error and the file it must name.
  std::function<std::pair<std::optional<TError>, QString>(const TPlace&)> Fail;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside TFailureCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const TFailureCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CoreFailure : public ::testing::TestWithParam<TFailureCase> {};

// Runs once for each row. Fail sets up the files, runs the operation and returns its error with
// the path to expect; the expectations are then the same for every row.
TEST_P(CoreFailure, ComesBackAsAnErrorNamingTheFile) {
  const TPlace Place;
  const auto [Error, File] = GetParam().Fail(Place);
  // This has to stop the test, because the lines below dereference the optional.
  ASSERT_TRUE(Error) << "no failure";
  EXPECT_EQ(Error->Kind, GetParam().Kind) << ::testing::PrintToString(*Error);
  // The comparison is exact: the error must give the path as the case formed it, not a parent
  // folder or a temporary file's name.
  EXPECT_EQ(Error->File, File);
  EXPECT_EQ(Error->SystemError, GetParam().SystemError) << ::testing::PrintToString(*Error);
  EXPECT_FALSE(Error->Text.isEmpty());
  if (Error->SystemError != 0) {
    EXPECT_TRUE(Error->Text.contains(qt_error_string(Error->SystemError)))
        << "the text gives the reason of the same error: " << Error->Text.toStdString();
  }
}

// A journal whose header names a version of the program that this one does
// not know.
QByteArray LaterJournal() {
  // The leading 2 is the version. The size and the checksum are computed from this text, so they
  // stay right if it is edited, and the version remains the only thing to reject. The payload is
  // 50 bytes long, so the line starts with "orvane-journal 50 ", then come the first 8 hex digits
  // of the SHA-256, a space, the payload and a newline.
  const QByteArray Payload = "2 2026-01-01T00:00:00.000Z missing missing missing";
  return "orvane-journal " + QByteArray::number(Payload.size()) + ' ' +
         QCryptographicHash::hash(Payload, QCryptographicHash::Sha256).toHex().left(8) + ' ' +
         Payload + '\n';
}

// The lambdas are only stored when the suite is registered. Each one runs inside its own test,
// with a new TPlace, so the rows can reuse the same file names.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreFailure,
    ::testing::Values(
        TFailureCase{"ReadingAMissingFile", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       return std::pair{ErrorOf(ReadTextFileLines(P.Missing())), P.Missing()};
                     }},
        TFailureCase{"ReadingAFolder", TErrorKind::NotAFile, 0,
                     [](const TPlace& P) {
                       // The expected number is 0 and not EISDIR, so the folder has to be
                       // recognised by its type, not by a read that failed.
                       const QString Folder = P.AFolder();
                       return std::pair{ErrorOf(ReadFileBytes(Folder)), Folder};
                     }},
        TFailureCase{"CountingTheLinesOfAPipe", TErrorKind::NotAFile, 0,
                     [](const TPlace& P) {
                       // The path is kept because Pipe() can be called only once in a case: a
                       // second mkfifo on the same name would return -1 and fail its expectation.
                       const QString Pipe = P.Pipe();
                       return std::pair{ErrorOf(CountFileLines(Pipe)), Pipe};
                     }},
        TFailureCase{
            "LookingUpInAFolder", TErrorKind::NotAFile, 0,
            [](const TPlace& P) {
              const QString Folder = P.AFolder();
              return std::pair{ErrorOf(FindStringInFile(Folder, QStringLiteral("SA"))), Folder};
            }},
        TFailureCase{
            "LookingUpInAFileThatBecameAFolder", TErrorKind::NotAFile, 0,
            [](const TPlace& P) {
              // The constructor gives back no error, so it is Find that has to report the folder.
              TFileLookup Lookup(P.AFolder());
              return std::pair{ErrorOf(Lookup.Find(QStringLiteral("SA"))), Lookup.FileName()};
            }},
        TFailureCase{"LoadingWithAMissingReferenceFile", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       // The translation is written and good, so the error can only concern the
                       // reference.
                       TStringTable Table;
                       return std::pair{
                           ErrorOf(LoadStringTable(Table, P.Reference(), P.WriteTranslation())),
                           P.Reference()};
                     }},
        TFailureCase{
            "LoadingATranslationThatIsAPipe", TErrorKind::NotAFile, 0,
            [](const TPlace& P) {
              TStringTable Table;
              // Here the reference is the good file, and the error has to name the translation,
              // the last argument.
              const QString Pipe = P.Pipe();
              return std::pair{ErrorOf(LoadStringTable(Table, P.WriteReference(), Pipe)), Pipe};
            }},
        TFailureCase{
            "ReadingAMissingReferenceFile", TErrorKind::Missing, ENOENT,
            [](const TPlace& P) {
              return std::pair{ErrorOf(TReferenceFile::Read(P.Reference())), P.Reference()};
            }},
        TFailureCase{"CheckingAMissingTranslation", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       // The reference must be read successfully first, so that the failure comes
                       // from Check and names the translation.
                       TReferenceFile Reference =
                           VALUE_OF(TReferenceFile::Read(P.WriteReference()));
                       return std::pair{ErrorOf(Reference.Check(P.Missing())), P.Missing()};
                     }},
        TFailureCase{"ListingAMissingFolder", TErrorKind::Missing, 0,
                     [](const TPlace& P) {
                       // Missing comes with 0 here but with ENOENT for the files above: the kind
                       // alone doesn't tell whether an errno is present.
                       const QString Folder = P.Folder.FilePath(QStringLiteral("Nessuna"));
                       return std::pair{ErrorOf(RequireListableFolder(Folder)), Folder};
                     }},
        TFailureCase{"ListingAFile", TErrorKind::NotAFile, 0,
                     [](const TPlace& P) {
                       const QString File = P.WriteTranslation();
                       return std::pair{ErrorOf(RequireListableFolder(File)), File};
                     }},
        TFailureCase{"SavingOverAFileThatNobodyMayWrite", TErrorKind::Write, 0,
                     [](const TPlace& P) {
                       const QString File = P.WriteTranslation();
                       // The mode becomes 0400. Root could still open such a file for writing, so
                       // the refusal has to come from the mode bits themselves, which is why no
                       // errno is expected.
                       EXPECT_TRUE(QFile::setPermissions(File, QFileDevice::ReadOwner));
                       return std::pair{ErrorOf(WriteFileSafely(File, "const\r\n")), File};
                     }},
        TFailureCase{"SavingIntoAMissingFolder", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       // The parent folder doesn't exist and the save must not create it. The
                       // error names the file to be saved, not the folder.
                       const QString File = P.Folder.FilePath(QStringLiteral("Nessuna/It.paslng"));
                       return std::pair{ErrorOf(WriteFileSafely(File, "const\r\n")), File};
                     }},
        TFailureCase{"SavingBelowAFile", TErrorKind::Write, ENOTDIR,
                     [](const TPlace& P) {
                       // A regular file stands where the path needs a folder, so the system
                       // answers ENOTDIR. That counts as a failed write, while ENOENT in the row
                       // above counts as missing.
                       const QString File = P.WriteTranslation() + QStringLiteral("/It.paslng");
                       return std::pair{ErrorOf(WriteFileSafely(File, "const\r\n")), File};
                     }},
        TFailureCase{
            "CopyingOntoAFileThatExists", TErrorKind::Write, EEXIST,
            [](const TPlace& P) {
              // The target exists before the copy starts, and the error names it rather than the
              // source. Both files have the same text, so equal contents don't excuse the copy.
              const QString Target = P.WriteReference();
              return std::pair{ErrorOf(CopyFileExclusively(P.WriteTranslation(), Target)), Target};
            }},
        TFailureCase{"CopyingAMissingFile", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       // Neither path exists. A free target is what the copy needs, so the error
                       // must name the source.
                       return std::pair{ErrorOf(CopyFileExclusively(P.Missing(), P.Reference())),
                                        P.Missing()};
                     }},
        TFailureCase{"MovingAMissingEntry", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       return std::pair{ErrorOf(RenameWithoutReplacing(P.Missing(), P.Reference())),
                                        P.Missing()};
                     }},
        TFailureCase{"ReadingAMissingJournal", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       const QString Journal = JournalPathOf(P.Translation());
                       return std::pair{ErrorOf(ReadJournal(Journal)), Journal};
                     }},
        TFailureCase{"ReadingAJournalOfAnUnknownVersion", TErrorKind::Unsupported, 0,
                     [](const TPlace& P) {
                       // The file goes where the journal of Italiano.paslng belongs, in the Backup
                       // folder.
                       const QString Journal = P.Folder.Write(
                           QStringLiteral("Backup/Italiano.paslng.journal"), LaterJournal());
                       return std::pair{ErrorOf(ReadJournal(Journal)), Journal};
                     }},
        TFailureCase{"KeepingAMissingJournal", TErrorKind::Missing, ENOENT,
                     [](const TPlace& P) {
                       const QString Journal = JournalPathOf(P.Translation());
                       return std::pair{ErrorOf(KeepJournalCopy(Journal)), Journal};
                     }},
        TFailureCase{"BeginningTheJournalOfATranslationThatIsAPipe", TErrorKind::NotAFile, 0,
                     [](const TPlace& P) {
                       const QString Pipe = P.Pipe();
                       // Begin receives the translation's path, and the error names that, not the
                       // journal's.
                       TJournal Journal;
                       return std::pair{ErrorOf(Journal.Begin(Pipe)), Pipe};
                     }},
        TFailureCase{"WritingAJournalWithAFileInPlaceOfItsFolder", TErrorKind::Write, EEXIST,
                     [](const TPlace& P) {
                       P.FileInPlaceOfBackup();
                       TJournal Journal;
                       // Begin succeeds although the Backup folder can't be made, so the obstacle
                       // shows only when Append writes. EEXIST is what making a folder gives when
                       // a file has its name.
                       EXPECT_TRUE(Succeeds(Journal.Begin(P.WriteTranslation())));
                       return std::pair{ErrorOf(Journal.Append(
                                            {1, QStringLiteral("SA"), QStringLiteral("'b';")})),
                                        JournalPathOf(P.Translation())};
                     }},
        TFailureCase{"TakingALockWithAFileInPlaceOfItsFolder", TErrorKind::Lock, EEXIST,
                     [](const TPlace& P) {
                       P.FileInPlaceOfBackup();
                       TFileLock Lock(P.WriteTranslation());
                       const TLockResult Result = Lock.Acquire();
                       EXPECT_EQ(Result.Outcome, TLockResult::Failed);
                       // A lock attempt returns a TLockResult, which ErrorOf doesn't take, so the
                       // conversion is done by hand. Error is read only when the outcome is
                       // Failed.
                       return std::pair{Result.Outcome == TLockResult::Failed
                                            ? std::optional<TError>(Result.Error)
                                            : std::nullopt,
                                        LockPathOf(P.Translation())};
                     }}),
    [](const ::testing::TestParamInfo<TFailureCase>& Info) {
      // GoogleTest appends this to the test's name, so each Name must be unique and made of
      // letters, digits or underscores.
      return std::string(Info.param.Name);
    });

// Where the system honours permissions, a file that this user may not read
// fails as a read of the system: the error keeps its errno.
TEST(CoreFailureOfPermissions, AnUnreadableFileKeepsTheSystemsError) {
  // Root bypasses the mode bits, so the read would succeed and the test would fail.
  if (RunningAsRoot())
    GTEST_SKIP() << "root reads every file";
  TTempFolder Folder;
  const QString File = Folder.Write(QStringLiteral("Segreto.paslng"), "const\r\n");
  // An empty set of permissions is mode 0000, which shuts out the owner too.
  ASSERT_TRUE(QFile::setPermissions(File, QFileDevice::Permissions()));
  const TResult<QStringList> Lines = ReadTextFileLines(File);
  ASSERT_FALSE(Lines);
  EXPECT_EQ(Lines.Error().Kind, TErrorKind::Read);
  EXPECT_EQ(Lines.Error().File, File);
  EXPECT_EQ(Lines.Error().SystemError, EACCES);
}

} // namespace
