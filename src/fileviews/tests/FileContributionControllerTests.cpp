/*
 * Runs a contribution controller against real git repositories and checks both what its delegate
 * is told and what list it holds afterwards. The fixture makes the commits; a test sets a revision
 * and a path, calls reload and pumps the main queue until the load has ended, since the reports
 * arrive there. The recording delegate keeps a readable copy of each report, so that a missing
 * report and a repeated one both show in its count.
 */
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLFileContributionController.h"
#include "VLFileContributionControllerDelegate.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList summary(const QList<VLGitContribution>& contributions)
{
    QStringList lines;
    for (const VLGitContribution& contribution : contributions)
        lines.append(
            QStringLiteral("%1 <%2> %3")
                .arg(contribution.author().name().value_or("?"), contribution.author().email().value_or("?"))
                .arg(contribution.numberOfCommits()));
    return lines;
}

class RecordingDelegate : public VLFileContributionControllerDelegate {
public:
    void fileContributionControllerDidReload(VLFileContributionController& controller) override
    {
        EXPECT_TRUE(MainQueue::isMainThread());
        // Summarised during the call: what the controller loads later cannot alter what was
        // recorded.
        reloads.append({controller.dataRevision(), summary(controller.contributions())});
    }
    QList<std::pair<QString, QStringList>> reloads;
};

class FileContributionsTest : public ModelFixture {
protected:
    // Ann commits to the file twice, Bob once; Carol only touches a file of her own.
    void commitContributions(const QString& fileName) const
    {
        const QList<std::pair<QString, QString>> commits{{"Ann <ann@example.com>", fileName},
                                                         {"Carol <carol@example.com>", "carol.txt"},
                                                         {"Ann <ann@example.com>", fileName},
                                                         {"Bob <bob@example.com>", fileName}};
        for (const auto& [author, file] : commits) {
            // The hash of HEAD serves as content because each commit moves it: a file that comes
            // up again differs from its last version, and git has something to commit.
            folders.writeFile("repo/" + file, folders.git({"rev-parse", "HEAD"}, "repo"));
            folders.git({"add", "--", file}, "repo");
            folders.git({"commit", "--quiet", "--author=" + author, "-m", "change " + file}, "repo");
        }
    }

    std::shared_ptr<VLFileContributionController>
    makeController(const std::shared_ptr<VLGitRepository>& repository)
    {
        auto controller = VLFileContributionController::controllerWithRepository(repository);
        controller->setDelegate(delegate);
        return controller;
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

// Expected for the file of commitContributions: the larger count first, and no Carol, whose commit
// touches another file.
const QStringList twoAuthors{"Ann <ann@example.com> 2", "Bob <bob@example.com> 1"};

} // namespace

TEST_F(FileContributionsTest, theControllerTellsItsDelegateAndKeepsItsContributionsWhenALoadFails)
{
    folders.makeRepository();
    commitContributions("dir/file.txt");
    const auto repository = makeRecord("repo");
    const auto controller = makeController(repository);

    controller->setRevision("main");
    controller->reload(); // without a file path: nothing starts
    EXPECT_FALSE(controller->isLoading());
    controller->setFilePath("dir/file.txt");
    controller->reload();
    EXPECT_TRUE(controller->isLoading());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }));
    ASSERT_EQ(delegate->reloads.size(), 1);
    // The data revision joins revision and path with a colon, so it tells which request the list
    // answers.
    EXPECT_EQ(delegate->reloads[0], std::make_pair(QString("main:dir/file.txt"), twoAuthors));

    // The path stays set, so this load does start, then fails in git: the delegate hears nothing
    // and the earlier list remains.
    controller->setRevision("no-such-branch");
    controller->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }));
    EXPECT_EQ(delegate->reloads.size(), 1);
    EXPECT_EQ(summary(controller->contributions()), twoAuthors);
}

TEST_F(FileContributionsTest, aSupersededLoadThatFinishesLastDoesNotWin)
{
    folders.makeRepository();
    commitContributions("old.txt");
    folders.writeFile("repo/new.txt", "new");
    folders.git({"add", "new.txt"}, "repo");
    folders.git({"commit", "--quiet", "--author=Dana <dana@example.com>", "-m", "new"}, "repo");
    const auto repository = makeRecord("repo");
    const auto controller = makeController(repository);

    // git opens the mailmap file before it writes any author: a named pipe holds the first load
    // there until the test lets it go, after the second load has finished.
    const QString pipe = folders.path("mailmap-pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    folders.git({"config", "mailmap.file", pipe}, "repo");
    controller->setRevision("main");
    controller->setFilePath("old.txt");
    controller->reload();
    int writer = -1;
    // Opening a pipe for writing without blocking fails as long as nobody has it open for reading.
    // Success therefore proves that the first load's git has reached the mailmap, and the open
    // writer then keeps that git waiting for the end of the file.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    // Unset before the second load starts, or its git would wait on the same pipe.
    folders.git({"config", "--unset", "mailmap.file"}, "repo");
    controller->setFilePath("new.txt");
    controller->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !delegate->reloads.isEmpty(); }));

    // Listed while the writer is still open, before the first load can run to its end.
    const auto inFlight =
        controller->historyManager().queue()->allOperationsForGroup(VLGitOperationGroupRepository);
    ::close(writer);
    // git opens the mailmap more than once; every further open is let through at once.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // Opening and closing at once gives a waiting reader an empty mailmap. The zero timeout
        // below merely asks whether an operation is done, so the main queue keeps running between
        // attempts.
        if (const int next = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK); next >= 0)
            ::close(next);
        return std::all_of(inFlight.begin(), inFlight.end(), [](const auto& operation) {
            return operation->waitUntilFinished(std::chrono::milliseconds(0));
        });
    }));
    // Delivers what the finished operations left on the main queue; a late report of old.txt would
    // show up as a second reload.
    drainMainQueue();
    ASSERT_EQ(delegate->reloads.size(), 1);
    EXPECT_EQ(delegate->reloads[0].second, QStringList{"Dana <dana@example.com> 1"});
    EXPECT_EQ(summary(controller->contributions()), QStringList{"Dana <dana@example.com> 1"});
    EXPECT_FALSE(controller->isLoading());
}
