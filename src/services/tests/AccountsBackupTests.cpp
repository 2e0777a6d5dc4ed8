/*
 * Checks how service accounts are written to a property list and read back, first on credentials
 * alone and then through the managers over a real store. The serialization tests cover formats 1
 * to 3, the detection of a format and the records that must be skipped. The store tests create
 * accounts, back them up, empty the store and restore it, or repeat a step to show that nothing
 * changes. The fixture collects the posted notifications in one list, which a test clears before
 * the step it wants to count.
 */
#include "ErrorDescription.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceAccountsSerialization.h"
#include "VLServiceManager.h"
#include "VLServiceNotificationManager.h"

#include <QFile>
#include <algorithm>

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;
using Serialization = VLServiceAccountsSerialization;

// Without an API URL the credentials keep what their constructor set for the type. Secrets are
// left empty, so a test that needs them fills them in.
VLServiceAccountCredentials credentials(Type type, const QString& username, Method method,
                                        const char* apiURL = nullptr)
{
    VLServiceAccountCredentials credentials(type);
    credentials.username = username;
    credentials.authenticationMethod = method;
    if (apiURL)
        credentials.serviceAPIURL = QUrl(QString::fromLatin1(apiURL));
    return credentials;
}

// Takes any values, not just account records, so a test can mix in strings and numbers that the
// reader has to skip.
QByteArray plist(const QVariantList& records)
{
    return PropertyList::serialize(records, nullptr);
}

// Builds a format 3 record, where service type and authentication method are written as names; the
// format 2 record below uses numbers. Tests spoil one key at a time by inserting over it.
QVariantMap v3(const char* type, const char* user, const char* apiURL, const char* method = "PrivateToken")
{
    return {{QStringLiteral("formatVersion"), 3},
            {QStringLiteral("serviceType"), QString::fromLatin1(type)},
            {QStringLiteral("username"), QString::fromLatin1(user)},
            {QStringLiteral("serviceAPIURL"), QString::fromLatin1(apiURL)},
            {QStringLiteral("authenticationMethod"), QString::fromLatin1(method)},
            {QStringLiteral("accountName"), QString()}};
}

// Accounts and their backup on the real store, through the managers the start-up and the
// account commands use.
class AccountsBackup : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        for (const char* name : {VLServicesDidUpdateNotification, VLServiceAccountsDidUpdateNotification})
            m_tokens.push_back(NotificationCenter::defaultCenter().addObserver(
                QString::fromLatin1(name), nullptr, [this](const Notification& n) { posted.append(n); }));
    }
    // The observers capture the fixture, so they are dropped before the base is torn down, and
    // nothing posted from then on is recorded.
    void TearDown() override
    {
        m_tokens.clear();
        ModelFixture::TearDown();
    }
    // A new manager for each call is enough, as the accounts live in the shared main context and
    // not in the manager.
    VLServiceAccountManager accounts()
    {
        return VLServiceAccountManager(ManagedObjectContext::mainContext());
    }
    QUrl backupURL() const
    {
        return QUrl::fromLocalFile(folders.path(QStringLiteral("service-accounts-v3.plist")));
    }

    // Holds notifications of both observed names in the order they were posted, including those
    // from a test's own preparation.
    QList<Notification> posted;

private:
    // Declared after the list the observers append to, so it is destroyed first even if the tokens
    // were not cleared.
    std::vector<ObserverToken> m_tokens;
};

} // namespace

// A restored account finds its secrets again only if every field of its keychain names comes back.
TEST(AccountsSerialization, everyFormatRoundTripsWhatItKeepsAndNoSecret)
{
    // The username holds an "@" and the URL a port, two things a careless join or split of the
    // account's fields could lose.
    auto ssh = credentials(Type::Custom, QStringLiteral("me@corp"), Method::SSHPrivateKey,
                           "ssh://git.example.com:2222/");
    ssh.privateSSHKeyFileURL = QUrl::fromLocalFile(QStringLiteral("/home/me/.ssh/id_ed25519"));
    auto enterprise = credentials(Type::GitHubEnterprise, QStringLiteral("jane"), Method::AccessToken,
                                  "https://ghe.example.com/api/v3/");
    enterprise.accountName = QStringLiteral("corp");
    enterprise.usesAccessTokenForHTTPRemoteURLs = false;
    auto github = credentials(Type::GitHub, QStringLiteral("octo"), Method::PrivateToken);
    // Each of the three values contains the word "secret", so one search through the written data
    // covers password, access token and refresh token.
    for (auto* c : {&ssh, &enterprise, &github}) {
        c->password = QStringLiteral("pw-secret");
        c->accessToken = QStringLiteral("token-secret");
        c->refreshToken = QStringLiteral("refresh-secret");
    }
    ErrorPtr error;
    const auto data = Serialization::dataWithServiceAccountCredentials({ssh, enterprise, github}, 3, &error);
    ASSERT_TRUE(data) << describe(error);
    EXPECT_FALSE(data->contains("secret"));
    // Format 0 leaves it to the reader to detect the format from the records. The older formats
    // below are read the same way.
    const auto read = Serialization::serviceAccountCredentialsWithData(*data, 0, &error);
    ASSERT_TRUE(read) << describe(error);
    ASSERT_EQ(read->size(), 3);
    const QList originals{ssh, enterprise, github};
    // The records must come back in the order they were written, since they are compared by
    // position.
    for (int i = 0; i < 3; ++i) {
        const VLServiceAccountCredentials& original = originals.at(i);
        const VLServiceAccountCredentials& back = read->at(i);
        EXPECT_EQ(back.serviceType, original.serviceType);
        EXPECT_EQ(back.serviceAPIURL, original.serviceAPIURL);
        EXPECT_EQ(back.accountName, original.accountName);
        EXPECT_EQ(back.username, original.username);
        EXPECT_EQ(back.authenticationMethod, original.authenticationMethod);
        EXPECT_EQ(back.privateSSHKeyFileURL, original.privateSSHKeyFileURL);
        EXPECT_EQ(back.usesAccessTokenForHTTPRemoteURLs, original.usesAccessTokenForHTTPRemoteURLs);
        EXPECT_TRUE(back.password.isEmpty() && back.accessToken.isEmpty() && back.refreshToken.isEmpty());
    }

    // The older formats are tried with a public service account only, and only type, username and
    // API URL are compared.
    for (int format : {1, 2}) {
        const auto old = Serialization::dataWithServiceAccountCredentials({github}, format, &error);
        ASSERT_TRUE(old);
        EXPECT_FALSE(old->contains("secret"));
        const auto back = Serialization::serviceAccountCredentialsWithData(*old, 0, &error);
        ASSERT_TRUE(back && back->size() == 1) << format;
        EXPECT_EQ(back->first().serviceType, Type::GitHub);
        EXPECT_EQ(back->first().username, QStringLiteral("octo"));
        // The credentials were made without passing a URL; after reading, the URL must be the
        // public one of the service type.
        EXPECT_EQ(back->first().serviceAPIURL, VLService::APIURLForPublicServiceType(Type::GitHub));
    }
}

TEST(AccountsSerialization, formatsAreDetectedAndUntrustedRecordsSkipped)
{
    // Neither older record carries a format version, so the format has to be told from the keys
    // and the types of their values.
    const QVariantMap v2{{QStringLiteral("serviceType"), 7},
                         {QStringLiteral("authenticationMethod"), 2},
                         {QStringLiteral("username"), QStringLiteral("two")},
                         {QStringLiteral("serviceAPIURL"), QStringLiteral("https://gitlab.example.com")}};
    // Format 1 has no API URL at all. It has to be derived from the service and the account name.
    const QVariantMap v1{{QStringLiteral("username"), QStringLiteral("one")},
                         {QStringLiteral("aliasName"), QStringLiteral("one")},
                         {QStringLiteral("accountName"), QStringLiteral("team")},
                         {QStringLiteral("service"), QStringLiteral("Beanstalk")},
                         {QStringLiteral("authenticationMethod"), 1},
                         {QStringLiteral("isOrganization"), false}};
    QVariantMap wrongTypes = v3("GitHub", "x", "https://api.github.com/");
    // A number where a string belongs makes the record unusable; it must be skipped and not read
    // as the username "5".
    wrongTypes.insert(QStringLiteral("username"), 5);
    // An API address has to be a network one, so a record that points to a local file is dropped
    // as a whole.
    QVariantMap fileAPI = v3("GitLabCEEE", "f", "file:///etc/passwd");
    QVariantMap relativeKey = v3("Custom", "k", "ssh://h.example/", "SSHPrivateKey");
    // Here only the key path is dropped and the account stays, because a relative path depends on
    // the current directory.
    relativeKey.insert(QStringLiteral("privateSSHKeyFileURL"), QStringLiteral("id_rsa"));
    // Each case gives the records, the format to detect and the usernames that must survive. In
    // the first, a format 2 record stands before a format 3 one: 3 is detected and "two" is left
    // out, so formats are not mixed within one file.
    const struct {
        const char* name;
        QVariantList records;
        int format;
        QStringList users;
    } cases[] = {
        {"format 3 wins over format 2 records",
         {v2, v3("GitHub", "three", "https://api.github.com/")},
         3,
         {"three"}},
        {"format 2 alone", {v2, QStringLiteral("noise"), 42}, 2, {"two"}},
        {"format 1 Beanstalk gets its account's API URL", {v1}, 1, {"one"}},
        {"wrong types, a file URL and strings are skipped",
         {wrongTypes, fileAPI, v3("GitHub", "ok", "https://api.github.com/"), QStringLiteral("x")},
         3,
         {"ok"}},
        {"a relative key path counts as none", {relativeKey}, 3, {"k"}},
        {"an empty array is no account", {}, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list has no record to tell a format from, so the format given in the last case
        // is not compared.
        if (!c.records.isEmpty()) {
            EXPECT_EQ(Serialization::serializationFormatFromSerializedServiceAccounts(c.records), c.format);
        }
        ErrorPtr error;
        const auto read = Serialization::serviceAccountCredentialsWithData(plist(c.records), 0, &error);
        ASSERT_TRUE(read) << describe(error);
        QStringList users;
        for (const auto& credentials : *read)
            users.append(credentials.username);
        EXPECT_EQ(users, c.users);
        // The account name "team" becomes the host "team.beanstalkapp.com", followed by the path
        // "/api/".
        if (c.users == QStringList{"one"}) {
            EXPECT_EQ(read->first().serviceAPIURL.toString(),
                      QStringLiteral("https://team.beanstalkapp.com/api/"));
        }
        if (c.users == QStringList{"k"}) {
            EXPECT_TRUE(read->first().privateSSHKeyFileURL.isEmpty());
        }
    }
    ErrorPtr error;
    // A list that has entries but no usable record is an error, while the empty list above is a
    // valid backup of no accounts.
    EXPECT_FALSE(
        Serialization::serviceAccountCredentialsWithData(plist({QStringLiteral("a"), 1}), 0, &error));
    EXPECT_FALSE(Serialization::serviceAccountCredentialsWithData("not a plist", 0, &error));
    EXPECT_TRUE(error);
    // The top level must be an array, so a dictionary fails even though it is a valid property
    // list. A null error pointer is accepted here.
    EXPECT_FALSE(Serialization::serviceAccountCredentialsWithData(
        PropertyList::serialize(QVariantMap{{QStringLiteral("a"), 1}}, nullptr), 0, nullptr));
}

// Restoring after a rebuilt store: the records come back, the keychain names with them.
TEST_F(AccountsBackup, accountsComeBackFromTheirBackupAfterTheStoreLostThem)
{
    ErrorPtr error;
    // The URL has no trailing slash, but the lookup after the restore asks for it with one. The
    // account is found only if both forms are brought to the same one.
    auto gitlab = credentials(Type::GitLabCEEE, QStringLiteral("jane"), Method::PrivateToken,
                              "https://git.example.com");
    gitlab.usesAccessTokenForHTTPRemoteURLs = true;
    ASSERT_TRUE(accounts().createServiceAccountFromServiceAccountCredentials(gitlab, &error))
        << describe(error);
    ASSERT_TRUE(accounts().createServiceAccountFromServiceAccountCredentials(
        credentials(Type::GitHub, QStringLiteral("octo"), Method::AccessToken), &error));
    ASSERT_TRUE(accounts().createBackupAtFileURL(backupURL(), 3, &error)) << describe(error);

    // The store is rebuilt: no record is left.
    const auto all = VLService::fetchAllServices(mainContext(), &error);
    // Only the services are deleted; their accounts are expected to go with them.
    for (const auto& service : *all)
        mainContext().deleteObject(service);
    ASSERT_TRUE(mainContext().save(&error));
    // Creating the accounts posted notifications as well. They are cleared so that the counts
    // below cover the restore alone.
    posted.clear();

    VLServiceAccountsRestoreResult result;
    ASSERT_TRUE(accounts().restoreBackupFromFileAtURL(backupURL(), &result, &error)) << describe(error);
    EXPECT_EQ(result.restoredCount, 2);
    EXPECT_TRUE(result.skipped.isEmpty()) << result.skipped.join(", ").toStdString();
    // Looks the account up by account name, username, type and API URL together, so all four must
    // have survived the backup.
    const auto restored = VLServiceAccount::fetchServiceAccountWithAccountName(
        QString(), QStringLiteral("jane"), Type::GitLabCEEE, QUrl(QStringLiteral("https://git.example.com/")),
        mainContext(), &error);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->authenticationMethod(), Method::PrivateToken);
    EXPECT_TRUE(restored->usesAccessTokenForHTTPRemoteURLs());
    EXPECT_EQ(restored->defaultCloneProtocol(), VLServiceCloneProtocol::HTTPS);
    // Each account announced, and the service it brought back with it.
    const auto count = [&](const char* name) {
        return std::count_if(posted.cbegin(), posted.cend(),
                             [&](const Notification& n) { return n.name == QLatin1String(name); });
    };
    // The two accounts belong to different services and neither service was left in the store, so
    // each account brings one back: two notifications of each name.
    EXPECT_EQ(count(VLServiceAccountsDidUpdateNotification), 2);
    EXPECT_EQ(count(VLServicesDidUpdateNotification), 2);

    // A second restore updates what is there instead of adding twins.
    ASSERT_TRUE(accounts().restoreBackupFromFileAtURL(backupURL(), &result, &error));
    // The count stays at 2 only if the second restore matches the records to the accounts already
    // there.
    EXPECT_EQ(VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error)->size(), 2);
}

TEST_F(AccountsBackup, aRestoreNamesWhatItSkippedAndMalformedFilesFailWithTheirReason)
{
    QFile file(backupURL().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two of the four entries are usable. The tab in the second username makes that record
    // unacceptable, and the third entry is no record at all. A good record follows the bad ones to
    // show that the restore goes on after them.
    file.write(plist({v3("GitHub", "first", "https://api.github.com/"),
                      v3("Custom", "bad\tname", "ssh://h.example/"), QStringLiteral("noise"),
                      v3("Bitbucket", "third", "https://api.bitbucket.org/")}));
    file.close();
    VLServiceAccountsRestoreResult result;
    ErrorPtr error;
    ASSERT_TRUE(accounts().restoreBackupFromFileAtURL(backupURL(), &result, &error)) << describe(error);
    EXPECT_EQ(result.restoredCount, 2);
    // The record with the tab and the stray string each give one entry; the string has no name to
    // show and is reported as a number of unreadable records.
    EXPECT_EQ(result.skipped.size(), 2) << result.skipped.join(", ").toStdString();
    EXPECT_TRUE(result.skipped.contains(QStringLiteral("1 unreadable record")))
        << result.skipped.join(", ").toStdString();

    const QString missing = folders.path(QStringLiteral("none.plist"));
    // The error is reset before each failing call, so the check after it cannot pass on an error
    // from an earlier one.
    error.reset();
    EXPECT_FALSE(accounts().restoreBackupFromFileAtURL(QUrl::fromLocalFile(missing), &result, &error));
    ASSERT_TRUE(error);
    // The reason has to name the path, so that the user can tell which file was meant.
    EXPECT_TRUE(error->localizedFailureReason().contains(missing)) << describe(error);

    const QString folder = folders.path(QStringLiteral("folder"));
    // The backup target below is itself a directory, so it cannot be written as a file.
    QDir().mkpath(folder + QStringLiteral("/sub"));
    error.reset();
    EXPECT_FALSE(
        accounts().createBackupAtFileURL(QUrl::fromLocalFile(folder + QStringLiteral("/sub")), 3, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->localizedFailureReason().contains(folder)) << describe(error);
}

TEST_F(AccountsBackup, publicServicesAndDefaultsChangeNothingTheSecondTime)
{
    const VLServiceManager services(ManagedObjectContext::mainContext());
    ErrorPtr error;
    ASSERT_TRUE(services.createPublicServicesIfNeeded(&error)) << describe(error);
    ASSERT_TRUE(services.updateServiceDefaultsForAllServices(&error));
    EXPECT_EQ(VLService::fetchAllServices(mainContext(), &error)->size(), 3);
    // Three services are created but announced once, and the update of their defaults that follows
    // posts nothing more.
    EXPECT_EQ(posted.size(), 1);
    posted.clear();
    // Both calls may run at every start, so with everything in place they must neither post a
    // notification nor leave unsaved changes.
    ASSERT_TRUE(services.createPublicServicesIfNeeded(&error));
    ASSERT_TRUE(services.updateServiceDefaultsForAllServices(&error));
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(mainContext().hasChanges());

    // A private service without accounts is an orphan and goes; one with an account stays.
    ASSERT_TRUE(accounts().createServiceAccountFromServiceAccountCredentials(
        credentials(Type::Stash, QStringLiteral("me"), Method::BasicAuth, "https://stash.example.com"),
        &error));
    // This service gets no account, which makes it the orphan. The one for "stash.example.com" was
    // created along with its account.
    VLService::fetchOrCreatePrivateServiceWithType(
        Type::Stash, QUrl(QStringLiteral("https://old.example.com")), mainContext(), &error);
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_TRUE(services.deleteAllOrphanedPrivateServices(&error));
    // Of the two Stash services only the one with an account is left.
    EXPECT_EQ(VLService::fetchAllServicesForType(Type::Stash, mainContext(), &error)->size(), 1);
}
