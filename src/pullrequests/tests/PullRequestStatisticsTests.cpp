#include "ErrorDescription.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QDir>
#include <QFile>
#include <atomic>

namespace {

// A clone made by git whose origin (a bare repository) is linked to a service repository, and a
// pull request of "topic" into "main" there: topic forked from main, then main moved on and topic
// merged it.
class PullRequestStatistics : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeBareRepository();
        folders.makeRepository();
        git({"remote", "add", "origin", QUrl::fromLocalFile(folders.path("remote.git")).toString()});
        git({"checkout", "-q", "-b", "topic"});
        folders.writeFile("repo/file.txt", "one\ntwo\nthree\n");
        folders.commitAll("repo", "Topic one");
        folders.writeFile("repo/new.txt", "a\nb\n");
        folders.commitAll("repo", "Topic two");
        git({"checkout", "-q", "main"});
        folders.writeFile("repo/main.txt", "main\n");
        folders.commitAll("repo", "Main moves on");
        git({"checkout", "-q", "topic"});
        git({"merge", "-q", "--no-edit", "main"});
        git({"push", "-q", "origin", "main", "topic"});
        git({"fetch", "-q", "origin"});

        record = makeRecord("repo");
        ErrorPtr error;
        auto service =
            VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        auto origin = mainContext().insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        record->addToMany(QStringLiteral("remotes"), origin);
        origin->setServiceRepository(tool);
        auto remoteMain = mainContext().insert<VLGitRemoteBranch>();
        remoteMain->setFullRefName(QStringLiteral("refs/remotes/origin/main"));
        remoteMain->setCommitHash(hash("origin/main"));
        origin->addToMany(QStringLiteral("branches"), remoteMain);
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("1"), ada, 1, QDateTime::currentDateTimeUtc(), tool, mainContext());
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("topic"), hash("topic"), ada, tool, mainContext()));
        pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), QString(), nullptr, tool, mainContext()));
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    QByteArray git(const QStringList& arguments) const
    {
        return folders.git(arguments, QStringLiteral("repo"));
    }
    QString hash(const QString& revision) const
    {
        return QString::fromLatin1(git({"rev-parse", "--verify", "--end-of-options", revision}).trimmed());
    }
    ErrorPtr update()
    {
        std::atomic<bool> done{false};
        ErrorPtr outcome;
        VLServicePullRequestManager().updateMissingPullRequestInformation(pullRequest, record,
                                                                          [&](const ErrorPtr& error) {
                                                                              outcome = error;
                                                                              done = true;
                                                                          });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 30000));
        drainMainQueue();
        return outcome;
    }
    QList<qint64> statistics() const
    {
        return {pullRequest->numberOfCommits(), pullRequest->numberOfChangedFiles(), pullRequest->additions(),
                pullRequest->deletions()};
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLServicePullRequest> pullRequest;
};

} // namespace

// The commits of topic not on main, and what topic changed since its merge base with main: what
// git itself counts. An abbreviated head hash is resolved first.
TEST_F(PullRequestStatistics, countsWhatGitCountsFromTheMergeBase)
{
    const qint64 commits = git({"rev-list", "--count", "main..topic"}).trimmed().toLongLong();
    qint64 files = 0;
    qint64 added = 0;
    qint64 deleted = 0;
    for (const QByteArray& line : git({"diff", "--numstat", "main...topic"}).split('\n')) {
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() < 3)
            continue;
        ++files;
        added += columns[0].toLongLong();
        deleted += columns[1].toLongLong();
    }
    ASSERT_EQ(commits, 3) << "two commits and the merge";
    pullRequest->branch()->setCommitHash(hash("topic").left(10));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    ASSERT_FALSE(update()) << describe(update());
    EXPECT_EQ(statistics(), (QList<qint64>{commits, files, added, deleted}));
    EXPECT_EQ(files, 2) << "main's own file does not count";
    EXPECT_FALSE(pullRequest->needsUpdateInformation());
}

// Only hexadecimal text reaches git: a head "hash" that is an option runs nothing and writes no
// file; a base branch the clone does not carry computes nothing. Neither is an error.
TEST_F(PullRequestStatistics, nothingIsComputedFromWhatIsNoLocalCommit)
{
    pullRequest->branch()->setCommitHash(QStringLiteral("--output=x"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_FALSE(update());
    EXPECT_EQ(statistics(), (QList<qint64>{-1, -1, -1, -1}));
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));

    pullRequest->branch()->setCommitHash(hash("topic"));
    pullRequest->baseBranch()->setRefName(QStringLiteral("release"));
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_FALSE(update());
    EXPECT_EQ(statistics(), (QList<qint64>{-1, -1, -1, -1}));

    pullRequest->baseBranch()->setRefName(QStringLiteral("main"));
    pullRequest->branch()->setCommitHash(QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_TRUE(update()) << "a commit the clone lacks fails the computation";
    EXPECT_EQ(statistics(), (QList<qint64>{-1, -1, -1, -1}));
}
