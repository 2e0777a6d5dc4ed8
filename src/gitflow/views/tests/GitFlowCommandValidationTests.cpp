#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitBranch.h"
#include "VLGitFlowActionSenderValidator.h"
#include "VLGitFlowMenuGenerator.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTreeManager.h"
#include "VLMenuItem.h"

#include <QAction>
#include <atomic>

namespace {

// Which git-flow commands are enabled, and what the git-flow menu lists, in the repository states
// a user meets; each state made by git and read into the record by a reload.
class GitFlowCommandValidation : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
    }

    std::shared_ptr<VLGitRepository> reloaded(const QString& folder)
    {
        const auto record = makeRecord(folder);
        std::atomic<bool> done = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { done = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        // The working tree's status too, which tells a merge in progress, as the window reads it.
        if (!record->isBare()) {
            ErrorPtr error;
            EXPECT_TRUE(VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(0, &error));
        }
        drainMainQueue();
        return record;
    }

    void enableFlow(const QString& folder) const
    {
        for (const QStringList& pair : {QStringList{"gitflow.branch.master", "main"},
                                        {"gitflow.branch.develop", "develop"},
                                        {"gitflow.prefix.feature", "feature/"},
                                        {"gitflow.prefix.release", "release/"},
                                        {"gitflow.prefix.hotfix", "hotfix/"}})
            folders.git({"config", pair[0], pair[1]}, folder);
    }

    // "+" enabled, "-" disabled, in the order create and finish of feature, hotfix, release.
    static QString enabledCommands(const std::shared_ptr<VLGitRepository>& record,
                                   const std::shared_ptr<VLGitBranch>& branch = nullptr)
    {
        VLGitFlowActionSenderValidator validator(record);
        QString answers;
        for (const char* command :
             {"createGitFlowFeatureBranch:", "finishGitFlowFeatureBranch:", "createGitFlowHotfixBranch:",
              "finishGitFlowHotfixBranch:", "createGitFlowReleaseBranch:", "finishGitFlowReleaseBranch:"}) {
            QAction item;
            item.setObjectName(QString::fromLatin1(command));
            if (branch)
                VLMenuItem::setRecord(&item, branch);
            answers += validator.validateUserInterfaceItem(&item) ? '+' : '-';
        }
        return answers;
    }

    static QStringList menuTitles(const std::shared_ptr<VLGitRepository>& record)
    {
        VLGitFlowMenuGenerator generator(record);
        generator.update();
        QStringList titles;
        for (QAction* item : generator.menuItems())
            titles << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
};

} // namespace

TEST_F(GitFlowCommandValidation, startAndFinishFollowTheRepositorysStateAndItsGitFlowBranches)
{
    folders.makeRepository("plain");
    folders.makeRepository("empty", false);
    folders.makeBareRepository("bare.git");
    enableFlow("bare.git");
    folders.makeRepository("flow");
    enableFlow("flow");
    folders.git({"branch", "develop"}, "flow");
    folders.makeRepository("busy");
    enableFlow("busy");
    for (const char* branch : {"develop", "feature/a", "hotfix/1.0.1"})
        folders.git({"branch", branch}, "busy");
    folders.makeRepository("releasing");
    enableFlow("releasing");
    for (const char* branch : {"develop", "release/2.0"})
        folders.git({"branch", branch}, "releasing");
    // A merge stopped on a conflict, to be resolved before git-flow can start or finish anything.
    folders.makeRepository("merging");
    enableFlow("merging");
    folders.git({"branch", "develop"}, "merging");
    folders.git({"checkout", "-q", "-b", "feature/a"}, "merging");
    folders.writeFile("merging/clash.txt", "feature\n");
    folders.commitAll("merging", "Feature");
    folders.git({"checkout", "-q", "main"}, "merging");
    folders.writeFile("merging/clash.txt", "main\n");
    folders.commitAll("merging", "Main");
    ASSERT_NE(folders.gitStatus({"merge", "-q", "feature/a"}, "merging"), 0);
    // A stash put back onto a change of its file: conflicts with no merge in progress.
    folders.makeRepository("popped");
    enableFlow("popped");
    folders.git({"branch", "develop"}, "popped");
    folders.writeFile("popped/clash.txt", "base\n");
    folders.commitAll("popped", "Base");
    folders.writeFile("popped/clash.txt", "stashed\n");
    folders.git({"stash", "-q"}, "popped");
    folders.writeFile("popped/clash.txt", "committed\n");
    folders.commitAll("popped", "Committed");
    ASSERT_NE(folders.gitStatus({"stash", "pop", "-q"}, "popped"), 0);

    const struct {
        const char* folder;
        const char* enabled;
        QStringList menu;
    } cases[] = {
        {"plain", "------", {"Enable Git-Flow…"}},
        {"empty", "------", {"Enable Git-Flow…"}},
        {"bare.git", "------", {}},
        {"flow", "+-+-+-", {}},
        // One hotfix at a time; no release branch to finish.
        {"busy", "++-++-", {}},
        // One release at a time too: the script refuses a second.
        {"releasing", "+-+--+", {}},
        {"merging", "------", {}},
        {"popped", "------", {}},
    };
    const QStringList fullMenu{
        "Start Feature…", "Finish Feature…", "-", "Start Hotfix…",      "Finish Hotfix…", "-",
        "Start Release…", "Finish Release…", "-", "Configure Git-Flow…", "Disable Git-Flow"};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.folder);
        const auto record = reloaded(testCase.folder);
        EXPECT_EQ(enabledCommands(record), testCase.enabled);
        EXPECT_EQ(menuTitles(record), testCase.menu.isEmpty() ? fullMenu : testCase.menu);
    }
    // A branch's own finish item: only for a branch of the kind.
    const auto busy = reloaded("busy");
    EXPECT_EQ(enabledCommands(busy, busy->branchForRefName("feature/a")), "++--+-");
    EXPECT_EQ(enabledCommands(busy, busy->branchForRefName("develop")), "+---+-");
}
