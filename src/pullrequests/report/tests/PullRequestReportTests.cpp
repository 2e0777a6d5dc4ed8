#include "MainQueuePump.h"
#include "ModelFixture.h"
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
