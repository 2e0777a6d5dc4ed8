#include "TestRunner.h"

#include "OperationQueue.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString& temporaryRoot()
{
    static QString path;
    return path;
}

QString& runUserDefaultsFile()
{
    static QString path;
    return path;
}

// Settings and stores sync into their folders when statics go at exit, after each test removed its
// folder, and so recreate them: every temporary folder of a run lives under one root that goes last.
void makeTemporaryRoot()
{
    QTemporaryDir root;
    if (!root.isValid())
        return;
    root.setAutoRemove(false);
    temporaryRoot() = root.path();
    qputenv("TMPDIR", QFile::encodeName(root.path()));
    std::atexit([] { QDir(temporaryRoot()).removeRecursively(); });
}

// Velto removes its sockets (the askpass prompt server's) as its event loop quits, which no test
// process does: they go with the run's root instead of staying in the user's runtime folder or /tmp.
// Kept short, as a socket's path must be.
void makeRuntimeFolder()
{
    if (temporaryRoot().isEmpty())
        return;
    const QString runtime = QDir(temporaryRoot()).filePath(QStringLiteral("run"));
    if (!QDir().mkpath(runtime))
        return;
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

} // namespace

QString runUserDefaultsFilePath()
{
    return runUserDefaultsFile();
}

int runTests(int argc, char** argv, const std::function<void()>& startUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    makeTemporaryRoot();
    makeRuntimeFolder();
    QTemporaryDir home;
    if (home.isValid()) {
        const QDir dir(home.path());
        dir.mkpath(QStringLiteral("config"));
        dir.mkpath(QStringLiteral("data"));
        dir.mkpath(QStringLiteral("cache"));
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(dir.filePath(QStringLiteral("gitconfig"))));
        qputenv("GIT_CONFIG_NOSYSTEM", "1");
        // Where the settings are kept while no test points them at a file of its own.
        runUserDefaultsFile() = dir.filePath(QStringLiteral("config/Velto/Velto.conf"));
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
