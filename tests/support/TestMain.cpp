#include "OperationQueue.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test executable runs inside a QApplication (offscreen unless told otherwise), so that the
// main queue, timers and widgets work as they do in Velto. The user's own Git configuration,
// settings and data folders never reach a test: git and Velto see an empty home of their own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (home.isValid()) {
        const QDir dir(home.path());
        dir.mkpath(QStringLiteral("config"));
        dir.mkpath(QStringLiteral("data"));
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(dir.filePath(QStringLiteral("gitconfig"))));
        qputenv("GIT_CONFIG_NOSYSTEM", "1");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Work a test left running must end before the statics it may use are destroyed.
    OperationQueue::shutdownAllQueues();
    return result;
}
