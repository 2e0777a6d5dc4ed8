#include "TemporaryGPGHome.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

// The folder goes with the home even while a gpg that git started for the test is still at work in
// it, taking and dropping its lock files (the home's agent, ended with it, removes its sockets so):
// a removal that met a file going, or one just made, left the folder behind.
TEST(TemporaryGPGHome, leavesNoFolderBehindWhileAGpgStillWorksInIt)
{
    for (int home = 0; home < 3; ++home) {
        QString path;
        QProcess gpgAtWork;
        {
            const TemporaryGPGHome gpgHome;
            path = gpgHome.path();
            ASSERT_FALSE(gpgHome.makeKey(QStringLiteral("Test <test@example.com>")).isEmpty());
            // As gpg's own lock files come and go, until the folder is gone.
            gpgAtWork.start(QStringLiteral("sh"),
                            {QStringLiteral("-c"),
                             QStringLiteral("i=0; while [ $i -lt 2000 ] && touch \"$1/.#lk$i\" 2>/dev/null; do "
                                            "rm -f \"$1/.#lk$i\"; i=$((i+1)); done"),
                             QStringLiteral("sh"), path});
            ASSERT_TRUE(gpgAtWork.waitForStarted());
        }
        gpgAtWork.waitForFinished(-1);
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
}
