/*
 * Checks FileLock against a holder in another process, a second lock in the same process and a
 * path whose folder is missing.
 */
#include "FileLock.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Another process holds the lock until it is killed; the kernel then drops it with the process.
TEST(FileLock, isExclusiveAcrossProcessesAndFreedWhenTheHolderIsKilled)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.lock"));
    QProcess holder;
    // The shell locks descriptor 9 and then becomes sleep through exec, so the process that is
    // killed below is the one holding the lock; a child would keep the descriptor open.
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("exec 9>\"$1\"; flock -x 9; echo held; exec sleep 60"),
                  QStringLiteral("sh"), path});
    // "held" is printed after flock succeeded, so the lock is certainly taken from here on.
    ASSERT_TRUE(holder.waitForReadyRead(10000));

    FileLock lock(path);
    EXPECT_EQ(lock.tryLock(), FileLock::Result::HeldElsewhere);
    EXPECT_FALSE(lock.isLocked());

    holder.kill();
    // Waits for the process to be gone, and its lock with it, before trying again.
    holder.waitForFinished();
    ASSERT_EQ(lock.tryLock(), FileLock::Result::Locked);
    EXPECT_EQ(lock.tryLock(), FileLock::Result::Locked) << "taking a held lock again is no conflict";

    FileLock second(path);
    EXPECT_EQ(second.tryLock(), FileLock::Result::HeldElsewhere) << "one process, two locks";

    FileLock unusable(folder.filePath(QStringLiteral("missing/Velto.lock")));
    EXPECT_EQ(unusable.tryLock(), FileLock::Result::Failed);
    EXPECT_FALSE(unusable.errorString().isEmpty());
}
