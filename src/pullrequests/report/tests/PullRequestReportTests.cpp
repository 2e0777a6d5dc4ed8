#include "AzureDevOpsDialect.h"
#include "BitbucketDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "StashDialect.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLGitRepository.h"
#include "VLPullRequestReportCreator.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QFile>
#include <QJsonDocument>

namespace {

// Pull request 7 of eve's fork into ada's repository on GitHub, ada's account not set up, so no
// request reaches the service; the clone made by git, its head commit the pull request's head.
class PullRequestReport : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeRepository(QStringLiteral("repo"));
        record = makeRecord(QStringLiteral("repo"));
        head = QString::fromLatin1(
            folders.git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, QStringLiteral("repo")).trimmed());
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        auto eve = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("eve"));
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        auto fork = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), eve);
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("7"), eve, 7, QDateTime::currentDateTimeUtc(), tool, mainContext());
        pullRequest->setForkedRepository(true);
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("feature"), head, eve, fork, mainContext()));
        pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), head, ada, tool, mainContext()));
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
    QVariantMap createReport()
    {
        auto creator = std::make_shared<VLPullRequestReportCreator>(pullRequest, record);
        std::optional<QVariantMap> report;
        creator->createReportWithCompletionHandler([&](const QVariantMap& made) { report = made; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return report.has_value(); }, 20000));
        return report.value_or(QVariantMap());
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServicePullRequest> pullRequest;
    QString head;
};

} // namespace

// Without an account the report holds every local entry and no service record; the fork ref
// shows once it is fetched, and a head hash that is no hash never reaches git.
TEST_F(PullRequestReport, reportsWhatTheCloneHoldsOfThePullRequest)
{
    QVariantMap report = createReport();
    EXPECT_EQ(QStringList(report.keys()),
              (QStringList{"baseBranchCanBeFound", "commitHashExistsLocally", "forkDataRefs", "headBranchCanBeFound",
                           "localBranches", "remoteBranches"}));
    EXPECT_TRUE(report.value("commitHashExistsLocally").toBool());
    EXPECT_FALSE(report.value("baseBranchCanBeFound").toBool());
    EXPECT_FALSE(report.value("headBranchCanBeFound").toBool());
    EXPECT_EQ(report.value("forkDataRefs").toMap(), QVariantMap()) << "not fetched yet";

    folders.git({"update-ref", "refs/pullrequests/eve/feature", head}, "repo");
    report = createReport();
    EXPECT_EQ(report.value("forkDataRefs").toMap(),
              (QVariantMap{{"refName", "refs/pullrequests/eve/feature"}, {"commitHash", head}}));

    for (const QString& hash : {QString(40, QLatin1Char('b')), QStringLiteral("--output=x"), QString()}) {
        pullRequest->branch()->setCommitHash(hash);
        EXPECT_FALSE(createReport().value("commitHashExistsLocally").toBool()) << hash.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

// Each service's title and description, and the copies it renders of them, are replaced; title
// and description are there even when the service left them out; secrets in other values go too.
TEST(PullRequestReportRedaction, replacesEachServicesTextsAndSecrets)
{
    const QString secretURL = QStringLiteral("https://ada:glpat-secret0123456789abcd@gitlab.example.test/ada/tool.git");
    struct Case {
        VLServiceType type;
        QByteArray record;
        QStringList redacted;
        QStringList kept;
    };
    const QList<Case> cases{
        {VLServiceType::GitHub, R"({"number":1,"title":"t","body":"b","body_html":"<p>b</p>","body_text":"b"})",
         {"title", "body", "body_html", "body_text"}, {"number"}},
        {VLServiceType::GitHubEnterprise, R"({"number":1})", {"title", "body"}, {"number"}},
        {VLServiceType::GitLabCEEE, R"({"iid":2,"title":"t","description":"d","description_html":"<p>d</p>"})",
         {"title", "description", "description_html"}, {"iid"}},
        {VLServiceType::Bitbucket,
         R"({"id":3,"title":"t","description":"d","summary":{"raw":"d","html":"<p>d</p>"},"rendered":{"title":{"raw":"t"}}})",
         {"title", "description", "summary", "rendered"}, {"id"}},
        {VLServiceType::Stash, R"({"id":4,"title":"t","description":"d","version":2})", {"title", "description"},
         {"id", "version"}},
        {VLServiceType::AzureDevOps, R"({"pullRequestId":5,"title":"t","description":"d"})",
         {"title", "description"}, {"pullRequestId"}},
    };
    for (const Case& c : cases) {
        QJsonObject record = QJsonDocument::fromJson(c.record).object();
        record.insert(QStringLiteral("clone_url"), secretURL);
        const QVariantMap redacted = VLPullRequestReportCreator::redactedAPIResponse(c.type, record);
        for (const QString& key : c.redacted)
            EXPECT_EQ(redacted.value(key).toString(), QStringLiteral("REDACTED")) << c.record.constData() << " " << key.toStdString();
        for (const QString& key : c.kept)
            EXPECT_EQ(redacted.value(key), record.value(key).toVariant()) << c.record.constData();
        const QByteArray written = QJsonDocument::fromVariant(redacted).toJson();
        EXPECT_FALSE(written.contains("glpat-secret")) << written.constData();
        EXPECT_TRUE(written.contains("gitlab.example.test/ada/tool.git")) << written.constData();
    }
}

TEST_F(PullRequestReport, isNamedAfterTheServiceAndTheNumber)
{
    EXPECT_EQ(VLPullRequestReportCreator::reportFileName(*pullRequest), QStringLiteral("GitHub-PullRequest-7-report.json"));
    pullRequest->user()->service()->setValue(QStringLiteral("name"), QString());
    EXPECT_EQ(VLPullRequestReportCreator::reportFileName(*pullRequest), QStringLiteral("PullRequest-7-report.json"));
    // A private service's name holds its type name, "GitLab CE/EE": never a folder of the name.
    pullRequest->user()->service()->setValue(QStringLiteral("name"), QStringLiteral("GitLab CE/EE (git.test)"));
    EXPECT_EQ(VLPullRequestReportCreator::reportFileName(*pullRequest),
              QStringLiteral("GitLab CE-EE (git.test)-PullRequest-7-report.json"));
}

// A Bitbucket or Bitbucket Server pull request has no number: its report goes by the ID the
// service gives it, so two pull requests' reports never take one name.
TEST_F(PullRequestReport, withoutANumberIsNamedAfterTheIdentifier)
{
    pullRequest->user()->service()->setValue(QStringLiteral("name"), QStringLiteral("Bitbucket Server"));
    pullRequest->setNumber(-1);
    EXPECT_EQ(VLPullRequestReportCreator::reportFileName(*pullRequest),
              QStringLiteral("Bitbucket Server-PullRequest-7-report.json"));
}

TEST(PullRequestReportSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PullRequestReportFromService.*"), &output))
        << output.constData();
}

namespace {

const QByteArray AzureToken = "azdo-report0123456789abcdef";

// Pull request 5 of an Azure DevOps repository "tool" in project Tools of organisation acme,
// served by the loopback dialect; ada's token on the keychain of a private bus.
class PullRequestReportFromService : public PullRequestReport {
protected:
    void SetUp() override
    {
        PullRequestReport::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        const QJsonObject identity =
            AzureDevOpsDialect::identityJSON(QStringLiteral("u-7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
        dialect.setUser(QStringLiteral("u-7"), QStringLiteral("ada@example.test"), QStringLiteral("Ada"));
        dialect.addProject(QStringLiteral("p-1"), QStringLiteral("Tools"));
        dialect.addRepository(QStringLiteral("r-1"), QStringLiteral("tool"), QStringLiteral("p-1"));
        dialect.addPullRequest(QStringLiteral("tool"), 5, QStringLiteral("Secret plans"), QStringLiteral("active"),
                               QStringLiteral("feature"), QStringLiteral("main"), identity);
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::AzureDevOps, mainContext(), &error);
        service->setApiURL(server.url());
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setAccountName(QStringLiteral("acme"));
        ada->setAccountID(QStringLiteral("u-7"));
        ada->setValid(true);
        auto project = VLServiceAccount::organizationServiceAccountWithService(service, QStringLiteral("Tools"));
        project->setAccountID(QStringLiteral("p-1"));
        project->setAccountName(QStringLiteral("acme"));
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), project);
        tool->setRepositoryID(QStringLiteral("r-1"));
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("5"), ada, 5, QDateTime::currentDateTimeUtc(), tool, mainContext());
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("feature"), head, ada, tool, mainContext()));
        pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), head, ada, tool, mainContext()));
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
        ASSERT_EQ(tool->configuredAccount(), ada);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
        credentials.accessToken = QString::fromLatin1(AzureToken);
        ASSERT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(credentials, &error));
    }

    AzureDevOpsDialect dialect{AzureToken, QStringLiteral("acme")};
    LoopbackHTTPServer server{[this](const auto& request) { return dialect.answer(request); }};
};

} // namespace

// The record is asked for in the pull request's project by its ID, and kept with its title and
// description replaced; the token is in no value.
TEST_F(PullRequestReportFromService, anAzureDevOpsPullRequestsRecordIsFetchedAnew)
{
    const QVariantMap report = createReport();
    const QVariantMap response = report.value(QStringLiteral("apiResponse")).toMap();
    ASSERT_FALSE(response.isEmpty()) << QJsonDocument::fromVariant(report).toJson().constData();
    EXPECT_EQ(response.value(QStringLiteral("pullRequestId")).toInt(), 5);
    EXPECT_EQ(response.value(QStringLiteral("title")).toString(), QStringLiteral("REDACTED"));
    EXPECT_EQ(response.value(QStringLiteral("description")).toString(), QStringLiteral("REDACTED"));
    const QByteArray written = QJsonDocument::fromVariant(report).toJson();
    EXPECT_FALSE(written.contains("Secret plans"));
    EXPECT_FALSE(written.contains(AzureToken));
    bool asked = false;
    for (const auto& request : server.requests())
        asked = asked || request.target.startsWith("/acme/p-1/_apis/git/repositories/tool/pullrequests/5");
    EXPECT_TRUE(asked);
}

// Bitbucket and Bitbucket Server give a pull request no number (-1): its record is asked for by
// its ID, and the report holds it.
TEST_F(PullRequestReportFromService, aBitbucketServicesPullRequestsRecordIsFetchedByItsID)
{
    const QByteArray token = "bitbucket-report0123456789";
    BitbucketDialect bitbucket(token, QStringLiteral("ada"));
    bitbucket.setUser(QStringLiteral("{u-7}"), QStringLiteral("Ada"));
    bitbucket.addRepository(QStringLiteral("{r-1}"), QStringLiteral("tool"));
    bitbucket.addPullRequest(QStringLiteral("ada/tool"), 30, QStringLiteral("Secret plans"), QStringLiteral("OPEN"),
                             QStringLiteral("feature"), QStringLiteral("ada/tool"));
    StashDialect stash(token, QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    stash.addRepository(21, QStringLiteral("tool"));
    stash.addPullRequest(QStringLiteral("tool"), 30, QStringLiteral("Secret plans"), QStringLiteral("OPEN"));
    const struct {
        VLServiceType type;
        std::function<LoopbackHTTPServer::Reply(const LoopbackHTTPServer::Request&)> answer;
        QByteArray path;
    } cases[] = {
        {VLServiceType::Bitbucket, [&](const auto& request) { return bitbucket.answer(request); },
         "/tool/pullrequests/30"},
        {VLServiceType::Stash, [&](const auto& request) { return stash.answer(request); },
         "/rest/api/1.0/projects/~ada/repos/tool/pull-requests/30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        LoopbackHTTPServer server(c.answer);
        ErrorPtr error;
        auto service = c.type == VLServiceType::Bitbucket
                           ? VLService::fetchOrCreatePublicServiceWithType(c.type, mainContext(), &error)
                           : VLService::fetchOrCreatePrivateServiceWithType(c.type, server.url(), mainContext(), &error);
        service->setApiURL(server.url());
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        ada->setAuthenticationMethod(c.type == VLServiceType::Bitbucket ? VLServiceAccountAuthenticationMethod::AccessToken
                                                                        : VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setAccountID(c.type == VLServiceType::Bitbucket ? QStringLiteral("{u-7}") : QStringLiteral("7"));
        ada->setValid(true);
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("30"), ada, -1, QDateTime::currentDateTimeUtc(), tool, mainContext());
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
        credentials.accessToken = QString::fromLatin1(token);
        ASSERT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(credentials, &error));

        const QVariantMap report = createReport();
        const QVariantMap response = report.value(QStringLiteral("apiResponse")).toMap();
        ASSERT_FALSE(response.isEmpty()) << QJsonDocument::fromVariant(report).toJson().constData();
        EXPECT_EQ(response.value(QStringLiteral("id")).toInt(), 30);
        EXPECT_EQ(response.value(QStringLiteral("title")).toString(), QStringLiteral("REDACTED"));
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_TRUE(server.requests().last().target.endsWith(c.path)) << server.requests().last().target.constData();
    }
}
