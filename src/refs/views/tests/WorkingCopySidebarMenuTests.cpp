/*
 * Drives the working-copy menus of a main window over a throwaway git repository, together with
 * the commands and the validator behind them. A test first puts files and commits in place,
 * reloads the window when it changed them behind its back, then opens a menu or sends an action
 * and answers the sheet that follows. The work behind an action ends later, so the tests pump the
 * main queue until git or the disk shows the result, and drain it before going on. Outcomes are
 * compared with what git prints and with the raw bytes of the files, not with what the window
 * displays.
 */
#include "KDResponderChain.h"
#include "MainQueuePump.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLActiveRepositoryController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRefsInitializer.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLUndoController.h"
#include "VLWorkingCopyActionSenderValidator.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeMenuGenerator.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"
#include "WorkingCopyWindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

// A main window over a real repository with a second branch; the sidebar's working-copy row is
// right-clicked and its menu's items checked and chosen, the outcome read from git.
class WorkingCopySidebarMenuTest : public WorkingCopyWindowFixture {
protected:
    // The commit and the branch are made before the window opens, so its first load already finds
    // them. "feature" is created at the commit that holds the three files, so checking it out
    // moves HEAD and changes no file.
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        folders.makeRepository();
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            folders.writeFile(QStringLiteral("repo/") + name, "committed\n");
        folders.commitAll("repo", "three files");
        folders.git({"branch", "feature"}, "repo");
        openWindow("repo");
        drainMainQueue();
    }

    // Right-clicks the working-copy row; the menu that opens.
    QMenu* openWorkingCopyMenu()
    {
        VLAbstractRepositorySidebarViewController* sidebar =
            window->mainContentViewController().repositoryViewController()->sidebarViewController();
        QAbstractItemView* outline = sidebar->outlineView();
        const QPoint position =
            outline->visualRect(sidebar->indexForSelectionType(VLRepositorySidebarSelectionType::WorkingCopy))
                .center();
        // The left click goes to the row first, then the context event is built and sent by hand
        // to the same point. The event carries that point twice, relative to the viewport and on
        // the screen.
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, position);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                                outline->viewport()->mapToGlobal(position));
        QApplication::sendEvent(outline->viewport(), &event);
        // Stays null when the wait ends without a popup or when the active popup is no QMenu, so
        // callers assert the result before using it.
        QMenu* menu = nullptr;
        pumpMainQueueUntil([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        });
        return menu;
    }

    // Switches the window to the working copy and returns its file list. The wait ends when c.txt
    // has a row, so a test has to change c.txt and reload before it calls this.
    VLWorkingCopyFileListViewController* showFileList()
    {
        VLRepositoryViewController* repositoryView =
            window->mainContentViewController().repositoryViewController();
        repositoryView->showWorkingCopy();
        drainMainQueue();
        auto* workingCopy =
            dynamic_cast<VLWorkingCopyViewController*>(repositoryView->detailViewController());
        // An ASSERT macro returns without a value and can't be used in a function that returns
        // one. The failure is recorded here and the null return lets the caller stop.
        EXPECT_TRUE(workingCopy);
        if (!workingCopy)
            return nullptr;
        VLWorkingCopyFileListViewController* fileList = workingCopy->workingCopyContainerViewController()
                                                            ->statusViewController()
                                                            ->fileListViewController();
        pumpMainQueueUntil([&] { return fileList->model()->indexForIdentifier("file:c.txt").isValid(); });
        return fileList;
    }

    // The window-modal sheet shown on the window; null when none comes.
    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        // The main window is itself a visible top-level widget, so it is passed over by identity.
        // A sheet that opens late is found on a later round of the poll.
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal)
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    // The whole text has to match, and the first such button is taken; null when there is none.
    static QAbstractButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    // Looks at the menu's own items and doesn't descend: for an item of a submenu, pass that
    // submenu, as the checkout test does.
    static QAction* itemTitled(QMenu* menu, const QString& title)
    {
        for (QAction* item : menu->actions())
            if (item->text() == title)
                return item;
        return nullptr;
    }

    // Read without text translation, so "\r\n" and bytes that aren't UTF-8 come back as they are
    // on disk. The "<missing>" marker keeps an absent file apart from an empty one.
    QByteArray contents(const QString& relative) const
    {
        QFile file(folders.path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The full ref name without git's newline, so a test compares with "refs/heads/feature" and
    // not with "feature".
    QString head() const
    {
        return QString::fromUtf8(folders.git({"symbolic-ref", "-q", "HEAD"}, "repo").trimmed());
    }
};

} // namespace

TEST_F(WorkingCopySidebarMenuTest, theCheckOutSubmenuMarksHEADAndChecksOutTheChosenBranch)
{
    QMenu* menu = openWorkingCopyMenu();
    ASSERT_TRUE(menu);
    QAction* checkout = itemTitled(menu, "Check Out");
    ASSERT_TRUE(checkout && checkout->menu());
    QStringList titles;
    // Separators become "-", so one comparison covers the titles, their order and where the
    // branches end.
    for (QAction* item : checkout->menu()->actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(titles, QStringList({"main", "feature", "-", "Check Out Revision…"}));
    QAction* main = itemTitled(checkout->menu(), "main");
    EXPECT_TRUE(main->isChecked());
    // HEAD is already there.
    EXPECT_FALSE(main->isEnabled());
    QAction* feature = itemTitled(checkout->menu(), "feature");
    EXPECT_FALSE(feature->isChecked());
    ASSERT_TRUE(feature->isEnabled());
    EXPECT_TRUE(itemTitled(checkout->menu(), "Check Out Revision…")->isEnabled());
    // The popup is closed first and the item triggered after, so the action has to outlive the
    // closing of its menu.
    menu->close();
    feature->trigger();
    // The checkout ends some time after the trigger returns, so HEAD is polled; the drain then
    // lets the remaining queued work run before the fixture is torn down.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/feature"; }));
    drainMainQueue();
}

TEST_F(WorkingCopySidebarMenuTest, commandsOfAreasNotThereAreDisabledAndTheOthersFollowTheirValidators)
{
    QMenu* menu = openWorkingCopyMenu();
    ASSERT_TRUE(menu);
    // The titles end in the single ellipsis character: three dots wouldn't match, since itemTitled
    // compares the whole text.
    const QList<std::pair<const char*, bool>> expected{
        {"Push…", false},
        {"Push Revision To…", false},
        {"Pull…", false},
        {"Publish…", false},
        {"Discard All Local Changes…", false},
        {"Reset to Revision…", false},
        {"Merge With Revision…", false},
        {"Rebase On Revision…", false},
        {"Apply Patch…", true},
    };
    for (const auto& [title, enabled] : expected) {
        QAction* item = itemTitled(menu, title);
        ASSERT_TRUE(item) << title;
        EXPECT_EQ(item->isEnabled(), enabled) << title;
    }
}

// Two questions are kept apart: canValidateMenuItem tells whether the command is one the validator
// judges, validateMenuItem whether it is enabled now. "merge:" gets yes to the first and no to the
// second.
TEST_F(WorkingCopySidebarMenuTest, theValidatorJudgesOnlyItsCommandsAndTheRevisionAnItemCarries)
{
    VLWorkingCopyActionSenderValidator validator(record);
    QAction unknown;
    unknown.setObjectName("stageItems:");
    EXPECT_FALSE(validator.canValidateMenuItem(&unknown));
    // The revision travels in the action's data, either as a plain string or in a map under
    // "revision"; both forms are tried. "main" is where HEAD is, so it is refused, while "feature"
    // is accepted.
    QAction checkoutHead;
    checkoutHead.setObjectName("checkout:");
    checkoutHead.setData(QStringLiteral("main"));
    QAction checkoutFeature;
    checkoutFeature.setObjectName("checkout:");
    checkoutFeature.setData(QVariantMap{{"revision", "feature"}});
    // Carries no revision at all, and is still enabled as a toolbar item.
    QAction toolbarCheckout;
    toolbarCheckout.setObjectName("checkout:");
    QAction merge;
    merge.setObjectName("merge:");
    EXPECT_FALSE(validator.validateMenuItem(&checkoutHead));
    EXPECT_TRUE(validator.validateMenuItem(&checkoutFeature));
    EXPECT_TRUE(validator.validateToolbarItem(&toolbarCheckout));
    // Its area has no validator yet.
    EXPECT_TRUE(validator.canValidateMenuItem(&merge));
    EXPECT_FALSE(validator.validateMenuItem(&merge));
}

TEST_F(WorkingCopySidebarMenuTest, stashingTwoOfThreeSelectedFilesStashesThoseAndLeavesTheThird)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        folders.writeFile(QStringLiteral("repo/") + name, "changed\n");
    // The files were written outside the application, so the window has to reload before their
    // rows can be expected.
    reload();
    VLWorkingCopyFileListViewController* fileList = showFileList();
    ASSERT_TRUE(fileList);
    QTreeView* outline = fileList->outlineView();
    QItemSelection selection;
    for (const char* path : {"a.txt", "b.txt"}) {
        const QModelIndex row = fileList->model()->indexForIdentifier(QStringLiteral("file:") + path);
        // The range runs from the first column to the last, so the whole row is selected and not a
        // single cell.
        selection.select(row, row.siblingAtColumn(fileList->model()->columnCount() - 1));
    }
    outline->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The click lands on b.txt, one of the two selected rows, so the menu speaks for the
    // selection: a.txt and b.txt give "Stash 2 Items…".
    const QModelIndex clicked = fileList->model()->indexForIdentifier("file:b.txt");
    const QPoint point = outline->visualRect(clicked.siblingAtColumn(1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
    QApplication::sendEvent(outline->viewport(), &event);
    QMenu* menu = fileList->menuGenerator()->menu();
    ASSERT_TRUE(menu->isVisible());
    QAction* stash = itemTitled(menu, "Stash 2 Items…");
    ASSERT_TRUE(stash);
    ASSERT_TRUE(stash->isEnabled());
    // A real click at the item's place in the popup, which is why the menu has to be visible until
    // here.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(stash).center());
    menu->hide();

    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* message = sheet->findChild<QLineEdit*>("messageField");
    ASSERT_TRUE(message);
    QTest::keyClicks(message, "two files");
    QAbstractButton* save = buttonTitled(sheet, "Save Stash");
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    // git records the stash before it puts the files back. The polls take no index lock, which
    // would make the stash's own reset fail.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !folders.git({"for-each-ref", "refs/stash"}, "repo").isEmpty() &&
               folders.git({"--no-optional-locks", "status", "--porcelain"}, "repo") == " M c.txt\n";
    }));
    drainMainQueue();
    // git puts the branch before the message, as in "On main: two files", so the subject is
    // compared by its end.
    EXPECT_EQ(folders.git({"stash", "show", "--name-only"}, "repo"), "a.txt\nb.txt\n");
    EXPECT_TRUE(folders.git({"stash", "list", "--format=%s"}, "repo").trimmed().endsWith("two files"));
    // In git's short status the first column is the index and the second the working tree: " M"
    // means c.txt is changed and not staged.
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo"), " M c.txt\n");
}

// git stashes and checks out a submodule's commit, never the files inside it: a submodule changed
// only inside has nothing to stash or discard, and beside a changed file it leaves both on.
TEST_F(WorkingCopySidebarMenuTest, aSubmoduleChangedOnlyInsideHasNothingToStashOrDiscard)
{
    folders.makeRepository("sub-source");
    // git refuses by default to clone a submodule from a local path; the setting allows it for
    // this one command.
    folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("sub-source"), "sub"},
                "repo");
    // With the submodule committed, the new file written inside it next is its sole change: the
    // commit recorded for "sub" still matches the one checked out.
    folders.commitAll("repo", "sub");
    folders.writeFile("repo/sub/inside.txt", "new\n");
    folders.writeFile("repo/c.txt", "changed\n");
    reload();
    VLWorkingCopyFileListViewController* fileList = showFileList();
    ASSERT_TRUE(fileList);
    QTreeView* outline = fileList->outlineView();
    // The stash title follows the selection, the name for one row and the count for two, while the
    // discard title stays the same and differs just in being enabled.
    const struct {
        QStringList selected;
        const char* title;
        bool enabled;
    } cases[] = {
        {{"sub"}, "Stash “sub”…", false},
        {{"sub"}, "Discard Local Changes…", false},
        {{"sub", "c.txt"}, "Stash 2 Items…", true},
        {{"sub", "c.txt"}, "Discard Local Changes…", true},
    };
    for (const auto& c : cases) {
        QItemSelection selection;
        for (const QString& path : c.selected) {
            const QModelIndex row = fileList->model()->indexForIdentifier(QStringLiteral("file:") + path);
            selection.select(row, row.siblingAtColumn(fileList->model()->columnCount() - 1));
        }
        outline->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // "sub" is in each case's selection, so clicking its row keeps the rows chosen above as
        // the menu's subject.
        const QModelIndex clicked = fileList->model()->indexForIdentifier("file:sub");
        const QPoint point = outline->visualRect(clicked.siblingAtColumn(1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
        QApplication::sendEvent(outline->viewport(), &event);
        QMenu* menu = fileList->menuGenerator()->menu();
        ASSERT_TRUE(menu->isVisible());
        QAction* stash = itemTitled(menu, QString::fromUtf8(c.title));
        ASSERT_TRUE(stash) << c.title;
        EXPECT_EQ(stash->isEnabled(), c.enabled) << c.title;
        // Hidden before the next case, so that the visibility check there proves the menu opened
        // anew.
        menu->hide();
    }
}

TEST_F(WorkingCopySidebarMenuTest, restoringFilesAtARevisionAsksThenUndoBringsBackTheirBytesAndIndex)
{
    // The commit from the setup, where the three files read "committed". The next commit makes
    // them "changed", so each version can be told by its text.
    const QByteArray older = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        folders.writeFile(QStringLiteral("repo/") + name, "changed\n");
    folders.commitAll("repo", "changed");
    // A further edit, not committed, leaves a.txt with different contents in HEAD and on disk. The
    // byte 0xff isn't valid UTF-8 and the line ends in CRLF, so an undo that passed the file
    // through text would be caught.
    folders.writeFile("repo/a.txt", "local \xff\r\n");
    reload();
    // As the history's changeset menu sends it for two files of the older commit.
    QAction restore;
    restore.setObjectName("resetFilesToRevision:");
    restore.setData(
        QVariantMap{{"filePaths", QStringList{"a.txt", "b.txt"}}, {"revision", QString::fromLatin1(older)}});
    // Validated and then sent through the responder chain from the window; the object name says
    // which command is meant.
    ASSERT_TRUE(KDResponderChain::validateItem(&restore, window->window()));
    ASSERT_TRUE(KDResponderChain::sendAction(restore.objectName(), &restore, window->window()));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QAbstractButton* confirm = buttonTitled(sheet, "Restore");
    ASSERT_TRUE(confirm);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Undo waits for the working-copy action to end.
    const auto undo = VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return contents("repo/a.txt") == "committed\n" && !undo->isLocked(); }));
    drainMainQueue();
    EXPECT_EQ(contents("repo/b.txt"), "committed\n");
    // ":a.txt" names the file in the index. Checking out paths from a revision writes both index
    // and disk, so both read "committed", while c.txt, which wasn't named, keeps "changed".
    EXPECT_EQ(folders.git({"show", ":a.txt"}, "repo"), "committed\n");
    EXPECT_EQ(folders.git({"show", ":c.txt"}, "repo"), "changed\n");

    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Checkout Files");
    // An edit made since would be lost: the undo refuses, names the file and stays.
    folders.writeFile("repo/b.txt", "edited since\n");
    undo->undo();
    QWidget* refusal = shownSheet();
    ASSERT_TRUE(refusal);
    QStringList texts;
    // The refusal's wording is gathered from its labels, so the check doesn't depend on which
    // label holds the file name.
    for (const QLabel* label : refusal->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.join(' ').contains("b.txt")) << texts.join(' ').toStdString();
    EXPECT_FALSE(texts.join(' ').contains("a.txt")) << "a.txt is as the checkout left it";
    refusal->close();
    // canUndo still holds after the refusal: the step wasn't used up and can be tried again below.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo->isLocked() && undo->canUndo(); }));
    drainMainQueue();
    EXPECT_EQ(contents("repo/b.txt"), "edited since\n");
    EXPECT_EQ(contents("repo/a.txt"), "committed\n");
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Checkout Files");
    // Puts back the exact bytes the checkout had left, so the undo no longer finds a later edit to
    // lose.
    folders.writeFile("repo/b.txt", "committed\n");
    undo->undo();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return contents("repo/a.txt") == "local \xff\r\n" && contents("repo/b.txt") == "changed\n"; }));
    drainMainQueue();
    EXPECT_EQ(contents("repo/b.txt"), "changed\n");
    // Index and disk come back separately: the index to "changed", as committed, and the file to
    // its local bytes. b.txt equals HEAD again, which leaves a.txt alone in the status.
    EXPECT_EQ(folders.git({"show", ":a.txt"}, "repo"), "changed\n");
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo"), " M a.txt\n");
}

TEST_F(WorkingCopySidebarMenuTest, restoringAPathTheRevisionLacksChangesNothingAndLeavesNoUndo)
{
    const QByteArray older = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    // new.txt first appears in this second commit, so the older one has no such path. git refuses
    // a checkout when one of the paths matches nothing, and a.txt, named beside it, stays as it
    // was.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "new.txt"})
        folders.writeFile(QStringLiteral("repo/") + name, "changed\n");
    folders.commitAll("repo", "changed");
    reload();
    const auto controller = VLGitRepositoryController::sharedControllerForRepository(record);
    // Kept for comparison, so the test holds whatever the title is before the command.
    const QString undoTitle = controller->undoController()->undoMenuItemTitle();
    // Calls the command on the controller itself and not through a menu item.
    VLRefsRepositoryCommands::forController(*controller)
        .performCheckoutFilePaths({"a.txt", "new.txt"}, QString::fromLatin1(older));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the failed checkout is presented";
    alert->close();
    drainMainQueue();
    EXPECT_EQ(contents("repo/a.txt"), "changed\n");
    // An empty status shows that neither the index nor the disk was touched, which the contents of
    // a.txt alone wouldn't prove.
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo"), "");
    EXPECT_EQ(controller->undoController()->undoMenuItemTitle(), undoTitle);
}
