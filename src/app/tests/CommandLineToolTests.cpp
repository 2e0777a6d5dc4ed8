/*
 * Drives the controller that installs, updates and removes the gitvelto command line tool, then
 * runs the tool itself. Each test gets a temporary folder as HOME, so the shared controller works
 * on .local/bin there and not in the user's home. The tests follow the tool from installation to
 * removal, make updates fail through folder permissions or through obstacles in the path, and
 * compare the exit codes of the shipped tool.
 */
#include "MainQueuePump.h"
#include "VLAppErrors.h"
#include "VLCommandLineToolController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CommandLineToolTest : public ::testing::Test {
protected:
    // Saves HOME before replacing it, as TearDown puts the saved value back for the tests that
    // follow in the same process.
    void SetUp() override
    {
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override { qputenv("HOME", m_home); }

    // Turns the controller's asynchronous check into a plain result by serving the main queue
    // until the handler has run. No answer within 30 seconds gives nullopt, which equals neither
    // true nor false, so a check that hangs fails every comparison.
    static std::optional<bool> needsUpdate()
    {
        // Three states: -1 is no answer yet, 0 is no update needed, 1 is update needed.
        std::atomic<int> answer = -1;
        VLCommandLineToolController::sharedController().checkCommandLineToolVersionWithCompletionHandler(
            [&answer](bool needsUpdate) { answer = needsUpdate ? 1 : 0; });
        if (!pumpMainQueueUntil([&] { return answer != -1; }, 30000))
            return std::nullopt;
        return answer == 1;
    }

    QTemporaryDir m_dir;
    QByteArray m_home;
};

// Returns standard output only, without surrounding white space; a program that can't be started
// gives an empty result.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return process.readAllStandardOutput().trimmed();
}

} // namespace

TEST_F(CommandLineToolTest, isInstalledIntoTheHomeFolderUpdatedInOneStepAndRemoved)
{
    auto& controller = VLCommandLineToolController::sharedController();
    const QString target = controller.installationFileURL().toLocalFile();
    EXPECT_EQ(target, m_dir.filePath(".local/bin/gitvelto"));
    EXPECT_FALSE(controller.isCommandLineToolInstalled());
    // A tool that is not installed counts as needing no update.
    EXPECT_EQ(needsUpdate(), false);

    ErrorPtr error;
    ASSERT_TRUE(controller.installCommandLineTool(&error))
        << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(controller.isCommandLineToolInstalled());
    EXPECT_EQ(run(target, {"-v"}), VELTO_VERSION);
    // toInt gives 0 for text that is not a number, so this rejects such output as well.
    EXPECT_TRUE(QByteArray(run(target, {"--build-number"})).toInt() > 0);
    EXPECT_EQ(VLCommandLineToolController::versionStringOfToolAtPath(target),
              VLCommandLineToolController::versionStringOfToolAtPath(controller.shippedToolPath()));
    EXPECT_EQ(needsUpdate(), false);

    // An older tool, and one whose build number is not a number, both need the update.
    for (const QByteArray& script : {QByteArray("#!/bin/sh\n[ \"$1\" = -v ] && echo 0.0.1 || echo 1\n"),
                                     QByteArray("#!/bin/sh\necho beta\n")}) {
        // Truncating the existing file keeps its permissions, so the script can be run in the
        // tool's place. The first script answers 0.0.1 to -v and 1 to anything else, the second
        // answers beta to everything.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write(script);
        old.close();
        EXPECT_EQ(needsUpdate(), true);
    }
    ASSERT_TRUE(controller.updateCommandLineTool(&error));
    EXPECT_EQ(needsUpdate(), false);
    // Hidden files are listed too, so a temporary copy left beside the tool would show up here.
    EXPECT_EQ(QDir(m_dir.filePath(".local/bin")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"gitvelto"});

    ASSERT_TRUE(controller.uninstallCommandLineTool(&error));
    EXPECT_FALSE(QFileInfo::exists(target));
    // Removing a tool that is already gone succeeds.
    EXPECT_TRUE(controller.uninstallCommandLineTool(&error));
}

TEST_F(CommandLineToolTest, aFailedUpdateLeavesTheInstalledToolInPlaceAndSaysWhy)
{
    auto& controller = VLCommandLineToolController::sharedController();
    ErrorPtr error;
    ASSERT_TRUE(controller.installCommandLineTool(&error));
    const QString folder = m_dir.filePath(".local/bin");
    // Without write permission on the folder, no entry in it can be created, renamed or removed,
    // whatever the permissions of the tool itself.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder).isWritable()) {
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "folder permissions do not apply to this user";
    }
    EXPECT_FALSE(controller.updateCommandLineTool(&error));
    // Given back before the assertions, since a failing ASSERT returns at once and the temporary
    // folder could then not be emptied.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->is(VLApplicationErrorDomain,
                          int(VLApplicationErrorCode::VLApplicationCommandLineUtilityInstallationError)));
    EXPECT_FALSE(error->localizedFailureReason().isEmpty());
    EXPECT_TRUE(controller.isCommandLineToolInstalled());
}

// Root passes every permission check, so these failures come from what is in the way.
TEST_F(CommandLineToolTest, anUpdateBlockedByWhatIsInTheWayFailsForRootTooAndLeavesNoPartialTool)
{
    auto& controller = VLCommandLineToolController::sharedController();
    const QString folder = m_dir.filePath(".local/bin");
    // block puts the obstacle in place, and leftInPlace is the path that must still exist after
    // the failed update.
    struct Case {
        const char* what;
        std::function<void()> block;
        QString leftInPlace;
    };
    const QList<Case> cases = {
        {"a folder where the tool belongs", [&] { ASSERT_TRUE(QDir().mkpath(folder + "/gitvelto/kept")); },
         folder + "/gitvelto/kept"},
        {"a file where the folder belongs",
         [&] {
             ASSERT_TRUE(QDir().mkpath(m_dir.filePath(".local")));
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a folder");
         },
         folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block();
        ErrorPtr error;
        EXPECT_FALSE(controller.updateCommandLineTool(&error));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->is(VLApplicationErrorDomain,
                              int(VLApplicationErrorCode::VLApplicationCommandLineUtilityInstallationError)));
        EXPECT_FALSE(error->localizedFailureReason().isEmpty());
        EXPECT_FALSE(controller.isCommandLineToolInstalled());
        EXPECT_TRUE(QFileInfo::exists(c.leftInPlace));
        // In the second case the folder's path is a plain file, so there is nothing to list.
        if (QFileInfo(folder).isDir()) {
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no partial copy";
        }
        // Clears the obstacle so that the next case starts without .local: the second one needs
        // the path .local/bin free to create its file there.
        QDir(m_dir.filePath(".local")).removeRecursively();
    }
}

TEST_F(CommandLineToolTest, theToolRejectsWhatIsNotAFolder)
{
    const QString tool = VLCommandLineToolController::sharedController().shippedToolPath();
    QProcess process;
    process.start(tool, {m_dir.filePath("missing")});
    ASSERT_TRUE(process.waitForFinished());
    // A path that does not exist ends with 1, an unknown option with 2, so a caller can tell the
    // two apart.
    EXPECT_EQ(process.exitCode(), 1);
    process.start(tool, {"--unknown"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 2);
}
