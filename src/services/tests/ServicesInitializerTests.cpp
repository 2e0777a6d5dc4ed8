/*
 * Runs the services start-up against a folder of its own and checks what it leaves on disk, in the
 * object store and in the shared configuration. The tests go through one fixture helper that
 * builds a fresh initializer and runs it, so calling it twice in a test plays a relaunch over the
 * same data. Between two starts a test changes a backup file, the store or a user default, and the
 * next start has to react to it or leave it alone. The main context, the shared configuration, the
 * notification center and the user defaults are shared state, so the order of steps within a test
 * matters.
 */
#include "ErrorDescription.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceAccountReportCreator.h"
#include "VLServiceConfig.h"
#include "VLServiceNotificationManager.h"
#include "VLServicesInitializer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;

// Adds to the model fixture a data folder and one initializer at a time. Everything else a start
// touches outlives that initializer, which is what makes a second start meaningful.
class ServicesInitializer : public ModelFixture {
protected:
    QString dataFolder() const { return folders.path(QStringLiteral("data")); }
    QString file(const char* name) const { return QDir(dataFolder()).filePath(QString::fromLatin1(name)); }
    // Each call replaces the initializer, so restoreResult() speaks of the latest start only. The
    // flag is handed over as a callback that tells the initializer whether the store was rebuilt.
    // The folder is made first; mkpath also succeeds when it already exists, so repeated starts
    // are fine.
    bool start(bool rebuilt, ErrorPtr* error = nullptr)
    {
        QDir().mkpath(dataFolder());
        initializer = std::make_unique<VLServicesInitializer>([rebuilt] { return rebuilt; }, dataFolder());
        return initializer->initialize(error);
    }
    // Without secrets: these tests run outside the private bus and must not reach a keychain.
    std::shared_ptr<VLServiceAccount> addAccount(Type type, const QString& user, const char* apiURL = nullptr,
                                                 Method method = Method::PrivateToken)
    {
        VLServiceAccountCredentials credentials(type);
        credentials.username = user;
        credentials.authenticationMethod = method;
        // With no URL given, the credentials keep whatever address their constructor set for the
        // type.
        if (apiURL)
            credentials.serviceAPIURL = QUrl(QString::fromLatin1(apiURL));
        ErrorPtr error;
        auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                           .createServiceAccountFromServiceAccountCredentials(credentials, &error);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one. A failed creation is reported here and the null account
        // still reaches the caller.
        EXPECT_TRUE(account) << describe(error);
        return account;
    }

    std::unique_ptr<VLServicesInitializer> initializer;
};

} // namespace

TEST_F(ServicesInitializer, olderBackupNamesAreCopiedForwardOnlyWhenTheNewOneIsMissing)
{
    QDir().mkpath(dataFolder());
    // Only the oldest name exists before the first start, so both later names can get their
    // content from nowhere else.
    QFile old(file(VLServiceAccountsVersion1BackupFileName));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("first");
    old.close();
    ASSERT_TRUE(start(false));
    // The content has to arrive under both later names, not just the current one.
    for (const char* name : {VLServiceAccountsVersion2BackupFileName, VLServiceAccountsBackupFileName}) {
        QFile copy(file(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(copy.readAll(), QByteArray("first"));
    }
    EXPECT_EQ(VLServiceConfig::sharedConfig().backupFileURL.toLocalFile(),
              file(VLServiceAccountsBackupFileName));

    // Overwrites the middle generation while the current file still holds "first". If the next
    // start copied without looking, the current backup would turn into "second".
    QFile newer(file(VLServiceAccountsVersion2BackupFileName));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("second");
    newer.close();
    ASSERT_TRUE(start(false));
    QFile current(file(VLServiceAccountsBackupFileName));
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_EQ(current.readAll(), QByteArray("first"));
}

// A normal start leaves what is there; unchanged records are neither written nor announced.
TEST_F(ServicesInitializer, aSecondStartWritesAndPostsNothingAndFinishesInterruptedWork)
{
    ErrorPtr error;
    ASSERT_TRUE(start(false, &error)) << describe(error);
    // The first start on an empty store creates three services by itself; the accounts added below
    // come on top of these.
    EXPECT_EQ(VLService::fetchAllServices(mainContext(), &error)->size(), 3);

    const auto kept = addAccount(Type::GitLabCEEE, QStringLiteral("kept"), "https://git.example.com");
    const auto removed =
        addAccount(Type::Custom, QStringLiteral("gone"), "ssh://old.example.com", Method::SSHPrivateKey);
    // Marks the account without deleting it, which is the state left by a removal that was cut
    // short. This happens before the observer is added, so its own notifications are not counted.
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext())
                    .markServiceAccountsForDeletion({removed}, &error));

    int posts = 0;
    const ObserverToken token =
        NotificationCenter::defaultCenter().addObserver(QString(), nullptr, [&](const Notification& n) {
            // The comparison yields 0 or 1, so only names beginning with VLService are counted.
            // The counter is captured by reference, which lets the test set it back to 0 below and
            // go on with the same observer.
            posts += n.name.startsWith(QLatin1String("VLService"));
        });
    ASSERT_TRUE(start(false, &error)) << describe(error);
    // The interrupted removal is finished and its private service goes with it.
    EXPECT_TRUE(VLServiceAccount::fetchAllServiceAccountsMarkedForDeletion(mainContext(), &error)->isEmpty());
    EXPECT_TRUE(VLService::fetchAllServicesForType(Type::Custom, mainContext(), &error)->isEmpty());
    EXPECT_EQ(VLService::fetchAllServicesForType(Type::GitLabCEEE, mainContext(), &error)->size(), 1);
    EXPECT_EQ(posts, 2); // the deleted account, the deleted service

    posts = 0;
    ASSERT_TRUE(start(false, &error));
    EXPECT_EQ(posts, 0);
    // Without posts there could still be edits waiting in the context; this rules out that the
    // start left unsaved ones.
    EXPECT_FALSE(mainContext().hasChanges());
}

TEST_F(ServicesInitializer, onlyAStartAfterARebuiltStoreRestoresTheBackup)
{
    ErrorPtr error;
    ASSERT_TRUE(start(false, &error));
    addAccount(Type::GitHub, QStringLiteral("octo"));
    // The backup has to be written while the account still exists, since the services are deleted
    // right after it.
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext())
                    .createBackupAtFileURL(VLServiceConfig::sharedConfig().backupFileURL, 3, &error))
        << describe(error);
    const auto services = VLService::fetchAllServices(mainContext(), &error);
    for (const auto& service : *services)
        mainContext().deleteObject(service);
    ASSERT_TRUE(mainContext().save(&error));

    // The backup file is present but the store was not rebuilt, so the account must stay away.
    // Otherwise accounts a user had removed would return at the next launch.
    ASSERT_TRUE(start(false, &error));
    EXPECT_TRUE(VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error)->isEmpty());
    ASSERT_TRUE(start(true, &error));
    // ASSERT, because the next statement dereferences the result.
    ASSERT_TRUE(initializer->restoreResult());
    EXPECT_EQ(initializer->restoreResult()->restoredCount, 1);
    const auto restored = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    ASSERT_EQ(restored->size(), 1);
    EXPECT_EQ(restored->first()->username(), QStringLiteral("octo"));
}

TEST_F(ServicesInitializer, theReportListsConfiguredAccountsAndOrganisationsOfConfiguredUsers)
{
    ErrorPtr error;
    const auto me = addAccount(Type::GitHub, QStringLiteral("me"));
    const auto github = me->service();
    // Three records surround the configured user: "team" is linked to it, "lonely" is an
    // organisation without a member, and "unconfigured" is a user that was only recorded. Only the
    // first may join "me" in the report.
    const auto team = VLServiceAccount::organizationServiceAccountWithService(github, QStringLiteral("team"));
    me->addOrganization(team);
    VLServiceAccount::organizationServiceAccountWithService(github, QStringLiteral("lonely"));
    VLServiceAccount::userServiceAccountWithService(github, QStringLiteral("unconfigured"));
    ASSERT_TRUE(mainContext().save(&error));
    const QVariantList accounts = VLServiceAccountReportCreator::createReport(mainContext())
                                      .value(QStringLiteral("serviceAccounts"))
                                      .toList();
    QStringList names;
    for (const QVariant& account : accounts)
        names.append(account.toMap().value(QStringLiteral("username")).toString());
    // Sorting makes the check independent of the order in which the report lists the accounts.
    names.sort();
    EXPECT_EQ(names, (QStringList{"me", "team"}));
}

// The installation's fingerprint, which finds its GitHub Enterprise authorization again, stays the
// same from start to start, names neither machine nor host, and is another one for another
// installation (another salt); the note names the computer, and a note URL counts only over https.
TEST_F(ServicesInitializer, theFingerprintIsStablePerInstallationAndTellsNothingOfTheMachine)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString saltKey = QStringLiteral("ServiceGitHubApp.fingerprintSalt");
    const QString noteURLKey = QStringLiteral("ServiceGitHubApp.noteURL");
    // Without a stored salt the next start behaves like the first one of a new installation.
    defaults.removeObject(saltKey);
    defaults.setValue(noteURLKey, QStringLiteral("http://velto.example.org/"));
    ASSERT_TRUE(start(false));
    // A reference to the shared configuration, so the checks further down see what later starts
    // put there. The fingerprint is copied instead, to keep the first value for comparison.
    const VLServiceConfig& config = VLServiceConfig::sharedConfig();
    const QString fingerprint = config.gitHubAppFingerprint;
    // Sixty-four lower-case hex digits are the 32 bytes of a SHA-256 digest, written with two
    // digits each.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(fingerprint).hasMatch())
        << fingerprint.toStdString();
    for (const QByteArray& revealing : {QSysInfo::machineUniqueId(), QSysInfo::machineHostName().toUtf8()}) {
        // Qt may return nothing for the machine's identifier or host name, and then there is
        // nothing to look for.
        if (revealing.isEmpty())
            continue;
        EXPECT_NE(fingerprint, QString::fromLatin1(
                                   QCryptographicHash::hash(revealing, QCryptographicHash::Sha256).toHex()))
            << "an unsalted hash names the machine to anyone who hashes its name";
        // A short host name ("c", "ab") shows up by chance in 64 hex digits; only eight or more tell.
        for (const QString& written :
             {QString::fromLatin1(revealing.toHex()), QString::fromUtf8(revealing)}) {
            // The length counts for each spelling on its own: host "ab" is "6162" in hex, four
            // characters, and both spellings are skipped, while a four-letter name is skipped as
            // text but checked as eight hex digits.
            if (written.size() >= 8) {
                EXPECT_FALSE(fingerprint.contains(written)) << written.toStdString();
            }
        }
    }
    EXPECT_EQ(config.gitHubAppNote, QStringLiteral("Velto 2 for Mac (%1)").arg(QSysInfo::machineHostName()));
    EXPECT_EQ(config.gitHubAppScopes, (QStringList{"user", "admin:public_key", "read:org", "repo"}));
    EXPECT_TRUE(config.gitHubAppNoteURL.isEmpty()) << "a note URL in clear text is not sent";

    defaults.setValue(noteURLKey, QStringLiteral("https://velto.example.org/"));
    ASSERT_TRUE(start(false));
    EXPECT_EQ(config.gitHubAppFingerprint, fingerprint) << "the next start of this installation";
    EXPECT_EQ(config.gitHubAppNoteURL, QUrl(QStringLiteral("https://velto.example.org/")));

    // Dropping the salt again stands for a different installation on the same machine, so a
    // changed fingerprint can only come from the salt.
    defaults.removeObject(saltKey);
    ASSERT_TRUE(start(false));
    EXPECT_EQ(config.gitHubAppFingerprint.size(), 64);
    EXPECT_NE(config.gitHubAppFingerprint, fingerprint) << "another installation";
    // User defaults outlast the test, so the example address is taken out again.
    defaults.removeObject(noteURLKey);
}
