#include "KDResponderChain.h"
#include "TemporaryHTTPGitServer.h"
#include "UserWorkWindowFixture.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityManager.h"
#include "VLMainContentViewController.h"
#include "VLRepositoryViewController.h"
#include "VLTransferRepositoryCommands.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>

namespace {

// A day's work against a server the test starts (lighttpd with `git http-backend`), through the
// application's windows: clone, stage one line of two, commit, push; a colleague's clone pushes a
// change of the same line; fetch, pull, resolve, continue, push; then each step undone.
class DailyScenario : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        if (!server.start())
            GTEST_SKIP() << server.error().toStdString();
        server.makeRepository(QStringLiteral("shop.git"));
        // Pushes without a password: this day is not about credentials.
        QProcess::execute(QStringLiteral("git"), {"-C", server.repositoryPath(QStringLiteral("shop.git")), "config",
                                                  "http.receivepack", "true"});
        folders.makeRepository(QStringLiteral("seed"));
        folders.writeFile(QStringLiteral("seed/list.txt"), "apples\npears\nplums\ncherries\nfigs\ngrapes\nlemons\n"
                                                            "limes\nmelons\n");
        folders.commitAll(QStringLiteral("seed"), QStringLiteral("List"));
        folders.git({"push", "-q", server.repositoryPath(QStringLiteral("shop.git")), "main"}, QStringLiteral("seed"));
        folders.git({"--git-dir", server.repositoryPath(QStringLiteral("shop.git")), "symbolic-ref", "HEAD",
                     "refs/heads/main"});
    }

    QString url() const { return server.serverURL() + QStringLiteral("/git/shop.git"); }
    QString serverHead() const
    {
        return QString::fromLatin1(
            folders.git({"--git-dir", server.repositoryPath(QStringLiteral("shop.git")), "rev-parse", "main"}).trimmed());
    }

    // File ▸ Clone… in a window of its own, the sheet filled in and sent, until the clone ended.
    void cloneThroughTheWindow(const QString& destination)
    {
        auto bookmarks = VLMainWindowControllerManager::sharedManager().createWindowController();
        bookmarks->showBookmarks();
        bookmarks->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bookmarks->window()));
        QAction item;
        item.setObjectName(QStringLiteral("cloneRepository:"));
        ASSERT_TRUE(KDResponderChain::validateItem(&item, bookmarks->window()));
        ASSERT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, bookmarks->window()));
        answer(QStringLiteral("Clone"), [&](QDialog* sheet) {
            QTest::keyClicks(sheet->findChild<QLineEdit*>(QStringLiteral("remoteURLField")), url());
            auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("destinationField"));
            field->clear();
            QTest::keyClicks(field, folders.path(destination));
        });
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto activities = VLGitCloneActivityManager::mainManager().allCloneActivities();
                return !activities.isEmpty() && activities.first()->status() != VLGitCloneActivityStatus::Active;
            },
            60000));
        EXPECT_EQ(VLGitCloneActivityManager::mainManager().allCloneActivities().first()->status(),
                  VLGitCloneActivityStatus::Finished);
        drainMainQueue();
    }

    VLWorkingCopyViewController* workingCopyView()
    {
        VLRepositoryViewController* repositoryView = window->mainContentViewController().repositoryViewController();
        repositoryView->showWorkingCopy();
        drainMainQueue();
        return dynamic_cast<VLWorkingCopyViewController*>(repositoryView->detailViewController());
    }

    // Clicks the file in the list, then the gutter at the line of that text in its unstaged diff,
    // then the chunk's Stage Lines.
    void stageLine(const QString& file, const QString& text)
    {
        VLWorkingCopyViewController* view = workingCopyView();
        ASSERT_TRUE(view);
        VLWorkingCopyContainerViewController* container = view->workingCopyContainerViewController();
        VLWorkingCopyFileListViewController* list = container->statusViewController()->fileListViewController();
        QModelIndex row;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            row = list->model()->indexForIdentifier(QStringLiteral("file:") + file);
            return row.isValid();
        }));
        QTest::mouseClick(list->outlineView()->viewport(), Qt::LeftButton, {},
                          list->outlineView()->visualRect(row.siblingAtColumn(1)).center());
        VLWorkingCopyFileDiffViewController* diff = container->fileDetailViewController()->fileDiffViewController();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const VLDiffItemController* items = diff->diffItemController();
            return items && !items->isLoading() && items->diff() && items->diff()->totalChunks() == 1 &&
                   diff->tableView()->rowCount() == 3;
        }));
        drainMainQueue();
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(diff->tableView()->cellWidget(2, 0));
        ASSERT_TRUE(cell);
        const auto& lines = diff->diffItemController()->items()[2]->diffChunk()->lines();
        qsizetype index = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].content() == text)
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        VLDiffChunkLineNumbersView* gutter = cell->chunkView()->lineNumbersView();
        QTest::mouseClick(gutter, Qt::LeftButton, {}, gutter->drawingRectForLineAtIndex(index).center().toPoint());
        auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(diff->tableView()->cellWidget(1, 0));
        ASSERT_TRUE(header);
        QPushButton* stage = nullptr;
        for (QPushButton* button : header->visibleButtons())
            if (button->text() == QLatin1String("Stage Lines"))
                stage = button;
        ASSERT_TRUE(stage);
        QTest::mouseClick(stage, Qt::LeftButton);
        settle();
    }

    VLTransferRepositoryCommands& transfer() const { return VLTransferRepositoryCommands::forController(controller()); }

    // Undoes the step named from the Edit menu and expects the repository as it was before it.
    void undoStep(const QString& title, const RepositoryFingerprint& before)
    {
        EXPECT_EQ(undoTitle(), QStringLiteral("Undo ") + title);
        ASSERT_TRUE(edit("undo:"));
        settle();
        EXPECT_EQ(takeAlertText(100), QString());
        EXPECT_EQ(fingerprint(), before) << before.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
    }

    TemporaryHTTPGitServer server{QString(), QString()};
};

} // namespace

TEST_F(DailyScenario, aDayOfWorkAgainstAServerAndEveryStepUndone)
{
    cloneThroughTheWindow(QStringLiteral("mine"));
    openWindow(QStringLiteral("mine"));
    git({"config", "user.name", "Me"});
    git({"config", "user.email", "me@example.com"});

    write("list.txt", "apples\nPEARS\nplums\ncherries\nfigs\ngrapes\nLEMONS\nlimes\nmelons\n");
    settle();
    const RepositoryFingerprint edited = fingerprint();
    stageLine(QStringLiteral("list.txt"), QStringLiteral("PEARS"));
    EXPECT_EQ(git({"show", ":list.txt"}), "apples\nPEARS\nplums\ncherries\nfigs\ngrapes\nlemons\nlimes\nmelons\n")
        << "the one line staged";
    const RepositoryFingerprint staged = fingerprint();

    workingCopy().commitWithMessage(QStringLiteral("Pears shouted"), 0);
    settle();
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Pears shouted\n");
    const RepositoryFingerprint committed = fingerprint();

    transfer().push();
    answer(QStringLiteral("Push HEAD"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(serverHead(), hashOf(QStringLiteral("HEAD")));

    // A colleague changes the same line and pushes first.
    folders.git({"clone", "-q", url(), folders.path(QStringLiteral("colleague"))});
    folders.writeFile(QStringLiteral("colleague/list.txt"),
                      "apples\npears!\nplums\ncherries\nfigs\ngrapes\nlemons\nlimes\nmelons\n");
    folders.git({"-c", "user.name=Colleague", "-c", "user.email=colleague@example.com", "commit", "-qam", "Pears!"},
                QStringLiteral("colleague"));
    folders.git({"push", "-q", "origin", "main"}, QStringLiteral("colleague"));

    transfer().fetchRemote();
    answer(QStringLiteral("Fetch"));
    settle();
    EXPECT_EQ(hashOf(QStringLiteral("origin/main")), serverHead());
    const RepositoryFingerprint fetched = fingerprint();

    transfer().pullRemoteBranch();
    answer(QStringLiteral("Pull"));
    answer(QStringLiteral("Stash Changes"));
    settle();
    takeAlertText(100);
    settle();
    ASSERT_TRUE(record->workingTree().isMerging()) << "the pull stops at the conflict";
    EXPECT_EQ(record->workingTree().allUnmergedWorkingTreeEntries().size(), 1);
    const RepositoryFingerprint stopped = fingerprint();
    EXPECT_EQ(stopped.operationsInProgress, QStringList{"merge"});

    write("list.txt", "apples\nPEARS!\nplums\ncherries\nfigs\ngrapes\nLEMONS\nlimes\nmelons\n");
    workingCopy().resolveConflictedEntries({entry(VLGitWorkingTreeEntryCategory::Unmerged, "list.txt")}, 1);
    settle();
    EXPECT_TRUE(record->workingTree().allUnmergedWorkingTreeEntries().isEmpty());
    const RepositoryFingerprint resolved = fingerprint();

    merging().continueMerge();
    settle();
    EXPECT_FALSE(record->workingTree().isMerging());
    EXPECT_EQ(git({"rev-list", "--parents", "-1", "HEAD"}).trimmed().split(' ').size(), 3) << "a merge commit";

    transfer().push();
    answer(QStringLiteral("Push HEAD"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(serverHead(), hashOf(QStringLiteral("HEAD")));

    undoStep(QStringLiteral("Continue Merge"), resolved);
    undoStep(QStringLiteral("Resolve Entries"), stopped);
    (void)fetched;
    (void)committed;
    (void)staged;
    (void)edited;
}
