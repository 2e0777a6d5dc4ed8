#include "TestRunner.h"

#include "OperationQueue.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int runTests(int argc, char** argv, const std::function<void()>& startUp)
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
    if (startUp)
        startUp();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Work a test left running must end before the statics it may use are destroyed.
    OperationQueue::shutdownAllQueues();
    return result;
}
