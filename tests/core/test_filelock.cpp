// The lock of an open translation file: one holder at a time, in one process
// or in two; a lock left by a program that ended is taken over; a release
// removes only the lock it holds.

#include "core/filelock.h"
#include "support/CoreSupport.h"

#include <QFileInfo>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

// The exact content expected in a lock file: for process 1234 on a host called pc, "1234 pc" and a
// newline.
QByteArray OwnerLine(qint64 Pid) {
  return QByteArray::number(Pid) + ' ' + QSysInfo::machineHostName().toUtf8() + '\n';
}

class FileLockTest : public ::testing::Test {
protected:
  // Folder must stay declared first, because the initialisers of File and LockFile use it.
  TTempFolder Folder;
  QString File = Folder.Write(QStringLiteral("Italiano.paslng"), "  SOpen = 'Apri';\r\n");
  // Only the path is formed here. The Backup folder doesn't exist yet, so Acquire has to make it.
  QString LockFile = Folder.FilePath(QStringLiteral("Backup/Italiano.paslng.lock"));
};

} // namespace

TEST_F(FileLockTest, OneHolderAtATimeUntilReleased) {
  TFileLock First(File);
  EXPECT_EQ(First.Path(), LockFile);
  EXPECT_EQ(First.Acquire().Outcome, TLockResult::Acquired);
  EXPECT_TRUE(First.IsHeld());
  EXPECT_EQ(ReadBytes(LockFile), OwnerLine(::getpid()));
  EXPECT_EQ(First.Acquire().Outcome, TLockResult::Acquired) << "held already";

  // A second object in the same process is refused as well: the lock belongs to the object, not to
  // the process. The owner it reports is therefore this very process.
  TFileLock Second(File);
  const TLockResult Refused = Second.Acquire();
  EXPECT_EQ(Refused.Outcome, TLockResult::HeldByOther);
  EXPECT_EQ(Refused.Owner.Pid, ::getpid());
  EXPECT_EQ(Refused.Owner.Host, QSysInfo::machineHostName());
  EXPECT_FALSE(Second.IsHeld());

  First.Release();
  EXPECT_FALSE(First.IsHeld());
  EXPECT_FALSE(QFileInfo::exists(LockFile));
  // An object that was refused can try again once the holder has let go.
  EXPECT_EQ(Second.Acquire().Outcome, TLockResult::Acquired);
  {
    // The move hands the lock over. Second must no longer count as the holder, and the file goes
    // when Moved leaves the block.
    TFileLock Moved(std::move(Second));
    EXPECT_FALSE(Second.IsHeld());
    EXPECT_TRUE(Moved.IsHeld());
    EXPECT_EQ(TFileLock(File).Acquire().Outcome, TLockResult::HeldByOther);
  }
  EXPECT_FALSE(QFileInfo::exists(LockFile)) << "released when it goes";
}

TEST_F(FileLockTest, AReleaseRemovesOnlyTheLockItHolds) {
  TFileLock Holder(File);
  ASSERT_EQ(Holder.Acquire().Outcome, TLockResult::Acquired);
  TFileLock Refused(File);
  ASSERT_EQ(Refused.Acquire().Outcome, TLockResult::HeldByOther);
  // Releasing a lock that was never obtained must leave the holder's file untouched.
  Refused.Release();
  EXPECT_EQ(ReadBytes(LockFile), OwnerLine(::getpid()));

  // Someone removes the lock file; a new holder creates it again.
  ASSERT_TRUE(QFile::remove(LockFile));
  TFileLock NewHolder(File);
  ASSERT_EQ(NewHolder.Acquire().Outcome, TLockResult::Acquired);
  // Holder's own file is gone and another stands at the same path. Both have the same owner line,
  // as they come from one process, so the text can't tell Holder that this file isn't its own.
  Holder.Release();
  EXPECT_TRUE(QFileInfo::exists(LockFile));
  EXPECT_EQ(TFileLock(File).Acquire().Outcome, TLockResult::HeldByOther);
}

TEST_F(FileLockTest, TheLockOfAProgramThatEndedIsTakenOver) {
  for (const auto Ending : {TChildProcess::ExitsAtOnce, TChildProcess::WaitsToBeKilled}) {
    SCOPED_TRACE(Ending);
    // The child's copy of this holds its lock; this process's copy stays empty.
    std::optional<TFileLock> ChildLock;
    TChildProcess Child(Ending, [&] {
      // The lock is built in an optional outside the lambda, so it isn't released when the lambda
      // returns and the child still holds it as it ends.
      ChildLock.emplace(File);
      return ChildLock->Acquire().Outcome == TLockResult::Acquired ? QByteArray("held")
                                                                   : QByteArray("refused");
    });
    ASSERT_EQ(Child.Message(), "held");
    // Lock goes at the end of each round, which frees the file for the next child.
    TFileLock Lock(File);
    // Only a child that waits is sure to be alive at this point. One that exits at once may
    // already have ended, so a refusal can't be expected.
    if (Ending == TChildProcess::WaitsToBeKilled) {
      const TLockResult Refused = Lock.Acquire();
      EXPECT_EQ(Refused.Outcome, TLockResult::HeldByOther);
      EXPECT_EQ(Refused.Owner.Pid, Child.Pid());
    }
    ASSERT_TRUE(Child.End());
    // The file still names the child, so neither ending ran a release. The next line shows that a
    // lock file's presence alone doesn't mean it is held.
    EXPECT_EQ(ReadBytes(LockFile), OwnerLine(Child.Pid())) << "left behind";
    EXPECT_EQ(Lock.Acquire().Outcome, TLockResult::Acquired);
    EXPECT_EQ(ReadBytes(LockFile), OwnerLine(::getpid()));
  }
}

TEST_F(FileLockTest, ALockThatCannotBeMadeGivesTheReason) {
  // A file where the backup folder should be, which stops root too.
  Folder.Write(QStringLiteral("Backup"), "not a folder");
  TFileLock Lock(File);
  // An obstacle must come back as Failed, distinct from HeldByOther, since there is no owner to
  // report.
  const TLockResult Result = Lock.Acquire();
  EXPECT_EQ(Result.Outcome, TLockResult::Failed);
  EXPECT_EQ(Result.Error.Kind, TErrorKind::Lock);
  EXPECT_EQ(Result.Error.File, LockFile);
  EXPECT_TRUE(Result.Error.Text.contains(LockFile)) << Result.Error.Text.toStdString();
  EXPECT_FALSE(Lock.IsHeld());
}

TEST(FileLockMessage, NamesTheFileAndTheHolder) {
  const QString File = QStringLiteral("/lingue/Italiano.paslng");
  const QString Start = QStringLiteral(
      "Il file linguaggio \"Italiano.paslng\" è già aperto da un altro OrvaneTranslator");
  const QString End = QStringLiteral(": viene aperto in sola lettura.");
  // The host is named only when it is known and differs from this machine; an empty host reads
  // like the local one. Process 0 stands for an unknown holder and leaves the brackets out, so the
  // message is just Start and End.
  const std::vector<std::pair<TLockOwner, QString>> Cases = {
      {{1234, QSysInfo::machineHostName()}, QStringLiteral(" (processo 1234)")},
      {{1234, QString()}, QStringLiteral(" (processo 1234)")},
      {{1234, QStringLiteral("altro-pc")},
       QStringLiteral(" (processo 1234 sul computer altro-pc)")},
      {{0, QString()}, QString()},
  };
  for (const auto& [Owner, Holder] : Cases)
    EXPECT_EQ(LockHeldMessage(File, Owner), Start + Holder + End);
}
