#include "PullRequestCommitsFixture.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLServiceQueue.h"

#include <QDebug>
#include <QWidget>

namespace {

// A GitLab pull request of topic into main (topic: two commits; main moved on after topic left),
// whose service gives no statistics: the clone has both branches.
class PullRequestDetailStatistics : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("README.md", "one\ntwo\nthree\n"));
        stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 2, 10, "Add login",
                                   fastImportFile("login.txt", "form\nfield\n"));
        stream += fastImportCommit("refs/heads/topic", 3, 2, 0, "bob", 3, 10, "Reword",
                                   fastImportFile("README.md", "one\n2\n"));
        stream += fastImportCommit("refs/heads/main", 4, 1, 0, "ada", 4, 10, "Later",
                                   fastImportFile("later.txt", "l\n"));
        makeRepository(stream);
        pullRequest = makePullRequest(1, hash(QStringLiteral("topic")));
        git = QList<qint64>{gitOutput({"rev-list", "--count", "main..topic"}).trimmed().toLongLong(), 0, 0, 0};
        for (const QByteArray& line : gitOutput({"diff", "--numstat", "main...topic"}).split('\n')) {
            const QList<QByteArray> columns = line.split('\t');
            if (columns.size() < 3)
                continue;
            git[1] += 1;
            git[2] += columns[0].toLongLong();
            git[3] += columns[1].toLongLong();
        }
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        PullRequestRepositoryFixture::TearDown();
    }
    QByteArray gitOutput(const QStringList& arguments) const { return folders.git(arguments, QStringLiteral("repo")); }
    QList<qint64> statistics() const
    {
        return {pullRequest->numberOfCommits(), pullRequest->numberOfChangedFiles(), pullRequest->additions(),
                pullRequest->deletions()};
    }

    std::shared_ptr<VLServicePullRequest> pullRequest;
    QList<qint64> git;
};

} // namespace

// Shown, the pull request gains what git counts in the clone; the values stay while all are known,
// and the view's reload clears them, so that they are computed anew.
TEST_F(PullRequestDetailStatistics, theShownPullRequestGainsTheClonesStatisticsAndAReloadComputesThemAnew)
{
    ASSERT_EQ(git, (QList<qint64>{2, 2, 3, 2})) << "main's later file is not the pull request's";
    ASSERT_EQ(statistics(), (QList<qint64>{-1, -1, -1, -1}));
    VLPullRequestsDetailViewController detail;
    detail.setRepository(record);
    detail.setPullRequest(pullRequest);
    detail.view()->resize(900, 700);
    detail.view()->show();
    detail.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return statistics() == git; }, 30000))
        << QDebug::toString(statistics()).toStdString();

    // Known values are not computed again, until the reload clears them.
    pullRequest->setNumberOfCommits(9);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    detail.update();
    drainMainQueue();
    EXPECT_EQ(pullRequest->numberOfCommits(), 9);
    detail.reloadPullRequest();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return statistics() == git; }, 30000))
        << QDebug::toString(statistics()).toStdString();
}
