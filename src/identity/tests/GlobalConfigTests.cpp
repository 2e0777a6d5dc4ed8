/*
 * Checks how git's global configuration becomes records and how the app writes to it, with git
 * working on a file set aside for the tests. A test changes that file through git, by hand or
 * through the manager, and waits on the main queue for the completion handler. It then compares
 * the records, the notifications posted and, after writes, what git reads back. Changes made past
 * the manager stay unseen until a reload, and the tests use that gap to set the file and the
 * records apart.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLGitGPGConfig.h"
#include "VLGitGPGConfigInfo.h"
#include "VLGitGlobalConfigController.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUser.h"
#include "VLGitUserInfo.h"
#include "VLGitUserProfilesInitializer.h"

#include <QFile>
#include <QScopeGuard>

namespace {

// Starts each test with no global file and with an initialized configuration.
class GlobalConfigTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Removed before the initializer runs, which would otherwise read what an earlier test
        // left.
        QFile::remove(globalConfigPath());
        notifications.record(VLGitGlobalConfigDidUpdateNotification);
        ASSERT_TRUE(initializer.initialize(nullptr));
        // Empties the list but goes on recording, so the counts in the tests begin after start-up.
        notifications.clear();
    }
    void TearDown() override
    {
        initializer.uninitialize();
        QFile::remove(globalConfigPath());
        ModelFixture::TearDown();
    }
    // git reads the file named by this variable in place of the user's own global configuration.
    // The test run has to set it, since the fixture removes and rewrites the file at that path.
    static QString globalConfigPath() { return qEnvironmentVariable("GIT_CONFIG_GLOBAL"); }
    // Changes the file through git alone, so the records keep their old values until reload().
    void setGlobal(const QString& key, const QString& value) const
    {
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), key, value});
    }
    // git exits with an error if the key isn't set, so this is for keys that were set before.
    void unsetGlobal(const QString& key) const
    {
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("--unset"), key});
    }
    // Blocks until the reload has reported back and returns its error, null on success.
    ErrorPtr reload()
    {
        bool done = false;
        ErrorPtr result;
        VLGitGlobalConfigController::sharedController().reloadWithCompletionHandler(
            [&](const ErrorPtr& error) {
                result = error;
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        // Runs what the reload still left in the main queue, so records and notifications are up
        // to date when the caller looks at them.
        drainMainQueue();
        return result;
    }
    // Counts since the last clear(), not since the last reload.
    int globalConfigNotifications() const
    {
        return int(notifications.named(VLGitGlobalConfigDidUpdateNotification).size());
    }

    VLGitGlobalConfigInitializer initializer;
};

TEST_F(GlobalConfigTest, startUpMakesTheGlobalRecordsSilentlyAndReloadsAnnounceOnlyChanges)
{
    ASSERT_TRUE(VLGitUser::globalUser());
    ASSERT_TRUE(VLGitGPGConfig::globalConfig());
    // The global user is the one that belongs to no repository.
    EXPECT_FALSE(VLGitUser::globalUser()->repository());
    EXPECT_EQ(globalConfigNotifications(), 0);

    setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
    setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
    setGlobal(QStringLiteral("user.signingkey"), QStringLiteral("0123ABCD"));
    setGlobal(QStringLiteral("gpg.program"), QStringLiteral("/usr/bin/gpg"));
    EXPECT_FALSE(reload());
    // Four values changed, yet one reload posts one notification.
    EXPECT_EQ(globalConfigNotifications(), 1);
    // This pointer is used again after the next changes, so the checks below also show that the
    // record is updated in place.
    const auto user = VLGitUser::globalUser();
    EXPECT_EQ(user->displayName(), "Ada Lovelace <ada@example.com>");
    EXPECT_EQ(user->gpgKeyFingerprint(), "0123ABCD");
    EXPECT_EQ(VLGitGPGConfig::globalConfig()->programPath(), "/usr/bin/gpg");

    EXPECT_FALSE(reload());
    EXPECT_EQ(globalConfigNotifications(), 1) << "nothing changed";

    // A half-configured identity keeps the last whole one; removed keys clear their fields.
    unsetGlobal(QStringLiteral("user.email"));
    unsetGlobal(QStringLiteral("user.signingkey"));
    unsetGlobal(QStringLiteral("gpg.program"));
    setGlobal(QStringLiteral("user.name"), QStringLiteral("Someone Else"));
    EXPECT_FALSE(reload());
    // The cleared signing key and program are changes as well, so the reload is announced although
    // the identity stayed.
    EXPECT_EQ(globalConfigNotifications(), 2);
    EXPECT_EQ(user->displayName(), "Ada Lovelace <ada@example.com>");
    EXPECT_TRUE(user->gpgKeyFingerprint().isEmpty());
    EXPECT_TRUE(VLGitGPGConfig::globalConfig()->programPath().isEmpty());

    ErrorPtr error;
    // Fetches the users without a filter, so a second global record would show up here.
    const auto users = mainContext().fetch<VLGitUser>(Predicate::all(), {}, &error);
    ASSERT_TRUE(users);
    EXPECT_EQ(users->size(), 1) << "the global record is made once";
}

// The stored record says Grace and the file says Ada when the app starts. With profiles already
// made, start-up keeps Grace, and the later reload finds a change to announce. Without them
// start-up takes in Ada itself, silently, so the later reload finds nothing new.
TEST_F(GlobalConfigTest, aReturningStartWaitsForTheIdentityOnlyWhileTheFirstProfileIsToBeMadeFromIt)
{
    const QString profilesInitialized = QString::fromLatin1(VLUserDefaultsUserProfilesInitialized);
    const struct {
        bool profilesInitialized;
        const char* nameAtStart;
        int notificationsOfTheReload;
    } cases[] = {
        // The last run's records until the reload as the first window opens, which tells of the change.
        {true, "Grace Hopper", 1},
        {false, "Ada Lovelace", 0},
    };
    // A name without an address is not taken over, so both cases need this.
    setGlobal(QStringLiteral("user.email"), QStringLiteral("someone@example.com"));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.profilesInitialized);
        // Ends the start made in set-up or by the previous case, so that initialize() below is a
        // start of its own.
        initializer.uninitialize();
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Grace Hopper"));
        // Brings the first name into the records, as if a previous run had left it there.
        ASSERT_FALSE(reload());
        UserDefaults::standardUserDefaults().setValue(profilesInitialized, each.profilesInitialized);
        // Written after the reload, so file and record now differ.
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        // The preparing reload may have posted too, and must not be counted.
        notifications.clear();

        ASSERT_TRUE(initializer.initialize(nullptr));
        // The reload's save reaches the main context's records through the main queue.
        drainMainQueue();
        ASSERT_TRUE(VLGitUser::globalUser());
        EXPECT_EQ(VLGitUser::globalUser()->name(), each.nameAtStart);
        EXPECT_EQ(globalConfigNotifications(), 0);
        EXPECT_FALSE(reload());
        EXPECT_EQ(VLGitUser::globalUser()->name(), "Ada Lovelace");
        EXPECT_EQ(globalConfigNotifications(), each.notificationsOfTheReload);
    }
    // The setting would otherwise stay behind and change how later tests start up.
    UserDefaults::standardUserDefaults().removeObject(profilesInitialized);
}

// git also takes numbers as booleans, with a unit suffix: "2k" is 2048, which is not zero and so
// true. An empty value is false, and a word that is no boolean must not switch signing on.
TEST_F(GlobalConfigTest, commitSigningReadsGitBooleans)
{
    const struct {
        const char* spelling;
        bool signs;
    } cases[] = {
        {"true", true},   {"TRUE", true}, {"yes", true},  {"on", true}, {"1", true}, {"2k", true},
        {"false", false}, {"no", false},  {"off", false}, {"0", false}, {"", false}, {"sometimes", false},
    };
    for (const auto& testCase : cases) {
        setGlobal(QStringLiteral("commit.gpgsign"), QString::fromLatin1(testCase.spelling));
        EXPECT_FALSE(reload());
        EXPECT_EQ(VLGitGPGConfig::globalConfig()->isSigningEnabled(), testCase.signs) << testCase.spelling;
    }
    // A key written without "=" is true to git.
    QFile file(globalConfigPath());
    // Written by hand, because "git config" would add the "=". Truncating removes the value left
    // by the loop, so the bare key is the only one in the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[commit]\n\tgpgsign\n");
    file.close();
    EXPECT_FALSE(reload());
    EXPECT_TRUE(VLGitGPGConfig::globalConfig()->isSigningEnabled());
}

TEST_F(GlobalConfigTest, anUnreadableConfigurationFailsTheReloadAndKeepsTheRecords)
{
    setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada"));
    setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
    EXPECT_FALSE(reload());
    // Leaves just the failing reload to be counted.
    notifications.clear();

    QFile file(globalConfigPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The section header is never closed, so git reports a syntax error instead of giving any
    // values.
    file.write("[user\n\tname = broken\n");
    file.close();
    // True means that an error came back. The records must then stay as they were, since a file
    // that can't be read says nothing about what it holds.
    EXPECT_TRUE(reload());
    EXPECT_EQ(VLGitUser::globalUser()->name(), "Ada");
    EXPECT_EQ(globalConfigNotifications(), 0);
}

TEST_F(GlobalConfigTest, theGlobalIdentityIsWrittenAsGivenAndTheRecordFollows)
{
    auto& manager = VLGitGlobalConfigManager::sharedManager();
    // Calls write with a completion handler and blocks until that has run. It takes any callable,
    // so each of the manager's update methods can be wrapped in a lambda.
    const auto waitFor = [&](auto write) {
        bool done = false;
        ErrorPtr result;
        write([&](const ErrorPtr& error) {
            result = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        return result;
    };
    // Asks git itself, so the file is checked independently of the records.
    const auto global = [&](const char* key) {
        return folders.git({QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)})
            .trimmed();
    };
    // Values that look like options stay values; names with ':' and non-ASCII round-trip.
    EXPECT_FALSE(waitFor([&](auto handler) {
        // The leading dashes would make git read the name and the address as options if they were
        // passed on without protection.
        manager.updateGlobalUserWithUserInfo(VLGitUserInfo(QStringLiteral("-n Ådä: Lovelace"),
                                                           QStringLiteral("--ada@example.com"),
                                                           QStringLiteral("ABCD1234")),
                                             handler);
    }));
    EXPECT_EQ(global("user.name"), "-n Ådä: Lovelace");
    EXPECT_EQ(global("user.signingkey"), "ABCD1234");
    // No reload() is called here: the write brings the record up to date before it reports back.
    EXPECT_EQ(VLGitUser::globalUser()->displayName(), "-n Ådä: Lovelace <--ada@example.com>");
    EXPECT_EQ(VLGitUser::globalUser()->gpgKeyFingerprint(), "ABCD1234");
    // Three keys were written, but the update is announced once.
    EXPECT_EQ(globalConfigNotifications(), 1);

    // No key leaves it; an empty one removes it.
    EXPECT_FALSE(waitFor([&](auto handler) {
        // The two-argument form carries no signing key, which differs from the empty string passed
        // as a third argument below.
        manager.updateGlobalUserWithUserInfo(
            VLGitUserInfo(QStringLiteral("Ada"), QStringLiteral("ada@example.com")), handler);
    }));
    EXPECT_EQ(global("user.signingkey"), "ABCD1234");
    EXPECT_FALSE(waitFor([&](auto handler) {
        manager.updateGlobalUserWithUserInfo(
            VLGitUserInfo(QStringLiteral("Ada"), QStringLiteral("ada@example.com"), QString()), handler);
    }));
    // "git config" exits with 1 for a key that isn't set, which tells a removed key from one left
    // with an empty value.
    EXPECT_EQ(folders.gitStatus(
                  {QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.signingkey")}),
              1);
    EXPECT_TRUE(VLGitUser::globalUser()->gpgKeyFingerprint().isEmpty());

    EXPECT_FALSE(waitFor([&](auto handler) {
        manager.updateGlobalGPGConfigValuesWithGPGConfigInfo(
            VLGitGPGConfigInfo(true, QStringLiteral("/usr/bin/gpg")), handler);
    }));
    EXPECT_TRUE(VLGitGPGConfig::globalConfig()->isSigningEnabled());
    EXPECT_EQ(VLGitGPGConfig::globalConfig()->programPath(), "/usr/bin/gpg");
    EXPECT_FALSE(waitFor([&](auto handler) { manager.setKeepMergeToolBackupFiles(false, handler); }));
    EXPECT_EQ(global("mergetool.keepBackup"), "false");
}

// A file the global configuration includes after its own lines has the last word: a write git then
// ignores is reported, not taken for done, and the record shows what git uses.
TEST_F(GlobalConfigTest, aWriteThatAnIncludedFileOverridesSaysSo)
{
    const QString included = globalConfigPath() + QStringLiteral("-work");
    // Runs on every way out of the test, failed ASSERTs included. Tear-down removes just the
    // global file itself.
    const auto removeIncluded = qScopeGuard([&] { QFile::remove(included); });
    QFile file(included);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[user]\n\temail = work@example.com\n\tsigningkey = WORKKEY1\n");
    file.close();
    // Comes before the include so that the [user] section precedes it. git adds a new user.email
    // to the section already there, and the included file, read later, overrides it. In the
    // reverse order the user's own lines would win.
    setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada"));
    setGlobal(QStringLiteral("include.path"), included);
    ASSERT_FALSE(reload());
    auto& manager = VLGitGlobalConfigManager::sharedManager();
    // The order of the cases matters: the second expects to find the address that the first one
    // wrote.
    const struct {
        const char* name;
        VLGitUserInfo info;
        const char* reason;
        const char* ownEmail; // what the global file itself holds afterwards
    } cases[] = {
        {"new e-mail", VLGitUserInfo(QStringLiteral("Ada"), QStringLiteral("ada@example.com")),
         "“user.email” was written to your global Git configuration, but a file it includes sets it to "
         "“work@example.com” afterwards, and Git uses that value.",
         "ada@example.com"},
        // The e-mail git uses already is not copied over the user's own line.
        {"no signing key",
         VLGitUserInfo(QStringLiteral("Ada"), QStringLiteral("work@example.com"), QString()),
         "“user.signingkey” was removed from your global Git configuration, but a file it includes sets "
         "it to “WORKKEY1” afterwards, and Git uses that value.",
         "ada@example.com"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        bool done = false;
        ErrorPtr failure;
        manager.updateGlobalUserWithUserInfo(testCase.info, [&](const ErrorPtr& error) {
            failure = error;
            done = true;
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
        // The write itself went through, yet the handler must get an error, because git goes on
        // using another value.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->localizedFailureReason(), QString::fromUtf8(testCase.reason));
        drainMainQueue();
        // The record follows the value in effect, not the one that was asked for.
        EXPECT_EQ(VLGitUser::globalUser()->email(), "work@example.com");
        EXPECT_EQ(VLGitUser::globalUser()->gpgKeyFingerprint(), "WORKKEY1");
        // With --file git reads this one file and doesn't follow its includes, so the result is
        // the user's own line and not the overriding one.
        EXPECT_EQ(folders.git({QStringLiteral("config"), QStringLiteral("--file"), globalConfigPath(),
                               QStringLiteral("user.email")})
                      .trimmed(),
                  testCase.ownEmail);
    }
}

TEST_F(GlobalConfigTest, concurrentWritesAllLandAndAFailedOneSaysWhyAndPostsNothing)
{
    auto& manager = VLGitGlobalConfigManager::sharedManager();
    constexpr int Writes = 20;
    int finished = 0;
    QList<ErrorPtr> errors;
    // All writes are started before any is waited for. Each sets a key of its own, so a lost write
    // can be told from an overwritten one.
    for (int index = 0; index < Writes; ++index)
        manager.setGlobalConfigValues({{QStringLiteral("velto.key%1").arg(index), index}},
                                      [&](const ErrorPtr& error) {
                                          if (error)
                                              errors.append(error);
                                          // Failures are counted too, so the wait ends even if a
                                          // write goes wrong and its error can be shown.
                                          ++finished;
                                      });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return finished == Writes; }));
    // The message is evaluated only if the check fails, and then the list holds a first error to
    // print.
    EXPECT_TRUE(errors.isEmpty()) << errors.value(0)->debugDescription().toStdString();
    // git rewrites the whole file for each change, so two overlapping writes could drop each
    // other's keys. Reading all of them back shows that none got lost.
    for (int index = 0; index < Writes; ++index)
        EXPECT_EQ(folders
                      .git({QStringLiteral("config"), QStringLiteral("--global"),
                            QStringLiteral("velto.key%1").arg(index)})
                      .trimmed(),
                  QByteArray::number(index));

    // git writes through a lock file beside the configuration: another writer's lock refuses it.
    QFile lock(globalConfigPath() + QStringLiteral(".lock"));
    // The existence of the file is enough: git creates its lock exclusively and gives up if there
    // is one already.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The writes above may have posted, and the count below is for the refused one alone.
    notifications.clear();
    bool done = false;
    ErrorPtr failure;
    manager.updateGlobalUserWithUserInfo(
        VLGitUserInfo(QStringLiteral("Ada"), QStringLiteral("ada@example.com")), [&](const ErrorPtr& error) {
            failure = error;
            done = true;
        });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
    // Removed before the ASSERT, which could leave the test with the lock still in place.
    lock.remove();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->debugDescription().contains(QLatin1String("lock")))
        << failure->debugDescription().toStdString();
    // Nothing was written, so there is no change to announce.
    EXPECT_EQ(globalConfigNotifications(), 0);
}

} // namespace
