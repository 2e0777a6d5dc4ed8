#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPullRequestStatusController.h"
#include "VLPullRequestStatusControllerDelegate.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QFile>

namespace {

class CountingDelegate : public VLPullRequestStatusControllerDelegate {
public:
    int updates = 0;
    void pullRequestStatusControllerDidUpdateState(VLPullRequestStatusController&) override { ++updates; }
};

// A clone whose main is the base and whose branches are heads of every kind: "topic" merges
// cleanly, "clash" conflicts with main, "orphan" shares no history with it, "fork" exists only as
// a commit (as a fork's head fetched into its fork ref) and "gone" not at all.
class PullRequestStatus : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeRepository();
        folders.writeFile(QStringLiteral("repo/file.txt"), "one\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Base"));
        git({"checkout", "-q", "-b", "topic"});
        folders.writeFile(QStringLiteral("repo/new.txt"), "new\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Topic"));
        git({"checkout", "-q", "-b", "clash", "main"});
        folders.writeFile(QStringLiteral("repo/file.txt"), "clash\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Clash"));
        git({"checkout", "-q", "-b", "fork", "main"});
        folders.writeFile(QStringLiteral("repo/fork.txt"), "fork\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Fork"));
        forkHash = hash("fork");
        git({"update-ref", "refs/pullrequests/eve/fork", forkHash});
        git({"checkout", "-q", "--orphan", "orphan"});
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Orphan"));
        git({"checkout", "-q", "main"});
        folders.writeFile(QStringLiteral("repo/file.txt"), "main moved\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Main moves on"));
        git({"branch", "-q", "-D", "fork"});

        record = makeRecord(QStringLiteral("repo"));
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        origin = mainContext().insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        record->addToMany(QStringLiteral("remotes"), origin);
        origin->setServiceRepository(tool);
        for (const char* name : {"main", "topic", "clash", "orphan"})
            addRemoteBranch(QString::fromLatin1(name), hash(QString::fromLatin1(name)));
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
    QByteArray git(const QStringList& arguments) const { return folders.git(arguments, QStringLiteral("repo")); }
    QString hash(const QString& revision) const
    {
        return QString::fromLatin1(git({QStringLiteral("rev-parse"), revision}).trimmed());
    }
    void addRemoteBranch(const QString& name, const QString& commitHash)
    {
        auto branch = mainContext().insert<VLGitRemoteBranch>();
        branch->setFullRefName(QStringLiteral("refs/remotes/origin/") + name);
        branch->setCommitHash(commitHash);
        origin->addToMany(QStringLiteral("branches"), branch);
    }
    std::shared_ptr<VLServicePullRequest> pullRequest(const QString& head, const QString& headHash,
                                                      const QString& base = QStringLiteral("main"))
    {
        ++number;
        auto pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QString::number(number), ada, number, QDateTime::currentDateTimeUtc(), tool, mainContext());
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(head, headHash, ada,
                                                                                               tool, mainContext()));
        pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            base, QString(), nullptr, tool, mainContext()));
        return pullRequest;
    }
    std::optional<VLPullRequestStatusControllerState> statusOf(const std::shared_ptr<VLServicePullRequest>& pullRequest)
    {
        CountingDelegate delegate;
        VLPullRequestStatusController controller(record);
        controller.setDelegate(&delegate);
        controller.setServicePullRequest(pullRequest);
        controller.reload();
        if (!pumpMainQueueUntil([&] { return delegate.updates > 0; }, 20000))
            return std::nullopt;
        drainMainQueue();
        EXPECT_EQ(delegate.updates, 1);
        return controller.state();
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLGitRemote> origin;
    QString forkHash;
    qint64 number = 0;
};

} // namespace

TEST_F(PullRequestStatus, tellsWhatTheRepositoryLacksThenWhetherTheHeadMerges)
{
    // A local "clash" one commit ahead of its upstream.
    auto unpushed = VLGitBranch::branchWithFullRefName(QStringLiteral("refs/heads/clash"), mainContext());
    unpushed->setAhead(1);
    record->addToMany(QStringLiteral("branches"), unpushed);

    struct Case {
        const char* name;
        QString head;
        QString headHash;
        QString base;
        QString description; // type, base missing, hash missing, object not found, not matching, untracked
    };
    const Case cases[] = {
        {"clean merge", "topic", hash("topic"), "main", "1 0 0 0 0 1"},
        {"abbreviated hash", "topic", hash("topic").left(7), "main", "1 0 0 0 0 1"},
        {"six digits are no hash", "topic", hash("topic").left(6), "main", "2 0 1 0 0 1"},
        {"another commit", "topic", hash("main"), "main", "2 0 0 0 1 1"},
        {"no merge base", "orphan", hash("orphan"), "main", "1 0 0 0 0 1"}, // no merge base: not checkable
        {"unpushed before missing base", "clash", hash("clash"), "gone", "3 0 0 0 0 0"},
        {"base missing", "topic", hash("topic"), "gone", "2 1 0 0 0 1"},
        {"fork fetched", "fork", forkHash, "main", "1 0 0 0 0 1"},
        {"fork not fetched", "gone", QString(40, QLatin1Char('e')), "main", "2 0 0 1 0 1"},
        {"option as hash", "gone", "--output=x", "main", "2 0 1 0 0 1"},
        {"no hash", "gone", QString(), "main", "2 0 1 0 0 1"},
    };
    for (const Case& test : cases) {
        const auto state = statusOf(pullRequest(test.head, test.headHash, test.base));
        ASSERT_TRUE(state) << test.name;
        EXPECT_EQ(state->description(), test.description) << test.name;
    }
    EXPECT_FALSE(QFile::exists(folders.path(QStringLiteral("repo/x")))) << "no git run was handed the option";

    // "clash" changes the line main changed too.
    record->removeFromMany(QStringLiteral("branches"), unpushed);
    const auto conflict = statusOf(pullRequest(QStringLiteral("clash"), hash("clash")));
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->type, VLPullRequestStatusControllerState::Conflict);
}

// Only the last reload answers; a pull request deleted before the merge check ends the chain silently.
TEST_F(PullRequestStatus, aLaterReloadSupersedesAndADeletedPullRequestGetsNoAnswer)
{
    CountingDelegate delegate;
    VLPullRequestStatusController controller(record);
    controller.setDelegate(&delegate);
    controller.setServicePullRequest(pullRequest(QStringLiteral("fork"), forkHash));
    controller.reload();
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return delegate.updates > 0; }, 20000));
    for (int i = 0; i < 20 && controller.isLoading(); ++i)
        drainMainQueue();
    drainMainQueue();
    EXPECT_EQ(delegate.updates, 1);

    auto doomed = pullRequest(QStringLiteral("fork"), forkHash);
    controller.setServicePullRequest(doomed);
    controller.reload();
    mainContext().deleteObject(doomed);
    pumpMainQueueUntil([&] { return !controller.isLoading(); }, 20000);
    drainMainQueue();
    EXPECT_EQ(delegate.updates, 1);
    EXPECT_FALSE(controller.state());
}
