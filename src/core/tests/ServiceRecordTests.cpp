/*
 * Checks the service records from two sides: fixed tables of types, authentication methods and
 * defaults, which need no store, and records made in the fixture's main context. The record tests
 * follow one path: the helpers fetch or create services and accounts, the test links them, a save
 * brings names and URLs into their stored forms, and lookups or derived values are then read back.
 * Both sides meet in the defaults, since user names, supported features and remote hosts of a
 * record go back to the row of its type. The test of an older store builds its file itself before
 * it lets its fixture open it.
 */
#include "ErrorDescription.h"
#include "KDCoreDataStore.h"
#include "ModelDescription.h"
#include "ModelFixture.h"
#include "StoreFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceDefaultsManager.h"
#include "VLServicePublicKey.h"
#include "VLServiceRepository.h"

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;

// The helpers leave saving to the test, so what a save derives can be read only after save() has
// run.
class ServiceRecords : public ModelFixture {
protected:
    // The URL decides the lookup, not the type: without one the service is sought as a public
    // type, with one as a private type at that URL. A second call for the same service returns the
    // existing record.
    std::shared_ptr<VLService> service(Type type, const char* apiURL = nullptr)
    {
        ErrorPtr error;
        auto service = apiURL ? VLService::fetchOrCreatePrivateServiceWithType(
                                    type, QUrl(QString::fromLatin1(apiURL)), mainContext(), &error)
                              : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        // ASSERT_TRUE returns without a value and so fits only void functions. A failure here is
        // recorded, yet the null service still goes back to the test.
        EXPECT_TRUE(service) << describe(error);
        return service;
    }
    // Links a new user account to the service. Tests that depend on the authentication method pass
    // it; the others get a private token.
    std::shared_ptr<VLServiceAccount> user(const std::shared_ptr<VLService>& service, const QString& name,
                                           Method method = Method::PrivateToken)
    {
        auto account = VLServiceAccount::userServiceAccountWithService(service, name);
        account->setAuthenticationMethod(method);
        return account;
    }
    void save()
    {
        ErrorPtr error;
        // A failed ASSERT leaves this helper only. The calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);
    }
};

} // namespace

// The identifiers are the backup's and the type names the keychain's: both are fixed.
TEST(ServiceTypes, identifiersNamesAndKindsOfEveryType)
{
    // Identifiers are unique, type names are not: GitLab and GitLabCEEE are both "GitLab". A type
    // can therefore be read back from its identifier but not from its type name.
    const struct {
        Type type;
        const char* identifier;
        const char* typeName;
        bool isPublic;
    } rows[] = {
        {Type::GitHub, "GitHub", "GitHub", true},
        {Type::GitHubEnterprise, "GitHubEnterprise", "GitHub Enterprise", false},
        {Type::Beanstalk, "Beanstalk", "Beanstalk", false},
        {Type::Bitbucket, "Bitbucket", "Bitbucket", true},
        {Type::Stash, "Stash", "Bitbucket Server", false},
        {Type::GitLab, "GitLab", "GitLab", true},
        {Type::GitLabCEEE, "GitLabCEEE", "GitLab", false},
        {Type::GitSwarm, "GitSwarm", "GitSwarm", false},
        {Type::Custom, "Custom", "Private", false},
        {Type::AzureDevOps, "AzureDevOps", "Azure DevOps", false},
        {Type::AzureDevOpsServer, "AzureDevOpsServer", "Azure DevOps Server", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(VLService::identifierForServiceType(row.type), QLatin1String(row.identifier));
        // The way back must give the same type, or a stored identifier would come back as another
        // service.
        EXPECT_EQ(VLService::serviceTypeForIdentifier(QString::fromLatin1(row.identifier)), row.type);
        EXPECT_EQ(VLService::serviceTypeNameForServiceType(row.type), QLatin1String(row.typeName));
        EXPECT_EQ(VLService::isPublicServiceType(row.type), row.isPublic) << row.identifier;
        EXPECT_EQ(VLService::isPrivateServiceType(row.type), !row.isPublic) << row.identifier;
    }
    // Identifiers match by exact case, and an unknown one reads as None. A number without a type
    // gives a null string, not some fallback name.
    EXPECT_EQ(VLService::serviceTypeForIdentifier(QStringLiteral("github")), Type::None);
    EXPECT_TRUE(VLService::identifierForServiceType(VLServiceType(12)).isNull());
    // A private type's name carries its API URL in normal form: ".../api/v3" goes in and
    // ".../api/v3/" comes out. A public type ignores the URL it is given, as the next check shows.
    EXPECT_EQ(VLService::nameForServiceType(Type::GitHubEnterprise,
                                            QUrl(QStringLiteral("https://ghe.example.com/api/v3"))),
              QStringLiteral("GitHub Enterprise (https://ghe.example.com/api/v3/)"));
    EXPECT_EQ(VLService::nameForServiceType(Type::GitHub, QUrl(QStringLiteral("https://elsewhere.example"))),
              QStringLiteral("GitHub"));

    const struct {
        Method method;
        const char* identifier;
    } methods[] = {{Method::None, "None"},
                   {Method::BasicAuth, "BasicAuth"},
                   {Method::PrivateToken, "PrivateToken"},
                   {Method::AccessToken, "AccessToken"},
                   {Method::SSHPassword, "SSHPassword"},
                   {Method::SSHPrivateKey, "SSHPrivateKey"},
                   {Method::NTLM, "NTLM"}};
    // Each method must survive the trip to its identifier and back, None included.
    for (const auto& row : methods) {
        EXPECT_EQ(VLServiceAccount::identifierForServiceAccountAuthenticationMethod(row.method),
                  QLatin1String(row.identifier));
        EXPECT_EQ(VLServiceAccount::serviceAccountAuthenticationMethodForIdentifier(
                      QString::fromLatin1(row.identifier)),
                  row.method);
    }
    // Unlike an unknown service type, an unknown method has an identifier: it falls back to
    // "None". Reading is again exact in case, so "basicauth" gives None as well.
    EXPECT_EQ(VLServiceAccount::identifierForServiceAccountAuthenticationMethod(Method(9)),
              QStringLiteral("None"));
    EXPECT_EQ(VLServiceAccount::serviceAccountAuthenticationMethodForIdentifier(QStringLiteral("basicauth")),
              Method::None);
}

// One row per type of what the services area and the dialogues rely on.
TEST(ServiceDefaults, everyTypeHasItsRow)
{
    const auto& manager = VLServiceDefaultsManager::defaultManager();
    const struct {
        Type type;
        // This is the name of the defaults row, which can differ from the type name: GitLabCEEE is
        // "GitLab CE/EE" here but "GitLab" there, and Custom is "Custom" here but "Private" there.
        const char* name;
        // The rows fill these flags by position. A new flag put in the middle shifts the values
        // after it in each row, and the compiler accepts that silently as long as the types still
        // fit.
        bool repositories, publicKeys, pullRequests, replies, threads, forks, refreshTokens, tokenForHTTP,
            isPublic;
        const char* sshUser;
        const char* httpUser;
    } rows[] = {
        {Type::GitHub, "GitHub", true, true, true, false, false, true, false, true, true, "git", ""},
        {Type::GitHubEnterprise, "GitHub Enterprise", true, true, true, false, false, true, false, true,
         false, "git", ""},
        {Type::Beanstalk, "Beanstalk", true, true, false, false, false, false, false, false, false, "git",
         ""},
        {Type::Bitbucket, "Bitbucket", true, false, true, true, false, true, true, true, true, "git",
         "x-token-auth"},
        {Type::Stash, "Bitbucket Server", true, false, true, true, false, false, false, true, false, "git",
         ""},
        {Type::GitLab, "GitLab", true, true, true, false, false, true, false, true, true, "git", ""},
        {Type::GitLabCEEE, "GitLab CE/EE", true, true, true, false, false, true, false, true, false, "git",
         ""},
        {Type::GitSwarm, "GitSwarm", true, true, false, false, false, true, false, false, false, "git", ""},
        {Type::Custom, "Custom", false, false, false, false, false, false, false, false, false, "", ""},
        {Type::AzureDevOps, "Azure DevOps", true, false, true, false, true, false, true, true, false, "", ""},
        {Type::AzureDevOpsServer, "Azure DevOps Server", true, false, true, false, true, false, false, true,
         false, "", ""},
    };
    for (const auto& row : rows) {
        const VLServiceDefaults* d = manager.serviceDefaultsForServiceType(row.type);
        // Stops the test at a missing row, because d is dereferenced from here on. The trace is
        // not set yet, so the message names the row itself.
        ASSERT_TRUE(d) << row.name;
        // Adds the row's name to each failure reported in the rest of this pass, so the checks
        // below need no message of their own.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(d->serviceName, QLatin1String(row.name));
        EXPECT_EQ(d->supportsRepositories, row.repositories);
        EXPECT_EQ(d->supportsPublicKeys, row.publicKeys);
        EXPECT_EQ(d->supportsPullRequests, row.pullRequests);
        EXPECT_EQ(d->supportsPullRequestCommentReplies, row.replies);
        EXPECT_EQ(d->supportsPullRequestCommentThreads, row.threads);
        EXPECT_EQ(d->supportsRepositoryForks, row.forks);
        // Watchers share the forks column because the two flags agree for all types listed. A type
        // with one but not the other needs a column of its own.
        EXPECT_EQ(d->supportsRepositoryWatchers, row.forks);
        EXPECT_EQ(d->usesOAuthRefreshTokens, row.refreshTokens);
        EXPECT_EQ(d->usesAccessTokenForHTTPRemoteURLs, row.tokenForHTTP);
        // The manager's shortcut has to agree with the row it stands for.
        EXPECT_EQ(manager.defaultValueForUsesAccessTokenForHTTPRemoteURLsForServiceType(row.type),
                  row.tokenForHTTP);
        EXPECT_EQ(d->publicService, row.isPublic);
        // A default API URL exists just for the public types; a private service gets its URL when
        // it is created.
        EXPECT_EQ(d->serviceAPIURL.isEmpty(), !row.isPublic);
        EXPECT_EQ(d->defaultSSHUsername, QLatin1String(row.sshUser));
        EXPECT_EQ(d->defaultHTTPUsername, QLatin1String(row.httpUser));
        // Public API URLs are kept in the form services are looked up by.
        if (row.isPublic) {
            EXPECT_TRUE(d->serviceAPIURL.path().endsWith(QLatin1Char('/')));
        }
    }
    // Neither None nor a number outside the types has a row. The lookup returns null for them, so
    // callers with an unchecked type must test the result.
    EXPECT_FALSE(manager.serviceDefaultsForServiceType(Type::None));
    EXPECT_FALSE(manager.serviceDefaultsForServiceType(VLServiceType(12)));
    // The three are GitHub, Bitbucket and GitLab, the rows marked public above.
    EXPECT_EQ(manager.allPublicServiceDefaults().size(), 3);
    // The order counts in this comparison: 4 comes before 3.
    EXPECT_EQ(manager.serviceDefaultsForServiceType(Type::GitLabCEEE)->supportedAPIVersions,
              (QList<quint64>{4, 3}));
    EXPECT_EQ(manager.serviceDefaultsForServiceType(Type::GitHub)->supportedAuthenticationMethods,
              (QList<Method>{Method::PrivateToken, Method::AccessToken}));
    // A Beanstalk service has one remote host for each of these formats; the test of remote hosts
    // at the end expects the same six.
    EXPECT_EQ(
        manager.serviceDefaultsForServiceType(Type::Beanstalk)->accountSubdomainGitRemoteURLFormats.size(),
        6);
}

// A host gives away its type only as a subdomain of an account domain, with a dot before that
// domain. The bare domain and the hosts of ordinary public services give None.
TEST(ServiceDefaults, onlyAccountSubdomainsTellTheirTypeFromTheHost)
{
    const auto& manager = VLServiceDefaultsManager::defaultManager();
    const QString beanstalk = VLServiceDefaults::beanstalkAccountDomain();
    const QString legacy = VLServiceDefaults::legacyAzureDevOpsAccountDomain();
    EXPECT_EQ(manager.serviceTypeForHost(QStringLiteral("team.") + beanstalk), Type::Beanstalk);
    // Host names have no case, so capitals in either part make no difference.
    EXPECT_EQ(manager.serviceTypeForHost(QStringLiteral("Team.") + beanstalk.toUpper()), Type::Beanstalk);
    EXPECT_EQ(manager.serviceTypeForHost(beanstalk), Type::None);
    // Ends in the account domain but without the dot, so it is a different domain. A plain
    // comparison of the ending would take it for Beanstalk.
    EXPECT_EQ(manager.serviceTypeForHost(QStringLiteral("evil") + beanstalk), Type::None);
    EXPECT_EQ(manager.serviceTypeForHost(QStringLiteral("org.") + legacy), Type::AzureDevOps);
    EXPECT_EQ(manager.serviceTypeForHost(QStringLiteral("github.com")), Type::None);
}

// A save brings the name, the API URL and a private type's web URL into their forms.
TEST_F(ServiceRecords, aSaveNormalisesNameAndURLsAndStampsTheDates)
{
    // The "/./" segment and the absent final slash are both there for the save to put right.
    const auto enterprise = service(Type::GitHubEnterprise, "https://ghe.example.com/api/./v3");
    const auto github = service(Type::GitHub);
    save();
    EXPECT_EQ(enterprise->apiURLString(), QStringLiteral("https://ghe.example.com/api/v3/"));
    // No web URL was set. A private type takes its normalised API URL, whereas GitHub below has a
    // web URL of its own.
    EXPECT_EQ(enterprise->webURLString(), enterprise->apiURLString());
    EXPECT_EQ(enterprise->name(), QStringLiteral("GitHub Enterprise (https://ghe.example.com/api/v3/)"));
    // 36 characters are 32 hexadecimal digits and 4 hyphens, a UUID without the braces that QUuid
    // puts around it by default.
    EXPECT_EQ(enterprise->uuid().size(), 36);
    EXPECT_TRUE(enterprise->creationDate().isValid());
    EXPECT_EQ(github->name(), QStringLiteral("GitHub"));
    EXPECT_TRUE(github->supportsPublicKeys());
    EXPECT_EQ(github->webURL(), QUrl(QStringLiteral("https://github.com")));

    // Normalising is not a one-time step at creation: a URL changed later, here with a doubled
    // slash, is put in form by the next save.
    enterprise->setApiURLString(QStringLiteral("https://ghe.example.com//api/v3"));
    save();
    EXPECT_EQ(enterprise->apiURLString(), QStringLiteral("https://ghe.example.com/api/v3/"));
    // Found again under any spelling of its URL.
    ErrorPtr error;
    // The search URL has no final slash while the stored one does, so the lookup must normalise
    // its argument too. The result is the very object already in the context.
    EXPECT_EQ(VLService::fetchPrivateServiceWithType(Type::GitHubEnterprise,
                                                     QUrl(QStringLiteral("https://ghe.example.com/api/v3")),
                                                     mainContext(), &error),
              enterprise);
    EXPECT_EQ(VLService::fetchOrCreatePublicServiceWithType(Type::GitHub, mainContext(), &error), github);
}

// A public type may exist once, whatever its URL; a private type may exist once for each API URL.
// The candidates are validated directly instead of saved, so a rejected one can be deleted and the
// test can go on.
TEST_F(ServiceRecords, uniquenessOfPublicTypesAndOfTypeWithAPIURL)
{
    service(Type::GitHub);
    const auto server = service(Type::GitLabCEEE, "https://git.example.com");
    save();
    ErrorPtr error;
    // serviceWithType creates without looking for an existing record, which is how a duplicate can
    // come about here at all. The different URL does not help a public type.
    const auto second =
        VLService::serviceWithType(Type::GitHub, QUrl(QStringLiteral("https://x.example")), mainContext());
    EXPECT_FALSE(second->validateForSave(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->userInfo().value(QString::fromLatin1(StoreValidationKeyErrorKey)).toString(),
              QStringLiteral("type"));
    mainContext().deleteObject(second);

    // Differs from the saved server by the final slash alone, which does not make it another URL.
    const auto twin = VLService::serviceWithType(
        Type::GitLabCEEE, QUrl(QStringLiteral("https://git.example.com/")), mainContext());
    // Clears the error of the first duplicate, so that the check below can succeed only with one
    // set by this validation.
    error.reset();
    EXPECT_FALSE(twin->validateForSave(&error));
    ASSERT_TRUE(error);
    // Two failures come bundled in one error under this key. The single failure above carried its
    // key directly in its user info.
    EXPECT_EQ(error->userInfo().value(QStringLiteral("NSDetailedErrors")).value<QList<ErrorPtr>>().size(), 2);
    // Twin and server share type and URL, so the twin has to go before the server is validated
    // again below.
    mainContext().deleteObject(twin);
    // The same type on another host is no duplicate.
    const auto other = VLService::serviceWithType(
        Type::GitLabCEEE, QUrl(QStringLiteral("https://git2.example.com")), mainContext());
    EXPECT_TRUE(other->validateForSave(&error));
    EXPECT_TRUE(server->validateForSave(&error));
}

// "*" and "?" are characters of a name, not patterns: they never find another account.
TEST_F(ServiceRecords, userNamesMatchWholeWithoutRegardToCase)
{
    // Two accounts share the server: jane with an account name, and star with a user name that is
    // itself a wildcard and no account name.
    const auto server = service(Type::AzureDevOpsServer, "https://tfs.example.com/tfs");
    const auto jane = user(server, QStringLiteral("Jane.Doe"));
    jane->setAccountName(QStringLiteral("Collection"));
    const auto star = user(server, QStringLiteral("*"));
    save();
    EXPECT_EQ(server->serviceAccountForAccountName(QStringLiteral("Collection"), QStringLiteral("jane.doe")),
              jane);
    // Star lacks this account name, so a hit could only be jane, matched by a pattern.
    EXPECT_FALSE(server->serviceAccountForAccountName(QStringLiteral("Collection"), QStringLiteral("*")));
    EXPECT_FALSE(
        server->serviceAccountForAccountName(QStringLiteral("Collection"), QStringLiteral("Jane?Doe")));
    // By user name alone star is found under its literal name, while jane, who has an account
    // name, is not returned by this lookup.
    EXPECT_EQ(server->serviceAccountForUsername(QStringLiteral("*")), star);
    EXPECT_FALSE(server->serviceAccountForUsername(QStringLiteral("jane.doe")));
    EXPECT_FALSE(server->existsServiceAccountWithUsername(QStringLiteral("jane.doe")));
    ErrorPtr error;
    EXPECT_EQ(VLServiceAccount::fetchServiceAccountWithAccountName(
                  QStringLiteral("Collection"), QStringLiteral("JANE.DOE"), Type::AzureDevOpsServer,
                  QUrl(QStringLiteral("https://tfs.example.com/tfs/")), mainContext(), &error),
              jane);
    // "%" is the wildcard of SQL's LIKE. Passed on as a pattern, "J%" would find Jane.Doe.
    EXPECT_FALSE(VLServiceAccount::fetchServiceAccountWithAccountName(
        QStringLiteral("Collection"), QStringLiteral("J%"), Type::AzureDevOpsServer,
        QUrl(QStringLiteral("https://tfs.example.com/tfs/")), mainContext(), &error));
}

// Sets up four user accounts, two on Bitbucket and two on a custom SSH service, and a chain of two
// groups. What the accounts then report follows from their method, their service's defaults and
// these links.
TEST_F(ServiceRecords, accountsDeriveTheirUserNamesStateAndParent)
{
    const auto bitbucket = service(Type::Bitbucket);
    const auto custom = service(Type::Custom, "ssh://git.example.com");
    const auto oauth = user(bitbucket, QStringLiteral("me"), Method::AccessToken);
    const auto basic = user(bitbucket, QStringLiteral("you"), Method::BasicAuth);
    const auto keyed = user(custom, QStringLiteral("k"), Method::SSHPrivateKey);
    const auto password = user(custom, QStringLiteral("p"), Method::SSHPassword);
    const auto top =
        VLServiceAccount::organizationServiceAccountWithService(bitbucket, QStringLiteral("top"));
    const auto sub =
        VLServiceAccount::organizationServiceAccountWithService(bitbucket, QStringLiteral("sub"));
    // The sub group is tied to a user only indirectly: its parent is top, and top is an
    // organization of oauth.
    sub->setParentGroup(top);
    oauth->addOrganization(top);
    save();
    // With an access token the service's HTTP user name is used, with basic authentication the
    // account's own name.
    EXPECT_EQ(oauth->defaultHTTPUsername(), QStringLiteral("x-token-auth"));
    EXPECT_EQ(basic->defaultHTTPUsername(), QStringLiteral("you"));
    // Bitbucket's defaults name an SSH user, "git", and it wins over the account's "me". Custom
    // has an empty default, so the account's own "k" is used.
    EXPECT_EQ(oauth->defaultSSHUsername(), QStringLiteral("git"));
    EXPECT_EQ(keyed->defaultSSHUsername(), QStringLiteral("k"));
    // Of these three, only the account that signs in with an SSH password can do without a key.
    // Basic authentication serves HTTP, so SSH remotes still need one.
    EXPECT_TRUE(keyed->needsSSHPrivateKeyForSSHRemoteURLs());
    EXPECT_FALSE(password->needsSSHPrivateKeyForSSHRemoteURLs());
    EXPECT_TRUE(basic->needsSSHPrivateKeyForSSHRemoteURLs());
    // The setting alone is not enough: with the same value on both accounts, only the one that has
    // an access token needs it.
    oauth->setUsesAccessTokenForHTTPRemoteURLs(true);
    basic->setUsesAccessTokenForHTTPRemoteURLs(true);
    EXPECT_TRUE(oauth->needsAccessTokenForHTTPRemoteURLs());
    EXPECT_FALSE(basic->needsAccessTokenForHTTPRemoteURLs());
    EXPECT_FALSE(oauth->isInitialized());
    // Found by going up from sub to top and from there to the user who has top as an organization.
    // A user account itself has no parent.
    EXPECT_EQ(sub->parentUserAccount(), oauth);
    EXPECT_FALSE(oauth->parentUserAccount());
    EXPECT_EQ(bitbucket->defaultServiceAccount(), oauth);
    EXPECT_FALSE(oauth->dictionaryRepresentation().contains(QStringLiteral("password")));

    basic->setMarkedForDeletion(true);
    save();
    ErrorPtr error;
    const auto configured = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    ASSERT_TRUE(configured);
    EXPECT_FALSE(configured->contains(basic));
    // Four user accounts less the marked one. The two groups do not count, as they are not user
    // accounts.
    EXPECT_EQ(configured->size(), 3);
    EXPECT_EQ(*VLServiceAccount::fetchAllServiceAccountsMarkedForDeletion(mainContext(), &error),
              (QList<std::shared_ptr<VLServiceAccount>>{basic}));
    // The custom service is the one private service here and still has its two accounts, so it is
    // no orphan.
    const auto orphans = VLService::fetchAllOrphanedPrivateServices(mainContext(), &error);
    ASSERT_TRUE(orphans);
    EXPECT_TRUE(orphans->isEmpty());
}

// A repository is found by the URLs people have in their clones, not just by the stored spelling.
// Its owner is a team that cannot sign in, so the URLs for cloning are built with the user account
// that has the team as an organization.
TEST_F(ServiceRecords, repositoriesAreFoundByTheirURLsAndActThroughAConfiguredAccount)
{
    const auto bitbucket = service(Type::Bitbucket);
    const auto me = user(bitbucket, QStringLiteral("me"), Method::AccessToken);
    const auto team =
        VLServiceAccount::organizationServiceAccountWithService(bitbucket, QStringLiteral("team"));
    me->addOrganization(team);
    const auto repository = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("App"), team);
    repository->setCloneURL(QUrl(QStringLiteral("https://bitbucket.org/team/app.git")));
    repository->setSshURLString(QStringLiteral("git@bitbucket.org:team/app.git"));
    save();
    ErrorPtr error;
    auto& context = mainContext();
    const struct {
        const char* url;
        bool found;
    } clones[] = {{"https://bitbucket.org/team/app.git", true},
                  {"https://someone@bitbucket.org/team/app.git", true},
                  {"https://bitbucket.org/team/app", true},
                  {"https://someone@bitbucket.org/team/app", true},
                  {"https://bitbucket.org/team/other.git", false}};
    // A user name in the URL and a missing ".git" make no difference, alone or together; another
    // repository name does.
    for (const auto& row : clones)
        EXPECT_EQ(bool(VLServiceRepository::fetchServiceRepositoryForCloneURL(
                      QUrl(QString::fromLatin1(row.url)), context, &error)),
                  row.found)
            << row.url;
    // The SSH form is just as lenient about ".git".
    EXPECT_TRUE(VLServiceRepository::fetchServiceRepositoryForSSHURLString(
        QStringLiteral("git@bitbucket.org:team/app"), context, &error));
    // "app" finds "App": the name is compared without regard to case, while the full name below
    // keeps the stored spelling.
    EXPECT_EQ(VLServiceRepository::fetchServiceRepositoryForOwner(team, QStringLiteral("app"), &error),
              repository);
    EXPECT_EQ(repository->fullName(), QStringLiteral("team/App"));
    EXPECT_EQ(repository->configuredAccount(), me);
    // The user name put into the URL is the account's default HTTP user name, "x-token-auth" for a
    // Bitbucket access token, and not its own name "me".
    EXPECT_EQ(repository->userCloneURL(),
              QUrl(QStringLiteral("https://x-token-auth@bitbucket.org/team/app.git")));
    // Takes effect without a save, since the repository asks its configured account for the
    // protocol at each call.
    me->setDefaultCloneProtocol(VLServiceCloneProtocol::SSH);
    EXPECT_EQ(repository->defaultUserCloneURLString(), QStringLiteral("git@bitbucket.org:team/app.git"));
}

// The key data is the Base64 field after the first blank: "AAECAw==" decodes to the bytes 0, 1, 2
// and 3, and their MD5 is the fingerprint. Key type and trailing comment do not enter into it.
TEST(ServicePublicKeys, fingerprintsAreTheMD5OfTheKeyData)
{
    // The digest of these 4 bytes, cut into pairs.
    const QString key = QStringLiteral("ssh-ed25519 AAECAw== me@host");
    const QString fingerprint = VLServicePublicKey::fingerprintForPublicKey(key);
    EXPECT_EQ(fingerprint, QStringLiteral("37:b5:9a:fd:59:27:25:f9:30:5e:48:4a:5d:7f:51:68"));
    EXPECT_EQ(VLServicePublicKey::fingerprintForPublicKey(QStringLiteral("ssh-ed25519 AAECAw==")),
              fingerprint);
    // Text without a blank has no data field and comes back unchanged.
    EXPECT_EQ(VLServicePublicKey::fingerprintForPublicKey(QStringLiteral("nokey")), QStringLiteral("nokey"));
    // Two blanks: the empty key data's digest.
    EXPECT_EQ(VLServicePublicKey::fingerprintForPublicKey(QStringLiteral("ssh-rsa  AAECAw==")),
              QStringLiteral("d4:1d:8c:d9:8f:00:b2:04:e9:80:09:98:ec:f8:42:7e"));
    // One Base64 character holds 6 bits, less than a byte, so it cannot be decoded. The result is
    // empty, not the digest of empty data.
    EXPECT_EQ(VLServicePublicKey::fingerprintForPublicKey(QStringLiteral("ssh-rsa A")), QString());
}

// A store written before the records grew opens with their new attributes at their defaults.
TEST_F(StoreFixture, servicesOfAnOlderStoreComeBackWithTheirNewAttributes)
{
    // Stands for the older schema: the same entity name with just three attributes, so that the
    // current model has to add the rest on opening.
    auto old = std::make_shared<ManagedObjectModel>();
    old->addEntity(EntityDescription(VLService::entityName())
                       .attribute(QStringLiteral("uuid"), AttributeType::String)
                       .attribute(QStringLiteral("type"), AttributeType::Integer, 0)
                       .attribute(QStringLiteral("name"), AttributeType::String));
    {
        // Lives in its own block so that store and context are gone before the fixture opens the
        // same file with the current model.
        KDCoreDataStore store(KDCoreDataStore::defaultFilePath(QString::fromLatin1(SQLiteStoreType)),
                              QString::fromLatin1(SQLiteStoreType), {}, old);
        ErrorPtr error;
        ASSERT_TRUE(store.initialize(&error)) << describe(error);
        const auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store.persistentStoreCoordinator());
        // Filled by attribute name as a plain record. The name is left unset on purpose for the
        // last check.
        const auto record = context->insertNewObject(VLService::entityName());
        record->setValue(QStringLiteral("type"), quint64(Type::GitHub));
        record->setValue(QStringLiteral("uuid"), QStringLiteral("U"));
        ASSERT_TRUE(context->save(&error)) << describe(error);
    }
    ErrorPtr error;
    ASSERT_TRUE(initializeStore(false, &error)) << describe(error);
    const auto found = VLService::fetchServiceWithUUID(QStringLiteral("U"), mainContext(), &error);
    ASSERT_TRUE(found) << describe(error);
    EXPECT_EQ(found->type(), Type::GitHub);
    // The new attribute arrives with the model's default, false, although GitHub's row says true.
    // Opening a store does not apply the service defaults; that takes the explicit call below.
    EXPECT_FALSE(found->supportsPublicKeys());
    found->applyServiceDefaults(
        *VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(Type::GitHub));
    ASSERT_TRUE(mainContext().save(&error)) << describe(error);
    EXPECT_TRUE(found->supportsPublicKeys());
    // The old record had no name, so this one was derived from the type by the save.
    EXPECT_EQ(found->name(), QStringLiteral("GitHub"));
}

// The hosts by which a remote is recognised as belonging to a service. They come from the web URL
// for a public type, from the service's URL for a self-hosted one and from the account's subdomain
// for Beanstalk.
TEST_F(ServiceRecords, remoteHostsOfPublicSubdomainAndSelfHostedServices)
{
    // Turns the URLs into text so that whole lists, order included, can be compared with literals.
    const auto toStrings = [](const QList<QUrl>& urls) {
        QStringList strings;
        for (const QUrl& url : urls)
            strings.append(url.toString());
        return strings;
    };
    EXPECT_EQ(toStrings(service(Type::Bitbucket)->remoteHostURLs()),
              (QStringList{"https://bitbucket.org", "ssh://bitbucket.org"}));
    const auto server = service(Type::GitLabCEEE, "https://git.example.com:8443/gitlab");
    // The HTTPS entry keeps port and path, the SSH entry just the host, since 8443 is the web
    // server's port.
    EXPECT_EQ(toStrings(server->remoteHostURLs()),
              (QStringList{"https://git.example.com:8443/gitlab", "ssh://git.example.com"}));
    EXPECT_EQ(toStrings(server->allHTTPRemoteHostURLs()),
              (QStringList{"https://git.example.com:8443/gitlab"}));
    EXPECT_EQ(server->supportedCloneProtocols(),
              (QList<VLServiceCloneProtocol>{VLServiceCloneProtocol::HTTPS, VLServiceCloneProtocol::SSH}));
    // A custom service given by an HTTP URL has that one host and gets no SSH entry.
    EXPECT_EQ(toStrings(service(Type::Custom, "http://plain.example")->remoteHostURLs()),
              (QStringList{"http://plain.example"}));
    const auto beanstalk = service(Type::Beanstalk, "https://team.beanstalkapp.com/api");
    // One host for each of the six formats in Beanstalk's defaults. The first shows the account
    // "team" filled in and the "/api" path dropped.
    EXPECT_EQ(beanstalk->remoteHostURLs().size(), 6);
    EXPECT_EQ(beanstalk->remoteHostURLs().first().toString(),
              QStringLiteral("https://team.beanstalkapp.com"));
}
