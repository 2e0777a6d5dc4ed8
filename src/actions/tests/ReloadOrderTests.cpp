/*
 * Runs a repository reload, and a description change that leads to one, on real git folders, and
 * checks which reload parts start, in what order, and what two of them leave in the record. The
 * fixture turns detailed logging on, a recorder collects the log lines written while an action
 * runs, and the reload titles are filtered out of those lines. Actions go through the shared
 * controller of their repository, and the main queue is pumped until the completion has been
 * called. The recorder has to exist before the action is performed, because the order is read from
 * its lines alone.
 */
#include "ActionsTestSupport.h"
#include "LogLineRecorder.h"
#include "MainQueuePump.h"
#include "UserDefaults.h"
#include "VLGitActionController.h"
#include "VLGitBranch.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitSetRepositoryDescriptionAction.h"
#include "VLGitTag.h"
#include "VLLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The parts that reloads started, in order, as the detailed log's action signposts name them.
QStringList startedReloadParts(const LogLineRecorder& log)
{
    // The pattern is anchored at both ends and wants a title that starts with "Reload ", so a
    // begin line of another action is passed over. A line ending in [0x1f] Reload Tags yields
    // "Reload Tags".
    static const QRegularExpression begin(
        QStringLiteral("^velto\\.action: begin \"User Action\" \\[0x[0-9a-f]+\\] (Reload .+)$"));
    QStringList titles;
    for (const QString& line : log.lines())
        if (const QRegularExpressionMatch match = begin.match(line); match.hasMatch())
            titles.append(match.captured(1));
    return titles;
}

class ReloadOrderTest : public ActionsFixture {
protected:
    void SetUp() override
    {
        ActionsFixture::SetUp();
        // The signposts belong to the detailed log, so it has to be on before an action runs;
        // otherwise there would be no titles to compare.
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled), true);
    }

    // Performs the action through its repository's action controller; answers its error.
    ErrorPtr perform(const std::shared_ptr<VLGitAction>& action)
    {
        bool done = false;
        ErrorPtr failure;
        VLGitActionController::sharedControllerForRepository(action->repository())
            ->performAction(action, [&](const ErrorPtr& error) {
                failure = error;
                done = true;
            });
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that answers an error.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        return failure;
    }
};

} // namespace

TEST_F(ReloadOrderTest, aReloadStartsWithTheRepositoryInfoAndLeavesOutWhatABareRepositoryLacks)
{
    // The order of this list is the expectation itself. The bare case takes its first four
    // entries, up to the tags, and so drops stashes, submodules and working tree status.
    const QStringList everything{
        "Reload Repository Info", "Reload Remotes",    "Reload Branches",           "Reload Tags",
        "Reload Stashes",         "Reload Submodules", "Reload Working Tree Status"};
    folders.makeRepository(QStringLiteral("work"));
    const struct {
        std::shared_ptr<VLGitRepository> record;
        QStringList started;
    } cases[] = {
        {makeRecord(QStringLiteral("work")), everything},
        {makeRepositoryRecord(RepositoryState::Bare, QStringLiteral("bare.git")), everything.mid(0, 4)}};
    for (const auto& c : cases) {
        ASSERT_TRUE(c.record);
        SCOPED_TRACE(c.record->name().toStdString());
        const auto reload = std::make_shared<VLGitReloadRepositoryAction>(c.record);
        reload->setOptions(VLGitReloadRepositoryOptionsAll);
        // Made anew for each case, so that the second comparison does not see the titles of the
        // first.
        const LogLineRecorder log;
        EXPECT_FALSE(perform(reload));
        EXPECT_EQ(startedReloadParts(log), c.started);
    }
}

TEST_F(ReloadOrderTest, aDescriptionChangeThatFailedStillReloadsTheRepositoryInfo)
{
    folders.makeRepository();
    const auto record = makeRecord(QStringLiteral("repo"));
    // Git's description file cannot be written while a folder stands in its place.
    ASSERT_TRUE(QFile::remove(folders.path(QStringLiteral("repo/.git/description"))));
    // The folder can be made only after the file is gone, as mkpath cannot put a directory where a
    // file of that name stands.
    ASSERT_TRUE(QDir().mkpath(folders.path(QStringLiteral("repo/.git/description"))));
    const auto action = std::make_shared<VLGitSetRepositoryDescriptionAction>(record);
    action->setRepositoryDescription(QStringLiteral("Our tools"));
    const LogLineRecorder log;
    EXPECT_TRUE(perform(action));
    EXPECT_TRUE(action->needsReloadRepositoryInfo());
    // The reload may start after the action's completion has been called, so the test waits for a
    // first title before it compares the whole list.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !startedReloadParts(log).isEmpty(); }));
    EXPECT_EQ(startedReloadParts(log), QStringList{"Reload Repository Info"});
}

// The ref parts bring the records up to date as git has them.
TEST_F(ReloadOrderTest, theBranchesAndTagsPartsFillTheirRecords)
{
    folders.makeRepository();
    folders.git({"branch", "-q", "topic"}, "repo");
    folders.git({"tag", "v1"}, "repo");
    const auto record = makeRecord(QStringLiteral("repo"));
    const auto reload = std::make_shared<VLGitReloadRepositoryAction>(record);
    reload->setOptions(qint64(VLGitReloadRepositoryOption::Branches) |
                       qint64(VLGitReloadRepositoryOption::Tags));
    EXPECT_FALSE(perform(reload));
    // Runs what is still queued after the completion, so that the record is read with its updates
    // in place.
    drainMainQueue();
    // The two are main, which the head check below names, and topic.
    EXPECT_EQ(record->allBranchNames().size(), 2);
    ASSERT_TRUE(record->headBranch());
    EXPECT_EQ(record->headBranch()->refName(), "main");
    ASSERT_TRUE(record->tagForRefName(QStringLiteral("v1")));
}
