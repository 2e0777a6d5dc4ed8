/*
 * Checks where an account's secrets go when credentials are stored, loaded and removed, and where
 * they end up when an account is deleted, renamed or moved to another host. The fixture gives git
 * a configuration whose helper is a script that logs its calls, so a test can compare what git was
 * told with what the keychain returns. The earlier tests save a bare account record and hand
 * credentials to the credentials manager themselves; the later ones go through the account
 * manager, which changes record and secrets together. The fixture's tests need a session bus with
 * a keyring, which the first test provides by running them again on a private one.
 */
#include "ErrorDescription.h"
#include "GitRunner.h"
#include "HeldKeyringDaemon.h"
#include "KDKeychain.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ScopedEnvironmentVariable.h"
#include "ServicesKeyring.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountManager.h"
#include "VLServiceDefaultsManager.h"

#include <QFile>
#include <optional>
#include <utility>

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;

// The strategies over the real keychain (a daemon on a private bus) and the real `git credential`,
// whose helper records every call.
class CredentialsManager : public ModelFixture {
protected:
    // The run sets it for every test: it is given back, not unset, when the test ends.
    ScopedEnvironmentVariable noSystemConfig{"GIT_CONFIG_NOSYSTEM", "1"};

    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        // git reads this file in place of the user's own configuration. With the system file
        // switched off as well, no helper set up on the machine gets the test's secrets or adds
        // calls of its own.
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
        const QString script = folders.path(QStringLiteral("helper.sh"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray log = QFile::encodeName(folders.path(QStringLiteral("calls.log")));
        // One call appends the operation git passes as first argument, the attribute lines it
        // sends on standard input, and a line of dashes. Appending keeps the calls in order, which
        // lets tests compare positions in the log. The script prints nothing, so git never gets a
        // credential back from it.
        file.write("#!/bin/sh\n{ echo \"$1\"; cat; echo ---; } >> '" + log + "'\n");
        // The script must be closed before git starts it: that flushes its text, and Linux can
        // refuse to execute a file that is still open for writing.
        file.close();
        // git runs the helper as a command, so the file needs the execute bit besides reading and
        // writing.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // An absolute path is run by git as it stands, where a bare name would get the prefix "git
        // credential-". The quotes are taken off by git's configuration parser and keep a # or ;
        // in the path from starting a comment.
        setHelper("\"" + QFile::encodeName(script) + "\"");
    }
    // Also runs when SetUp ended early; unsetting a variable that was not set yet does no harm.
    // Afterwards git no longer looks for a gitconfig in this test's folder.
    void TearDown() override
    {
        qunsetenv("GIT_CONFIG_GLOBAL");
        ModelFixture::TearDown();
    }
    // Opening with WriteOnly truncates the file, so a second call replaces the helper instead of
    // adding one; git would otherwise ask each helper listed.
    void setHelper(const QByteArray& helper)
    {
        QFile config(folders.path(QStringLiteral("gitconfig")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[credential]\n\thelper = " + helper + "\n");
    }
    // A personal access token of jane's on git.example.com, which git's helper is given too.
    static VLServiceAccountCredentials janesTokenOnGitExampleCom()
    {
        auto credentials = VLServiceAccountCredentials(Type::GitLabCEEE);
        credentials.serviceAPIURL = QUrl(QStringLiteral("https://git.example.com"));
        credentials.username = QStringLiteral("jane");
        credentials.authenticationMethod = Method::PrivateToken;
        credentials.usesAccessTokenForHTTPRemoteURLs = true;
        credentials.accessToken = QStringLiteral("the-token");
        return credentials;
    }

    // An absent log reads as empty, which is the state before the first helper call. No test
    // empties the log, so counts and positions cover the calls made since the test began, those of
    // its preparation included.
    QByteArray calls() const
    {
        QFile file(folders.path(QStringLiteral("calls.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A null apiURL picks the public service of the type, a URL the private service at that
    // address. The account is saved as a record alone: this method makes no keychain call, so each
    // test decides when secrets are stored.
    std::shared_ptr<VLServiceAccount> account(Type type, const char* apiURL, Method method,
                                              const QString& name)
    {
        ErrorPtr error;
        const auto service =
            apiURL ? VLService::fetchOrCreatePrivateServiceWithType(type, QUrl(QString::fromLatin1(apiURL)),
                                                                    mainContext(), &error)
                   : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        auto account = VLServiceAccount::userServiceAccountWithService(service, name);
        account->setAuthenticationMethod(method);
        account->setUsesAccessTokenForHTTPRemoteURLs(
            VLServiceDefaultsManager::defaultManager()
                .defaultValueForUsesAccessTokenForHTTPRemoteURLsForServiceType(type));
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and so compile
        // only in functions returning void.
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        return account;
    }
    // Fills in all three secrets whatever the account's method is. A test can then show that the
    // strategy picks among them: the account with an SSH key gets a password and tokens here too,
    // and none of them may be stored.
    VLServiceAccountCredentials credentialsOf(const VLServiceAccount& account)
    {
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(account);
        credentials.password = QStringLiteral("the-password");
        credentials.accessToken = QStringLiteral("the-token");
        credentials.refreshToken = QStringLiteral("the-refresh");
        return credentials;
    }

    GitRunner::MainThreadPermission permission;
};

} // namespace

// The filter cannot match this test itself: "CredentialsManager.*" needs the dot right after the
// name, and this suite is called CredentialsManagerSuite. So the inner run does not start another
// one.
TEST(CredentialsManagerSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    // Collects what the inner run printed, so that a failure there can be read in this test's
    // message.
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("CredentialsManager.*"), &output))
        << output.constData();
}

// A plain TEST without the fixture: the mapping is a pure function of the credentials and needs
// neither bus nor keychain.
TEST(CredentialsManagerStrategies, eachMethodHasItsStrategy)
{
    using Strategy = VLServiceAccountCredentialsStoreStrategy;
    // Password methods share one strategy and token methods another, while the two SSH methods
    // have one each. The last row is a bare number instead of a named method and must give
    // Nothing, as None does.
    const std::pair<Method, Strategy> rows[] = {{Method::None, Strategy::Nothing},
                                                {Method::BasicAuth, Strategy::Passwords},
                                                {Method::PrivateToken, Strategy::Tokens},
                                                {Method::AccessToken, Strategy::Tokens},
                                                {Method::SSHPassword, Strategy::CustomSSHPassword},
                                                {Method::SSHPrivateKey, Strategy::CustomSSHPrivateKey},
                                                {Method::NTLM, Strategy::Passwords},
                                                {Method(7), Strategy::Nothing}};
    for (const auto& [method, strategy] : rows) {
        VLServiceAccountCredentials credentials(Type::GitHub);
        credentials.authenticationMethod = method;
        EXPECT_EQ(VLServiceAccountCredentialsManager::credentialsStoreStrategyForServiceAccountCredentials(
                      credentials),
                  strategy)
            << int(method);
    }
}

// A Bitbucket OAuth account: both tokens in the keychain, the token given to git's helper as the
// password of the token user, no internet item; loading reads both back.
TEST_F(CredentialsManager, tokensGoToTheKeychainAndTheTokenUserToGitsHelper)
{
    const auto me = account(Type::Bitbucket, nullptr, Method::AccessToken, QStringLiteral("me"));
    const VLServiceAccountCredentialsManager manager(*me->service());
    ErrorPtr error;
    ASSERT_TRUE(manager.storeServiceAccountCredentials(credentialsOf(*me), &error)) << describe(error);
    // The name is made of the service, the user and the kind of token. A public service adds no
    // URL, so the parts here are Bitbucket, me and PersonalAccessToken.
    EXPECT_EQ(KDKeychain::genericPassword(QStringLiteral("Velto:Bitbucket:me:PersonalAccessToken"),
                                          QStringLiteral("me"), nullptr),
              QByteArray("the-token"));
    EXPECT_EQ(KDKeychain::genericPassword(QStringLiteral("Velto:Bitbucket:me:RefreshToken"),
                                          QStringLiteral("me"), nullptr),
              QByteArray("the-refresh"));
    // The credentials held a password as well, so an empty list shows that the token strategy
    // passed it over.
    EXPECT_TRUE(KDKeychain::internetItems(QUrl(QStringLiteral("https://bitbucket.org")), nullptr)->isEmpty());
    const QByteArray recorded = calls();
    // The helper is told x-token-auth, not the account's name me. Storing erases the entry for
    // that user as well as writing it, which the call counts further down rely on.
    EXPECT_TRUE(recorded.contains("erase\nprotocol=https\nhost=bitbucket.org\nusername=x-token-auth\n"))
        << recorded.constData();
    EXPECT_TRUE(recorded.contains(
        "store\nprotocol=https\nhost=bitbucket.org\nusername=x-token-auth\npassword=the-token\n"))
        << recorded.constData();
    // A single store means that the refresh token went to the keychain alone and was not handed to
    // git.
    EXPECT_EQ(recorded.count("store\n"), 1);

    const auto loaded = manager.serviceAccountCredentialsForServiceAccount(*me, &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->accessToken, QStringLiteral("the-token"));
    EXPECT_EQ(loaded->refreshToken, QStringLiteral("the-refresh"));
    // The stored credentials had the-password here; it comes back empty because the token strategy
    // never wrote it.
    EXPECT_TRUE(loaded->password.isEmpty());

    ASSERT_TRUE(manager.removeServiceAccountCredentials(*loaded, &error)) << describe(error);
    // Cleared so that the error checked below can come only from the load that follows.
    error.reset();
    // After the removal, loading still returns credentials, with an empty token and ItemNotFound
    // beside them. Callers must look at the error and not only at whether there is a result.
    const auto gone = manager.serviceAccountCredentialsForServiceAccount(*me, &error);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->accessToken.isEmpty());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(KDKeychainErrorCode::ItemNotFound));
}

// GitHub has no refresh tokens, a custom server no API: neither item is written.
TEST_F(CredentialsManager, onlyTheItemsOfTheServiceAreWritten)
{
    const auto github = account(Type::GitHub, nullptr, Method::AccessToken, QStringLiteral("octo"));
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountCredentialsManager(*github->service())
                    .storeServiceAccountCredentials(credentialsOf(*github), &error));
    EXPECT_TRUE(KDKeychain::genericPassword(QStringLiteral("Velto:GitHub:octo:PersonalAccessToken"),
                                            QStringLiteral("octo"), nullptr));
    // The credentials did carry a refresh token, so its absence comes from the service's type and
    // not from an empty value.
    EXPECT_FALSE(KDKeychain::genericPassword(QStringLiteral("Velto:GitHub:octo:RefreshToken"),
                                             QStringLiteral("octo"), nullptr));

    // The user name contains an @, which must stay part of the name and not be taken for the start
    // of the host. The URL ends in a slash here while the lookups below do without it.
    const auto custom =
        account(Type::Custom, "https://git.example.com/", Method::BasicAuth, QStringLiteral("me@corp"));
    const VLServiceAccountCredentialsManager customManager(*custom->service());
    ASSERT_TRUE(customManager.storeServiceAccountCredentials(credentialsOf(*custom), &error))
        << describe(error);
    // The git remote item is the one the askpass helper reads for that server.
    EXPECT_EQ(KDKeychain::internetPassword(QUrl(QStringLiteral("https://git.example.com")),
                                           QStringLiteral("me@corp"), nullptr),
              QByteArray("the-password"));
    // Lists the items of the server whatever their user, so a second item written for the API
    // under any name would show up.
    EXPECT_EQ(KDKeychain::internetItems(QUrl(QStringLiteral("https://git.example.com")), nullptr)->size(), 1);
    EXPECT_TRUE(calls().contains(
        "store\nprotocol=https\nhost=git.example.com\nusername=me@corp\npassword=the-password\n"))
        << calls().constData();

    // An SSH-key account stores nothing and runs no helper.
    const auto keyed = account(Type::Custom, "ssh://h.example/", Method::SSHPrivateKey, QStringLiteral("k"));
    // The log already holds the calls of the accounts above, so the test compares it with this
    // copy instead of expecting it to be empty.
    const QByteArray before = calls();
    ASSERT_TRUE(VLServiceAccountCredentialsManager(*keyed->service())
                    .storeServiceAccountCredentials(credentialsOf(*keyed), &error));
    EXPECT_EQ(calls(), before);
}

// Under the "store" helper an approved secret would sit in a plain file: nothing is approved.
TEST_F(CredentialsManager, aClearTextStoreHelperIsNeverGivenASecret)
{
    const QString file = folders.path(QStringLiteral("git-credentials"));
    // The bare name makes git run its own credential-store with this file. It replaces the logging
    // script, so the test has to look into the file instead of calls().
    setHelper("store --file \"" + QFile::encodeName(file) + "\"");
    const auto me = account(Type::GitLab, nullptr, Method::PrivateToken, QStringLiteral("me"));
    ErrorPtr error;
    // Passing over the helper is not an error: storing succeeds because the token still reaches
    // the keychain, as the last check shows.
    ASSERT_TRUE(VLServiceAccountCredentialsManager(*me->service())
                    .storeServiceAccountCredentials(credentialsOf(*me), &error))
        << describe(error);
    QFile written(file);
    // An absent file passes, and so does one without the token; the file is read only if it exists
    // and opens.
    EXPECT_FALSE(written.exists() && written.open(QIODevice::ReadOnly) &&
                 written.readAll().contains("the-token"));
    EXPECT_TRUE(KDKeychain::genericPassword(QStringLiteral("Velto:GitLab:me:PersonalAccessToken"),
                                            QStringLiteral("me"), nullptr));
}

// Here no credentials come back and the error stays empty, unlike a token account whose item is
// missing, which gets credentials together with ItemNotFound. The two cases must stay
// distinguishable for callers.
TEST_F(CredentialsManager, anAccountWithoutMethodHasNoCredentialsAndNoError)
{
    const auto none = account(Type::GitHub, nullptr, Method::None, QStringLiteral("nobody"));
    ErrorPtr error;
    EXPECT_FALSE(VLServiceAccountCredentialsManager(*none->service())
                     .serviceAccountCredentialsForServiceAccount(*none, &error));
    EXPECT_FALSE(error);
}

// Removing an account deletes its secrets after its records; nothing else does.
TEST_F(CredentialsManager, removingAnAccountDeletesItsSecretsAndHelperEntries)
{
    auto credentials = janesTokenOnGitExampleCom();
    const VLServiceAccountManager manager(ManagedObjectContext::mainContext());
    ErrorPtr error;
    const auto account = manager.createServiceAccountFromServiceAccountCredentials(credentials, &error);
    ASSERT_TRUE(account) << describe(error);
    // A private service puts its API URL in the middle of the name, with a closing slash although
    // the credentials were given without one.
    const QString identifier =
        QStringLiteral("Velto:GitLab:https://git.example.com/:jane:PersonalAccessToken");
    EXPECT_EQ(KDKeychain::genericPassword(identifier, QStringLiteral("jane"), nullptr),
              QByteArray("the-token"));

    // Deleting takes two steps: marking names the accounts, and the second call works on whatever
    // is marked. The empty list fetched afterwards shows that no mark stays behind.
    ASSERT_TRUE(manager.markServiceAccountsForDeletion({account}, &error));
    ASSERT_TRUE(manager.deleteServiceAccountsMarkedForDeletion(&error)) << describe(error);
    EXPECT_TRUE(VLServiceAccount::fetchAllServiceAccountsMarkedForDeletion(mainContext(), &error)->isEmpty());
    EXPECT_FALSE(KDKeychain::genericPassword(identifier, QStringLiteral("jane"), nullptr));
    // One erase belongs to the store when the account was created, the other to its deletion. The
    // user is jane herself, since this service files the token under the account's name.
    EXPECT_EQ(calls().count("erase\nprotocol=https\nhost=git.example.com\nusername=jane\n"), 2)
        << calls().constData();
}

// An account moved to another host takes its secrets along: the old host's names are removed once
// the new ones are stored, so that no token is left where removing the account would not reach it.
TEST_F(CredentialsManager, anAccountMovedToAnotherHostLeavesNoSecretUnderTheOldOne)
{
    auto credentials = janesTokenOnGitExampleCom();
    const VLServiceAccountManager manager(ManagedObjectContext::mainContext());
    ErrorPtr error;
    const auto account = manager.createServiceAccountFromServiceAccountCredentials(credentials, &error);
    ASSERT_TRUE(account) << describe(error);
    const QString oldIdentifier =
        QStringLiteral("Velto:GitLab:https://git.example.com/:jane:PersonalAccessToken");
    ASSERT_EQ(KDKeychain::genericPassword(oldIdentifier, QStringLiteral("jane"), nullptr),
              QByteArray("the-token"));

    // Only the host changes; the credentials still hold the token, so this update gets the secret
    // from its caller.
    credentials.serviceAPIURL = QUrl(QStringLiteral("https://git.example.org"));
    ASSERT_TRUE(manager.updateServiceAccount(account, credentials, &error)) << describe(error);
    EXPECT_EQ(KDKeychain::genericPassword(
                  QStringLiteral("Velto:GitLab:https://git.example.org/:jane:PersonalAccessToken"),
                  QStringLiteral("jane"), nullptr),
              QByteArray("the-token"));
    EXPECT_FALSE(KDKeychain::genericPassword(oldIdentifier, QStringLiteral("jane"), nullptr));
    // Again two: one from creating the account and one from leaving the old host. Erases for the
    // new host name another host and are not counted.
    EXPECT_EQ(calls().count("erase\nprotocol=https\nhost=git.example.com\nusername=jane\n"), 2)
        << calls().constData();

    // A host edited without the secret given again takes the only copy there is along.
    auto withoutSecret = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
    // These credentials were built from the record and hold no token. The update must read it from
    // the .org item before that item is removed, or the token would be lost.
    withoutSecret.serviceAPIURL = QUrl(QStringLiteral("https://git.example.net"));
    ASSERT_TRUE(manager.updateServiceAccount(account, withoutSecret, &error)) << describe(error);
    EXPECT_EQ(KDKeychain::genericPassword(
                  QStringLiteral("Velto:GitLab:https://git.example.net/:jane:PersonalAccessToken"),
                  QStringLiteral("jane"), nullptr),
              QByteArray("the-token"));
    EXPECT_FALSE(KDKeychain::genericPassword(
        QStringLiteral("Velto:GitLab:https://git.example.org/:jane:PersonalAccessToken"),
        QStringLiteral("jane"), nullptr));
}

// A renamed account takes its tokens to its new name, typed again or not: nothing is left under
// the old name, and git's helper, which files them under the service's token user whatever the
// account is called, still has the token.
TEST_F(CredentialsManager, aRenamedAccountTakesItsSecretsToItsNewName)
{
    const VLServiceAccountManager manager(ManagedObjectContext::mainContext());
    // These strings are the same for both rounds of the loop, as neither the old nor the new
    // account name appears in what git is told.
    const QByteArray helperStore =
        "store\nprotocol=https\nhost=bitbucket.org\nusername=x-token-auth\npassword=the-token\n";
    const QByteArray helperErase = "erase\nprotocol=https\nhost=bitbucket.org\nusername=x-token-auth\n";
    // Both rounds share one keychain and one log. The different names, ann and bob, keep the
    // second round from finding an item the first one left.
    for (const bool typedAgain : {true, false}) {
        SCOPED_TRACE(typedAgain ? "typed again" : "kept");
        const QString oldName = typedAgain ? QStringLiteral("ann") : QStringLiteral("bob");
        const QString newName = oldName + QStringLiteral("-renamed");
        auto credentials = VLServiceAccountCredentials(Type::Bitbucket);
        credentials.username = oldName;
        credentials.authenticationMethod = Method::AccessToken;
        credentials.usesAccessTokenForHTTPRemoteURLs = true;
        credentials.accessToken = QStringLiteral("the-token");
        credentials.refreshToken = QStringLiteral("the-refresh");
        ErrorPtr error;
        const auto account = manager.createServiceAccountFromServiceAccountCredentials(credentials, &error);
        ASSERT_TRUE(account) << describe(error);

        auto renamed = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        renamed.username = newName;
        // Without this step the token fields stay empty, and the update has to carry both tokens
        // over from the items under the old name.
        if (typedAgain) {
            renamed.accessToken = credentials.accessToken;
            renamed.refreshToken = credentials.refreshToken;
        }
        ASSERT_TRUE(manager.updateServiceAccount(account, renamed, &error)) << describe(error);
        for (const auto& [kind, secret] :
             {std::pair{"PersonalAccessToken", "the-token"}, std::pair{"RefreshToken", "the-refresh"}}) {
            // The name enters the lookup twice, inside the identifier and as the item's account,
            // so an item renamed in only one of the two places is not found.
            const auto item = [&](const QString& name) {
                return KDKeychain::genericPassword(
                    QStringLiteral("Velto:Bitbucket:%1:%2").arg(name, QLatin1String(kind)), name, nullptr);
            };
            EXPECT_EQ(item(newName), QByteArray(secret)) << kind;
            EXPECT_FALSE(item(oldName)) << kind;
        }
        const QByteArray recorded = calls();
        // What counts is the last word git had: the shared token user is left with a token only if
        // a store comes after the final erase.
        EXPECT_GT(recorded.lastIndexOf(helperStore), recorded.lastIndexOf(helperErase))
            << recorded.constData();
    }
}

// Two token accounts of one service give git's helper one token user on the host: removing one
// leaves the helper the other's token, where it left it with none and the other's fetches failed.
TEST_F(CredentialsManager, removingOneOfTwoAccountsSharingTheTokenUserLeavesTheOthersTokenToGit)
{
    const VLServiceAccountManager manager(ManagedObjectContext::mainContext());
    // Each account's token carries its name, as in ann-token, so the log shows whose token the
    // helper was given last.
    const auto tokenAccount = [&](const QString& name) {
        auto credentials = VLServiceAccountCredentials(Type::Bitbucket);
        credentials.username = name;
        credentials.authenticationMethod = Method::AccessToken;
        credentials.usesAccessTokenForHTTPRemoteURLs = true;
        credentials.accessToken = name + QStringLiteral("-token");
        ErrorPtr error;
        const auto account = manager.createServiceAccountFromServiceAccountCredentials(credentials, &error);
        EXPECT_TRUE(account) << describe(error);
        return account;
    };
    // The order matters: after both are created the helper holds bob-token. Deleting bob must
    // therefore store ann-token anew; merely sparing the entry would leave the wrong token there.
    const auto ann = tokenAccount(QStringLiteral("ann"));
    const auto bob = tokenAccount(QStringLiteral("bob"));
    // The lambda only records a failed creation and goes on, so the test stops here before using
    // an empty account.
    ASSERT_TRUE(ann && bob);
    ErrorPtr error;
    ASSERT_TRUE(manager.deleteServiceAccounts({bob}, &error)) << describe(error);
    const QByteArray recorded = calls();
    EXPECT_GT(recorded.lastIndexOf("store\nprotocol=https\nhost=bitbucket.org\nusername=x-token-auth\n"
                                   "password=ann-token\n"),
              recorded.lastIndexOf("erase\nprotocol=https\nhost=bitbucket.org\nusername=x-token-auth\n"))
        << recorded.constData();
    EXPECT_EQ(KDKeychain::genericPassword(QStringLiteral("Velto:Bitbucket:ann:PersonalAccessToken"),
                                          QStringLiteral("ann"), nullptr),
              QByteArray("ann-token"));
}

// An account whose secret the keychain does not take (here a keyring that stopped answering) is
// not added: no record is left to fail authenticating without it.
TEST_F(CredentialsManager, anAccountWhoseSecretTheKeychainDoesNotTakeIsNotAdded)
{
    const VLServiceAccountManager manager(ManagedObjectContext::mainContext());
    HeldKeyringDaemon keyring;
    // Held before the account is created, so that writing the token is what meets the silent
    // keyring.
    ASSERT_TRUE(keyring.hold());
    ErrorPtr error;
    EXPECT_FALSE(
        manager.createServiceAccountFromServiceAccountCredentials(janesTokenOnGitExampleCom(), &error));
    // Released before the first ASSERT that could leave the test.
    keyring.release();
    ASSERT_TRUE(error);
    // The domain tells a refusal by the keychain from a failure to save the record.
    EXPECT_EQ(error->domain(), QString::fromLatin1(KDKeychainErrorDomain)) << describe(error);
    const auto accounts = VLServiceAccount::fetchAllUserServiceAccounts(mainContext(), &error);
    // A fetch that failed gives no list at all, which must not be mistaken for the empty list
    // expected next.
    ASSERT_TRUE(accounts) << describe(error);
    EXPECT_TRUE(accounts->isEmpty());
}
