#include "HeldGitLog.h"
#include "HeldHook.h"
#include "KDSheet.h"
#include "KDTableView.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "OpenMenuStep.h"
#include "RepositoryFingerprint.h"
#include "ShownAlert.h"
#include "TemporaryGPGHome.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLActiveRepositoryController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBranch.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRewriteManager.h"
#include "VLGitWorkingTree.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryMenuGenerator.h"
#include "VLHistoryViewController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMenuItem.h"
#include "VLMergeRepositoryCommands.h"
#include "VLRefControl.h"
#include "VLRefsInitializer.h"
#include "VLRepositoryViewController.h"
#include "VLRewriteInitializer.h"
#include "VLRewriteRepositoryCommands.h"
#include "VLTransferInitializer.h"
#include "VLUndoController.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingCopyProgressViewController.h"
#include "ZODivMergeManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

// History's rewriting commands in a main window over a real repository, driven through the
// context menu and the alerts as a person would, checked with git.
class RewriteCommands : public ModelFixture {
protected:
    void SetUp() override
    {
        static const bool installed = [] {
            VLWorkingCopyInitializer::install();
            VLRefsInitializer::install();
            VLRewriteInitializer::install();
            VLTransferInitializer::install();
            return true;
        }();
        (void)installed;
        ModelFixture::SetUp();
        ZODivMergeManager::setEditorToolPath(QDir(QCoreApplication::applicationDirPath())
                                                 .filePath(QStringLiteral("../../../app/velto-git-editor")));
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        folders.makeRepository();
        folders.git({"config", "user.name", "Tester"}, "repo");
        folders.git({"config", "user.email", "tester@example.com"}, "repo");
        for (const char* name : {"b", "c", "d"}) {
            folders.writeFile(QStringLiteral("repo/%1.txt").arg(QLatin1String(name)), name);
            folders.commitAll("repo", QString::fromLatin1(name).toUpper());
        }
        record = makeRecord("repo");
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return window ? window->window() : nullptr; }));
        VLHistoryViewController::registerContentViewControllerFactory();
        window = VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(
            record, nullptr);
        window->showRepository(record);
        window->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
        settle();
    }

    void TearDown() override
    {
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(record);
        drainMainQueue();
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QString::fromLatin1(VLHistoryNavigationIdentifier));
        VLGitActionController::setPresenter(nullptr);
        ZODivMergeManager::setEditorToolPath({});
        ModelFixture::TearDown();
    }

    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLUndoController& undoController() const { return *controller()->undoController(); }

    // Waits for the running action, then reloads as the window does after a change.
    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                            [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
        // An undo may go on in an action of its own once the first has ended and reloaded.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    }

    // A rebase checks its commits' signatures before git starts, with nothing locked meanwhile.
    void settleAfterRebaseOnto()
    {
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return undoController().undoMenuItemTitle() == "Undo Rebase Onto"; }));
        settle();
    }

    // Deletes the revision through the command and confirms it as the user does; false when no
    // confirmation came.
    bool deleteRevisionConfirmed(const QString& revision)
    {
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Delete, {hashOf(revision)}});
        QMessageBox* confirmation = shownAlert();
        if (!confirmation)
            return false;
        clickButton(confirmation, "Delete Revision");
        settle();
        return true;
    }

    void clickButton(QMessageBox* alert, const QString& title)
    {
        for (QAbstractButton* button : alert->buttons()) {
            if (button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                drainMainQueue();
                return;
            }
        }
        FAIL() << "no button " << title.toStdString();
    }

    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    // What the sheet says, its labels one a line.
    static QString sheetText(QWidget* sheet)
    {
        QStringList said;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            said.append(label->text());
        return said.join(u'\n');
    }

    void dismissSheet(QWidget* sheet)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->isDefault())
                QTest::mouseClick(button, Qt::LeftButton);
        drainMainQueue();
    }

    void clickSheetButton(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
            if (button->text() == title) {
                ASSERT_TRUE(button->isEnabled()) << title.toStdString();
                QTest::mouseClick(button, Qt::LeftButton);
                drainMainQueue();
                return;
            }
        }
        FAIL() << "no button " << title.toStdString();
    }

    VLHistoryCommitListViewController& openHistory()
    {
        // History as the sidebar opens it: on HEAD's branch.
        VLRepositoryViewController* repositoryView =
            window->mainContentViewController().repositoryViewController();
        VLAbstractRepositorySidebarViewController* sidebar = repositoryView->sidebarViewController();
        QAbstractItemView* outline = sidebar->outlineView();
        const QRect rect =
            outline->visualRect(sidebar->indexForSelectionType(VLRepositorySidebarSelectionType::History));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, rect.center());
        drainMainQueue();
        auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView->detailViewController());
        EXPECT_TRUE(history);
        VLHistoryCommitListViewController& list = history->commitListViewController();
        // At first it shows every branch.
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return !list.itemController().isLoading() &&
                   list.itemController().items().size() ==
                       git({"rev-list", "--count", "--all"}).trimmed().toLongLong();
        }));
        const qsizetype count = git({"rev-list", "--count", "HEAD"}).trimmed().toLongLong();
        // Rewriting is offered on the checked-out branch's history: the user picks it in the ref control.
        QToolButton* refButton = list.refControl()->refButton();
        const OpenMenuStep chooseRef([](QMenu& popup) {
            QAction* choose = popup.findChild<QAction*>("chooseRef");
            ASSERT_TRUE(choose);
            QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(choose).center());
        });
        QTest::mouseClick(refButton, Qt::LeftButton);
        EXPECT_TRUE(chooseRef.hasRun());
        KDTableView* selector = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* table = top->findChild<KDTableView*>("refSelectorList");
                    table && table->isVisible())
                    selector = table;
            return selector != nullptr;
        }));
        if (selector) {
            QLineEdit* search = selector->window()->findChild<QLineEdit*>();
            QTest::keyClicks(search, "main");
            EXPECT_TRUE(pumpMainQueueUntil([&] {
                return selector->model()->rowCount() == 1 &&
                       selector->model()->index(0, 0).data().toString() == "main";
            }));
            QTest::keyClick(search, Qt::Key_Return);
        }
        EXPECT_TRUE(pumpMainQueueUntil([&] { return refButton->text() == "main"; }));
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return !list.itemController().isLoading() && list.itemController().items().size() == count;
        }));
        return list;
    }

    // Selects the commits' rows, opens the context menu on the first and answers the item of the command.
    QAction* menuItemForCommits(VLHistoryCommitListViewController& list, const QStringList& hashes,
                                const char* command)
    {
        QTableView* table = list.commitListView();
        table->selectionModel()->clearSelection();
        QPoint point;
        for (const QString& hash : hashes) {
            const int row = int(list.itemController().indexOfCommitHash(hash).value_or(-1));
            EXPECT_GE(row, 0);
            const QModelIndex index = table->model()->index(row, 0);
            table->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            if (point.isNull())
                point = table->visualRect(index).center();
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, table->viewport()->mapToGlobal(point));
        QApplication::sendEvent(table->viewport(), &event);
        QMenu* menu = list.menuGenerator().menu();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String(command) && action->isVisible())
                return action;
        return nullptr;
    }

    void clickMenuItem(VLHistoryCommitListViewController& list, QAction* item)
    {
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        QMenu* menu = list.menuGenerator().menu();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        drainMainQueue();
    }

    QString git(const QStringList& arguments) const
    {
        return QString::fromUtf8(folders.git(arguments, "repo"));
    }
    QString hashOf(const QString& revision) const { return git({"rev-parse", revision}).trimmed(); }
    QString subjects() const { return git({"log", "--format=%s"}).trimmed().replace(u'\n', u'|'); }

    // Moves HEAD's commit below its parent, whose change it conflicts with, up to the stop.
    void moveHeadBelowItsParentUntilItsConflict()
    {
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Move, {hashOf("HEAD")}, hashOf("HEAD~1"), true});
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        clickButton(alert, "Move Revision");
        settle();
        ASSERT_FALSE(git({"ls-files", "-u"}).isEmpty()) << "stopped on the conflict";
    }
    // Squashes F (HEAD) into D, below E whose change to c.txt F builds on, and takes F's c.txt at
    // the conflict stop that makes.
    void squashFIntoDAndResolveItsStop()
    {
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Squash, {hashOf("HEAD")}, hashOf("HEAD~2"), false});
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        clickButton(alert, "Squash Revision");
        settle();
        ASSERT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "c.txt\nc.txt\nc.txt\n");
        folders.writeFile("repo/c.txt", "c 3\n");
        folders.git({"add", "--", "c.txt"}, "repo");
        settle();
    }
    // Continues past the squash to E, whose change to c.txt then meets F's, and ends the rewrite.
    void continueThroughEsStop()
    {
        VLMergeRepositoryCommands::forController(*controller()).continueMerge();
        settle();
        ASSERT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "c.txt\nc.txt\nc.txt\n");
        folders.writeFile("repo/c.txt", "c 2 and 3\n");
        folders.git({"add", "--", "c.txt"}, "repo");
        settle();
        VLMergeRepositoryCommands::forController(*controller()).continueMerge();
        settle();
        EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    }

    // The sheet of a rewrite undone at once: it says so, in none of git's words for going on from the
    // stop; once it is dismissed the repository is as it was, the branch's commits read the subjects
    // and nothing is to be undone.
    void expectTheRewriteUndoneSaying(const QString& says, const QStringList& gitsWords,
                                      const RepositoryFingerprint& before, const QString& branchSubjects)
    {
        QWidget* failure = shownSheet();
        ASSERT_TRUE(failure);
        const QString said = sheetText(failure);
        EXPECT_TRUE(said.contains(says)) << said.toStdString();
        for (const QString& words : gitsWords)
            EXPECT_FALSE(said.contains(words)) << words.toStdString() << " in " << said.toStdString();
        dismissSheet(failure);
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        EXPECT_EQ(subjects(), branchSubjects);
        EXPECT_FALSE(undoController().canUndo()) << "the rewrite changed nothing and has no step";
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLMainWindowController> window;
    ModalDialogFailure modalDialogFailure;
};

} // namespace

TEST_F(RewriteCommands, squashingThreeCommitsFromHistorysMenuMakesOneAndUndoAndRedoTakeItBackAndAgain)
{
    folders.writeFile("repo/b.txt", "b, not yet committed\n");
    const QString statusBefore = git({"status", "--porcelain"});
    const QString headBefore = hashOf("HEAD");
    VLHistoryCommitListViewController& list = openHistory();
    const QStringList three{hashOf("HEAD"), hashOf("HEAD~1"), hashOf("HEAD~2")};
    QAction* squash = menuItemForCommits(list, three, "squashRevisions:");
    ASSERT_TRUE(squash);
    EXPECT_EQ(squash->text(), "Squash 3 Revisions…");
    clickMenuItem(list, squash);

    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(
        alert->text(),
        QStringLiteral("Are you sure you want to squash 2 revisions into “%1”?").arg(three.last().left(7)));
    EXPECT_EQ(alert->informativeText(), "Editing revisions can be undone by using the reflog.");
    clickButton(alert, "Squash Revisions");
    settle();
    EXPECT_EQ(subjects(), "B|Initial commit");
    EXPECT_EQ(git({"status", "--porcelain"}), statusBefore);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Squash Revisions");

    undoController().undo();
    settle();
    EXPECT_EQ(hashOf("HEAD"), headBefore);
    EXPECT_EQ(subjects(), "D|C|B|Initial commit");
    EXPECT_EQ(git({"status", "--porcelain"}), statusBefore);
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Squash Revisions");

    undoController().redo();
    settle();
    EXPECT_EQ(subjects(), "B|Initial commit");
    EXPECT_EQ(git({"status", "--porcelain"}), statusBefore);
}

// Ended while git goes on, a rewrite would still be made with no step to undo it: while git
// rewrites, the working copy's Cancel is off and the rewrite runs to its end.
TEST_F(RewriteCommands, aSquashRunsToItsEndWithItsCancelOffAndCanBeUndone)
{
    const HeldHook hook(folders.path("repo/.git/hooks/post-commit"), folders.path(""));
    VLRewriteRepositoryCommands::forController(*controller())
        .squashRevisions({hashOf("HEAD"), hashOf("HEAD~1"), hashOf("HEAD~2")});
    QMessageBox* confirmation = shownAlert();
    ASSERT_TRUE(confirmation);
    clickButton(confirmation, "Squash Revisions");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
    // The panel the working copy shows while the squash runs.
    VLWorkingCopyProgressViewController progress(record);
    progress.view()->show();
    QPushButton* cancel = nullptr;
    for (QPushButton* button : progress.view()->findChildren<QPushButton*>())
        if (button->text() == "Cancel")
            cancel = button;
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    drainMainQueue();
    hook.release();
    settle();
    EXPECT_EQ(subjects(), "B|Initial commit");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Squash Revisions");
}

// The undo compares HEAD with the commit the rewrite made, which it learns as the reload after
// the rewrite ends: offered sooner, it would refuse saying HEAD moved on.
TEST_F(RewriteCommands, theUndoOfARewriteIsOfferedOnceTheReloadAfterItHasEnded)
{
    const QString headBefore = hashOf("HEAD");
    VLHistoryCommitListViewController& list = openHistory();
    QAction* squash =
        menuItemForCommits(list, {hashOf("HEAD"), hashOf("HEAD~1"), hashOf("HEAD~2")}, "squashRevisions:");
    ASSERT_TRUE(squash);
    // The status of the reload once the rewrite moved HEAD, not the rewrite's own.
    const HeldGitLog status(folders.path(""), QStringLiteral("--renames"), headBefore);
    clickMenuItem(list, squash);
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    clickButton(alert, "Squash Revisions");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return status.hasHeld() && hashOf("HEAD") != headBefore && record->headBranch() &&
               record->headBranch()->commitHash() == hashOf("HEAD");
    }));
    EXPECT_FALSE(undoController().canUndo()) << "the rewrite's status is still being read";
    status.release();
    settle();
    ASSERT_TRUE(undoController().canUndo());
    undoController().undo();
    settle();
    EXPECT_EQ(hashOf("HEAD"), headBefore);
}

TEST_F(RewriteCommands, aCommitsMenuPushesThatCommitToANamedBranchOfARemote)
{
    folders.makeBareRepository("remote.git");
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    settle();
    VLHistoryCommitListViewController& list = openHistory();
    const QString older = hashOf("HEAD~1");
    QAction* push = menuItemForCommits(list, {older}, "pushRevision:");
    ASSERT_TRUE(push);
    EXPECT_EQ(push->text(), QStringLiteral("Push “%1” To…").arg(older.left(7)));
    clickMenuItem(list, push);

    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel*>("revisionLabel")->text(), older);
    auto* name = sheet->findChild<QLineEdit*>("refNameField");
    ASSERT_TRUE(name);
    name->setText("review/older");
    clickSheetButton(sheet, "Push");
    settle();
    EXPECT_EQ(
        QString::fromLatin1(
            folders.git({"--git-dir", folders.path("remote.git"), "rev-parse", "review/older"}).trimmed()),
        older);
    EXPECT_EQ(hashOf("HEAD"), hashOf("main")) << "nothing changes locally";
}

TEST_F(RewriteCommands, cancellingTheConfirmationChangesNothingAndLeavesNoUndoStep)
{
    VLHistoryCommitListViewController& list = openHistory();
    const QString head = hashOf("HEAD");
    QAction* remove = menuItemForCommits(list, {hashOf("HEAD~1")}, "deleteRevisions:");
    ASSERT_TRUE(remove);
    clickMenuItem(list, remove);
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(),
              QStringLiteral("Are you sure you want to delete revision “%1”?").arg(hashOf("HEAD~1").left(7)));
    EXPECT_EQ(alert->informativeText(), "Deleting revisions can be undone by using the reflog.");
    clickButton(alert, "Cancel");
    settle();
    EXPECT_EQ(hashOf("HEAD"), head);
    EXPECT_FALSE(undoController().canUndo());
}

// The question before a commit is deleted, and the warning about an upstream one, are sheets of the
// window: they hang from the top of its content like every other sheet, not in its middle.
TEST_F(RewriteCommands, theDeleteConfirmationAndItsWarningHangFromTheTopOfTheWindow)
{
    folders.makeBareRepository();
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    folders.git({"push", "-q", "origin", "HEAD~1:refs/heads/main"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    folders.git({"branch", "-q", "--set-upstream-to=origin/main"}, "repo");
    settle();
    VLHistoryCommitListViewController& list = openHistory();
    const QWidget* content = window->mainWindow()->centralWidget();
    ASSERT_TRUE(content);
    for (const auto& [revision, question] :
         {std::pair{"HEAD", "Are you sure you want to delete revision"},
          std::pair{"HEAD~1", "Selected revisions contain upstream revisions."}}) {
        SCOPED_TRACE(revision);
        QAction* remove = menuItemForCommits(list, {hashOf(revision)}, "deleteRevisions:");
        ASSERT_TRUE(remove);
        clickMenuItem(list, remove);
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->text().startsWith(QString::fromUtf8(question))) << alert->text().toStdString();
        QStringList buttons;
        for (const QAbstractButton* button : alert->buttons())
            buttons.append(button->text());
        EXPECT_TRUE(buttons.contains("Delete Revision"))
            << "one commit: " << buttons.join(", ").toStdString();
        EXPECT_EQ(KDAttachedSheet(window->mainWindow()), alert);
        EXPECT_EQ(alert->frameGeometry().top(), content->mapToGlobal(QPoint(0, 0)).y());
        clickButton(alert, "Cancel");
        settle();
    }
}

TEST_F(RewriteCommands, aWarningNamesMergedAndUpstreamCommitsBeforeAnythingIsRewritten)
{
    // main's upstream holds B; a side branch merged in brings "Side".
    folders.makeBareRepository();
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    folders.git({"push", "-q", "-u", "origin", "HEAD~1:refs/heads/main"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    folders.git({"branch", "-q", "--set-upstream-to=origin/main"}, "repo");
    folders.git({"checkout", "-q", "-b", "side", "HEAD~2"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "Side");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.git({"merge", "-q", "--no-ff", "-m", "Merge side", "side"}, "repo");
    settle();
    struct Case {
        const char* name;
        QStringList revisions;
        QString text;
    };
    const QList<Case> cases{
        {"upstream",
         {"HEAD~2"},
         "Selected revisions contain upstream revisions. Are you sure you want to edit these revisions?"},
        {"merged",
         {"side"},
         "Selected revisions contain merged revisions. Are you sure you want to edit these revisions?"},
        {"both",
         {"side", "HEAD~3"},
         "Selected revisions contain upstream and merged revisions. Are you sure you want to edit these "
         "revisions?"},
    };
    const QString head = hashOf("HEAD");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QStringList hashes;
        for (const QString& revision : testCase.revisions)
            hashes.append(hashOf(revision));
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Delete, hashes});
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), testCase.text);
        clickButton(alert, "Cancel");
        settle();
        EXPECT_EQ(hashOf("HEAD"), head);
    }
}

// git makes the commits above a deleted one again, signed only where signing is on: signing off,
// the warning says first that their signatures go.
TEST_F(RewriteCommands, signedCommitsMadeAgainAreSignedAsSigningSaysAndAWarningSaysWhenNot)
{
    TemporaryGPGHome gpg;
    folders.git({"config", "user.signingkey", gpg.makeKey(QStringLiteral("Tester <tester@example.com>"))},
                "repo");
    folders.git({"commit", "-q", "--allow-empty", "-S", "-m", "Signed"}, "repo");
    const QString start = hashOf("HEAD");
    const struct {
        const char* signing;
        QString question;
        QString information;
        QString confirm;
        QString result;
    } cases[] = {
        {"false", "The edited revisions will not be signed. Are you sure you want to edit these revisions?",
         "Signing is off for this repository, so the signed revisions that are made again lose their "
         "signatures. "
         "Turn on Sign Commits to sign them with your key.",
         "Delete Revision", "Signed N"},
        {"true", QStringLiteral("Are you sure you want to delete revision “%1”?"),
         "Deleting revisions can be undone by using the reflog.", "Delete Revision", "Signed G"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.signing);
        folders.git({"reset", "-q", "--hard", start}, "repo");
        folders.git({"config", "commit.gpgsign", testCase.signing}, "repo");
        settle();
        const QString deleted = hashOf("HEAD~1");
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Delete, {deleted}});
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), testCase.question.contains(u'%') ? testCase.question.arg(deleted.left(7))
                                                                  : testCase.question);
        EXPECT_EQ(alert->informativeText(), testCase.information);
        clickButton(alert, testCase.confirm);
        settle();
        EXPECT_EQ(git({"log", "-1", "--format=%s %G?"}).trimmed(), testCase.result);
        EXPECT_EQ(hashOf("HEAD~1").toStdString(), hashOf(start + "~2").toStdString());
    }
}

// A merge commit is refused before git runs: the sheet says so in its own words, once, and nothing moves.
TEST_F(RewriteCommands, deletingAMergeCommitIsRefusedAsAMergeCommitRewriteAndChangesNothing)
{
    folders.git({"checkout", "-q", "-b", "side", "HEAD~2"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "Side");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.git({"merge", "-q", "--no-ff", "-m", "Merge side", "side"}, "repo");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    ASSERT_TRUE(deleteRevisionConfirmed("HEAD"));

    QWidget* refusal = shownSheet();
    ASSERT_TRUE(refusal);
    const QString said = sheetText(refusal);
    EXPECT_TRUE(said.contains("Rewrite Merge Commits")) << said.toStdString();
    EXPECT_FALSE(said.contains("Can't execute Git command")) << said.toStdString();
    EXPECT_EQ(said.count("is a merge commit"), 1) << said.toStdString();
    for (const QTextEdit* details : refusal->findChildren<QTextEdit*>())
        EXPECT_FALSE(details->toPlainText().contains("is a merge commit"))
            << details->toPlainText().toStdString();
    for (const QAbstractButton* button : refusal->findChildren<QAbstractButton*>())
        EXPECT_NE(button->text(), "Git Error Message") << "no git ran, so there is no message of git's";
    dismissSheet(refusal);
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    EXPECT_FALSE(undoController().canUndo());
}

// Velto's own refusals, made before any git runs, say their reason once: no box of git's output
// repeats it, since git said nothing.
TEST_F(RewriteCommands, refusalsMadeBeforeGitRunsSayTheirReasonOnceWithNoGitMessage)
{
    struct Case {
        const char* name;
        std::function<void()> refuse;
        QString reason;
    };
    const QList<Case> cases{
        {"detached HEAD",
         [&] {
             folders.git({"checkout", "-q", "--detach", "HEAD"}, "repo");
             settle();
             VLRewriteRepositoryCommands::forController(*controller())
                 .rewriteRevisions({VLGitRewriteKind::Delete, {hashOf("HEAD~1")}});
         },
         "HEAD is detached. Commits can be rewritten only on a branch."},
        {"every commit deleted",
         [&] {
             folders.git({"checkout", "-q", "main"}, "repo");
             settle();
             VLRewriteRepositoryCommands::forController(*controller())
                 .rewriteRevisions(
                     {VLGitRewriteKind::Delete, {hashOf("HEAD"), hashOf("HEAD~1"), hashOf("HEAD~2"), hashOf("HEAD~3")}});
             QMessageBox* confirmation = shownAlert();
             ASSERT_TRUE(confirmation);
             clickButton(confirmation, "Delete Revisions");
             settle();
         },
         "Deleting every commit of the branch would leave it without any. Nothing was changed."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        row.refuse();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        QWidget* refusal = shownSheet();
        ASSERT_TRUE(refusal);
        const QString said = sheetText(refusal);
        EXPECT_EQ(said.count(row.reason), 1) << said.toStdString();
        EXPECT_FALSE(said.contains("Can't execute Git command")) << said.toStdString();
        for (const QTextEdit* details : refusal->findChildren<QTextEdit*>())
            EXPECT_FALSE(details->isVisible() && details->toPlainText().contains(row.reason))
                << details->toPlainText().toStdString();
        for (const QAbstractButton* button : refusal->findChildren<QAbstractButton*>())
            EXPECT_NE(button->text(), "Git Error Message") << "no git ran, so there is no message of git's";
        dismissSheet(refusal);
        EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
    }
    EXPECT_EQ(subjects(), "D|C|B|Initial commit");
}

// The stop waits for the user: ended by the undo or by Abort, the branch, what was staged and what
// was not are back exactly, though git's autostash alone would come back unstaged.
TEST_F(RewriteCommands, aMoveThatConflictsShowsTheWorkingCopyAndUndoOrAbortPutsEverythingBackExactly)
{
    folders.writeFile("repo/d.txt", "d, again\n");
    folders.commitAll("repo", "E");
    settle();
    const QString head = hashOf("HEAD");
    for (const char* ending : {"undo", "abort"}) {
        SCOPED_TRACE(ending);
        folders.writeFile("repo/b.txt", "b, staged\n");
        folders.git({"add", "--", "b.txt"}, "repo");
        folders.writeFile("repo/b.txt", "b, changed again\n");
        folders.writeFile("repo/c.txt", "c, not staged\n");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Move, {hashOf("HEAD")}, hashOf("HEAD~1"), true});
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(),
                  QStringLiteral("Are you sure you want to move revision “%1”?").arg(head.left(7)));
        clickButton(alert, "Move Revision");
        settle();
        EXPECT_FALSE(git({"ls-files", "-u"}).isEmpty()) << "stopped on the conflict";
        EXPECT_EQ(window->mainContentViewController().repositoryViewController()->sidebarSelectionType(),
                  VLRepositorySidebarSelectionType::WorkingCopy);
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Move Revision");

        if (QLatin1String(ending) == QLatin1String("undo"))
            undoController().undo();
        else
            VLMergeRepositoryCommands::forController(*controller()).abortMerge();
        settle();
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        folders.git({"reset", "-q", "--hard"}, "repo");
    }
}

// An amend of an older commit first commits the staged changes on their own: one that stops on a
// conflict and is ended by the undo or by Abort leaves neither that commit nor anything else behind.
TEST_F(RewriteCommands, anAmendThatConflictsIsUndoneOrAbortedWithTheStagedChangesStagedAgain)
{
    for (const char* ending : {"undo", "abort"}) {
        SCOPED_TRACE(ending);
        folders.writeFile("repo/c.txt", "c, staged\n");
        folders.git({"add", "--", "c.txt"}, "repo");
        folders.writeFile("repo/c.txt", "c, changed again\n");
        folders.writeFile("repo/d.txt", "d, not staged\n");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({VLGitRewriteKind::Amend, {hashOf("HEAD~2")}});
        ASSERT_TRUE(pumpMainQueueUntil([&] { return undoController().canUndo(); }));
        settle();
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Amend Revision");
        EXPECT_FALSE(git({"ls-files", "-u"}).isEmpty()) << "stopped on the conflict";

        if (QLatin1String(ending) == QLatin1String("undo"))
            undoController().undo();
        else
            VLMergeRepositoryCommands::forController(*controller()).abortMerge();
        settle();
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        EXPECT_EQ(subjects(), "D|C|B|Initial commit");
        folders.git({"reset", "-q", "--hard"}, "repo");
        settle();
    }
}

// A rewrite of a pushed branch that stops on a conflict records the upstream it started from as the
// branch's lease, as a rebase does: Force Push with Lease later knows the revision it replaces.
TEST_F(RewriteCommands, aRewriteStoppedOnAConflictKeepsTheUpstreamItStartedFromAsTheLease)
{
    folders.writeFile("repo/d.txt", "d, again\n");
    folders.commitAll("repo", "E");
    folders.git({"init", "-q", "--bare", folders.path("remote.git")}, "repo");
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    folders.git({"push", "-q", "-u", "origin", "HEAD"}, "repo");
    settle();
    const QString branch = git({"rev-parse", "--abbrev-ref", "HEAD"}).trimmed();
    const QString upstream = hashOf("@{upstream}");
    ASSERT_NO_FATAL_FAILURE(moveHeadBelowItsParentUntilItsConflict());
    ASSERT_TRUE(record->branchForRefName(branch));
    EXPECT_EQ(record->branchForRefName(branch)->leaseCommitHash(), upstream);
    VLMergeRepositoryCommands::forController(*controller()).abortMerge();
    settle();
}

// Edit stops at the commit for the user to change it and go on, and Amend took what was staged:
// chosen in History, both end in the working copy, where that goes on.
TEST_F(RewriteCommands, editAndAmendChosenInHistoryEndInTheWorkingCopy)
{
    VLRepositoryViewController* repositoryView =
        window->mainContentViewController().repositoryViewController();
    VLHistoryCommitListViewController& list = openHistory();
    for (const auto& [command, undoTitle] : {std::pair{"editRevision:", "Undo Edit Revision"},
                                             std::pair{"amendRevision:", "Undo Amend Revision"}}) {
        SCOPED_TRACE(command);
        folders.writeFile("repo/b.txt", "b, staged\n");
        folders.git({"add", "--", "b.txt"}, "repo");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        if (repositoryView->sidebarSelectionType() != VLRepositorySidebarSelectionType::History) {
            QAbstractItemView* outline = repositoryView->sidebarViewController()->outlineView();
            QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                              outline
                                  ->visualRect(repositoryView->sidebarViewController()->indexForSelectionType(
                                      VLRepositorySidebarSelectionType::History))
                                  .center());
            drainMainQueue();
        }
        ASSERT_EQ(repositoryView->sidebarSelectionType(), VLRepositorySidebarSelectionType::History);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return !list.itemController().isLoading() &&
                   list.itemController().indexOfCommitHash(hashOf("HEAD~1"));
        }));
        clickMenuItem(list, menuItemForCommits(list, {hashOf("HEAD~1")}, command));
        // The check before the rewrite runs first: until the step is there, nothing has begun.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return undoController().canUndo(); }));
        settle();
        EXPECT_EQ(repositoryView->sidebarSelectionType(), VLRepositorySidebarSelectionType::WorkingCopy);
        EXPECT_EQ(undoController().undoMenuItemTitle(), undoTitle);

        undoController().undo();
        settle();
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        folders.git({"reset", "-q", "--hard"}, "repo");
    }
}

// The list that had the keyboard goes with History; the working copy shown where the rewrite stopped
// on a conflict takes it, not the toolbar's search field, where the next keys would go unseen.
TEST_F(RewriteCommands, theWorkingCopyShownAtAConflictStopTakesTheKeyboardFromHistory)
{
    folders.writeFile("repo/d.txt", "d, again\n");
    folders.commitAll("repo", "E");
    VLRepositoryViewController* repositoryView =
        window->mainContentViewController().repositoryViewController();
    VLHistoryCommitListViewController& list = openHistory();
    QApplication::setActiveWindow(window->window());
    list.commitListView()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == list.commitListView(); }));
    ASSERT_NO_FATAL_FAILURE(moveHeadBelowItsParentUntilItsConflict());
    ASSERT_EQ(repositoryView->sidebarSelectionType(), VLRepositorySidebarSelectionType::WorkingCopy);
    const QWidget* shown = repositoryView->detailViewController()->view();
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == shown || shown->isAncestorOf(focused)))
        << (focused ? focused->metaObject()->className() : "no widget") << " "
        << (focused ? focused->objectName().toStdString() : "");
    VLMergeRepositoryCommands::forController(*controller()).abortMerge();
    settle();
}

// An amend composed at an edit's stop is a step of its own: its undo puts HEAD back on the commit the
// stop stood on with the change staged again, and the edit's own step is still there beneath it.
TEST_F(RewriteCommands, anAmendComposedAtAnEditStopIsUndoneOnItsOwnAndTheEditsStepStays)
{
    VLHistoryCommitListViewController& list = openHistory();
    clickMenuItem(list, menuItemForCommits(list, {hashOf("HEAD~1")}, "editRevision:"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undoController().canUndo(); }));
    settle();
    ASSERT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge"))) << "stopped at C to edit it";
    folders.writeFile("repo/c.txt", "c, amended\n");
    folders.git({"add", "--", "c.txt"}, "repo");
    settle();
    const RepositoryFingerprint atStop = RepositoryFingerprint::of(folders.path("repo"));

    auto* amend = window->window()->findChild<QCheckBox*>("amendCheckbox");
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* commit = window->window()->findChild<QPushButton*>("commitButton");
    ASSERT_TRUE(amend && subject && commit);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return amend->isVisible() && amend->isEnabled(); }));
    QTest::mouseClick(amend, Qt::LeftButton);
    ASSERT_TRUE(amend->isChecked());
    subject->selectAll();
    QTest::keyClicks(subject, "C amended");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commit->isEnabled(); }));
    QTest::mouseClick(commit, Qt::LeftButton);
    settle();
    ASSERT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C amended");
    ASSERT_EQ(git({"show", "HEAD:c.txt"}), "c, amended\n");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Commit");
    // Still at the stop, the composer offers the commit as amended, not as git stopped at it.
    EXPECT_EQ(subject->text().toStdString(), "C amended");

    undoController().undo();
    settle();
    const RepositoryFingerprint afterUndo = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(afterUndo, atStop) << afterUndo.differences(atStop).join(u'\n').toStdString();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Edit Revision");
    undoController().redo();
    settle();
    EXPECT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C amended");
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
}

// A squash that stops on a conflict stands on the commit it squashes into: Commit in the composer
// makes the squash with the message composed, and Continue goes on with the commits after it.
TEST_F(RewriteCommands, aCommitComposedAtASquashsConflictStopMakesTheSquash)
{
    folders.writeFile("repo/c.txt", "c 2\n");
    folders.commitAll("repo", "E");
    folders.writeFile("repo/c.txt", "c 3\n");
    folders.commitAll("repo", "F");
    settle();
    ASSERT_NO_FATAL_FAILURE(squashFIntoDAndResolveItsStop());
    const QString target = hashOf("HEAD");

    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* commit = window->window()->findChild<QPushButton*>("commitButton");
    ASSERT_TRUE(subject && commit);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && commit->isEnabled(); }));
    // The composer says what its commit does there, and offers no choice it would not follow.
    auto* amend = window->window()->findChild<QCheckBox*>("amendCheckbox");
    ASSERT_TRUE(amend);
    EXPECT_TRUE(amend->isChecked());
    EXPECT_FALSE(amend->isEnabled());
    EXPECT_EQ(commit->text().toStdString(), "Amend");
    subject->selectAll();
    QTest::keyClicks(subject, "D and F");
    QTest::mouseClick(commit, Qt::LeftButton);
    settle();
    EXPECT_EQ(git({"log", "-1", "--format=%s"}).trimmed().toStdString(), "D and F");
    EXPECT_EQ(hashOf("HEAD~1").toStdString(), hashOf(target + "~1").toStdString())
        << "made into the commit D";
    ASSERT_NO_FATAL_FAILURE(continueThroughEsStop());
    EXPECT_EQ(subjects().toStdString(), "E|D and F|C|B|Initial commit");
}

// At a squash's conflict stop the composer offers the commits' messages whole, their own lines
// that start with "#" too, and none of git's comments; Continue commits them so.
TEST_F(RewriteCommands, aSquashsConflictStopOffersAndContinueCommitsTheMessagesWhole)
{
    folders.git({"commit", "-q", "--amend", "-m", "D", "-m", "#4 was D's ticket"}, "repo");
    folders.writeFile("repo/c.txt", "c 2\n");
    folders.commitAll("repo", "E");
    folders.writeFile("repo/c.txt", "c 3\n");
    folders.git({"commit", "-q", "--all", "-m", "F", "-m", "#6 was F's ticket"}, "repo");
    settle();
    ASSERT_NO_FATAL_FAILURE(squashFIntoDAndResolveItsStop());

    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* body = window->window()->findChild<QPlainTextEdit*>("commitBodyTextField");
    ASSERT_TRUE(subject && body);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
    EXPECT_EQ(subject->text().toStdString(), "D");
    EXPECT_EQ(body->toPlainText().trimmed().toStdString(), "#4 was D's ticket\n\nF\n\n#6 was F's ticket");
    ASSERT_NO_FATAL_FAILURE(continueThroughEsStop());
    EXPECT_EQ(subjects().toStdString(), "E|D|C|B|Initial commit");
    EXPECT_EQ(git({"log", "-1", "--format=%B", "HEAD~1"}).toStdString(),
              "D\n\n#4 was D's ticket\n\nF\n\n#6 was F's ticket\n\n");
}

// A squash or fixup stopped on conflicts is made from what is staged onto the commit it goes into:
// resolved to that commit's version, Continue would fold none of its changes in without a word.
TEST_F(RewriteCommands, aSquashOrFixupStopResolvedToNothingAsksBeforeContinueLeavesItsChangesOut)
{
    folders.writeFile("repo/c.txt", "c 2\n");
    folders.commitAll("repo", "E");
    folders.writeFile("repo/c.txt", "c 3\n");
    folders.commitAll("repo", "F");
    settle();
    const QString folded = hashOf("HEAD").left(7);
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    const struct {
        VLGitRewriteKind kind;
        QString confirmation;
        QString result;
    } cases[] = {{VLGitRewriteKind::Squash, "Squash Revision", "D\n\nF\n\n"},
                 {VLGitRewriteKind::Fixup, "Fixup Revision", "D\n\n"}};
    for (const auto& fold : cases) {
        SCOPED_TRACE(fold.confirmation.toStdString());
        VLRewriteRepositoryCommands::forController(*controller())
            .rewriteRevisions({fold.kind, {hashOf("HEAD")}, hashOf("HEAD~2"), false});
        QMessageBox* confirmation = shownAlert();
        ASSERT_TRUE(confirmation);
        clickButton(confirmation, fold.confirmation);
        settle();
        ASSERT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "c.txt\nc.txt\nc.txt\n");
        folders.git({"checkout", "HEAD", "--", "c.txt"}, "repo");
        settle();
        ASSERT_TRUE(record->workingTree().continuingLeavesTheStoppedCommitOut());
        const RepositoryFingerprint stop = RepositoryFingerprint::of(folders.path("repo"));
        const auto continueRewrite = [&] {
            VLMergeRepositoryCommands::forController(*controller()).continueMerge();
        };

        continueRewrite();
        QMessageBox* question = shownAlert();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->text(), "Continue the rebase without the changes of commit " + folded + "?");
        EXPECT_EQ(question->informativeText(),
                  "With its conflicts resolved as they are, the commit changes nothing, so continuing adds "
                  "none of its changes to the commit it is folded into. To keep its changes, choose Cancel, "
                  "undo the resolution and resolve its files using Mine.");
        clickButton(question, "Cancel");
        settle();
        const RepositoryFingerprint cancelled = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(cancelled, stop) << cancelled.differences(stop).join(u'\n').toStdString();

        continueRewrite();
        question = shownAlert();
        ASSERT_TRUE(question);
        clickButton(question, "Continue Without It");
        settle();
        EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
        EXPECT_EQ(subjects(), "E|D|C|B|Initial commit");
        EXPECT_EQ(git({"log", "-1", "--format=%B", "HEAD~1"}), fold.result);
        EXPECT_EQ(git({"show", "HEAD:c.txt"}), "c 2\n");

        // Back to the stop, then before the rewrite.
        for (int undo = 0; undo < 2; ++undo) {
            undoController().undo();
            settle();
        }
        const RepositoryFingerprint undone = RepositoryFingerprint::of(folders.path("repo"));
        ASSERT_EQ(undone, before) << undone.differences(before).join(u'\n').toStdString();
    }
}

// The undo of a Continue that ended a rewrite goes back to the start and runs the rewrite again,
// stashing the local changes the rewrite gave back: asked about them before anything moves, the
// undo given up there leaves all as the Continue left it, and stays on offer.
TEST_F(RewriteCommands, theStashQuestionOfAnUndoneContinueGivenUpChangesNothingAndTheUndoStays)
{
    folders.writeFile("repo/d.txt", "d 2\n");
    folders.commitAll("repo", "D 2");
    folders.writeFile("repo/d.txt", "d 3\n");
    folders.commitAll("repo", "D 3");
    folders.writeFile("repo/b.txt", "b, mine\n");
    settle();
    // Without "D 2", "D 3" meets the d.txt of D.
    VLRewriteRepositoryCommands::forController(*controller())
        .rewriteRevisions({VLGitRewriteKind::Delete, {hashOf("HEAD~1")}});
    QMessageBox* confirmation = shownAlert();
    ASSERT_TRUE(confirmation);
    clickButton(confirmation, "Delete Revision");
    settle();
    ASSERT_FALSE(git({"ls-files", "-u", "--", "d.txt"}).isEmpty());
    folders.writeFile("repo/d.txt", "resolved\n");
    folders.git({"add", "--", "d.txt"}, "repo");
    settle();
    VLMergeRepositoryCommands::forController(*controller()).continueMerge();
    settle();
    ASSERT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    ASSERT_EQ(git({"status", "--porcelain", "--", "b.txt"}), " M b.txt\n")
        << "the rewrite gave the change back";
    const RepositoryFingerprint continued = RepositoryFingerprint::of(folders.path("repo"));
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");
    const auto answerStashQuestion = [&](const QString& title) {
        QDialog* question = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top);
                    dialog && dialog->isVisible() && dialog->findChild<QWidget*>("stashMessageField"))
                    question = dialog;
            return question != nullptr;
        }));
        for (QPushButton* button : question->findChildren<QPushButton*>())
            if (button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        FAIL() << "no button " << title.toStdString();
    };

    undoController().undo();
    answerStashQuestion("Abort");
    settle();
    const RepositoryFingerprint givenUp = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(givenUp, continued) << givenUp.differences(continued).join(u'\n').toStdString();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    undoController().undo();
    answerStashQuestion("Stash Changes");
    settle();
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge"))) << "back at the delete's stop";
    EXPECT_EQ(git({"show", ":d.txt"}), "resolved\n");
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Continue Rebase");

    // The delete undone at that stop ends the process: the change stashed for it comes back.
    undoController().undo();
    settle();
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    EXPECT_EQ(git({"status", "--porcelain", "--", "b.txt"}), " M b.txt\n");
    EXPECT_EQ(git({"stash", "list"}), "");
}

// Deleting a commit that a later one undoes leaves that later one empty: git stops there with
// nothing to resolve and nothing to go on with, so the delete is undone at once and says so, naming
// the emptied commit instead of git's talk of a conflict resolution and of the commands for going on
// from a stop that is gone.
TEST_F(RewriteCommands, aDeleteThatStopsWithoutAConflictIsUndoneWithTheLocalChangesExactlyAsTheyWere)
{
    folders.git({"rm", "-q", "--", "c.txt"}, "repo");
    folders.commitAll("repo", "Remove c");
    const QString emptied = hashOf("HEAD").left(7);
    folders.writeFile("repo/d.txt", "d, staged\n");
    folders.git({"add", "--", "d.txt"}, "repo");
    folders.writeFile("repo/d.txt", "d, changed again\n");
    folders.writeFile("repo/b.txt", "b, not staged\n");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    ASSERT_TRUE(deleteRevisionConfirmed("HEAD~2"));

    expectTheRewriteUndoneSaying(
        "After the rewrite “Remove c” (" + emptied +
            ") would change nothing, and git makes no empty commit of it, so the "
            "rewrite was undone: the branch, the staged and the unstaged changes are "
            "as they were.",
        {"Git said", "conflict resolution"}, before, "Remove c|D|C|B|Initial commit");
}

// A commit squashed together with its own revert makes an empty commit, which git stops at without
// making: the squash is undone at once and says so in Velto's words, not with git's commands for
// going on from a stop that is gone.
TEST_F(RewriteCommands, squashingACommitWithItsOwnRevertSaysTheResultIsEmptyAndChangesNothing)
{
    folders.git({"revert", "--no-edit", "HEAD"}, "repo");
    folders.writeFile("repo/b.txt", "b, not staged\n");
    folders.writeFile("repo/c.txt", "c, staged\n");
    folders.git({"add", "--", "c.txt"}, "repo");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    VLRewriteRepositoryCommands::forController(*controller()).squashRevisions({hashOf("HEAD"), hashOf("HEAD~1")});
    QMessageBox* confirmation = shownAlert();
    ASSERT_TRUE(confirmation);
    clickButton(confirmation, "Squash Revision");
    settle();

    expectTheRewriteUndoneSaying(
        "Together the commits change nothing, and git makes no empty commit of them, "
        "so the rewrite was undone: the branch, the staged and the unstaged changes "
        "are as they were.",
        {"Git said", "git commit", "--allow-empty"}, before, "Revert \"D\"|D|C|B|Initial commit");
}

// A hook that refuses the new message stops git's rebase, which is undone at once: the sheet gives
// git's reason, without the commands git suggests for going on from a stop that is gone.
TEST_F(RewriteCommands, aRewordThatAHookRefusesGivesGitsReasonWithoutGitsStepsForTheUndoneStop)
{
    QFile hook(folders.path("repo/.git/hooks/commit-msg"));
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write("#!/bin/sh\necho 'commit-msg: the subject names no ticket' >&2\nexit 1\n");
    hook.close();
    hook.setPermissions(hook.permissions() | QFileDevice::ExeOwner);
    folders.writeFile("repo/b.txt", "b, not yet committed\n");
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    VLHistoryCommitListViewController& list = openHistory();
    clickMenuItem(list, menuItemForCommits(list, {hashOf("HEAD~1")}, "editCommitMessageOfRevision:"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* subject = sheet->findChild<QLineEdit*>("commitSubjectTextField");
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->text(), "C");
    subject->selectAll();
    QTest::keyClicks(subject, "C, reworded");
    clickSheetButton(sheet, "Save");
    settle();

    QLabel* reason = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QLabel* label : top->findChildren<QLabel*>())
                if (top->isVisible() && label->text().contains("Git said: "))
                    reason = label;
        return reason != nullptr;
    }));
    EXPECT_EQ(reason->text().toStdString(),
              "The rewrite stopped before its end and was undone: the branch, the staged and the unstaged "
              "changes are as they were.\n\nGit said: commit-msg: the subject names no ticket");
    dismissSheet(reason->window());
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    EXPECT_EQ(subjects(), "D|C|B|Initial commit");
}

// A commit a rewrite makes again that git cannot sign stops the rebase, which is undone at once:
// the sheet names the key gpg refuses (git passes on no word of gpg's) or the missing gpg, then
// says that the rewrite was undone, and the repository is exactly as it was.
TEST_F(RewriteCommands, aRewriteThatCannotSignNamesTheKeyOrTheMissingGPGAndIsUndone)
{
    TemporaryGPGHome gnupg;
    auto& binaries = VLGPGBinaryManager::sharedManager();
    const auto forgetGPG = qScopeGuard([&] { binaries.setDefaultGPGBinary(nullptr); });
    // Tester's key, which expired in 2020 (made then, for a day).
    const QByteArray created =
        gnupg.gpg({"--passphrase", "", "--faked-system-time", "20200101T000000!", "--status-fd", "1",
                   "--quick-gen-key", "Tester <tester@example.com>", "ed25519", "sign", "1d"});
    const QString expired = QString::fromLatin1(created.mid(created.indexOf("KEY_CREATED P ") + 14, 40));
    // No listing before: the failure waits for one, as a first run's does.
    binaries.setDefaultGPGBinary(VLGPGBinary::binaryWithPath(gnupg.gpgPath()));
    folders.git({"config", "user.signingkey", expired}, "repo");
    folders.git({"config", "commit.gpgsign", "true"}, "repo");
    folders.writeFile("repo/b.txt", "b, not yet committed\n");
    const QString undone =
        "The rewrite stopped before its end and was undone: the branch, the staged and the "
        "unstaged changes are as they were.";
    const QString expiredKey = "GPG Key Expired: Tester <tester@example.com> (" + expired.right(8) +
                               "). gpg does not sign with it: choose another signing key, or turn signing "
                               "off, in the repository settings or the Git Config preferences. ";
    const auto deleteHEAD1 = [&] { ASSERT_TRUE(deleteRevisionConfirmed("HEAD~1")); };
    const struct {
        const char* name;
        const char* program; // gpg.program, unset when null
        std::function<void()> rewrite;
        QString says;
    } cases[] = {
        {"a delete, an expired key", nullptr, deleteHEAD1, expiredKey + undone},
        {"a delete, a gpg.program that is not there", "no-such-gpg", deleteHEAD1,
         "The GPG binary could not be found. You can configure the binary in the Git preferences of "
         "Velto.\n\n" +
             undone},
        {"a reword in History, an expired key (its sheet comes back last)", nullptr,
         [&] {
             VLHistoryCommitListViewController& list = openHistory();
             clickMenuItem(list,
                           menuItemForCommits(list, {hashOf("HEAD~1")}, "editCommitMessageOfRevision:"));
             QWidget* sheet = shownSheet();
             ASSERT_TRUE(sheet);
             auto* subject = sheet->findChild<QLineEdit*>("commitSubjectTextField");
             ASSERT_TRUE(subject);
             subject->selectAll();
             QTest::keyClicks(subject, "C, reworded");
             clickSheetButton(sheet, "Save");
             settle();
         },
         expiredKey + undone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.program)
            folders.git({"config", "gpg.program", folders.path(c.program)}, "repo");
        else
            folders.gitStatus({"config", "--unset", "gpg.program"}, "repo");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        c.rewrite();
        expectTheRewriteUndoneSaying(c.says, {"Git said", "--edit-todo"}, before, "D|C|B|Initial commit");
    }
}

// The staged changes an amend brings into the history are new to it: a pre-commit hook that refuses
// them stops the amend of HEAD and of an older commit, saying why, with nothing changed.
TEST_F(RewriteCommands, anAmendThePreCommitHookRefusesSaysWhyAndChangesNothing)
{
    QFile hook(folders.path("repo/.git/hooks/pre-commit"));
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write("#!/bin/sh\necho 'pre-commit: b.txt ends in a space' >&2\nexit 1\n");
    hook.close();
    hook.setPermissions(hook.permissions() | QFileDevice::ExeOwner);
    folders.writeFile("repo/b.txt", "b, staged \n");
    folders.git({"add", "--", "b.txt"}, "repo");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    VLHistoryCommitListViewController& list = openHistory();
    for (const char* revision : {"HEAD~1", "HEAD"}) {
        SCOPED_TRACE(revision);
        clickMenuItem(list, menuItemForCommits(list, {hashOf(revision)}, "amendRevision:"));
        QWidget* refusal = shownSheet();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(
            sheetText(refusal).contains("The pre-commit hook refused the staged changes. Nothing was "
                                        "amended.\n\nThe hook said: pre-commit: b.txt ends in a space"))
            << sheetText(refusal).toStdString();
        dismissSheet(refusal);
        settle();
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        EXPECT_FALSE(undoController().canUndo());
    }
    EXPECT_EQ(subjects(), "D|C|B|Initial commit");
}

// Deleting the commit that added a file the user has changed goes through, but git's autostash then
// does not apply: git would leave a conflict in the files and the changes on the stash list, and
// call it success. The delete is undone instead and says why.
TEST_F(RewriteCommands, aDeleteWhoseResultTheLocalChangesDoNotFitIsUndoneWithThemExactlyAsTheyWere)
{
    folders.writeFile("repo/b.txt", "b, staged\n");
    folders.git({"add", "--", "b.txt"}, "repo");
    folders.writeFile("repo/c.txt", "c, changed\n");
    folders.writeFile("repo/d.txt", "d, not staged\n");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    ASSERT_TRUE(deleteRevisionConfirmed("HEAD~1"));

    QWidget* failure = shownSheet();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(sheetText(failure).contains("Your local changes do not apply to the rewritten branch, so the "
                                            "rewrite was undone: the branch, the staged and the unstaged "
                                            "changes are as they were."))
        << sheetText(failure).toStdString();
    // Velto's own refusal ran no git, so no details box repeats the text under it.
    for (const QTextEdit* details : failure->findChildren<QTextEdit*>())
        EXPECT_FALSE(details->toPlainText().contains("Your local changes do not apply"))
            << details->toPlainText().toStdString();
    dismissSheet(failure);
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    EXPECT_EQ(subjects(), "D|C|B|Initial commit");
    EXPECT_FALSE(undoController().canUndo()) << "the delete changed nothing and has no step";
}

// The last step of a stopped delete goes through, but git's autostash then conflicts with the
// resolution: git keeps the changes on the stash list and leaves the conflicts in the files. The
// resolution stays, the user is told where the changes are, and nothing is lost on the way back.
TEST_F(RewriteCommands, aContinueWhoseResultTheLocalChangesDoNotFitSaysWhereTheyAreAndLosesNothing)
{
    folders.writeFile("repo/c.txt", "c, edited\n");
    folders.commitAll("repo", "E");
    folders.writeFile("repo/b.txt", "b, staged\n");
    folders.git({"add", "--", "b.txt"}, "repo");
    folders.writeFile("repo/c.txt", "c, edited\nmine\n");
    folders.writeFile("repo/u.txt", "untracked\n");
    settle();
    const QString start = hashOf("HEAD");
    // The index's and the files' trees as a stash holds them.
    const QString local = git({"stash", "create"}).trimmed();
    const QString localTrees = git({"rev-parse", local + "^{tree}", local + "^2^{tree}"});
    ASSERT_TRUE(deleteRevisionConfirmed("HEAD~2"));
    ASSERT_FALSE(git({"ls-files", "-u", "--", "c.txt"}).isEmpty()) << "E meets no c.txt";
    folders.writeFile("repo/c.txt", "c, resolved\n");
    folders.git({"add", "--", "c.txt"}, "repo");
    settle();

    VLMergeRepositoryCommands::forController(*controller()).continueMerge();
    settle();
    QWidget* notice = shownSheet();
    ASSERT_TRUE(notice) << "the user is told";
    const QString said = sheetText(notice);
    EXPECT_TRUE(said.contains("“autostash” (stash@{0})")) << said.toStdString();
    EXPECT_TRUE(said.contains("conflicts in c.txt")) << said.toStdString();
    dismissSheet(notice);
    EXPECT_EQ(subjects(), "E|D|B|Initial commit");
    EXPECT_EQ(git({"show", "HEAD:c.txt"}), "c, resolved\n") << "the resolution stays";
    EXPECT_EQ(git({"stash", "list", "--format=%gd %gs"}).trimmed(), "stash@{0} autostash");
    EXPECT_EQ(git({"rev-parse", "stash@{0}^1"}).trimmed(), start);
    EXPECT_EQ(git({"rev-parse", "stash@{0}^{tree}", "stash@{0}^2^{tree}"}), localTrees)
        << "the stash holds the staged and the unstaged changes exactly";
    EXPECT_FALSE(git({"ls-files", "-u", "--", "c.txt"}).isEmpty());
    EXPECT_EQ(window->mainContentViewController().repositoryViewController()->sidebarSelectionType(),
              VLRepositorySidebarSelectionType::WorkingCopy);
    EXPECT_TRUE(
        record->workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged, "c.txt"))
        << "the working copy shows the conflict";
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    // Undo cannot go back over the conflicts: it says so and changes nothing.
    const RepositoryFingerprint continued = RepositoryFingerprint::of(folders.path("repo"));
    undoController().undo();
    settle();
    QWidget* refusal = shownSheet();
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(
        sheetText(refusal).contains("Undo would throw away the conflicts in c.txt, so nothing was changed"))
        << sheetText(refusal).toStdString();
    dismissSheet(refusal);
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, continued) << after.differences(continued).join(u'\n').toStdString();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");
}

TEST_F(RewriteCommands, aMoveStoppedTwiceContinuesAndUndoOfContinueReturnsToTheFirstStopWithItsResolution)
{
    // A merge done before leaves its record behind: the move's stops must not be taken for it.
    folders.git({"checkout", "-q", "-b", "side"}, "repo");
    folders.writeFile("repo/s.txt", "s\n");
    folders.commitAll("repo", "S");
    folders.git({"checkout", "-q", "main"}, "repo");
    settle();
    VLMergeRepositoryCommands& merge = VLMergeRepositoryCommands::forController(*controller());
    merge.mergeWithRevision("side", 0);
    settle();
    ASSERT_EQ(subjects(), "S|D|C|B|Initial commit");
    folders.writeFile("repo/d.txt", "d, again\n");
    folders.commitAll("repo", "E");
    settle();
    const QString head = hashOf("HEAD");

    // E below D: E meets no d.txt, then D's d.txt meets E's.
    VLRewriteRepositoryCommands::forController(*controller())
        .rewriteRevisions({VLGitRewriteKind::Move, {head}, hashOf("HEAD~2"), true});
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    clickButton(alert, "Move Revision");
    settle();
    ASSERT_FALSE(git({"ls-files", "-u", "--", "d.txt"}).isEmpty());
    ASSERT_EQ(git({"log", "-1", "--format=%s", "REBASE_HEAD"}).trimmed(), "E");
    folders.writeFile("repo/d.txt", "resolved\n");
    folders.git({"add", "--", "d.txt"}, "repo");
    settle();

    merge.continueMerge();
    settle();
    EXPECT_FALSE(git({"ls-files", "-u", "--", "d.txt"}).isEmpty());
    EXPECT_EQ(git({"log", "-1", "--format=%s", "REBASE_HEAD"}).trimmed(), "D");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    undoController().undo();
    settle();
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge"))) << "back at the move's first stop";
    EXPECT_EQ(git({"log", "-1", "--format=%s", "REBASE_HEAD"}).trimmed(), "E");
    EXPECT_TRUE(git({"ls-files", "-u"}).isEmpty());
    QFile resolved(folders.path("repo/d.txt"));
    ASSERT_TRUE(resolved.open(QIODevice::ReadOnly));
    EXPECT_EQ(resolved.readAll(), "resolved\n");
    EXPECT_EQ(git({"diff", "--cached", "--name-only"}).trimmed(), "d.txt") << "the resolution staged again";
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Move Revision");

    undoController().undo();
    settle();
    EXPECT_EQ(hashOf("HEAD"), head);
    EXPECT_TRUE(git({"status", "--porcelain"}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    // The merge's record is the one left, under its own undo step.
    const auto left = VLGitMergeProcessInfoManager::sharedManager().mergeProcessInfoForRepository(*record);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->originalMethodType(), VLGitMergeMethodType::Merge);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Merge");
}

// An amend at an edit stop makes a commit that running the rebase again does not: the undo of the
// Continue after it must come back to that commit, or refuse, never to the commit stopped at.
TEST_F(RewriteCommands, undoOfContinueAfterAnAmendAtAnEditStopReturnsToTheAmendedCommitOrRefusesOnceHeadMoved)
{
    VLMergeRepositoryCommands& merge = VLMergeRepositoryCommands::forController(*controller());
    VLRewriteRepositoryCommands::forController(*controller())
        .rewriteRevisions({VLGitRewriteKind::Edit, {hashOf("HEAD~1")}});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undoController().canUndo(); })) << "stopped at C to edit it";
    settle();
    ASSERT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    ASSERT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C");
    const QString stoppedAt = hashOf("HEAD");
    folders.writeFile("repo/c.txt", "c, amended\n");
    folders.git({"commit", "-qa", "--amend", "-m", "C amended"}, "repo");
    settle();
    const QString amended = hashOf("HEAD");
    ASSERT_NE(amended, stoppedAt);
    const RepositoryFingerprint beforeContinue = RepositoryFingerprint::of(folders.path("repo"));

    merge.continueMerge();
    settle();
    ASSERT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    ASSERT_EQ(subjects(), "D|C amended|B|Initial commit");
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    undoController().undo();
    settle();
    const RepositoryFingerprint afterUndo = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(afterUndo, beforeContinue) << afterUndo.differences(beforeContinue).join(u'\n').toStdString();
    EXPECT_EQ(hashOf("HEAD"), amended) << "the amend kept, not the commit stopped at";
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")))
        << "the rebase stopped there again";
    EXPECT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C amended");
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Continue Rebase");

    // Continued again, then a commit on top: the undo refuses in a sentence and nothing moves.
    merge.continueMerge();
    settle();
    ASSERT_EQ(subjects(), "D|C amended|B|Initial commit");
    folders.writeFile("repo/e.txt", "e\n");
    folders.commitAll("repo", "E");
    settle();
    const RepositoryFingerprint beforeRefusal = RepositoryFingerprint::of(folders.path("repo"));
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");
    undoController().undo();
    settle();
    QWidget* refusal = shownSheet();
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(sheetText(refusal).contains(QStringLiteral("HEAD is no longer at commit %1: it moved to %2.")
                                                .arg(hashOf("HEAD~1").left(7), hashOf("HEAD").left(7))))
        << sheetText(refusal).toStdString();
    dismissSheet(refusal);
    const RepositoryFingerprint afterRefusal = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(afterRefusal, beforeRefusal)
        << afterRefusal.differences(beforeRefusal).join(u'\n').toStdString();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase")
        << "kept for when the way is clear";
}

// An amend made in a terminal just before Continue, which the window has not reloaded yet: the undo
// still comes back to the amended commit.
TEST_F(RewriteCommands, undoOfContinueRightAfterAnAmendInATerminalKeepsTheAmend)
{
    VLRewriteRepositoryCommands::forController(*controller())
        .rewriteRevisions({VLGitRewriteKind::Edit, {hashOf("HEAD~1")}});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undoController().canUndo(); })) << "stopped at C to edit it";
    settle();
    ASSERT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C");
    folders.writeFile("repo/c.txt", "c, amended\n");
    // No turn of the main queue between the amend and Continue: no reload has seen it.
    folders.git({"commit", "-qa", "--amend", "-m", "C amended"}, "repo");
    const QString amended = hashOf("HEAD");
    VLMergeRepositoryCommands::forController(*controller()).continueMerge();
    settle();
    ASSERT_EQ(subjects(), "D|C amended|B|Initial commit");
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    undoController().undo();
    settle();
    EXPECT_EQ(hashOf("HEAD"), amended) << "the amend kept, not the commit stopped at";
    EXPECT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C amended");
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
}

// At a stop on conflicts the resolution may go into HEAD's commit by an amend: the undo of the
// Continue after it must come back to that commit with the stop's resolution, not to the one git
// stopped on.
TEST_F(RewriteCommands, undoOfContinueAfterAnAmendAtAConflictStopReturnsToTheAmendedCommit)
{
    VLMergeRepositoryCommands& merge = VLMergeRepositoryCommands::forController(*controller());
    folders.writeFile("repo/d.txt", "d, again\n");
    folders.commitAll("repo", "E");
    settle();
    // E below D meets no d.txt; D then adds the d.txt the amend gave C.
    VLRewriteRepositoryCommands::forController(*controller())
        .rewriteRevisions({VLGitRewriteKind::Move, {hashOf("HEAD")}, hashOf("HEAD~1"), true});
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    clickButton(alert, "Move Revision");
    settle();
    ASSERT_FALSE(git({"ls-files", "-u", "--", "d.txt"}).isEmpty());
    const QString stoppedOn = hashOf("HEAD");
    folders.writeFile("repo/d.txt", "resolved\n");
    folders.git({"add", "--", "d.txt"}, "repo");
    folders.git({"commit", "-q", "--amend", "-m", "C with E"}, "repo");
    settle();
    ASSERT_NE(hashOf("HEAD"), stoppedOn);
    const RepositoryFingerprint beforeContinue = RepositoryFingerprint::of(folders.path("repo"));

    merge.continueMerge();
    settle();
    ASSERT_EQ(git({"log", "-1", "--format=%s", "REBASE_HEAD"}).trimmed(), "D");
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    undoController().undo();
    settle();
    const RepositoryFingerprint afterUndo = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(afterUndo, beforeContinue) << afterUndo.differences(beforeContinue).join(u'\n').toStdString();
    EXPECT_EQ(git({"log", "-1", "--format=%s", "REBASE_HEAD"}).trimmed(), "E");
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Continue Rebase");
}

// The replay passes an edit stop with its amend, then comes to a stop on conflicts whose
// resolution went into HEAD's commit by another amend: both commits are the user's again.
TEST_F(RewriteCommands, undoOfContinueAfterAmendsAtAnEditStopAndAConflictStopReturnsToTheLastAmend)
{
    VLMergeRepositoryCommands& merge = VLMergeRepositoryCommands::forController(*controller());
    VLRewriteRepositoryCommands::forController(*controller())
        .rewriteRevisions({VLGitRewriteKind::Edit, {hashOf("HEAD~1")}});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undoController().canUndo(); })) << "stopped at C to edit it";
    settle();
    ASSERT_EQ(git({"log", "-1", "--format=%s"}).trimmed(), "C");
    // C amended with a d.txt of its own: D's d.txt then conflicts with it.
    folders.writeFile("repo/d.txt", "d of C\n");
    folders.git({"add", "--", "d.txt"}, "repo");
    folders.git({"commit", "-q", "--amend", "-m", "C amended"}, "repo");
    settle();
    merge.continueMerge();
    settle();
    ASSERT_FALSE(git({"ls-files", "-u", "--", "d.txt"}).isEmpty()) << "stopped on D's conflict";
    const QString stoppedOn = hashOf("HEAD");
    folders.writeFile("repo/d.txt", "resolved\n");
    folders.git({"add", "--", "d.txt"}, "repo");
    folders.git({"commit", "-q", "--amend", "-m", "C with D"}, "repo");
    settle();
    ASSERT_NE(hashOf("HEAD"), stoppedOn);
    const RepositoryFingerprint beforeContinue = RepositoryFingerprint::of(folders.path("repo"));

    merge.continueMerge();
    settle();
    ASSERT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    ASSERT_EQ(subjects(), "C with D|B|Initial commit");
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Rebase");

    undoController().undo();
    settle();
    const RepositoryFingerprint afterUndo = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(afterUndo, beforeContinue) << afterUndo.differences(beforeContinue).join(u'\n').toStdString();
    EXPECT_EQ(git({"log", "-1", "--format=%s", "REBASE_HEAD"}).trimmed(), "D");
}

TEST_F(RewriteCommands, commitsDraggedInHistoryMoveBetweenRowsAndSquashOntoACommit)
{
    VLHistoryCommitListViewController& list = openHistory();
    QTableView* table = list.commitListView();
    const auto rowOf = [&](const QString& revision) {
        return table->model()->index(
            int(list.itemController().indexOfCommitHash(hashOf(revision)).value_or(-1)), 0);
    };
    // A drag of the commit's row as the list writes it, dropped at the point as a person would.
    const auto drag = [&](const QString& revision, const QPoint& point) {
        std::unique_ptr<QMimeData> data(table->model()->mimeData({rowOf(revision)}));
        ASSERT_TRUE(data);
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(table->viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(table->viewport(), &move);
        ASSERT_TRUE(move.isAccepted());
        QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(table->viewport(), &drop);
        drainMainQueue();
    };

    const QString moved = hashOf("HEAD");
    drag("HEAD", table->visualRect(rowOf("HEAD~2")).topLeft() + QPoint(40, 1));
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(),
              QStringLiteral("Are you sure you want to move revision “%1”?").arg(moved.left(7)));
    clickButton(alert, "Move Revision");
    settle();
    EXPECT_EQ(subjects(), "C|D|B|Initial commit");

    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !list.itemController().isLoading() &&
               list.itemController().indexOfCommitHash(hashOf("HEAD~1"));
    }));
    const QString target = hashOf("HEAD~2");
    drag("HEAD~1", table->visualRect(rowOf("HEAD~2")).center());
    alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Are you sure you want to squash revision “%1” into “%2”?")
                                 .arg(hashOf("HEAD~1").left(7), target.left(7)));
    clickButton(alert, "Squash Revision");
    settle();
    EXPECT_EQ(subjects(), "C|B|Initial commit");
}

TEST_F(RewriteCommands, commitsChosenInHistoryRebaseOntoTheNewBaseAloneAndUndoAndRedoTakeThemBackAndAgain)
{
    // "other" leaves the history at its first commit; C and D go onto it, B stays behind.
    folders.git({"branch", "-q", "other", "HEAD~3"}, "repo");
    folders.git({"switch", "-q", "other"}, "repo");
    folders.writeFile("repo/o.txt", "o\n");
    folders.commitAll("repo", "O");
    folders.git({"switch", "-q", "main"}, "repo");
    folders.writeFile("repo/d.txt", "d, not yet committed\n");
    settle();
    const QString headBefore = hashOf("HEAD");
    VLHistoryCommitListViewController& list = openHistory();
    QAction* rebaseOne = menuItemForCommits(list, {hashOf("HEAD")}, "rebaseOnto:");
    ASSERT_TRUE(rebaseOne);
    EXPECT_EQ(rebaseOne->text(), "Rebase “" + hashOf("HEAD").left(7) + "” Onto…");
    list.menuGenerator().menu()->close();
    QAction* rebase = menuItemForCommits(list, {hashOf("HEAD"), hashOf("HEAD~1")}, "rebaseOnto:");
    ASSERT_TRUE(rebase);
    EXPECT_EQ(rebase->text(), "Rebase 2 Revisions Onto…");
    clickMenuItem(list, rebase);

    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->findChild<QComboBox*>("baseField")) << "the partial form asks for the new base only";
    auto* target = sheet->findChild<QComboBox*>("targetBaseField");
    ASSERT_TRUE(target);
    const auto labelTexts = [&] {
        QStringList texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisibleTo(sheet))
                texts.append(label->text());
        return texts;
    };
    EXPECT_TRUE(
        labelTexts().contains("Takes the selected commits from the HEAD branch, applies them on top of "
                              "the new base branch, and updates the working copy."));
    EXPECT_TRUE(labelTexts().contains("You must specify both the current and the new base revision."));
    auto* submit = sheet->findChild<QPushButton*>();
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == "Rebase")
            submit = button;
    EXPECT_FALSE(submit->isEnabled());
    target->setCurrentText(hashOf("HEAD~1"));
    EXPECT_TRUE(labelTexts().contains("The new base revision must not match the HEAD revision."));
    EXPECT_FALSE(submit->isEnabled());
    target->setCurrentText("other");
    clickSheetButton(sheet, "Rebase");
    settleAfterRebaseOnto();
    EXPECT_EQ(subjects(), "D|C|O|Initial commit");
    EXPECT_EQ(git({"rev-parse", "HEAD~2"}).trimmed(), hashOf("other"));
    EXPECT_EQ(git({"status", "--porcelain"}), " M d.txt\n") << "a local change is kept";
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Rebase Onto");

    undoController().undo();
    settle();
    EXPECT_EQ(hashOf("HEAD"), headBefore);
    EXPECT_EQ(git({"status", "--porcelain"}), " M d.txt\n");
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Rebase Onto");
    undoController().redo();
    settle();
    EXPECT_EQ(subjects(), "D|C|O|Initial commit");
}

TEST_F(RewriteCommands, rebaseOntoOfTheBranchAsksForBothBasesAndMovesItsCommitsAfterTheCurrentOne)
{
    folders.git({"branch", "-q", "other", "HEAD~3"}, "repo");
    folders.git({"switch", "-q", "other"}, "repo");
    folders.writeFile("repo/o.txt", "o\n");
    folders.commitAll("repo", "O");
    folders.git({"switch", "-q", "main"}, "repo");
    folders.git({"tag", "base", "HEAD~2"}, "repo");
    settle();
    VLRewriteRepositoryCommands::forController(*controller()).rebaseOnto({});
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* base = sheet->findChild<QComboBox*>("baseField");
    auto* target = sheet->findChild<QComboBox*>("targetBaseField");
    ASSERT_TRUE(base && target);
    base->setCurrentText("main");
    target->setCurrentText("other");
    bool named = false;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        named = named || label->text() == "The current base revision must not match the HEAD revision.";
    EXPECT_TRUE(named);
    base->setCurrentText("base");
    clickSheetButton(sheet, "Rebase");
    settleAfterRebaseOnto();
    EXPECT_EQ(subjects(), "D|C|O|Initial commit");
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}).trimmed(), "main");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Rebase Onto");
}

TEST_F(RewriteCommands, theExportSheetNamesWhatItExports)
{
    auto& commands = VLRewriteRepositoryCommands::forController(*controller());
    const struct {
        QStringList filePaths;
        QString text;
    } cases[] = {
        {{}, "Exports the complete file tree from the specified revision."},
        {{"b.txt"}, "Exports “b.txt” from the specified revision."},
        {{"b.txt", "c.txt"}, "Exports 2 items from the specified revision."},
    };
    for (const auto& [filePaths, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        commands.exportRevision(hashOf("HEAD"), filePaths);
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QStringList labels;
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            labels.append(label->text());
        EXPECT_TRUE(labels.contains(text)) << qPrintable(labels.join('|'));
        clickSheetButton(sheet, "Cancel");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }
}

TEST_F(RewriteCommands, exportingARevisionWritesAZipOrItsFilesAndAsksBeforeOverwriting)
{
    auto& commands = VLRewriteRepositoryCommands::forController(*controller());
    const QString revision = hashOf("HEAD~1");
    const auto exported = [&](const QString& destination, bool createsArchive) {
        std::atomic<bool> done = false;
        ErrorPtr error;
        bool exists = false;
        VLGitRewriteManager::managerWithRepository(record)->exportRevision(
            revision, {}, destination, createsArchive, false, [&](bool itemExists, const ErrorPtr& e) {
                exists = itemExists;
                error = e;
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        return std::pair{exists, error};
    };

    // A ZIP of the commit's tree through the sheet and the save panel, as `unzip` lists it.
    const QString zip = folders.path(QStringLiteral("repo-%1.zip").arg(revision.left(7)));
    commands.exportRevision(revision);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* createsArchive = sheet->findChild<QCheckBox*>("createsArchiveCheckBox");
    ASSERT_TRUE(createsArchive);
    createsArchive->setChecked(true);
    clickSheetButton(sheet, "Export Files…");
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        panel = window->window()->findChild<QFileDialog*>("exportRevisionPanel");
        return panel && panel->isVisible();
    }));
    auto* fileName = panel->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(fileName);
    EXPECT_EQ(fileName->text(), QFileInfo(zip).fileName()) << "named after the repository and the commit";
    QTest::keyClick(fileName, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(zip); }));
    QProcess unzip;
    unzip.start("unzip", {"-Z1", zip});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"README.md", "b.txt", "c.txt"}));
    EXPECT_TRUE(exported(zip, true).first) << "an existing archive is not replaced unasked";

    // The files into a folder; one there already stops it before anything moves.
    const QString folder = folders.path("exported");
    QDir().mkpath(folder);
    folders.writeFile("exported/c.txt", "mine\n");
    commands.performExportRevision(revision, folder, false, false);
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Item Exists at Destination Path");
    EXPECT_FALSE(QFileInfo::exists(folder + "/b.txt")) << "nothing moved before the answer";
    clickButton(alert, "Cancel");
    drainMainQueue();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"c.txt"});

    commands.performExportRevision(revision, folder, false, false);
    alert = shownAlert();
    ASSERT_TRUE(alert);
    clickButton(alert, "Overwrite");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(folder + "/b.txt"); }));
    const auto entries = [&] {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return entries() == QStringList({"README.md", "b.txt", "c.txt"});
    })) << "no temporary folder is left: "
        << entries().join(' ').toStdString();
    QFile c(folder + "/c.txt");
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), "c");

    // The chosen files of a changeset alone, as its menu's "Export … at Revision" sends them.
    EXPECT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("exportFilesAtRevision:", *record));
    const QString chosen = folders.path("chosen");
    commands.performExportRevision(revision, chosen, false, false, {"b.txt"});
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
               QStringList{"b.txt"};
    })) << QDir(chosen)
               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
               .join(' ')
               .toStdString();

    // A tree's "Archive … at Revision…" item: a ZIP of the chosen files alone.
    QAction archive;
    archive.setData(VLMenuItem::Payload{revision, {}, {"b.txt"}}.value());
    ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("archiveFilesAtRevision:", *record));
    VLRepositoryViewController::performRepositoryCommand("archiveFilesAtRevision:", record, &archive);
    // The first panel may linger, closed, until it is deleted: the open one is this item's.
    panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QFileDialog* shown : window->window()->findChildren<QFileDialog*>("exportRevisionPanel"))
            if (shown->isVisible())
                panel = shown;
        return panel != nullptr;
    }));
    const QString archived = folders.path("archived.zip");
    panel->selectFile(archived);
    // Accepted as the panel's button does: the panel goes as it ends, so no key event is left
    // running inside it.
    static_cast<QDialog*>(panel)->accept();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(archived); }));
    unzip.start("unzip", {"-Z1", archived});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              QStringList{"b.txt"});
}

// A tree entry's name is a name, not a pattern: exporting one whose name git would read as a
// pathspec writes that entry alone, into a folder or a ZIP.
TEST_F(RewriteCommands, exportingTreeEntriesNamedLikePatternsWritesThoseEntriesAlone)
{
    for (const char* name : {"[bc].txt", "*", ":!b.txt"})
        folders.writeFile(QStringLiteral("repo/%1").arg(QLatin1String(name)), "odd\n");
    folders.commitAll("repo", "Odd names");
    const QString revision = hashOf("HEAD");
    // Whether the destination held the item already.
    const auto exported = [&](const QString& entry, const QString& destination, bool createsArchive) {
        std::atomic<bool> done = false;
        ErrorPtr error;
        bool exists = false;
        VLGitRewriteManager::managerWithRepository(record)->exportRevision(
            revision, {entry}, destination, createsArchive, false, [&](bool itemExists, const ErrorPtr& e) {
                exists = itemExists;
                error = e;
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        EXPECT_EQ(bool(error), exists)
            << (error ? error->localizedFailureReason().toStdString() : std::string());
        return exists;
    };
    int number = 0;
    for (const QString entry : {"[bc].txt", "*", ":!b.txt"}) {
        SCOPED_TRACE(entry.toStdString());
        const QString folder = folders.path(QStringLiteral("files-%1").arg(++number));
        EXPECT_FALSE(exported(entry, folder, false));
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{entry});
        EXPECT_TRUE(exported(entry, folder, false)) << "the entry exported before is there";
        const QString zip = folders.path(QStringLiteral("archive-%1.zip").arg(number));
        EXPECT_FALSE(exported(entry, zip, true));
        QProcess unzip;
        unzip.start("unzip", {"-Z1", zip});
        ASSERT_TRUE(unzip.waitForFinished());
        EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                  QStringList{entry});
    }
}

namespace {

class ResetCommands : public RewriteCommands {
protected:
    void SetUp() override
    {
        RewriteCommands::SetUp();
        // Local changes of every kind a reset touches, and one it never does.
        folders.writeFile("repo/b.txt", "b, staged\n");
        folders.git({"add", "b.txt"}, "repo");
        folders.writeFile("repo/b.txt", "b, staged and changed again\n");
        folders.writeFile("repo/tool.sh", "#!/bin/sh\n");
        QFile::setPermissions(folders.path("repo/tool.sh"),
                              QFile::permissions(folders.path("repo/tool.sh")) | QFileDevice::ExeOwner);
        QFile::link(QStringLiteral("c.txt"), folders.path("repo/link"));
        folders.git({"add", "tool.sh", "link"}, "repo");
        QFile::remove(folders.path("repo/link"));
        QFile::link(QStringLiteral("d.txt"), folders.path("repo/link"));
        folders.writeFile("repo/untracked.txt", "mine\n");
        settle();
    }

    // What a user would lose: HEAD, the index with its modes, the status, and each file's kind,
    // executable bit and bytes or link target.
    std::string repositoryState() const
    {
        QString state = hashOf("HEAD") + git({"ls-files", "-s"}) + git({"status", "--porcelain"});
        for (const QFileInfo& file : QDir(folders.path("repo")).entryInfoList(QDir::Files | QDir::System)) {
            state += file.fileName() + QLatin1Char(' ');
            if (file.isSymLink()) {
                state += QStringLiteral("-> ") +
                         QFile::symLinkTarget(file.filePath()).section(QLatin1Char('/'), -1);
            } else {
                QFile contents(file.filePath());
                contents.open(QIODevice::ReadOnly);
                state += (file.isExecutable() ? QStringLiteral("x ") : QString()) +
                         QString::fromUtf8(contents.readAll());
            }
            state += QLatin1Char('\n');
        }
        return state.toStdString();
    }

    VLRewriteRepositoryCommands& commands() const
    {
        return VLRewriteRepositoryCommands::forController(*controller());
    }
    // Every text the sheet shows, its message and git's among them, a line each.
    static QString sheetText(QWidget* sheet)
    {
        QString texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            texts += label->text() + QLatin1Char('\n');
        for (QPlainTextEdit* message : sheet->findChildren<QPlainTextEdit*>())
            texts += message->toPlainText() + QLatin1Char('\n');
        for (QTextEdit* message : sheet->findChildren<QTextEdit*>())
            texts += message->toPlainText() + QLatin1Char('\n');
        return texts;
    }
};

} // namespace

TEST_F(ResetCommands, eachResetDoesWhatItsSheetSaysAndUndoAndRedoRestoreEveryKindOfFile)
{
    const struct {
        const char* name;
        bool discardsAll;
        bool keepsChanges;
        QString head;   // where HEAD goes
        QString status; // afterwards
    } cases[] = {
        {"keeping changes", false, true, "HEAD~1",
         "MM b.txt\nA  d.txt\nAM link\nA  tool.sh\n?? untracked.txt\n"},
        {"dropping changes", false, false, "HEAD~1", "?? untracked.txt\n"},
        {"discarding all", true, false, "HEAD", "?? untracked.txt\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string before = repositoryState();
        const QString target = hashOf(testCase.head);
        if (testCase.discardsAll) {
            commands().discardAllLocalChanges();
            QWidget* sheet = shownSheet();
            ASSERT_TRUE(sheet);
            clickSheetButton(sheet, "Discard All Changes");
        } else {
            commands().resetToRevision(target);
            QWidget* sheet = shownSheet();
            ASSERT_TRUE(sheet);
            auto* keeps = sheet->findChild<QCheckBox*>("keepsChangesCheckBox");
            ASSERT_TRUE(keeps);
            EXPECT_TRUE(keeps->isChecked());
            if (!testCase.keepsChanges)
                keeps->setChecked(false);
            const QString said = testCase.keepsChanges ? "will be preserved." : "will be discarded.";
            bool saysIt = false;
            for (QLabel* label : sheet->findChildren<QLabel*>())
                saysIt = saysIt || label->text().endsWith(said);
            EXPECT_TRUE(saysIt) << said.toStdString();
            clickSheetButton(sheet, "Reset");
        }
        settle();
        EXPECT_EQ(hashOf("HEAD"), target);
        EXPECT_EQ(git({"status", "--porcelain"}).toStdString(), testCase.status.toStdString());
        const std::string after = repositoryState();
        EXPECT_EQ(undoController().undoMenuItemTitle(),
                  testCase.discardsAll ? "Undo Discard All Local Changes" : "Undo Reset Revision");

        undoController().undo();
        settle();
        EXPECT_EQ(repositoryState(), before);
        undoController().redo();
        settle();
        EXPECT_EQ(repositoryState(), after);
        undoController().undo();
        settle();
        EXPECT_EQ(repositoryState(), before);
    }
}

// A submodule's own uncommitted work is not the superproject's local change: discarding those
// leaves it, whatever the user's submodule.recurse says.
TEST_F(ResetCommands, discardingAllLocalChangesLeavesTheWorkInsideASubmoduleWhateverSubmoduleRecurseSays)
{
    folders.makeRepository("lib");
    folders.writeFile("lib/inner.txt", "committed\n");
    folders.commitAll("lib", "inner");
    git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("lib"), "lib"});
    git({"commit", "-q", "-m", "lib", "--", ".gitmodules", "lib"});
    folders.writeFile("repo/lib/inner.txt", "work inside\n");
    git({"config", "submodule.recurse", "true"});
    settle();

    commands().discardAllLocalChanges();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    clickSheetButton(sheet, "Discard All Changes");
    settle();
    EXPECT_EQ(git({"status", "--porcelain"}).toStdString(), " M lib\n?? untracked.txt\n");
    QFile inner(folders.path("repo/lib/inner.txt"));
    ASSERT_TRUE(inner.open(QIODevice::ReadOnly));
    EXPECT_EQ(inner.readAll(), "work inside\n");
}

TEST_F(ResetCommands, anUndoIsRefusedOnceHEADHasMovedOnAndChangesNothing)
{
    commands().resetToRevision(hashOf("HEAD~2"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    clickSheetButton(sheet, "Reset");
    settle();
    folders.git({"commit", "-q", "--allow-empty", "-m", "Outside"}, "repo");
    settle();
    const std::string moved = repositoryState();
    undoController().undo();
    settle();
    EXPECT_EQ(repositoryState(), moved);
    QWidget* refusal = shownSheet();
    ASSERT_TRUE(refusal) << "the refusal is shown";
    const QString texts = sheetText(refusal);
    EXPECT_TRUE(texts.contains("HEAD has moved on since the reset")) << texts.toStdString();
}

// A hard reset writes the revision's files over untracked and ignored ones of the same path, which
// no snapshot holds and no undo brings back.
TEST_F(ResetCommands, aResetDroppingTheChangesRefusesToOverwriteAnUntrackedFileTheRevisionHolds)
{
    folders.git({"rm", "-q", "--cached", "c.txt", "d.txt"}, "repo");
    folders.git({"commit", "-q", "-m", "Untrack c and d"}, "repo");
    folders.writeFile("repo/c.txt", "my own c\n");
    folders.writeFile("repo/.git/info/exclude", "d.txt\n");
    settle();
    const std::string before = repositoryState();
    commands().resetToRevision(hashOf("HEAD~1"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->findChild<QCheckBox*>("keepsChangesCheckBox")->setChecked(false);
    clickSheetButton(sheet, "Reset");
    settle();
    EXPECT_EQ(repositoryState(), before);
    QWidget* refusal = shownSheet();
    ASSERT_TRUE(refusal) << "the refusal is shown";
    const QString texts = sheetText(refusal);
    EXPECT_TRUE(texts.contains("The reset would overwrite “c.txt”, “d.txt”, which are not tracked here"))
        << texts.toStdString();
}

// The undo of a reset that dropped the local changes puts its snapshot back over the files: an
// edit made since, staged or not, in a file of the snapshot or another, would be lost.
TEST_F(ResetCommands, theUndoOfAResetThatDroppedTheChangesRefusesOverAnEditMadeSince)
{
    const struct {
        const char* name;
        const char* file;
        bool stages;
        QString named;
    } cases[] = {
        {"a file the reset put back", "b.txt", false, "b.txt"},
        {"another file, staged", "c.txt", true, "c.txt"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        commands().resetToRevision(hashOf("HEAD~1"));
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        sheet->findChild<QCheckBox*>("keepsChangesCheckBox")->setChecked(false);
        clickSheetButton(sheet, "Reset");
        settle();
        folders.writeFile(QStringLiteral("repo/") + testCase.file, "edited since\n");
        if (testCase.stages)
            folders.git({"add", testCase.file}, "repo");
        settle();
        const std::string edited = repositoryState();

        undoController().undo();
        settle();
        EXPECT_EQ(repositoryState(), edited);
        QWidget* refusal = shownSheet();
        ASSERT_TRUE(refusal) << "the refusal is shown";
        const QString texts = sheetText(refusal);
        EXPECT_TRUE(texts.contains(testCase.named + " changed since the reset")) << texts.toStdString();
        refusal->close();
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Reset Revision") << "the refused step stays";

        // Once the edit is gone, the same step undoes the reset.
        folders.git({"checkout", "-q", "HEAD", "--", testCase.file}, "repo");
        settle();
        undoController().undo();
        settle();
        EXPECT_EQ(git({"show", "-s", "--format=%s", "HEAD"}).trimmed(), "D");
        EXPECT_EQ(git({"status", "--porcelain", "--", "tool.sh"}), "A  tool.sh\n")
            << "the dropped changes are back";
    }
}

// git's reset leaves a submodule's checkout where it was, so one the reset's commit records at
// another commit reads as changed after it: that is no edit made since, and the undo of the reset
// that dropped the local changes goes back, the submodule with its commit again.
TEST_F(ResetCommands, theUndoOfAResetOverASubmoduleTheCommitsRecordApartGoesBack)
{
    const QString library = folders.makeRepository(QStringLiteral("library"));
    const QByteArray first = folders.git({"rev-parse", "HEAD"}, "library").trimmed();
    folders.git({"commit", "-q", "--allow-empty", "-m", "Library second"}, "library");
    folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", library, "lib"}, "repo");
    folders.git({"checkout", "-q", QString::fromLatin1(first)}, "repo/lib");
    folders.git({"add", "lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Add lib", "--", ".gitmodules", "lib"}, "repo");
    folders.git({"checkout", "-q", "main"}, "repo/lib");
    folders.git({"commit", "-q", "-m", "Move lib", "--", "lib"}, "repo");
    settle();
    const std::string before = repositoryState();

    commands().resetToRevision(hashOf("HEAD~1"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->findChild<QCheckBox*>("keepsChangesCheckBox")->setChecked(false);
    clickSheetButton(sheet, "Reset");
    settle();
    ASSERT_EQ(git({"status", "--porcelain", "--untracked-files=no"}), " M lib\n")
        << "the reset dropped the local changes";

    undoController().undo();
    settle();
    EXPECT_EQ(repositoryState(), before) << "the undo was refused";
}

// A reset ends the merge or cherry-pick stopped there, whether it drops the local changes or keeps
// them (git keeps them only once the conflicts are resolved); its undo brings the stop back as it
// was, the process in progress with it, so that its commit still records what was merged or picked.
TEST_F(RewriteCommands, theUndoOfAResetThatEndedAMergeOrCherryPickBringsItBackAtItsStop)
{
    folders.git({"checkout", "-q", "-b", "side", "HEAD~1"}, "repo");
    folders.writeFile("repo/d.txt", "d, side\n");
    folders.commitAll("repo", "Side D");
    folders.git({"checkout", "-q", "main"}, "repo");
    enum class Reset { DiscardingAll, DroppingChanges, KeepingChanges };
    const struct {
        const char* name;
        QStringList start;
        bool resolves;
        Reset reset;
    } cases[] = {
        {"a merge, all discarded", {"merge", "side"}, false, Reset::DiscardingAll},
        {"a cherry-pick, reset to the commit before", {"cherry-pick", "side"}, false, Reset::DroppingChanges},
        {"a resolved cherry-pick, reset keeping the changes",
         {"cherry-pick", "side"},
         true,
         Reset::KeepingChanges},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_NE(folders.gitStatus(testCase.start, "repo"), 0) << "stopped on the conflict in d.txt";
        if (testCase.resolves) {
            folders.writeFile("repo/d.txt", "d, resolved\n");
            folders.git({"add", "d.txt"}, "repo");
        }
        folders.writeFile("repo/c.txt", "c, changed at the stop\n");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        ASSERT_EQ(before.operationsInProgress.size(), 1);

        auto& commands = VLRewriteRepositoryCommands::forController(*controller());
        if (testCase.reset == Reset::DiscardingAll) {
            commands.discardAllLocalChanges();
            QWidget* sheet = shownSheet();
            ASSERT_TRUE(sheet);
            clickSheetButton(sheet, "Discard All Changes");
        } else {
            commands.resetToRevision(hashOf("HEAD~1"));
            QWidget* sheet = shownSheet();
            ASSERT_TRUE(sheet);
            sheet->findChild<QCheckBox*>("keepsChangesCheckBox")
                ->setChecked(testCase.reset == Reset::KeepingChanges);
            clickSheetButton(sheet, "Reset");
        }
        settle();
        ASSERT_TRUE(RepositoryFingerprint::of(folders.path("repo")).operationsInProgress.isEmpty());

        undoController().undo();
        settle();
        const RepositoryFingerprint undone = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(undone, before) << undone.differences(before).join('\n').toStdString();
        EXPECT_TRUE(record->workingTree().isMerging()) << "the stop is shown again";

        folders.git({testCase.start.first(), "--abort"}, "repo");
        folders.git({"checkout", "-q", "--", "c.txt"}, "repo");
        settle();
    }
}

// The undo of a delete would write b.txt, which the user changed since: refused in a sentence
// that names the file, with the change, the branch and the step as they were.
TEST_F(RewriteCommands, theUndoOfADeleteRefusesOverAChangeToAFileItWouldWriteAndNamesIt)
{
    folders.writeFile("repo/b.txt", "b, second\n");
    folders.commitAll("repo", "Second b");
    settle();
    ASSERT_TRUE(deleteRevisionConfirmed("HEAD"));
    ASSERT_EQ(subjects(), "D|C|B|Initial commit");
    folders.writeFile("repo/b.txt", "b, changed since\n");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    undoController().undo();
    QWidget* failure = shownSheet();
    ASSERT_TRUE(failure);
    QStringList said;
    for (QLabel* label : failure->findChildren<QLabel*>())
        said.append(label->text());
    EXPECT_TRUE(said.join(u'\n').contains(
        "Your changes to b.txt are in the way: undo would write that file as it was before the rewrite. "
        "Nothing was changed: commit, stash or discard them first, then undo again."))
        << said.join(u'\n').toStdString();
    EXPECT_FALSE(said.join(u'\n').contains("Git said")) << said.join(u'\n').toStdString();
    for (QPushButton* button : failure->findChildren<QPushButton*>())
        if (button->isDefault())
            QTest::mouseClick(button, Qt::LeftButton);
    settle();
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete Revision") << "the step stays";
}
