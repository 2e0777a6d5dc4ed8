/*
 * Tests how git executables are validated, found in folders, registered, chosen by the user and
 * picked at start-up, and how extra environment values reach git commands. Most tests write small
 * fake gits that report a chosen version and then look at what the finder, loader, controller or
 * initializer made of them. The binary manager, GitRunner's settings, the command environment and
 * PATH are shared by the whole process, so the fixture resets them after each test. User defaults
 * go to a file in the test's own temporary folder.
 */
#include "FakeGit.h"
#include "GitRunner.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "PropertyList.h"
#include "ScopedUserDefaultsStorage.h"
#include "TemporaryRepository.h"
#include "UserDefaults.h"
#include "VLGitBinary.h"
#include "VLGitBinaryController.h"
#include "VLGitBinaryFinder.h"
#include "VLGitBinaryLoader.h"
#include "VLGitBinaryManager.h"
#include "VLGitBinaryValidator.h"
#include "VLGitErrors.h"
#include "VLGitExecutables.h"
#include "VLGitInitializer.h"
#include "ZODivCommandEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QUrl fileURL(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

QStringList pathsOf(const QList<VLGitBinaryPtr>& binaries)
{
    QStringList paths;
    for (const VLGitBinaryPtr& binary : binaries)
        paths.append(binary->path());
    return paths;
}

// Each test starts with no known executables and its own user defaults, and gives back the
// executable and environment that every other test runs git with.
class GitBinaryTest : public ::testing::Test {
protected:
    // Executables are validated at start-up, before anything is shown.
    const GitRunner::MainThreadPermission gitOnThisThread;

    void SetUp() override
    {
        // The storage is declared after temp and so is destroyed before it, while the folder for
        // Velto.conf is still there.
        m_userDefaults.emplace(temp.path("Velto.conf"));
        m_originalPath = qgetenv("PATH");
    }
    void TearDown() override
    {
        VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
        manager.removeAllGitBinaries();
        manager.setDefaultGitBinary(nullptr);
        ZODivCommandEnvironment::sharedEnvironment().removeAllValues();
        // This has to follow setDefaultGitBinary(), which also changes the executable that
        // GitRunner runs; in the other order it could replace the path just restored.
        GitRunner::setSettings(m_originalSettings);
        qputenv("PATH", m_originalPath);
    }
    // Stores the path directly, without the controller's validation, so a test can give start-up a
    // choice that is no longer valid.
    void setUserChoice(const QString& path)
    {
        UserDefaults::standardUserDefaults().setValue(VLUserDefaultsGitBinary, path);
    }

    TemporaryRepository temp;

private:
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
    // Read while the fixture is constructed, before SetUp() or a test body can change a setting.
    GitRunner::Settings m_originalSettings = GitRunner::settings();
    QByteArray m_originalPath;
};

} // namespace

TEST_F(GitBinaryTest, validationNamesThePathTheVersionAndTheMinimum)
{
    const QString minimum = VLGitBinary::minimumVersionRequirement();
    // Code 4 belongs to a git that names a version below the minimum. Code 3 covers the ones that
    // yield no version at all: one prints nothing, one lacks the execute permission and, after the
    // loop, one does not exist.
    const struct {
        const char* folder;
        QByteArray versionLine;
        bool executable;
        int code; // 0: valid
    } cases[] = {
        {"new", "git version 2.45.0", true, 0},
        {"old", "git version 2.0.0", true, 4},
        {"silent", "", true, 3},
        {"plain", "git version 2.45.0", false, 3},
    };
    for (const auto& c : cases) {
        // writeFakeGit() returns the path of the file it wrote, and the error must carry exactly
        // this path.
        const QString path = writeFakeGit(temp.path(c.folder), c.versionLine, c.executable);
        ErrorPtr error;
        EXPECT_EQ(VLGitBinary::validateGitBinaryAtURL(fileURL(path), &error), c.code == 0) << c.folder;
        if (c.code == 0) {
            EXPECT_FALSE(error);
            continue;
        }
        ASSERT_TRUE(error) << c.folder;
        EXPECT_TRUE(error->is(VLGitErrorDomain, c.code)) << c.folder;
        EXPECT_EQ(error->userInfo().value(VLGitBinaryPathErrorKey).toString(), path);
        EXPECT_EQ(error->userInfo().value(VLGitBinaryMinimumRequiredVersionErrorKey).toString(), minimum);
        // Only the git that is too old has a version to report; the others with an error never
        // told one.
        if (c.code == 4) {
            EXPECT_EQ(error->userInfo().value(VLGitBinaryVersionErrorKey).toString(), "2.0.0");
            EXPECT_TRUE(error->localizedFailureReason().contains("2.0.0"));
        }
    }
    ErrorPtr error;
    EXPECT_FALSE(VLGitBinary::validateGitBinaryAtURL(fileURL(temp.path("missing/git")), &error));
    EXPECT_TRUE(error->is(VLGitErrorDomain, 3));

    // Without a minimum, the 2.0.0 that failed above with code 4 is accepted. A version is still
    // required, so the silent git fails here as well.
    const VLGitBinaryValidator withoutMinimum;
    EXPECT_TRUE(withoutMinimum.validateGitBinaryAtURL(fileURL(temp.path("old/git")), nullptr));
    EXPECT_FALSE(withoutMinimum.validateGitBinaryAtURL(fileURL(temp.path("silent/git")), nullptr));
}

TEST_F(GitBinaryTest, theFinderKeepsOnlyValidExecutablesInFolderOrder)
{
    writeFakeGit(temp.path("z"), "git version 2.40.0");
    writeFakeGit(temp.path("old"), "git version 1.7.0");
    writeFakeGit(temp.path("silent"), "");
    writeFakeGit(temp.path("a"), "git version 2.41.0");
    ASSERT_TRUE(QDir().mkpath(temp.path("empty")));
    const VLGitBinaryFinder finder({temp.path("z"), temp.path("old"), temp.path("silent"), temp.path("empty"),
                                    temp.path("a"), temp.path("absent")});
    // The result follows the order of the folders, not their names, so z comes before a. The old
    // and silent gits fail validation, and a folder that is empty or absent is passed over without
    // an error.
    EXPECT_EQ(pathsOf(finder.findAllGitBinaries()), (QStringList{temp.path("z/git"), temp.path("a/git")}));
    EXPECT_TRUE(VLGitBinaryFinder().findAllGitBinaries().isEmpty());
}

TEST_F(GitBinaryTest, theFinderRunsAFileReachedThroughTwoFoldersOnceAndNothingAfterTheOneItChooses)
{
    writeFakeGit(temp.path("old"), "git version 1.7.0");
    writeFakeGit(temp.path("usr/bin"), "git version 2.41.0");
    // A merged-/usr system: /bin is /usr/bin.
    ASSERT_TRUE(QFile::link(temp.path("usr/bin"), temp.path("bin")));
    // The git in "later" creates this file when it runs, which shows whether the finder started it
    // at all.
    const QString started = temp.path("later-started");
    ASSERT_TRUE(QDir().mkpath(temp.path("later")));
    QFile later(temp.path("later/git"));
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));
    // The redirection creates the marker, and the version line then makes this git a valid one, so
    // only the search order can keep it from being chosen.
    later.write("#!/bin/sh\n: > '" + QFile::encodeName(started) + "'\nprintf 'git version 2.42.0\\n'\n");
    // Closing writes out the buffered script; Linux can also refuse to run a file that is still
    // open for writing.
    later.close();
    ASSERT_TRUE(later.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const VLGitBinaryFinder finder(
        {temp.path("old"), temp.path("usr/bin"), temp.path("bin"), temp.path("later"), temp.path("absent")});

    const VLGitBinaryPtr first = finder.findFirstGitBinary();
    ASSERT_TRUE(first);
    // The git in "old" is tried first and rejected for its version, so the first valid one is in
    // the second folder.
    EXPECT_EQ(first->path(), temp.path("usr/bin/git"));
    EXPECT_FALSE(QFile::exists(started)) << "a git after the chosen one is never started";
    // The full search does run the later git. The file behind the link is listed once, under the
    // folder that came first, so no "bin/git" appears.
    EXPECT_EQ(pathsOf(finder.findAllGitBinaries()), (QStringList{temp.path("usr/bin/git"), temp.path("later/git")}));
    EXPECT_TRUE(QFile::exists(started));
    EXPECT_FALSE(VLGitBinaryFinder({temp.path("old"), temp.path("absent")}).findFirstGitBinary());
}

TEST_F(GitBinaryTest, theLoaderPutsTheSystemGitFirstAndTheOthersByPath)
{
    if (!VLGitBinary::isSystemGitBinaryInstalled())
        GTEST_SKIP() << "no /usr/bin/git";
    writeFakeGit(temp.path("z"), "git version 2.40.0");
    writeFakeGit(temp.path("a"), "git version 2.41.0");
    const QList<VLGitBinaryPtr> loaded =
        VLGitBinaryLoader::loadGitBinariesWithAdditionalPaths({temp.path("z"), "/usr/bin", temp.path("a")});
    // The system git is listed twice, once as the loader's own first entry and once through the
    // "/usr/bin" among the additional paths. The others are sorted by path, so a precedes z
    // although z was given first.
    EXPECT_EQ(pathsOf(loaded),
              (QStringList{"/usr/bin/git", "/usr/bin/git", temp.path("a/git"), temp.path("z/git")}));
    EXPECT_EQ(loaded.first(), VLGitBinary::systemGitBinary());

    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    manager.addGitBinaries(loaded);
    // Adding the list to the manager drops the second "/usr/bin/git", because the manager keeps
    // one executable per path.
    EXPECT_EQ(pathsOf(manager.allGitBinaries()),
              (QStringList{"/usr/bin/git", temp.path("a/git"), temp.path("z/git")}));
}

TEST_F(GitBinaryTest, theManagerKeepsOneExecutablePerPathAndRunsTheDefault)
{
    const QString path = writeFakeGit(temp.path("bin"), "git version 2.40.0");
    const auto first = std::make_shared<const VLGitBinary>(fileURL(path));
    const auto second = std::make_shared<const VLGitBinary>(fileURL(path));
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    manager.addGitBinary(first);
    manager.addGitBinary(second);
    // Shared pointers compare by address, so this shows that the object added first stays and the
    // second one with the same path is dropped.
    EXPECT_EQ(manager.allGitBinaries(), QList<VLGitBinaryPtr>{first});
    EXPECT_EQ(manager.gitBinaryForFileURL(fileURL(path)), first);
    EXPECT_FALSE(manager.gitBinaryForPath(temp.path("other/git")));

    manager.setDefaultGitBinary(second);
    // The manager answers with the object it already holds for that path, not with the one passed
    // in, and GitRunner switches to the path as well.
    EXPECT_EQ(manager.defaultGitBinary(), first);
    EXPECT_EQ(GitRunner::executablePath(), path);
    EXPECT_EQ(manager.allGitBinaries().size(), 1);

    manager.setDefaultGitBinary(nullptr);
    EXPECT_FALSE(manager.defaultGitBinary());
    EXPECT_NE(GitRunner::executablePath(), path);
}

TEST_F(GitBinaryTest, theControllerMakesOnlyAValidExecutableTheUsersChoice)
{
    const QString oldPath = writeFakeGit(temp.path("old"), "git version 1.9.0");
    const QString newPath = writeFakeGit(temp.path("new"), "git version 2.44.0");
    VLGitBinaryController controller;
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();

    controller.setGitBinaryAsDefault(std::make_shared<const VLGitBinary>(fileURL(oldPath)));
    // Version 1.9.0 fails validation, and the rejected choice must leave no trace: nothing stored,
    // nothing registered and no default.
    EXPECT_FALSE(UserDefaults::standardUserDefaults().contains(VLUserDefaultsGitBinary));
    EXPECT_TRUE(manager.allGitBinaries().isEmpty());
    EXPECT_FALSE(manager.defaultGitBinary());

    controller.setGitBinaryAsDefault(std::make_shared<const VLGitBinary>(fileURL(newPath)));
    // An accepted choice takes effect in four places: the stored user default, the manager's list,
    // the manager's default and the path GitRunner runs.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsGitBinary), newPath);
    EXPECT_EQ(pathsOf(manager.allGitBinaries()), QStringList{newPath});
    EXPECT_EQ(manager.defaultGitBinary()->path(), newPath);
    EXPECT_EQ(GitRunner::executablePath(), newPath);
}

TEST_F(GitBinaryTest, theControllerLoadsInTheBackgroundAndReportsOnTheMainThread)
{
    writeFakeGit(temp.path("bin"), "git version 2.40.0");
    // PATH now holds nothing but this folder, and the load has to find the fake git through it.
    qputenv("PATH", temp.path("bin").toUtf8());
    VLGitBinaryController controller;
    std::optional<QList<VLGitBinaryPtr>> reported;
    controller.loadAvailableGitBinaries([&](const QList<VLGitBinaryPtr>& binaries) {
        EXPECT_TRUE(MainQueue::isMainThread());
        reported = binaries;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reported.has_value(); }));
    // The list may also hold the system git of the machine, so the test asks only whether the fake
    // one is among them.
    EXPECT_TRUE(pathsOf(*reported).contains(temp.path("bin/git")));
    EXPECT_EQ(pathsOf(*reported), pathsOf(VLGitBinaryManager::sharedManager().allGitBinaries()));
}

TEST_F(GitBinaryTest, aControllerThatEndedDuringTheLoadIsNotCalledBack)
{
    // Declared outside the controller's scope, so that a callback arriving after the controller
    // ended would still have a variable to set.
    bool called = false;
    {
        VLGitBinaryController controller;
        controller.loadAvailableGitBinaries([&](const QList<VLGitBinaryPtr>&) { called = true; });
    }
    // Runs what the load may have queued for the main thread; without it the checks could pass
    // merely because nothing had been delivered yet.
    drainMainQueue();
    EXPECT_FALSE(called);
    EXPECT_TRUE(VLGitBinaryManager::sharedManager().allGitBinaries().isEmpty());
}

TEST_F(GitBinaryTest, startUpTakesTheUsersValidChoice)
{
    const QString path = writeFakeGit(temp.path("choice"), "git version 2.42.0");
    setUserChoice(path);
    ErrorPtr error;
    EXPECT_TRUE(VLGitInitializer(temp.path("data")).initialize(&error));
    EXPECT_FALSE(error);
    const VLGitBinaryPtr chosen = VLGitBinaryManager::sharedManager().defaultGitBinary();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path(), path);
    // The chosen git is both registered and the default, and it is the same object in both places.
    EXPECT_EQ(VLGitBinaryManager::sharedManager().allGitBinaries(), QList<VLGitBinaryPtr>{chosen});
    EXPECT_EQ(GitRunner::executablePath(), path);
}

TEST_F(GitBinaryTest, startUpUsesTheSharedSystemInstanceForTheSystemPath)
{
    if (!VLGitBinary::isSystemGitBinaryInstalled())
        GTEST_SKIP() << "no /usr/bin/git";
    setUserChoice("/usr/bin/git");
    EXPECT_TRUE(VLGitInitializer(temp.path("data")).initialize(nullptr));
    // Compares addresses: start-up must take the shared system object and not make a second one
    // for the same path.
    EXPECT_EQ(VLGitBinaryManager::sharedManager().defaultGitBinary(), VLGitBinary::systemGitBinary());
}

TEST_F(GitBinaryTest, startUpPassesOverAChoiceThatNoLongerValidates)
{
    const QString deleted = writeFakeGit(temp.path("gone"), "git version 2.42.0");
    // The stored choice now points to a file that is gone.
    ASSERT_TRUE(QFile::remove(deleted));
    setUserChoice(deleted);
    writeFakeGit(temp.path("old"), "git version 2.1.0");
    const QString valid = writeFakeGit(temp.path("valid"), "git version 2.43.0");
    // The folder with the outdated git comes first, so start-up has to pass over both the deleted
    // choice and version 2.1.0 before it reaches 2.43.0.
    qputenv("PATH", (temp.path("old") + ':' + temp.path("valid")).toUtf8());

    EXPECT_TRUE(VLGitInitializer(temp.path("data")).initialize(nullptr));
    ASSERT_TRUE(VLGitBinaryManager::sharedManager().defaultGitBinary());
    EXPECT_EQ(VLGitBinaryManager::sharedManager().defaultGitBinary()->path(), valid);
    // Falling back to another git does not overwrite the stored choice.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsGitBinary), deleted);
}

TEST_F(GitBinaryTest, startUpAddsTheUsersEnvironmentToEveryGitCommand)
{
    ASSERT_TRUE(QDir().mkpath(temp.path("data")));
    // The second value is stored as a number and must reach the environment as the text "1000".
    ASSERT_TRUE(PropertyList::writeToFile(
        QVariantMap{{"VELTO_PROXY_HINT", "corporate"}, {"GIT_HTTP_LOW_SPEED_LIMIT", 1000}},
        temp.path("data/environment.plist"), nullptr));
    ErrorPtr error;
    EXPECT_TRUE(VLGitInitializer(temp.path("data")).initializeEnvironment(&error));
    EXPECT_FALSE(error);
    const QMap<QString, QString> values = ZODivCommandEnvironment::sharedEnvironment().values();
    EXPECT_EQ(values.value("VELTO_PROXY_HINT"), "corporate");
    EXPECT_EQ(values.value("GIT_HTTP_LOW_SPEED_LIMIT"), "1000");

    GitRunRequest request;
    // An alias that begins with "!" is run by git through a shell, so its output shows the
    // variable as a child process of git sees it. printf adds no newline, which is why the output
    // compares equal without trimming.
    request.arguments = {"-c", "alias.printvar=!printf '%s' \"$VELTO_PROXY_HINT\"", "printvar"};
    EXPECT_EQ(GitRunner::run(request).standardOutput, "corporate");
}

TEST_F(GitBinaryTest, aBadEnvironmentFileIsAnErrorAndSetsNothing)
{
    ASSERT_TRUE(QDir().mkpath(temp.path("data")));
    const QDir data(temp.path("data"));
    const QString path = data.filePath("environment.plist");
    EXPECT_TRUE(VLGitInitializer(data.path()).initializeEnvironment(nullptr)) << "no file is no error";

    // GIT_DIR would tie every git command to one repository whatever folder it runs in, and a name
    // with "=" could not be told apart from its value in an environment entry. Two rows pair a bad
    // entry with a good one.
    const struct {
        const char* what;
        QVariant contents; // invalid: bytes that are no property list
    } cases[] = {
        {"malformed", QVariant()},
        {"an array", QVariantList{"a"}},
        {"a nested value", QVariantMap{{"GOOD", "x"}, {"BAD", QVariantList{"y"}}}},
        {"a repository pin", QVariantMap{{"GOOD", "x"}, {"GIT_DIR", "/tmp/elsewhere"}}},
        {"a name with =", QVariantMap{{"A=B", "x"}}},
    };
    for (const auto& c : cases) {
        // An invalid QVariant marks the row that is written as raw text; that text breaks off
        // inside the dictionary and cannot be parsed.
        if (c.contents.isValid()) {
            ASSERT_TRUE(PropertyList::writeToFile(c.contents, path, nullptr));
        } else {
            temp.writeFile("data/environment.plist", "<?xml version=\"1.0\"?><plist><dict><key>A</key>");
        }
        ErrorPtr error;
        // The result stays true for a bad file, so a caller learns of the problem only through the
        // error.
        EXPECT_TRUE(VLGitInitializer(data.path()).initializeEnvironment(&error)) << c.what;
        EXPECT_TRUE(error) << c.what;
        // The file counts as a whole: GOOD is not set either when the entry beside it is refused.
        EXPECT_TRUE(ZODivCommandEnvironment::sharedEnvironment().values().isEmpty()) << c.what;
    }
}

TEST_F(GitBinaryTest, describesAnExecutableForReports)
{
    const QString path = writeFakeGit(temp.path("bin"), "git version 2.40.0");
    const VLGitBinary binary(fileURL(path));
    EXPECT_EQ(binary.version(), QStringLiteral("2.40.0"));
    // The "valid" entry is the text "YES", not a boolean.
    EXPECT_EQ(binary.dictionaryRepresentation(),
              (QVariantMap{{"path", path}, {"version", "2.40.0"}, {"valid", "YES"}}));
    EXPECT_TRUE(binary.description().contains(path));
}

TEST_F(GitBinaryTest, findsOnlyTheHelpersThatAreInstalled)
{
    // Only one of the two helpers is put into the folder, so the other lookup must come back empty
    // instead of naming a file that is not there.
    temp.writeFile("app/VeltoAskpass", "#!/bin/sh\n");
    QFile::setPermissions(temp.path("app/VeltoAskpass"), QFile::ReadOwner | QFile::ExeOwner);
    const VLGitExecutables executables(temp.path("app"));
    EXPECT_EQ(executables.foundAskpassURL(), fileURL(temp.path("app/VeltoAskpass")));
    EXPECT_FALSE(executables.foundSSHWrapperScriptURL());
}
