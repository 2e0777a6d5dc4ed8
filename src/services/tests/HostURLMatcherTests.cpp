/*
 * Checks how a Git remote URL leads to a stored service and from there to the account that signs
 * in. The fixture saves two public and two private services before each test. Tests that need
 * accounts add them, save, and only then build a matcher, so the results don't depend on whether
 * an existing matcher notices later records. The first tests ask such a matcher directly, the
 * shared-token test passes it to VLServiceRemoteAccounts along with connection options, and the
 * last two go through the shared matcher to see it keep up with new services.
 */
#include "ModelFixture.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountManager.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceRemoteAccounts.h"
#include "VLServiceRemoteURLReader.h"

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;

// Google Test builds a new fixture object for each test, so the four service pointers are filled
// afresh every time.
class HostURLMatcher : public ModelFixture {
protected:
    // The base SetUp has to run first, since the calls below already use mainContext(). A failed
    // ASSERT in here also keeps the test body from running.
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        github = VLService::fetchOrCreatePublicServiceWithType(Type::GitHub, mainContext(), &error);
        bitbucket = VLService::fetchOrCreatePublicServiceWithType(Type::Bitbucket, mainContext(), &error);
        // Host only, without port or path: the http, https and scp-style rows for git.example.com
        // all have to lead here.
        server = VLService::fetchOrCreatePrivateServiceWithType(
            Type::GitLabCEEE, QUrl(QStringLiteral("https://git.example.com")), mainContext(), &error);
        // Port and path are both part of this service's address, so a remote on the same host and
        // port but outside /stash must not find it.
        below = VLService::fetchOrCreatePrivateServiceWithType(
            Type::Stash, QUrl(QStringLiteral("https://code.example.com:7990/stash")), mainContext(), &error);
        ASSERT_TRUE(mainContext().save(&error));
    }

public:
    // Public because the table in the first test writes &HostURLMatcher::github. The test body is
    // a class derived from this one, and C++ refuses a pointer to a protected member that is named
    // through the base class.
    std::shared_ptr<VLService> github, bitbucket, server, below;
};

} // namespace

TEST_F(HostURLMatcher, remotesFindTheirServiceByWholeHosts)
{
    const VLServiceHostURLMatcher matcher(ManagedObjectContext::mainContext());
    const struct {
        const char* remote;
        std::shared_ptr<VLService> HostURLMatcher::*service; // null: none
    } rows[] = {
        {"https://github.com/team/app.git", &HostURLMatcher::github},
        {"https://me@GitHub.com/team/app.git", &HostURLMatcher::github},
        {"git@github.com:team/app.git", &HostURLMatcher::github},
        {"ssh://git@gist.github.com/123.git", &HostURLMatcher::github},
        {"https://github.com:443/team/app.git", &HostURLMatcher::github},
        {"https://github.community/x", nullptr},
        {"https://github.com.evil.example/team/app.git", nullptr},
        {"https://www.github.com/team/app.git", nullptr},
        {"http://git.example.com/group/app.git", &HostURLMatcher::server}, // the https host stands for http
        {"HTTP://git.example.com/group/app.git", &HostURLMatcher::server}, // Qt lower-cases schemes
        {"git@git.example.com:group/app.git", &HostURLMatcher::server},
        {"https://code.example.com:7990/stash/scm/p/app.git", &HostURLMatcher::below},
        {"https://code.example.com:7990/other/app.git", nullptr},
        {"http://code.example.com:7990/stash/scm/p/app.git",
         nullptr}, // a host URL with a path has no alternative
        {"/srv/git/app.git", nullptr},
    };
    for (const auto& row : rows) {
        // A row holds a pointer to a member, not a service, so it is resolved here against this
        // test's own fixture. A null entry means that no service may be found.
        const auto expected = row.service ? this->*row.service : nullptr;
        // Comparing shared pointers compares addresses: the matcher has to return the very object
        // the fixture holds, not an equal one.
        EXPECT_EQ(matcher.serviceForGitRemoteURL(QString::fromLatin1(row.remote)), expected) << row.remote;
    }
}

TEST_F(HostURLMatcher, accountsAreThoseWhoseUserNameTheRemoteCarries)
{
    // The two user names differ only in case and the two accounts in how they sign in, so the
    // remotes below show which of the two properties decides.
    const auto token = VLServiceAccount::userServiceAccountWithService(bitbucket, QStringLiteral("Jane"));
    token->setAuthenticationMethod(Method::AccessToken);
    const auto basic = VLServiceAccount::userServiceAccountWithService(bitbucket, QStringLiteral("jane"));
    basic->setAuthenticationMethod(Method::BasicAuth);
    // An organisation on the same service, there to show that it is not counted among the accounts
    // found for the ssh remote.
    const auto team =
        VLServiceAccount::organizationServiceAccountWithService(bitbucket, QStringLiteral("team"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    const VLServiceHostURLMatcher matcher(ManagedObjectContext::mainContext());
    using Accounts = QList<std::shared_ptr<VLServiceAccount>>;
    // "JANE" equals both stored names when case is ignored, yet only the basic-auth account is
    // returned: a token account is not recognised by its own user name.
    EXPECT_EQ(
        matcher.serviceAccountsForRemoteURL(QUrl(QStringLiteral("https://JANE@bitbucket.org/team/app.git"))),
        Accounts{basic});
    // Over https a Bitbucket token account goes by the user name x-token-auth, so this remote
    // picks out the token account although "Jane" appears nowhere in it.
    EXPECT_EQ(matcher.serviceAccountsForRemoteURL(
                  QUrl(QStringLiteral("https://x-token-auth@bitbucket.org/t/a.git"))),
              Accounts{token});
    // The ssh user "git" says nothing about the person, so it narrows nothing down: of the three
    // accounts stored, two come back. Only their number is checked, not their order.
    EXPECT_EQ(
        matcher.serviceAccountsForRemoteURL(QUrl(QStringLiteral("ssh://git@bitbucket.org/t/a.git")))->size(),
        2);
    // The service is known but the remote carries no user: the result is a list, and it is empty.
    EXPECT_EQ(matcher.serviceAccountsForRemoteURL(QUrl(QStringLiteral("https://bitbucket.org/t/a.git"))),
              Accounts{});
    // With an unknown host there is no list at all. Callers can thus tell "no such service" from
    // "service known, no account fits", which the check above covers.
    EXPECT_FALSE(
        matcher.serviceAccountsForRemoteURL(QUrl(QStringLiteral("https://me@elsewhere.example/a.git"))));
}

// Token accounts of one service share the token's user name: a remote carrying it is the account's
// that owns the repository (itself or through an organisation), and of none when that does not
// tell, so that git is never given another account's token.
TEST_F(HostURLMatcher, aSharedTokenUserNameIsTheRepositoryOwnersAccount)
{
    // Creates a user account that signs in with a token. It does not save; the save below covers
    // both accounts and the organisation.
    const auto token = [&](const char* name) {
        const auto account =
            VLServiceAccount::userServiceAccountWithService(bitbucket, QString::fromLatin1(name));
        account->setAuthenticationMethod(Method::AccessToken);
        return account;
    };
    const auto jane = token("jane");
    const auto joe = token("joe");
    // Makes "team" one of jane's organisations, which is the only link between a remote below
    // /team/ and her account.
    jane->addOrganization(
        VLServiceAccount::organizationServiceAccountWithService(bitbucket, QStringLiteral("team")));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    const VLServiceHostURLMatcher matcher(ManagedObjectContext::mainContext());
    // Worked through: /team/ leads to jane by way of the organisation, /JANE/ by her own name in
    // another case, /joe/ to joe. In the fourth row the options identify joe, and that outranks
    // the owner, which would have given jane. "someone" belongs to neither, and with two token
    // accounts to choose from the answer is none.
    const struct {
        const char* remote;
        std::shared_ptr<VLServiceAccount> identified; // the account the options name
        std::shared_ptr<VLServiceAccount> expected;
    } rows[] = {
        {"https://x-token-auth@bitbucket.org/team/app.git", nullptr, jane},
        {"https://x-token-auth@bitbucket.org/JANE/notes.git", nullptr, jane},
        {"https://x-token-auth@bitbucket.org/joe/tools.git", nullptr, joe},
        {"https://x-token-auth@bitbucket.org/team/app.git", joe, joe},
        {"https://x-token-auth@bitbucket.org/someone/app.git", nullptr, nullptr},
        {"https://joe@bitbucket.org/team/app.git", nullptr, nullptr}, // joe signs in with a token
    };
    for (const auto& row : rows) {
        const auto options = mainContext().insert<VLGitRemoteConnectionOptions>();
        options->setRemoteURL(QString::fromLatin1(row.remote));
        // Left unset when the row names no account, so that the user name and the repository owner
        // have to decide.
        if (row.identified)
            options->setServiceAccountIdentifier(
                VLServiceRemoteURLReader::gitRemoteConfigIdentifier(*row.identified));
        const auto found =
            VLServiceRemoteAccounts::serviceAccountForRemoteConnectionOptions(*options, matcher);
        // Null on either side turns into an empty string, which neither "jane" nor "joe" can
        // equal, so a missing account never passes for a found one.
        EXPECT_EQ(found ? found->username() : QString(), row.expected ? row.expected->username() : QString())
            << row.remote;
        // Each row works on options of its own; removing them keeps one row's record from
        // lingering while the next is checked.
        mainContext().deleteObject(options);
    }

    // With one token account the user name alone names it, whoever owns the repository.
    mainContext().deleteObject(joe);
    ASSERT_TRUE(mainContext().save(&error));
    // A new matcher, because the earlier one was built while joe still existed.
    const VLServiceHostURLMatcher alone(ManagedObjectContext::mainContext());
    const auto options = mainContext().insert<VLGitRemoteConnectionOptions>();
    options->setRemoteURL(QStringLiteral("https://x-token-auth@bitbucket.org/someone/app.git"));
    EXPECT_EQ(VLServiceRemoteAccounts::serviceAccountForRemoteConnectionOptions(*options, alone), jane);
}

// The shared matcher is built again when the services change, and only then.
TEST_F(HostURLMatcher, theMainContextMatcherFollowsServiceChanges)
{
    const auto first = VLServiceHostURLMatcher::mainContextMatcher();
    EXPECT_EQ(VLServiceHostURLMatcher::mainContextMatcher(), first);
    // The starting point: the host is unknown before the service is created, so the final check
    // can only succeed through the change made in between.
    EXPECT_FALSE(first->serviceForGitRemoteURL(QStringLiteral("https://new.example.com/a.git")));
    ErrorPtr error;
    VLService::fetchOrCreatePrivateServiceWithType(
        Type::GitHubEnterprise, QUrl(QStringLiteral("https://new.example.com")), mainContext(), &error);
    // The save comes before the notification, so that a matcher built in answer to it finds the
    // new service in the store.
    ASSERT_TRUE(mainContext().save(&error));
    VLServiceNotificationManager::sharedManager().postServicesDidUpdateNotificationWithChangeset(
        std::nullopt);
    const auto second = VLServiceHostURLMatcher::mainContextMatcher();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->serviceForGitRemoteURL(QStringLiteral("https://new.example.com/a.git")));
}

// An account on a server Velto did not know brings its service along: its remotes find it at once,
// without waiting for a restart.
TEST_F(HostURLMatcher, anAccountOnANewServerIsFoundByItsRemotesAtOnce)
{
    const QString remote = QStringLiteral("git@fresh.example.com:group/app.git");
    // This call does two things: it shows that the host is unknown, and it makes sure a shared
    // matcher exists before the account is created, so that an outdated one would be noticed
    // below.
    EXPECT_FALSE(VLServiceHostURLMatcher::mainContextMatcher()->serviceForGitRemoteURL(remote));
    auto credentials = VLServiceAccountCredentials(Type::GitLabCEEE);
    // An https address, while the remote is scp-style and has no scheme: the two can only meet by
    // their host.
    credentials.serviceAPIURL = QUrl(QStringLiteral("https://fresh.example.com"));
    credentials.username = QStringLiteral("jane");
    credentials.authenticationMethod = Method::SSHPrivateKey;
    ErrorPtr error;
    const auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                             .createServiceAccountFromServiceAccountCredentials(credentials, &error);
    ASSERT_TRUE(account) << (error ? error->debugDescription().toStdString() : "");
    // The test itself neither saves nor posts a notification after creating the account. Whatever
    // the shared matcher needs in order to know the new service has to come from the manager's
    // call.
    const auto found = VLServiceHostURLMatcher::mainContextMatcher()->serviceForGitRemoteURL(remote);
    ASSERT_TRUE(found);
    // The remote must lead to the same service object the account hangs on, not to a second one
    // for the same host.
    EXPECT_EQ(found, account->service());
    EXPECT_EQ(found->apiURL().host(), QStringLiteral("fresh.example.com"));
}
