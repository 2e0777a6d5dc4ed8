/*
 * Creates repositories through the create operation against loopback servers that speak for each
 * hosting service, then checks the resulting record or error text and the JSON that was posted.
 * The fixture makes saved accounts and organisations whose service points at the test server, and
 * create() turns the asynchronous answer into one string. GitHub and GitLab posts are answered by
 * a small server defined here, which passes other requests to a dialect object; the remaining
 * services are answered by their dialects alone. The fixture's tests need a keyring, so a suite
 * test runs them on a private session bus.
 */
#include "AzureDevOpsDialect.h"
#include "BeanstalkDialect.h"
#include "BitbucketDialect.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "StashDialect.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceCreateRepositoryOperation.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Type = VLServiceType;

// The creation calls as the services document them: GitHub answers 201 with the repository
// (https://docs.github.com/en/rest/repos/repos#create-a-repository-for-the-authenticated-user) or
// 422 with its validation errors; GitLab 201 with the project
// (https://docs.gitlab.com/ee/api/projects.html#create-project). Every other request goes to the
// service's dialect.
class CreationServer {
public:
    // The handler captures this and uses the lock, the list and the fallback. The server is
    // therefore the last member: it is built when those exist and destroyed before they go.
    CreationServer(QByteArray token,
                   std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> rest)
        : m_token(std::move(token))
        , m_rest(std::move(rest))
        , server([this](const auto& request) { return answer(request); })
    {
    }
    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request)
    {
        if (request.method != "POST")
            return m_rest(request);
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        {
            // The lock covers the list and is released before the answer is built. A post is
            // recorded before it is judged, so refused ones are listed too.
            const std::lock_guard lock(m_mutex);
            posts.append({request.target, body});
        }
        // GitLab sends both path and name, and the path wins. A body without a path falls back to
        // the name, so {"name":"tools"} gives "tools".
        const QString name =
            body.value(QStringLiteral("path")).toString(body.value(QStringLiteral("name")).toString());
        // A magic name instead of stored state: this server does not remember what was created, so
        // posting "tools" twice would succeed twice.
        if (name == QLatin1String("taken"))
            return {
                422,
                R"({"message":"Repository creation failed.","errors":[{"resource":"Repository","code":"custom","field":"name","message":"name already exists on this account"}]})"};
        if (request.target.endsWith("/orgs/ghost/repos"))
            return {404, R"({"message":"Not Found"})"};
        // The path is what create() reports, for example "/git/tools.git" for "tools".
        const QString cloneURL =
            server.url().toString() + QStringLiteral("/git/") + name + QStringLiteral(".git");
        // The end of the target tells the two services apart: GitLab posts to a path ending in
        // "/projects", and what is left is answered in GitHub's shape.
        if (request.target.endsWith("/projects"))
            return {201, QJsonDocument(QJsonObject{{"id", 901},
                                                   {"name", name},
                                                   {"path", name},
                                                   {"path_with_namespace", "ann/" + name},
                                                   {"http_url_to_repo", cloneURL},
                                                   {"web_url", server.url().toString() + "/ann/" + name},
                                                   {"visibility", body.value("visibility")}})
                             .toJson()};
        return {201, QJsonDocument(QJsonObject{{"id", 801},
                                               {"name", name},
                                               {"full_name", "octo/" + name},
                                               {"clone_url", cloneURL},
                                               {"private", body.value("private")},
                                               {"html_url", server.url().toString() + "/octo/" + name}})
                         .toJson()};
    }

    QByteArray m_token;
    std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> m_rest;
    std::mutex m_mutex;
    // Target and body in order of arrival. The tests read it after create() has returned.
    QList<std::pair<QByteArray, QJsonObject>> posts;
    LoopbackHTTPServer server;
};

class CreateRepository : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    }
    void TearDown() override
    {
        // The order matters: operations are finished first, then whatever they left on the main
        // queue runs, and only then is the base fixture taken down. This also runs after a skip in
        // SetUp, so it cannot assume that a test body ran.
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    // Makes a saved, valid account for the user octo whose requests go to the given address. On
    // failure it records the error and returns null, so callers assert the result before using it.
    std::shared_ptr<VLServiceAccount>
    account(Type type, const QUrl& apiURL, const QString& token,
            VLServiceAccountAuthenticationMethod method = VLServiceAccountAuthenticationMethod::PrivateToken,
            const QString& accountName = {})
    {
        VLServiceAccountCredentials credentials(type);
        credentials.serviceAPIURL = apiURL;
        credentials.accountName = accountName;
        credentials.username = QStringLiteral("octo");
        credentials.authenticationMethod = method;
        credentials.accessToken = token;
        ErrorPtr error;
        const auto created = VLServiceAccountManager(ManagedObjectContext::mainContext())
                                 .createServiceAccountFromServiceAccountCredentials(credentials, &error);
        // The error may be unset even on failure, so it is tested before its text is read.
        EXPECT_TRUE(created) << (error ? error->debugDescription().toStdString() : "");
        if (created) {
            // A public service's API is the test server too.
            if (VLService::isPublicServiceType(type))
                created->service()->setApiURL(apiURL);
            // The same number that the GitHub, GitLab, Bitbucket Server and Beanstalk dialects are
            // given for their user.
            created->setAccountID(QStringLiteral("7"));
            created->setValid(true);
            EXPECT_TRUE(mainContext().save(&error));
        }
        return created;
    }
    // The organisation shares the user's service and so the same test server. Which value
    // addresses it depends on the service: GitHub's path holds the name, while GitLab, Bitbucket
    // and Azure DevOps send the accountID ("42", "{w-1}", "p-1").
    std::shared_ptr<VLServiceAccount> organization(const std::shared_ptr<VLServiceAccount>& user,
                                                   const QString& name, const QString& accountID)
    {
        const auto organization =
            VLServiceAccount::organizationServiceAccountWithService(user->service(), name);
        organization->setAccountID(accountID);
        organization->setValid(true);
        user->addOrganization(organization);
        ErrorPtr error;
        EXPECT_TRUE(mainContext().save(&error));
        return organization;
    }
    // The created record's name and clone URL, or the error's texts.
    QString create(const VLServiceRepositoryCreationInfo& info, const VLServiceAccount& owner)
    {
        // Empty until the callback has run, which is what the pump below waits for. Error, record
        // and missing record all fill it.
        std::optional<QString> outcome;
        VLServiceCreateRepositoryOperation::createRepository(
            info, owner, [&](const std::optional<ObjectID>& repositoryID, const ErrorPtr& error) {
                if (error) {
                    // Description and reason are joined with ": ", so the tests can check the
                    // fixed beginning apart from the service's own words.
                    outcome = error->localizedDescription() + QStringLiteral(": ") +
                              error->localizedFailureReason();
                    return;
                }
                // The callback hands over an ID and not an object, so the record is looked up in
                // the main context. If it is not there the cast gives null and the text becomes
                // "no record".
                const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
                    mainContext().existingObjectWithID(*repositoryID, nullptr));
                // Just the path of the clone URL, since the rest holds the loopback server's
                // address. A repository "tools" reads "tools /git/tools.git".
                outcome = repository ? repository->name() + QLatin1Char(' ') + repository->cloneURL().path()
                                     : QStringLiteral("no record");
            });
        pumpMainQueueUntil([&] { return outcome.has_value(); }, 30000);
        // An operation that never calls back ends up as this text and fails the comparison instead
        // of hanging the test.
        return outcome.value_or(QStringLiteral("no answer"));
    }
};

} // namespace

TEST(CreateRepositorySuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The filter matches the fixture's tests and not this suite, whose name goes on after
    // "CreateRepository", so the run does not start itself again.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("CreateRepository.*"), &output))
        << output.constData();
}

// A user's repository goes to its own list, an organisation's to the organisation's, with the
// access the form chose; the service's refusal says what it refused.
TEST_F(CreateRepository, gitHubCreatesForTheUserOrTheOrganisationAndSaysWhyNot)
{
    GitHubDialect dialect("ghp-token", "/api/v3");
    dialect.setUser(7, QStringLiteral("octo"), QStringLiteral("Octo"));
    // The lambda holds the dialect by reference, so the dialect is declared first and outlives the
    // server.
    CreationServer github("ghp-token", [&](const auto& request) { return dialect.answer(request); });
    const auto octo = account(Type::GitHubEnterprise, github.server.url(), QStringLiteral("ghp-token"));
    ASSERT_TRUE(octo);
    const auto acme = organization(octo, QStringLiteral("acme"), QStringLiteral("70"));
    const auto ghost = organization(octo, QStringLiteral("ghost"), QStringLiteral("71"));

    // The access type is left at its default, which the first post below shows to be private.
    VLServiceRepositoryCreationInfo info;
    info.name = QStringLiteral("tools");
    EXPECT_EQ(create(info, *octo), QStringLiteral("tools /git/tools.git"));
    info.name = QStringLiteral("site");
    info.accessType = VLServiceRepositoryAccessType::Public;
    info.userDescription = QStringLiteral("The web site");
    EXPECT_EQ(create(info, *acme), QStringLiteral("site /git/site.git"));
    // Checked before the refused creations, which are recorded as well and would raise the count.
    ASSERT_EQ(github.posts.size(), 2);
    EXPECT_EQ(github.posts[0].first, QByteArray("/api/v3/user/repos"));
    // The whole object is compared, so an empty description must be left out and not sent as an
    // empty string.
    EXPECT_EQ(github.posts[0].second, (QJsonObject{{"name", "tools"}, {"private", true}}));
    EXPECT_EQ(github.posts[1].first, QByteArray("/api/v3/orgs/acme/repos"));
    EXPECT_EQ(github.posts[1].second,
              (QJsonObject{{"name", "site"}, {"private", false}, {"description", "The web site"}}));
    EXPECT_EQ(acme->allRepositories().size(), 1);
    EXPECT_EQ(octo->allAccessibleRepositories().size(), 1) << "the organisation's, reached by its user";

    // Only the name changes; the public access and the description of "site" stay in info and play
    // no part in the refusal.
    info.name = QStringLiteral("taken");
    const QString refused = create(info, *octo);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Can't create Repository with name “taken”: ")))
        << refused.toStdString();
    // The reason comes from the entry in the errors array, not from the general message
    // "Repository creation failed." at the top of the same answer.
    EXPECT_TRUE(refused.endsWith(QLatin1String("name already exists on this account")))
        << refused.toStdString();
    info.name = QStringLiteral("lost");
    // The server says just "Not Found" for this organisation. The 404 has to become a text that
    // names the account, because the name of the repository is not what was wrong.
    EXPECT_EQ(create(info, *ghost),
              QStringLiteral(
                  "Can't create Repository with name “lost”: Account “ghost” couldn't be found. It may have "
                  "been deleted or your account does not have sufficient rights to create repositories "
                  "for this account."));
}

TEST_F(CreateRepository, gitLabSendsTheVisibilityAndTheGroupAndOtherTypesSayTheyCannot)
{
    GitLabDialect dialect("glpat-token");
    dialect.setUser(7, QStringLiteral("octo"), QStringLiteral("Octo"));
    CreationServer gitlab("glpat-token", [&](const auto& request) { return dialect.answer(request); });
    const auto octo = account(Type::GitLabCEEE, gitlab.server.url(), QStringLiteral("glpat-token"));
    ASSERT_TRUE(octo);
    const auto group = organization(octo, QStringLiteral("tools-group"), QStringLiteral("42"));
    VLServiceRepositoryCreationInfo info;
    info.name = QStringLiteral("hammer");
    // Internal access is expected to be sent as "internal" together with public false.
    info.accessType = VLServiceRepositoryAccessType::Internal;
    EXPECT_EQ(create(info, *group), QStringLiteral("hammer /git/hammer.git"));
    ASSERT_EQ(gitlab.posts.size(), 1);
    EXPECT_TRUE(gitlab.posts[0].first.endsWith("/projects"));
    // The path repeats the name, and the group's accountID, a string in the model, goes out as the
    // number 42.
    EXPECT_EQ(gitlab.posts[0].second, (QJsonObject{{"name", "hammer"},
                                                   {"path", "hammer"},
                                                   {"visibility", "internal"},
                                                   {"public", false},
                                                   {"namespace_id", 42}}));

    ErrorPtr error;
    // A service without an API to create through. The account is made directly from it, as
    // account() would need credentials, and the refusal must come with a reason the user can read.
    const auto custom = VLService::fetchOrCreatePrivateServiceWithType(
        Type::Custom, QUrl(QStringLiteral("ssh://127.0.0.1:2222/")), mainContext(), &error);
    const auto customAccount = VLServiceAccount::userServiceAccountWithService(custom, QStringLiteral("ann"));
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_EQ(
        create(info, *customAccount),
        QStringLiteral("Can't create Repository with name “hammer”: Repositories cannot be created on a "
                       "custom Git server."));
}

// Bitbucket creates in the user's workspace or an organisation's (by its UUID), with the title as
// the display name; a slug taken there is the service's refusal.
TEST_F(CreateRepository, bitbucketCreatesInTheWorkspaceAndSaysWhyNot)
{
    BitbucketDialect dialect("bb-token", QStringLiteral("octo"));
    dialect.setUser(QStringLiteral("{u-1}"), QStringLiteral("Octo"));
    dialect.addWorkspace(QStringLiteral("{w-1}"), QStringLiteral("team"), QStringLiteral("The Team"));
    // No CreationServer here: the dialect answers the posts too and remembers what was created,
    // which the third creation relies on.
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    // Bitbucket is given an access token where the other services in these tests use a private
    // token.
    const auto octo = account(Type::Bitbucket, server.url(), QStringLiteral("bb-token"),
                              VLServiceAccountAuthenticationMethod::AccessToken);
    ASSERT_TRUE(octo);
    const auto team = organization(octo, QStringLiteral("team"), QStringLiteral("{w-1}"));

    VLServiceRepositoryCreationInfo info;
    info.name = QStringLiteral("tools");
    info.title = QStringLiteral("Tools");
    // The name "tools" becomes the slug in the path, while the title "Tools" is what the record is
    // called.
    EXPECT_EQ(create(info, *octo).toStdString(), "Tools /octo/tools.git") << "named by its title";
    info.name = QStringLiteral("site");
    // With no title, the display name sent falls back to the name, "site".
    info.title.clear();
    info.accessType = VLServiceRepositoryAccessType::Public;
    info.userDescription = QStringLiteral("The web site");
    EXPECT_EQ(create(info, *team).toStdString(), "site /team/site.git");
    // The first creation already took this slug in the user's workspace, so the same name is
    // refused now.
    info.name = QStringLiteral("tools");
    const QString refused = create(info, *octo);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Can't create Repository with name “tools”: ")))
        << refused.toStdString();

    QList<std::pair<QByteArray, QJsonObject>> posts;
    // The server's log also holds requests other than posts, so they are filtered out to leave the
    // creations in order.
    for (const auto& request : server.requests())
        if (request.method == "POST")
            posts.append({request.target, QJsonDocument::fromJson(request.body).object()});
    // Three, since the refused creation reached the server as well.
    ASSERT_EQ(posts.size(), 3);
    EXPECT_EQ(posts[0].first, QByteArray("/2.0/repositories/octo/tools"));
    EXPECT_EQ(posts[0].second, (QJsonObject{{"scm", "git"}, {"is_private", true}, {"name", "Tools"}}));
    // The braces of the UUID are percent-encoded in the target, so it is decoded before it is
    // compared. The user's own workspace above is addressed by its plain name.
    EXPECT_EQ(QUrl::fromPercentEncoding(posts[1].first), QStringLiteral("/2.0/repositories/{w-1}/site"));
    EXPECT_EQ(posts[1].second,
              (QJsonObject{
                  {"scm", "git"}, {"is_private", false}, {"name", "site"}, {"description", "The web site"}}));
    EXPECT_EQ(team->allRepositories().size(), 1);
}

// Bitbucket Server creates in the user's personal project or in a project known by its key; a
// name taken there is the server's refusal.
TEST_F(CreateRepository, bitbucketServerCreatesInThePersonalProjectOrAProject)
{
    StashDialect dialect("bbs-token", QStringLiteral("octo"));
    dialect.setUser(7, QStringLiteral("octo"), QStringLiteral("Octo"));
    dialect.addProject(3, QStringLiteral("TOOLS"), QStringLiteral("Tools"));
    // Present in the project from the start, so that creating "hammer" there later is refused.
    dialect.addRepository(5, QStringLiteral("hammer"), QStringLiteral("TOOLS"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    const auto octo = account(Type::Stash, server.url(), QStringLiteral("bbs-token"));
    ASSERT_TRUE(octo);
    // The slugs supply the project part of the path: "~octo" for the user's personal project and
    // the key "TOOLS" for the organisation.
    octo->setSlug(QStringLiteral("octo"));
    const auto tools = organization(octo, QStringLiteral("TOOLS"), QStringLiteral("3"));
    tools->setSlug(QStringLiteral("TOOLS"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    VLServiceRepositoryCreationInfo info;
    info.name = QStringLiteral("notes");
    info.userDescription = QStringLiteral("My notes");
    EXPECT_EQ(create(info, *octo).toStdString(), "notes /scm/~octo/notes.git");
    info.name = QStringLiteral("saw");
    info.userDescription.clear();
    // The key is in lower case in the clone URL, "tools", while the request below carries it as
    // "TOOLS".
    EXPECT_EQ(create(info, *tools).toStdString(), "saw /scm/tools/saw.git");
    info.name = QStringLiteral("hammer");
    const QString refused = create(info, *tools);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Can't create Repository with name “hammer”: ")))
        << refused.toStdString();

    QList<std::pair<QByteArray, QJsonObject>> posts;
    for (const auto& request : server.requests())
        if (request.method == "POST")
            posts.append({request.target, QJsonDocument::fromJson(request.body).object()});
    ASSERT_EQ(posts.size(), 3);
    // Decoded first, so the check holds whether or not the tilde was sent percent-encoded.
    EXPECT_EQ(QUrl::fromPercentEncoding(posts[0].first),
              QStringLiteral("/rest/api/1.0/projects/~octo/repos"));
    EXPECT_EQ(posts[0].second,
              (QJsonObject{{"name", "notes"}, {"scmId", "git"}, {"description", "My notes"}}));
    EXPECT_EQ(posts[1].first, QByteArray("/rest/api/1.0/projects/TOOLS/repos"));
    // The description was cleared after the first creation, so its field must be missing from this
    // body.
    EXPECT_EQ(posts[1].second, (QJsonObject{{"name", "saw"}, {"scmId", "git"}}));
    // Just "saw": the refused "hammer" leaves no record, and the one the server already held was
    // not fetched.
    EXPECT_EQ(tools->allRepositories().size(), 1);
}

// Azure DevOps creates in one of the account's projects; a name the project holds is refused, and
// the account itself, which holds no repositories, fails before any request.
TEST_F(CreateRepository, azureDevOpsCreatesInAProjectOnly)
{
    AzureDevOpsDialect dialect("ado-token", QStringLiteral("contoso"));
    dialect.setUser(QStringLiteral("6f9a0000-0000-4000-8000-000000000007"), QStringLiteral("octo"),
                    QStringLiteral("Octo"));
    dialect.addProject(QStringLiteral("p-1"), QStringLiteral("Web"));
    dialect.addRepository(QStringLiteral("r-1"), QStringLiteral("site"), QStringLiteral("p-1"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    // The account name becomes the first part of the path, as in "/contoso/p-1/" below.
    const auto octo = account(Type::AzureDevOps, server.url(), QStringLiteral("ado-token"),
                              VLServiceAccountAuthenticationMethod::PrivateToken, QStringLiteral("contoso"));
    ASSERT_TRUE(octo);
    const auto web = organization(octo, QStringLiteral("Web"), QStringLiteral("p-1"));

    VLServiceRepositoryCreationInfo info;
    info.name = QStringLiteral("api");
    // The clone path uses the project's name, "Web", whereas the request addresses the project by
    // its ID, "p-1".
    EXPECT_EQ(create(info, *web).toStdString(), "api /contoso/Web/_git/api");
    EXPECT_EQ(web->allRepositories().size(), 1);
    // The project holds "site" in lower case. The refusal shows that names are compared without
    // regard to case.
    info.name = QStringLiteral("Site");
    EXPECT_EQ(create(info, *web).toStdString(), "Can't create Repository with name “Site”: TF400948: A Git "
                                                "repository with the name Site already exists.");
    // The name is still "Site", but the reason is a different one: the account is refused as an
    // owner before the name matters.
    EXPECT_EQ(create(info, *octo).toStdString(),
              "Can't create Repository with name “Site”: An Azure DevOps repository is created in one of the "
              "account's projects.");

    QList<std::pair<QByteArray, QJsonObject>> posts;
    for (const auto& request : server.requests())
        if (request.method == "POST")
            posts.append({request.target, QJsonDocument::fromJson(request.body).object()});
    // Two posts for three calls: "api" and the refused "Site" were sent, the creation in the
    // account itself was not.
    ASSERT_EQ(posts.size(), 2);
    // Compared up to the parameter's equals sign, so the test does not fix the API version in use.
    EXPECT_TRUE(posts[0].first.startsWith("/contoso/p-1/_apis/git/repositories?api-version="))
        << posts[0].first.constData();
    EXPECT_EQ(posts[0].second, (QJsonObject{{"name", "api"}, {"project", QJsonObject{{"id", "p-1"}}}}));
}

// Beanstalk creates a Git repository in the account, named and titled; a name taken is refused in
// the service's words.
TEST_F(CreateRepository, beanstalkCreatesAGitRepositoryInTheAccount)
{
    BeanstalkDialect dialect(QStringLiteral("octo"), "bs-token");
    dialect.setUser(7, QStringLiteral("Octo"));
    // Takes the name "site" in advance for the refusal below.
    dialect.addGitRepository(11, QStringLiteral("site"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    // The API address has a path of its own here, "/api", where the other tests pass the server's
    // bare address.
    const auto octo = account(Type::Beanstalk, server.url().resolved(QUrl(QStringLiteral("/api"))),
                              QStringLiteral("bs-token"), VLServiceAccountAuthenticationMethod::PrivateToken,
                              QStringLiteral("acme"));
    ASSERT_TRUE(octo);

    VLServiceRepositoryCreationInfo info;
    info.name = QStringLiteral("tools");
    info.title = QStringLiteral("The Tools");
    // The record goes by its name although a title was given, unlike Bitbucket's, which goes by
    // the title.
    EXPECT_EQ(create(info, *octo).toStdString(), "tools /tools.git");
    // The title stays "The Tools" from the first creation; the name alone is what the service
    // objects to.
    info.name = QStringLiteral("site");
    EXPECT_EQ(create(info, *octo).toStdString(),
              "Can't create Repository with name “site”: Name has already been taken");

    // Bodies without their targets, since this test checks what is sent and not where.
    QList<QJsonObject> posts;
    for (const auto& request : server.requests())
        if (request.method == "POST")
            posts.append(QJsonDocument::fromJson(request.body).object());
    ASSERT_EQ(posts.size(), 2);
    // The fields are wrapped in a "repository" object. The type "git" and the label colour are not
    // set by the test; the operation has to add them itself.
    EXPECT_EQ(posts[0], (QJsonObject{{"repository", QJsonObject{{"name", "tools"},
                                                                {"title", "The Tools"},
                                                                {"type_id", "git"},
                                                                {"color_label", "label-white"}}}}));
}
