/*
 * Drives a complete repository window through its menus, lists, sheets and keys, and checks which
 * commands are offered, whether they are enabled, and what triggering them does to the repository
 * and to the view shown. The fixture opens a work repository before a test starts; helpers then
 * bring up an area, fetch its menu and turn the items into strings that can be compared. Tests
 * change the repository with plain git calls and the window catches up later, so they call
 * settle() or pump the main queue until a condition holds before they look again. A menu is
 * refreshed by emitting aboutToShow, so titles and enabled states have to be read after fetching
 * the menu anew. User defaults, the gpg binary and the validator registry are shared by the
 * process, and the tests that change them put them back with scope guards.
 */
#include "KDResponderChain.h"
#include "KDSheet.h"
#include "RightClickedList.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "UserWorkWindowFixture.h"
#include "VLAboutWindowController.h"
#include "VLApplicationController.h"
#include "VLBlobViewController.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkManager.h"
#include "VLBookmarksSidebarOutlineView.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksTouchBarController.h"
#include "VLBookmarksViewController.h"
#include "VLCommitChangesetDiffViewController.h"
#include "VLCommitChangesetViewController.h"
#include "VLCommitViewController.h"
#include "VLCreateTagViewController.h"
#include "VLDiffChunkContentView.h"
#include "VLFileHistoryMenuGenerator.h"
#include "VLFileHistoryTimelineCommitCellView.h"
#include "VLFileHistoryTimelineViewController.h"
#include "VLFileHistoryViewController.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListView.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryViewController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRefLogViewController.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSingleLineText.h"
#include "VLStashActionSenderValidator.h"
#include "VLToolbar.h"
#include "VLTouchBarStripView.h"
#include "VLTreeEntryMenuGenerator.h"
#include "VLTreeViewController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeMenuGenerator.h"
#include "WindowKeys.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The commands of the real repository window, every area installed: what its menus offer and
// whether each item is enabled, as the user finds them.
class WindowCommandsTest : public UserWorkWindowFixture {
protected:
    // The base fixture is set up first and the work repository opened on it, so a test body can
    // use the window and its record from its first line without opening anything.
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        openUserWork();
    }

    // Returns the detail area's controller as the requested type, or null while another area is
    // showing. That makes it both a wait condition ("has the file history appeared?") and a check.
    // The lookup is made at the moment of the call, so call it again after navigating instead of
    // relying on an earlier answer.
    template <class Controller> Controller* shown() const
    {
        return dynamic_cast<Controller*>(repositoryView().detailViewController());
    }

    // "title" of each item, "title (off)" when disabled; separators left out.
    static QStringList texts(const QList<QAction*>& items)
    {
        // The suffix lets one contains() check two things: "Pull…" in the list means the item
        // exists and is enabled, because a disabled one would read "Pull… (off)" and not match.
        QStringList texts;
        for (const QAction* item : items)
            if (!item->isSeparator())
                texts.append(item->text() + (item->isEnabled() ? "" : " (off)"));
        return texts;
    }
    // One line per item as the user reads it: "—" for a separator, else the title, " ▸" for a
    // submenu, the keys, " (checked)" and " (off)" when disabled.
    static QStringList menuLines(const QMenu* menu)
    {
        // The parts are appended in a fixed order, arrow, keys, checked, off, and the expected
        // lists in the tests depend on it. A disabled Quick Open with its shortcut becomes "Quick
        // Open… Ctrl+Shift+O (off)", and an item that is checked and disabled would end in "
        // (checked) (off)".
        QStringList lines;
        // A null menu is read as an empty one, so a failed lookup shows up as a list mismatch in
        // the calling test instead of a crash here.
        for (const QAction* item : menu ? menu->actions() : QList<QAction*>()) {
            if (item->isSeparator()) {
                lines.append(QStringLiteral("—"));
                continue;
            }
            QString line = item->text();
            if (item->menu())
                line += QStringLiteral(" ▸");
            // PortableText spells keys the same way on every platform, as in "Ctrl+M", whereas the
            // native form could use symbols or translated names and would not match the literals
            // in the tests.
            if (!item->shortcut().isEmpty())
                line += QLatin1Char(' ') + item->shortcut().toString(QKeySequence::PortableText);
            if (item->isCheckable() && item->isChecked())
                line += QStringLiteral(" (checked)");
            if (!item->isEnabled())
                line += QStringLiteral(" (off)");
            lines.append(line);
        }
        return lines;
    }
    // Exact match on the title, typographic quotes and the single "…" character included; the
    // first hit wins and null means no such item. Titles that depend on repository state are
    // easier to find by command with itemWithName.
    static QAction* itemWithText(const QList<QAction*>& items, const QString& text)
    {
        for (QAction* item : items)
            if (item->text() == text)
                return item;
        return nullptr;
    }

    // The menu of the tree outline's row of the file, once the outline lists it.
    // The window shows the repositories manager; its add button's menu, about to show.
    QMenu* repositoriesManagersAddMenu()
    {
        // Switches the window away from the repository to the manager page. The add button is
        // looked up again on every pass of the wait, since it may not exist, be visible or have
        // its menu yet right after the switch. Returns null when that never happens, which callers
        // assert on.
        window->showBookmarks();
        QToolButton* add = nullptr;
        if (!pumpMainQueueUntil([&] {
                add = window->window()->findChild<QToolButton*>(QStringLiteral("bookmarksAddButton"));
                return add && add->isVisible() && add->menu();
            }))
            return nullptr;
        // Announces the menu as if it were about to open, which gives its handlers the chance to
        // update the items, but does not pop it up. Callers therefore have no popup to close
        // before they trigger an item.
        Q_EMIT add->menu()->aboutToShow();
        return add->menu();
    }
    // Selects one file in the tree and returns the items its menu would have. An empty list means
    // the row never appeared; the failure is already recorded by then. The items come from the
    // tree's own menu generator, so they should be used before the menu is prepared for another
    // selection.
    static QList<QAction*> treeMenuOfFile(VLHistoryCommitTreeViewController& tree, const QString& file)
    {
        QTreeWidget* outline = tree.outlineView();
        QTreeWidgetItem* row = nullptr;
        // EXPECT is used with a manual return in helpers like this one because gtest's ASSERT
        // macros contain a plain return and so compile only in functions returning void. The
        // search is recursive, so a file inside a listed folder is found as well as one at the
        // top.
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            // A row reads a tab or line break in the name as its picture or as git quotes the path.
            const auto found =
                outline->findItems(VLSingleLineText::fromPath(file), Qt::MatchExactly | Qt::MatchRecursive);
            row = found.isEmpty() ? nullptr : found.first();
            return row != nullptr;
        }));
        if (!row)
            return {};
        // The selection is emptied before the row is selected, which leaves this file as the sole
        // selected entry; a leftover row would turn the menu into one for several entries. The
        // menu must be prepared after this and before its items are read, since it is built from
        // the selection.
        outline->setFocus();
        outline->clearSelection();
        row->setSelected(true);
        EXPECT_TRUE(tree.prepareMenuForSelectedEntries());
        return tree.menuGenerator().menuItems();
    }

    // The Tree tab of the commit's detail in History, once it shows that commit's tree.
    VLHistoryCommitTreeViewController* treeTabInHistory(const QString& commitHash)
    {
        // The steps have to come in this order: show History, wait for its commits, pick the
        // commit, open the Tree tab, wait for that commit's tree. The returned controller belongs
        // to the History view. It is null when a step failed, with the reason already recorded.
        repositoryView().showHistory();
        auto* history = shown<VLHistoryViewController>();
        EXPECT_TRUE(history);
        if (!history)
            return nullptr;
        VLHistoryItemController& commits = history->commitListViewController().itemController();
        // showRevision is called once the list has finished loading and holds rows, so the
        // revision is looked for in a filled list. Checking isLoading alone would let an empty
        // list through before loading had begun.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !commits.isLoading() && !commits.items().isEmpty(); }));
        history->showRevision(commitHash);
        VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
        QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
        // The tab may still show the tree of the commit selected before, so the wait compares
        // hashes instead of testing that some tree is there.
        const bool shows =
            pumpMainQueueUntil([&] { return detail.treeViewController().commitHash() == commitHash; });
        EXPECT_TRUE(shows) << "the Tree tab shows " << detail.treeViewController().commitHash().toStdString();
        return shows ? &detail.treeViewController() : nullptr;
    }

    // The menu of the selected row of c.txt's history opened at HEAD, once a row is selected.
    QList<QAction*> fileHistoryMenuOfHead()
    {
        // Opens the file history directly at HEAD, without going through a menu. The view selects
        // a row by itself once its commits arrive, and the menu is built from that selection,
        // hence the wait before preparing it. Callers can fetch the view afterwards with shown().
        repositoryView().showFileHistoryForFilePath("c.txt", hashOf("HEAD"));
        auto* fileHistory = shown<VLFileHistoryViewController>();
        EXPECT_TRUE(fileHistory);
        if (!fileHistory)
            return {};
        VLFileHistoryTimelineViewController& timeline = fileHistory->timelineViewController();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return timeline.selectedCommit().has_value(); }));
        timeline.timelineView()->setFocus();
        EXPECT_TRUE(timeline.prepareMenuForSelectedCommit());
        return timeline.menuGenerator().menuItems();
    }

    // A dynamic_cast to a reference throws std::bad_cast when the type differs, so a wrong sidebar
    // stops the test at once and callers need no null check.
    VLRepositorySidebarViewController& sidebar() const
    {
        return dynamic_cast<VLRepositorySidebarViewController&>(*repositoryView().sidebarViewController());
    }

    // "origin", a bare repository main was pushed to and tracks, one commit behind main.
    void addOrigin()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("origin.git"));
        git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()});
        // Pushing HEAD~1 instead of HEAD is what leaves main one commit ahead of origin. Quick
        // Push then has something to send, and the push is a plain fast-forward.
        git({"push", "-q", "origin", "HEAD~1:refs/heads/main"});
        git({"fetch", "-q", "origin"});
        // git accepts an upstream only if its remote-tracking ref exists, so this has to follow
        // the fetch that guarantees refs/remotes/origin/main. The final settle lets the window
        // learn of the remote before a test reads its menus.
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
        settle();
    }
    // Runs git inside the bare repository itself, which shows what really arrived there instead of
    // what the work repository believes. It needs addOrigin() to have created the folder first.
    QByteArray originGit(const QStringList& arguments) const { return folders.git(arguments, "origin.git"); }

    // The menu of the menu bar by object name, as it shows once opened.
    QMenu* menuBarMenu(const char* name) const
    {
        // findChild searches the whole object tree below the main window, so submenus with an
        // object name are reachable too, not just the menus on the bar. The signal is emitted for
        // the menu found and for none of its submenus; those need their own aboutToShow if their
        // items matter.
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QString::fromLatin1(name));
        EXPECT_TRUE(menu) << name;
        if (menu)
            Q_EMIT menu->aboutToShow();
        return menu;
    }
    // Finds an item by its command, which is kept as the object name. Unlike the title it does not
    // change with the repository: "quickPull:" reads "Quick Pull" without a remote and "Quick Pull
    // “origin/main” Into “main”" with one. A null menu gives null.
    static QAction* itemWithName(QMenu* menu, const char* command)
    {
        for (QAction* item : menu ? menu->actions() : QList<QAction*>())
            if (item->objectName() == QLatin1String(command))
                return item;
        return nullptr;
    }

    // The entries of the sidebar's context menu on the row the selection shows, closed once read.
    QList<QAction*> sidebarMenuOfSelectedRow(QMenu** opened = nullptr)
    {
        // Opens the context menu at the middle of the selected row and returns its actions, so a
        // test selects a row first and calls this second. The menu itself is handed out through
        // the optional pointer, for callers that close it once they have read or triggered its
        // items.
        auto& outline = static_cast<QTreeView&>(*sidebar().outlineView());
        // value(0) yields an invalid index when nothing is selected, which the next check reports,
        // where first() on an empty list would be undefined.
        const QModelIndex row = outline.selectionModel()->selectedIndexes().value(0);
        EXPECT_TRUE(row.isValid());
        // The row has to be scrolled into view before its rectangle is taken: visualRect is
        // relative to the viewport, and the centre of a row scrolled out of it would be a point
        // where no click lands.
        outline.scrollTo(row);
        const QPoint position = outline.visualRect(row).center();
        QMenu* menu = sidebar().showContextMenuAtPosition(position);
        EXPECT_TRUE(menu);
        if (opened)
            *opened = menu;
        return menu ? menu->actions() : QList<QAction*>();
    }

    // After the file-view items of a file in a tree are enabled, Show File History opens that file's
    // history in the window.
    void expectTreeFileCommandsEnabled(VLHistoryCommitTreeViewController& tree)
    {
        // Shared by the tree browser and the Tree tab in History. The expected titles carry the
        // hash cut to seven characters and no " (off)", so finding them proves that the items are
        // both named correctly and enabled. On success the window has left the tree and shows the
        // file history.
        const QString shortHead = hashOf("HEAD").left(7);
        const QList<QAction*> items = treeMenuOfFile(tree, "c.txt");
        const QStringList titles = texts(items);
        for (const QString& expected :
             {"Show “c.txt” at Revision “" + shortHead + "”", "Show Blame for “c.txt” at Revision “" + shortHead + "”",
              QStringLiteral("Show File History of “c.txt”")})
            EXPECT_TRUE(titles.contains(expected)) << qPrintable(titles.join('\n'));
        QAction* history = itemWithText(items, "Show File History of “c.txt”");
        // A failed ASSERT here returns from this helper alone; the calling test goes on. Both
        // callers make this their last step, so nothing after it depends on the outcome.
        ASSERT_TRUE(history);
        history->trigger();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shown<VLFileHistoryViewController>() != nullptr; }));
    }
};

} // namespace

// Whole menus are compared, separators and order included, so adding, moving or renaming an item
// means updating these lists. The states are those of a window just opened on the fixture's
// repository: nothing to go back to, nothing to undo, and three changed files on main.
TEST_F(WindowCommandsTest, theFileViewAndWindowMenusOfARepositoryWindowOfferTheirItemsInOrder)
{
    // The platform decides the standard keys (Close Window's may be none); Ctrl+Q quits everywhere.
    const auto withKeys = [](const QString& title, QKeySequence::StandardKey key) {
        // Gives the title alone when the platform assigns no such key, matching menuLines, which
        // adds nothing for an empty shortcut. With a key it gives for instance "Open… Ctrl+O".
        const QString keys = QKeySequence(key).toString(QKeySequence::PortableText);
        return keys.isEmpty() ? title : title + ' ' + keys;
    };
    // For Quit the expectation has two cases. If the platform names no standard key, withKeys
    // returns the bare "Quit Velto" and the item must carry Ctrl+Q; otherwise it must carry the
    // platform's own key.
    EXPECT_EQ(menuLines(menuBarMenu("fileMenu")),
              (QStringList{withKeys("New Window", QKeySequence::New), withKeys("Open…", QKeySequence::Open),
                           "Clone…", "Clone SVN…", "—", "Quick Open… Ctrl+Shift+O (off)",
                           "Quick Actions… Ctrl+Shift+P", "—", "Git Identity…", "—",
                           withKeys("Close Window", QKeySequence::Close),
                           withKeys("Quit Velto", QKeySequence::Quit) == "Quit Velto"
                               ? QStringLiteral("Quit Velto Ctrl+Q")
                               : withKeys("Quit Velto", QKeySequence::Quit)}));
    EXPECT_EQ(menuLines(menuBarMenu("viewMenu")),
              (QStringList{"Diff Context Lines ▸", "Expand All Diffs (off)", "Collapse All Diffs (off)",
                           "Reflog", "—", "History ▸", "—", withKeys("Back", QKeySequence::Back) + " (off)",
                           withKeys("Forward", QKeySequence::Forward) + " (off)"}));
    // In the last line the final " (checked)" is added by menuLines for the window that is
    // current; everything before it is the item's title.
    EXPECT_EQ(menuLines(menuBarMenu("windowMenu")),
              (QStringList{"Minimize Ctrl+M", "—", "Activity", "—",
                           "work – Working Copy (main – 3 Changed Files) (checked)"}));
    EXPECT_EQ(menuLines(menuBarMenu("editMenu")),
              (QStringList{withKeys("Undo", QKeySequence::Undo) + " (off)",
                           withKeys("Redo", QKeySequence::Redo) + " (off)", "—",
                           withKeys("Cut", QKeySequence::Cut) + " (off)",
                           withKeys("Copy", QKeySequence::Copy) + " (off)",
                           withKeys("Paste", QKeySequence::Paste) + " (off)",
                           withKeys("Select All", QKeySequence::SelectAll) + " (off)", "—",
                           withKeys("Find", QKeySequence::Find), "—", "Preferences… Ctrl+,"}));
}

// Edit ▸ Cut, Copy, Paste and Select All act on the text field or list that has the keyboard: those
// take the keys themselves and answer no command of the window, so Copy had stayed off there and
// the other three were missing.
TEST_F(WindowCommandsTest, theEditMenuCutsCopiesPastesAndSelectsAllInTheFieldOrListWithTheKeyboard)
{
    // The window has to be the active one before any focus is given: QApplication::focusWidget()
    // is null while no window of the application is active, and the Edit commands go by the widget
    // that has the keyboard.
    QMainWindow* main = window->mainWindow();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QMenu* edit = main->findChild<QMenu*>(QStringLiteral("editMenu"));
    ASSERT_TRUE(edit);
    // A click on the menu bar's Edit, then on the item when it is enabled, else Escape; whether it was
    // enabled. (Alt+E gives the menu bar the keyboard, and a line field drops its selection then.)
    QMenuBar* bar = main->menuBar();
    // Goes the way of a real user, with clicks on the bar and on the open menu, instead of calling
    // trigger(), because opening the menu is the moment at which the focused widget could lose its
    // focus or selection. Returns whether the item could be chosen, so disabled items are checked
    // with the same call.
    const auto choose = [&](const QString& title) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == edit; }));
        QAction* item = itemWithText(edit->actions(), title);
        // The item counts as enabled only while the menu is on screen; if it never opened, the
        // result is false, and no click goes to a hidden menu.
        const bool enabled = item && item->isEnabled() && edit->isVisible();
        if (enabled)
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(item).center());
        else
            QTest::keyClick(edit, Qt::Key_Escape);
        // Waits until no popup is left in either case. The next call would otherwise click the bar
        // while the menu is still open, and that click could close the menu instead of opening it.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        return enabled;
    };
    // The two fields are different Qt classes that keep their content under different properties,
    // "text" for a line edit and "plainText" for a plain text edit. Reading it by property name
    // lets one loop body serve both.
    for (const auto& [field, textProperty] :
         {std::pair{"commitSubjectTextField", "text"}, std::pair{"commitBodyTextField", "plainText"}}) {
        SCOPED_TRACE(field);
        auto* widget = main->findChild<QWidget*>(QString::fromLatin1(field));
        ASSERT_TRUE(widget);
        widget->setFocus();
        QTest::keyClicks(widget, QStringLiteral("Fix the login form"));
        const auto text = [&] { return widget->property(textProperty).toString(); };
        // Typing leaves a cursor but no selection, so there is nothing to copy or cut yet. Both
        // must be off here and turn on once Select All has run.
        EXPECT_FALSE(choose(QStringLiteral("Copy"))) << "nothing chosen";
        EXPECT_FALSE(choose(QStringLiteral("Cut")));
        ASSERT_TRUE(choose(QStringLiteral("Select All")));
        ASSERT_TRUE(choose(QStringLiteral("Copy")));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Fix the login form"));
        // Other text is put on the clipboard between Copy and Cut. Without it the check after Cut
        // would already be met by what Copy had left there.
        QApplication::clipboard()->setText(QStringLiteral("Mend "));
        ASSERT_TRUE(choose(QStringLiteral("Cut")));
        EXPECT_EQ(text(), QString());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Fix the login form"));
        EXPECT_FALSE(choose(QStringLiteral("Select All"))) << "nothing to choose";
        // Pasting twice shows that the text goes in at the cursor and replaces nothing: the cut
        // sentence of 18 characters ends up in the field two times in a row, 36 characters in all.
        ASSERT_TRUE(choose(QStringLiteral("Paste")));
        ASSERT_TRUE(choose(QStringLiteral("Paste")));
        EXPECT_EQ(text(), QStringLiteral("Fix the login formFix the login form"));
        // The field still has the keyboard after all those trips to the menu bar. If opening a
        // menu took the focus for good, the later choices in this loop would have acted on
        // something else.
        EXPECT_EQ(QApplication::focusWidget(), widget);
    }

    // The file list chooses every row, as Ctrl+A there does.
    auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(workingCopy);
    QTreeView* files = workingCopy->workingCopyContainerViewController()
                           ->statusViewController()
                           ->fileListViewController()
                           ->outlineView();
    files->setFocus();
    files->clearSelection();
    ASSERT_TRUE(choose(QStringLiteral("Select All")));
    // Counts the selected rows against the rows directly under the outline's root. The check after
    // it, for more than one row, keeps the comparison from passing on an empty or one-row list.
    EXPECT_EQ(files->selectionModel()->selectedRows().size(), files->model()->rowCount(files->rootIndex()));
    EXPECT_GT(files->selectionModel()->selectedRows().size(), 1);
}

// Edit ▸ Copy copies the text chosen in a diff's lines, as Ctrl+C there does: the lines copy with an
// action of their own, which the item had left off.
TEST_F(WindowCommandsTest, theEditMenuCopiesTheTextChosenInADiff)
{
    QMainWindow* main = window->mainWindow();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(workingCopy);
    VLWorkingCopyFileListViewController& list =
        *workingCopy->workingCopyContainerViewController()->statusViewController()->fileListViewController();
    QModelIndex row;
    // The list fills after the window opens, so the index is asked for again on each pass. File
    // rows are identified by "file:" followed by the path.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        row = list.model()->indexForIdentifier(QStringLiteral("file:b.txt"));
        return row.isValid();
    }));
    // Item views receive mouse events on their viewport, and visualRect gives viewport
    // coordinates, so the click has to go there and not to the outline widget.
    QTest::mouseClick(list.outlineView()->viewport(), Qt::LeftButton, {},
                      list.outlineView()->visualRect(row.siblingAtColumn(1)).center());
    VLDiffChunkContentView* lines = nullptr;
    // More than one chunk view can exist at a time, some of them hidden or still without content.
    // The loop keeps a visible one that has text; if several qualify, the last one found is used.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (VLDiffChunkContentView* shown : main->findChildren<VLDiffChunkContentView*>())
            if (shown->isVisible() && !shown->content().isEmpty())
                lines = shown;
        return lines != nullptr;
    }));
    // The click gives the lines the keyboard, which Edit ▸ Copy depends on. It comes before the
    // range is set, because a click in text may itself change what is selected.
    QTest::mouseClick(lines, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(QApplication::focusWidget(), lines);
    lines->setSelectedTextRange(0, lines->content().size());
    ASSERT_FALSE(lines->selectedText().isEmpty());
    // The clipboard is emptied and the selection was checked to hold text, so the comparison at
    // the end can be met neither by leftovers of an earlier copy nor by two empty strings.
    QApplication::clipboard()->clear();

    QMenu* edit = main->findChild<QMenu*>(QStringLiteral("editMenu"));
    ASSERT_TRUE(edit);
    QMenuBar* bar = main->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == edit; }));
    QAction* copy = itemWithText(edit->actions(), QStringLiteral("Copy"));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(copy).center());
    EXPECT_EQ(QApplication::clipboard()->text(), lines->selectedText());
}

// Checks the standalone tree browser with the same helper as the Tree tab in History, so the two
// places are held to the same file commands.
TEST_F(WindowCommandsTest, theTreeBrowsersFileCommandsAreEnabledAndOpenTheirViews)
{
    repositoryView().showTreeForFilePath(QString(), hashOf("HEAD"));
    auto* browser = shown<VLTreeViewController>();
    ASSERT_TRUE(browser);
    expectTreeFileCommandsEnabled(browser->treeViewController());
}

// The selected entry's name stands over its text with Blame and File History, which open that file
// at the tree's commit; a folder has neither.
TEST_F(WindowCommandsTest, theTreeBrowsersDetailNamesTheSelectedEntryAndItsButtonsBlameAndShowTheFilesHistory)
{
    // Twelve characters twenty times and seven more make a name of 247 characters: far wider than
    // the window, yet under the 255 bytes that common file systems allow for one name.
    const QString longName = QString("a-long-name-").repeated(20) + "end.txt";
    write("docs/guide.md", "guide\n");
    write(longName, "long\n");
    // New files have to be added before a commit can name them. Naming the paths makes git commit
    // those files alone, so whatever else the fixture left staged stays staged and out of this
    // commit.
    git({"add", "--", "docs/guide.md", longName});
    git({"commit", "-q", "-m", "Docs", "--", "docs/guide.md", longName});
    settle();
    const QString head = hashOf("HEAD");
    // Taken before the long name is on screen, so it is the width the window must still have
    // afterwards. Measured later, it could already include the growth the test looks for.
    const int windowWidth = window->window()->width();
    // Shows the tree at the same commit and makes the named row current. The search is not
    // recursive, so it finds entries at the top level, which is where all the names used here are.
    // The controller is fetched anew on each call because the steps in between replace the detail
    // view.
    const auto browse = [&](const QString& name) -> VLTreeViewController* {
        repositoryView().showTreeForFilePath(QString(), head);
        auto* browser = shown<VLTreeViewController>();
        if (!browser)
            return nullptr;
        QTreeWidget* outline = browser->treeViewController().outlineView();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !outline->findItems(name, Qt::MatchExactly).isEmpty(); }));
        const QList<QTreeWidgetItem*> rows = outline->findItems(name, Qt::MatchExactly);
        if (!rows.isEmpty())
            outline->setCurrentItem(rows.first());
        return browser;
    };
    for (const auto& [name, isFile] :
         {std::pair{QStringLiteral("c.txt"), true}, {QStringLiteral("docs"), false}, {longName, true}}) {
        SCOPED_TRACE(name.toStdString());
        VLTreeViewController* browser = browse(name);
        ASSERT_TRUE(browser);
        // The folder "docs" is the case that separates the two checks: its name is shown like a
        // file's and the Blame button stays visible, but both buttons are disabled.
        EXPECT_EQ(browser->detailTitle(), name);
        EXPECT_TRUE(browser->blameButton()->isVisible());
        EXPECT_EQ(browser->blameButton()->isEnabled(), isFile);
        EXPECT_EQ(browser->fileHistoryButton()->isEnabled(), isFile);
        // A long name gives way: the window keeps its width and the buttons stay inside it.
        settle();
        EXPECT_EQ(window->window()->width(), windowWidth);
        QToolButton* last = browser->fileHistoryButton();
        // Maps the button's right edge into window coordinates and compares it with the window's
        // width. It is the last button of the row, so if it fits, the name beside it has given
        // way.
        EXPECT_LE(last->mapTo(window->window(), QPoint(last->width(), 0)).x(), window->window()->width());
    }
    VLTreeViewController* browser = browse("c.txt");
    ASSERT_TRUE(browser);
    QTest::mouseClick(browser->blameButton(), Qt::LeftButton);
    VLBlobViewController* blob = nullptr;
    // The assignment inside the condition is deliberate: the wait ends when the view has appeared
    // and leaves it in `blob` for the checks below.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (blob = shown<VLBlobViewController>()) != nullptr; }));
    EXPECT_TRUE(blob->showsBlame());
    // The tree was opened by full hash, yet the title reads "at HEAD", since that hash is the
    // commit HEAD points to.
    EXPECT_EQ(blob->titleText(), "c.txt at HEAD");
    // So does the blame's bar, over the file's path.
    browser = browse(longName);
    ASSERT_TRUE(browser);
    QTest::mouseClick(browser->blameButton(), Qt::LeftButton);
    // The title is part of the condition, so the wait cannot end on a blob view that does not name
    // the long file yet. The width checks after it would mean little with the short title still in
    // place.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return (blob = shown<VLBlobViewController>()) && blob->titleText() == longName + " at HEAD";
    }));
    settle();
    EXPECT_EQ(window->window()->width(), windowWidth);
    EXPECT_LE(blob->rawButton()->mapTo(window->window(), QPoint(blob->rawButton()->width(), 0)).x(),
              window->window()->width());
    browser = browse("c.txt");
    ASSERT_TRUE(browser);
    QTest::mouseClick(browser->fileHistoryButton(), Qt::LeftButton);
    VLFileHistoryViewController* history = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (history = shown<VLFileHistoryViewController>()) != nullptr; }));
    EXPECT_EQ(history->arguments().filePath, "c.txt");
    browser = browse(longName);
    ASSERT_TRUE(browser);
    QTest::mouseClick(browser->fileHistoryButton(), Qt::LeftButton);
    // Waits for the path as well as the view, for a file history of c.txt was shown a few steps
    // earlier and the view's type alone would not tell the two apart.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return (history = shown<VLFileHistoryViewController>()) && history->arguments().filePath == longName;
    }));
    settle();
    EXPECT_EQ(window->window()->width(), windowWidth);
    browser = browse("c.txt");
    ASSERT_TRUE(browser);
    // Without a selected entry there is nothing to name, so the title left by the last file must
    // go as well.
    browser->treeViewController().outlineView()->clearSelection();
    EXPECT_EQ(browser->detailTitle(), QString());
}

// Shown from History's commit menu or by Back, the tree takes the search field's text before the
// outline is clicked: the field offers its files and narrows the outline.
TEST_F(WindowCommandsTest, theTreeBrowsersOutlineIsSearchedFromTheFieldAsSoonAsItShows)
{
    repositoryView().showHistory();
    settle();
    // Focus goes to the search field while History is still showing, and the tree is opened after
    // that. The outline is thus never clicked or focused before the typing starts, which is the
    // situation being checked.
    window->searchField()->setFocus();
    repositoryView().showTreeForFilePath(QString(), hashOf("HEAD"));
    auto* browser = shown<VLTreeViewController>();
    ASSERT_TRUE(browser);
    QTreeWidget* outline = browser->treeViewController().outlineView();
    // More than one row has to be there first; otherwise a tree that is still loading with a
    // single row could pass for a narrowed one.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline->topLevelItemCount() > 1; }));
    EXPECT_TRUE(window->searchField()->isEnabled());
    EXPECT_EQ(window->searchField()->placeholderText(), "Search for File");
    window->searchField()->setFocus();
    QTest::keyClicks(window->searchField(), "b.t");
    // Typing "b.t" is enough, without Return: of the files in this tree it matches just b.txt, so
    // the outline must shrink to that one row.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return outline->topLevelItemCount() == 1 && outline->topLevelItem(0)->text(0) == "b.txt";
    })) << outline->topLevelItemCount();
}

// A search of the tree's files that finds none says so in the outline; clearing the field brings
// the tree back.
TEST_F(WindowCommandsTest, theTreeBrowsersSearchThatFindsNoFileSaysSo)
{
    repositoryView().showTreeForFilePath(QString(), hashOf("HEAD"));
    auto* browser = shown<VLTreeViewController>();
    ASSERT_TRUE(browser);
    QTreeWidget* outline = browser->treeViewController().outlineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline->topLevelItemCount() > 1; }));
    // Remembered before the search so that, once the field is cleared, the tree can be seen to
    // come back with the same number of rows and not merely with some.
    const int rows = outline->topLevelItemCount();
    window->searchField()->setFocus();
    QTest::keyClicks(window->searchField(), "nothing-has-this-name");
    QTest::keyClick(window->searchField(), Qt::Key_Return);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return outline->topLevelItemCount() == 1 && outline->topLevelItem(0)->text(0) == "No file matches";
    })) << outline->topLevelItemCount();
    // The row is a message and not an entry. If it could be selected, the file commands would be
    // offered for a file that does not exist.
    EXPECT_FALSE(outline->topLevelItem(0)->flags() & Qt::ItemIsSelectable);

    QTest::keyClick(window->searchField(), Qt::Key_Escape);
    QTest::keyClick(window->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return outline->topLevelItemCount() == rows; }))
        << outline->topLevelItemCount();
}

// Reaches the tree through History's commit detail, where a different controller hosts it, and
// expects the same items as in the tree browser.
TEST_F(WindowCommandsTest, theTreeTabOfHistorysCommitDetailOffersTheFileCommandsEnabled)
{
    VLHistoryCommitTreeViewController* tree = treeTabInHistory(hashOf("HEAD"));
    ASSERT_TRUE(tree);
    expectTreeFileCommandsEnabled(*tree);
}

// The menus name the file as its rows do, never with the tab turned into a space.
TEST_F(WindowCommandsTest, aTreeEntryMenuNamesAFileWithATabInItsNameInOnePiece)
{
    const QString name = QStringLiteral("tab\tname.txt");
    // The expected name is built with the same conversion the interface uses for a name on a
    // single line, so the test does not fix which character stands for the tab.
    const QString shownName = VLSingleLineText::fromText(name);
    write(name, "tab\n");
    git({"add", "--", name});
    git({"commit", "-q", "-m", "Tab", "--", name});
    // Changed again after the commit, since the working copy lists files that differ from HEAD.
    // The first half of the test needs the committed file, the second half the modified one.
    write(name, "tab changed\n");
    settle();
    repositoryView().showTreeForFilePath(QString(), hashOf("HEAD"));
    auto* browser = shown<VLTreeViewController>();
    ASSERT_TRUE(browser);
    const QStringList titles = texts(treeMenuOfFile(browser->treeViewController(), name));
    EXPECT_TRUE(titles.contains("Show Blame for “" + shownName + "” at Revision “" + hashOf("HEAD").left(7) + "”"))
        << qPrintable(titles.join('\n'));
    // In a Qt menu a tab inside an item's text starts the shortcut column, so a raw tab would
    // split the title in two. The check covers all titles of the menu, joined by line breaks.
    EXPECT_FALSE(titles.join('\n').contains('\t')) << "a tab puts the rest of a title in the shortcut column";

    repositoryView().showWorkingCopy();
    settle();
    auto* workingCopyView = shown<VLWorkingCopyViewController>();
    ASSERT_TRUE(workingCopyView);
    QMenu* menu = rightClickFileRow(
        *workingCopyView->workingCopyContainerViewController()->statusViewController()->fileListViewController(),
        name);
    // The titles are copied before the menu is hidden, so the checks that follow do not depend on
    // its actions any more.
    const QStringList fileListTitles = texts(menu->actions());
    menu->hide();
    EXPECT_TRUE(fileListTitles.contains("Show Blame for “" + shownName + "”")) << qPrintable(fileListTitles.join('\n'));
    EXPECT_FALSE(fileListTitles.join('\n').contains("tab name.txt"));
}

// The Tree tab of "feature", whose commit left c.txt alone, offers the file's history: it opens on
// c.txt's commit at that revision ("Base"), not on the newest of every branch.
TEST_F(WindowCommandsTest, theFileHistoryFromAnOldCommitsTreeSelectsTheFilesCommitAtThatRevision)
{
    VLHistoryCommitTreeViewController* tree = treeTabInHistory(hashOf("feature"));
    ASSERT_TRUE(tree);
    QAction* fileHistory = itemWithText(treeMenuOfFile(*tree, "c.txt"), "Show File History of “c.txt”");
    ASSERT_TRUE(fileHistory);
    fileHistory->trigger();
    VLFileHistoryViewController* opened = nullptr;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (opened = shown<VLFileHistoryViewController>()) != nullptr; }));
    VLFileHistoryTimelineViewController& timeline = opened->timelineViewController();
    // Waits for three things: a selected commit, a controller for the rows, and the end of
    // loading. A selection seen while rows still arrive could yet move, so it is asserted again
    // after settle() before its subject is read.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return timeline.selectedCommit() && timeline.itemController() &&
               !timeline.itemController()->isLoading();
    }));
    settle();
    ASSERT_TRUE(timeline.selectedCommit());
    EXPECT_EQ(timeline.selectedCommit()->subject().toStdString(), "Base");
}

// The user picks "Show Revision … in History" from a file history row and holds Ctrl (reaching for
// Ctrl+F, or still read as held after it) while History's rows arrive: the revision is selected all
// the same, and its Tree tab shows it.
TEST_F(WindowCommandsTest, aRevisionShownInHistoryIsSelectedWhileCtrlIsHeld)
{
    const QString head = hashOf("HEAD");
    QAction* showInHistory =
        itemWithText(fileHistoryMenuOfHead(), "Show Revision “" + head.left(7) + "” in History");
    ASSERT_TRUE(showInHistory);
    showInHistory->trigger();
    QTest::keyPress(window->window(), Qt::Key_Control, Qt::ControlModifier);
    // The guard releases the key even when an ASSERT leaves the test early; a key still held would
    // affect the clicks and typing of later tests.
    const auto releaseControl = qScopeGuard([&] { QTest::keyRelease(window->window(), Qt::Key_Control); });

    auto* history = shown<VLHistoryViewController>();
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !list.itemController().isLoading() && !list.itemController().items().isEmpty();
    }));
    settle();
    // Ctrl changes how an extended-selection view treats a new current row: it can add to the
    // selection or leave it as it was. Requiring exactly one commit rules out both an empty
    // selection and one that still contains an earlier row.
    ASSERT_EQ(list.selectedCommits().size(), 1);
    EXPECT_EQ(list.selectedCommits().first().commitHash(), head);
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return detail.treeViewController().commitHash() == head; }));
}

// History listed every branch earlier; a commit made in a terminal since is shown in History from
// its file history: that commit is selected, not the one History had selected before.
TEST_F(WindowCommandsTest, aRevisionMadeSinceHistoryLastShowedIsSelectedThere)
{
    repositoryView().showHistory();
    auto* history = shown<VLHistoryViewController>();
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    // A selection is awaited along with the rows because the next line takes its first element,
    // and first() must not be called on an empty list.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !list.itemController().isLoading() && !list.itemController().items().isEmpty() &&
               !list.selectedCommits().isEmpty();
    }));
    const QString selectedBefore = list.selectedCommits().first().commitHash();

    repositoryView().showWorkingCopy();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown<VLWorkingCopyViewController>() != nullptr; }));
    // The change is committed by path, so the rest of the user's work is left uncommitted. Nothing
    // tells the window about this commit directly; it has to notice it on its own.
    write("c.txt", "made in a terminal\n");
    git({"commit", "-q", "-m", "Terminal", "--", "c.txt"});
    settle();
    const QString made = hashOf("HEAD");
    // Guards the test itself: were the new commit the one selected before, the final check could
    // pass without any selection having moved.
    ASSERT_NE(made, selectedBefore);
    QAction* showInHistory =
        itemWithText(fileHistoryMenuOfHead(), "Show Revision “" + made.left(7) + "” in History");
    ASSERT_TRUE(showInHistory);
    showInHistory->trigger();

    // History comes back as the same controller object, which is why the `list` reference taken at
    // the start can still be used below.
    ASSERT_EQ(shown<VLHistoryViewController>(), history);
    // The list may be idle and still hold its old rows, so the wait also asks for a row of the new
    // commit.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !list.itemController().isLoading() && list.rowOfCommitHash(made).has_value(); }));
    settle();
    ASSERT_EQ(list.selectedCommits().size(), 1);
    EXPECT_EQ(list.selectedCommits().first().commitHash().toStdString(), made.toStdString());
}

TEST_F(WindowCommandsTest, aFileHistoryRowsMenuShowsTheFileAtItsRevision)
{
    const QList<QAction*> items = fileHistoryMenuOfHead();
    auto* fileHistory = shown<VLFileHistoryViewController>();
    ASSERT_TRUE(fileHistory);
    const QString shortHead = hashOf("HEAD").left(7);
    const QStringList titles = texts(items);
    for (const QString& expected :
         {"Show “c.txt” at Revision “" + shortHead + "”", "Show Blame for “c.txt” at Revision “" + shortHead + "”"})
        EXPECT_TRUE(titles.contains(expected)) << qPrintable(titles.join('\n'));
    itemWithText(items, "Show “c.txt” at Revision “" + shortHead + "”")->trigger();
    // Any detail view other than the file history ends the wait; the check is that the command
    // leaves the history, not which controller takes its place.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repositoryView().detailViewController() != fileHistory; }));
}

// Covers three stages: no remote, where the items are visible but disabled with short titles; a
// remote, where they name their branches and work; and a push that is turned down.
TEST_F(WindowCommandsTest, theRepositoryMenuOffersTheQuickTransfersAsItemsOfTheirOwn)
{
    QMenu* repository = menuBarMenu("repositoryMenu");
    for (const char* command : {"quickFetch:", "quickPull:", "quickPush:"}) {
        QAction* item = itemWithName(repository, command);
        ASSERT_TRUE(item) << command;
        EXPECT_TRUE(item->isVisible()) << command;
        EXPECT_FALSE(item->isEnabled()) << command << ": no remote yet";
    }
    EXPECT_EQ(itemWithName(repository, "quickPull:")->text(), "Quick Pull");

    addOrigin();
    git({"push", "-q", "origin", "feature:refs/heads/side"});
    // A push to a named remote also records the branch locally under refs/remotes. Deleting that
    // ref restores the state before any fetch, so its return can be put down to Quick Fetch.
    git({"update-ref", "-d", "refs/remotes/origin/side"});
    settle();
    // The menu is fetched again because its titles are brought up to date when it is about to
    // open: "Quick Pull" now has to name both origin/main and main.
    repository = menuBarMenu("repositoryMenu");
    EXPECT_EQ(itemWithName(repository, "quickPull:")->text(), "Quick Pull “origin/main” Into “main”");
    EXPECT_EQ(itemWithName(repository, "quickPush:")->text(), "Quick Push “main” to “origin/main”");
    for (const char* command : {"quickFetch:", "quickPull:", "quickPush:"})
        EXPECT_TRUE(itemWithName(repository, command)->isEnabled()) << command;

    // Quick Fetch brings the remote's new branch; the user's work stays as it was.
    const QString fetchedAt = hashOf("HEAD");
    itemWithName(repository, "quickFetch:")->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // for-each-ref prints nothing and still succeeds when the ref does not exist, so the wait
        // can test for output instead of handling an error.
        return !git({"for-each-ref", "refs/remotes/origin/side"}).trimmed().isEmpty();
    }));
    settle();
    EXPECT_EQ(hashOf("HEAD"), fetchedAt);
    // In porcelain v1 the first column is the index and the second the working tree, so "M  a.txt"
    // says that the change is still staged and has not been touched by the fetch.
    EXPECT_TRUE(git({"status", "--porcelain=v1", "--", "a.txt", "b.txt"}).contains("M  a.txt"));

    // Quick Push of main, which origin is ahead of now, is refused: the user reads why, and
    // neither their branch nor origin's moved.
    originGit({"update-ref", "refs/heads/main", QString::fromLatin1(originGit({"rev-parse", "side"}).trimmed())});
    // Origin's main now points at the commit pushed as "side", which main does not contain. The
    // push is therefore no fast-forward and git rejects it. Both positions are noted down to show
    // that neither moved.
    const QByteArray originMain = originGit({"rev-parse", "main"});
    const QString head = hashOf("HEAD");
    repository = menuBarMenu("repositoryMenu");
    itemWithName(repository, "quickPush:")->trigger();
    const QString alert = takeAlertText(30000);
    EXPECT_FALSE(alert.isEmpty()) << "the refused push says so";
    settle();
    EXPECT_EQ(originGit({"rev-parse", "main"}), originMain);
    EXPECT_EQ(hashOf("HEAD"), head);
    EXPECT_TRUE(git({"status", "--porcelain=v1"}).contains("M  a.txt"));
}

// git refuses to pull over unresolved conflicts, and cannot stash them either: Pull is off until the
// stop is over, instead of offering a stash that fails with "needs merge". Fetching stays.
TEST_F(WindowCommandsTest, pullIsOffWhileAMergeHasUnresolvedConflicts)
{
    addOrigin();
    // Puts the three items and their states into one line, so a failure prints the whole picture.
    // An item that is not in the menu is left out of the line and shows as a difference.
    const auto pullItems = [&] {
        QMenu* repository = menuBarMenu("repositoryMenu");
        QStringList lines;
        for (const char* command : {"quickFetch:", "pull:", "quickPull:"})
            if (const QAction* item = itemWithName(repository, command))
                lines.append(item->text() + (item->isEnabled() ? "" : " (off)"));
        return lines.join(" | ").toStdString();
    };
    const std::string offered = "Quick Fetch | Pull… | Quick Pull “origin/main” Into “main”";
    EXPECT_EQ(pullItems(), offered);

    // The staged work is committed first because git refuses to start a merge while the index
    // differs from HEAD. The test needs a merge that begins and then stops.
    git({"commit", "-q", "-m", "Work"});
    // A non-zero status is what a merge with conflicts returns. Since other failures return one
    // too, the wait below also requires unmerged entries before the menu is read.
    ASSERT_NE(folders.gitStatus({"merge", "-q", "clash"}, QStringLiteral("work")), 0);
    settle();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !record->workingTree().allUnmergedWorkingTreeEntries().isEmpty(); }));
    EXPECT_EQ(pullItems(), "Quick Fetch | Pull… (off) | Quick Pull “origin/main” Into “main” (off)");

    // Aborting ends the conflict and nothing else changes, so the line must read exactly as it did
    // at the start; that shows the items follow the repository's state.
    git({"merge", "--abort"});
    settle();
    EXPECT_EQ(pullItems(), offered);
}

TEST_F(WindowCommandsTest, theSidebarsMenusAreTheAreasOwnWithTheirTransfersExportsAndComparisons)
{
    addOrigin();
    git({"tag", "v1"});
    settle();
    const auto texts = [](const QList<QAction*>& items) {
        QStringList titles;
        for (const QAction* item : items)
            if (!item->isSeparator())
                titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
        return titles;
    };
    // Takes titles without " (off)", so an item that exists but is disabled fails just as one that
    // is not there. The titles may contain more than is listed.
    const auto expectEnabled = [](const QStringList& titles, const QStringList& expected) {
        for (const QString& entry : expected)
            EXPECT_TRUE(titles.contains(entry)) << qPrintable(entry) << " in " << qPrintable(titles.join(", "));
    };

    sidebar().selectBranchWithRefName("main");
    QMenu* menu = nullptr;
    QStringList titles = texts(sidebarMenuOfSelectedRow(&menu));
    expectEnabled(titles, {"Pull…", "Quick Pull “origin/main” Into “main”", "Push…",
                          "Quick Push “main” to “origin/main”", "Publish “main”…", "Push “main” To…",
                          "Export Files from “main”…", "Compare “main” with Revision…"});
    // indexOf returns -1 for a title that is not in the list, and -1 is less than any position.
    // The comparison therefore means something only together with the presence checks above it.
    EXPECT_LT(titles.indexOf("Pull…"), titles.indexOf("Quick Pull “origin/main” Into “main”"));
    menu->close();

    sidebar().selectTagWithRefName("v1");
    const QStringList sidebarTagTitles = texts(sidebarMenuOfSelectedRow(&menu));
    expectEnabled(sidebarTagTitles, {"Publish “v1”…", "Push “v1” To…", "Export Files from “v1”…",
                                     "Compare “v1” With Revision…"});
    menu->close();
    // The menu bar's Tag ▸ v1 is the same menu, and its items open their sheets for the tag.
    QMenu* tagMenu = menuBarMenu("tagMenu");
    // The search is limited to direct children of the Tag menu, so a menu with the same object
    // name somewhere deeper cannot be picked up by mistake.
    QMenu* v1 = tagMenu ? tagMenu->findChild<QMenu*>("tag:v1", Qt::FindDirectChildrenOnly) : nullptr;
    ASSERT_TRUE(v1);
    EXPECT_EQ(texts(v1->actions()), sidebarTagTitles);
    // Triggers three of the items and waits until some dialog of the window is visible. Rejecting
    // it leaves the repository alone and clears the way for the next item, whose wait would
    // otherwise end at once on the old sheet.
    for (const char* command : {"publishTag:", "exportRevision:", "compareRevisions:"}) {
        SCOPED_TRACE(command);
        QAction* item = itemWithName(v1, command);
        ASSERT_TRUE(item);
        item->trigger();
        QDialog* sheet = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            for (QDialog* dialog : window->mainWindow()->findChildren<QDialog*>())
                if (dialog->isVisible())
                    sheet = dialog;
            return sheet != nullptr;
        }));
        sheet->reject();
        settle();
    }

    sidebar().selectRemoteSettingsForRemoteWithName("origin");
    titles = texts(sidebarMenuOfSelectedRow(&menu));
    expectEnabled(titles, {"Fetch “origin”…", "Quick Fetch “origin”", "Prune Obsolete Remote Branches",
                          "Push All Tags to “origin”", "Rename “origin”…"});

    // Push All Tags sends v1 to origin.
    for (QAction* item : menu->actions())
        if (item->text() == "Push All Tags to “origin”")
            item->trigger();
    menu->close();
    // The command runs on after the menu is closed, so the wait asks the bare repository for the
    // tag. The work repository has had v1 from the start and could not tell.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !originGit({"tag", "--list", "v1"}).trimmed().isEmpty(); }));
    settle();
}

// A remote's own Quick Fetch fetches that remote alone: the other remotes are left as they were.
TEST_F(WindowCommandsTest, aRemotesQuickFetchFetchesThatRemoteAlone)
{
    addOrigin();
    const QString mirror = folders.makeBareRepository(QStringLiteral("mirror.git"));
    git({"remote", "add", "mirror", QUrl::fromLocalFile(mirror).toString()});
    git({"push", "-q", "mirror", "HEAD:refs/heads/side"});
    git({"push", "-q", "origin", "HEAD:refs/heads/side"});
    // Each remote has a branch that no fetch brought yet.
    git({"update-ref", "-d", "refs/remotes/mirror/side"});
    // Both pushes left remote-tracking refs behind. They are deleted so that both remotes have a
    // branch to bring, and fetching more than the chosen remote would leave a trace.
    git({"update-ref", "-d", "refs/remotes/origin/side"});
    settle();

    sidebar().selectRemoteSettingsForRemoteWithName("mirror");
    QMenu* menu = nullptr;
    const QList<QAction*> items = sidebarMenuOfSelectedRow(&menu);
    QAction* quickFetch = itemWithText(items, "Quick Fetch “mirror”");
    ASSERT_TRUE(quickFetch);
    quickFetch->trigger();
    menu->close();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !git({"for-each-ref", "refs/remotes/mirror/side"}).trimmed().isEmpty();
    }));
    settle();
    // settle() comes first, so that a fetch of origin that followed the one of mirror would have
    // had its time to show up here.
    EXPECT_TRUE(git({"for-each-ref", "refs/remotes/origin/side"}).trimmed().isEmpty())
        << "origin is not fetched";
}

// Quick Fetch with several remotes that cannot be reached shows one alert for each: each names
// the remote it is about, since their texts are otherwise the same.
TEST_F(WindowCommandsTest, quickFetchOfUnreachableRemotesNamesTheRemoteInEachAlert)
{
    // Port 1 on this machine: nothing listens there, so each connection is refused.
    const QStringList remotes = {"alpha", "beta", "gamma"};
    for (const QString& remote : remotes)
        git({"remote", "add", remote, "http://127.0.0.1:1/" + remote + ".git"});
    settle();
    // Taken after the remotes were added, so the comparison at the end covers the failed fetches
    // alone.
    const RepositoryFingerprint before = fingerprint();

    itemWithName(menuBarMenu("repositoryMenu"), "quickFetch:")->trigger();
    QStringList named;
    // Takes exactly as many alerts as there are remotes and notes the remote named in each. An
    // alert naming none adds nothing to the list, and one remote named twice displaces another, so
    // both cases fail the comparison.
    for (int shown = 0; shown < remotes.size(); ++shown) {
        const QString alert = takeAlertText(30000);
        ASSERT_TRUE(alert.contains("Connection to Remote Failed")) << alert.toStdString();
        for (const QString& remote : remotes)
            if (alert.contains("Remote: " + remote))
                named.append(remote);
    }
    // The alerts may come in any order. Sorting makes the result comparable with the list of
    // remotes, which is already in alphabetical order.
    named.sort();
    EXPECT_EQ(named, remotes);
    settle();
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(WindowCommandsTest, aRemoteBranchsCreateNewBranchItemStartsTheSheetAtItAndTheBranchTracksIt)
{
    addOrigin();
    const RepositoryFingerprint before = fingerprint();

    sidebar().selectRemoteBranchWithRefName("origin/main");
    QMenu* menu = nullptr;
    QAction* item = itemWithText(sidebarMenuOfSelectedRow(&menu), "Create New Branch from “origin/main”…");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    menu->close();
    // The function passed along gets the sheet before it is confirmed: it checks what the sheet
    // proposes and then fills it in. Its EXPECTs and typing thus act on the sheet as the user
    // first sees it.
    answer("Create Branch", [](QDialog* sheet) {
        EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), "origin/main");
        auto* track = sheet->findChild<QCheckBox*>("trackCheckBox");
        EXPECT_EQ(track->text(), "Track Branch “origin/main”");
        track->setChecked(true);
        // The sheet proposes the branch's name on its remote; the user names it otherwise.
        auto* name = sheet->findChild<QLineEdit*>("refNameField");
        EXPECT_EQ(name->text(), "main");
        // The proposed "main" has to be removed first, or the typed characters would be added to
        // it. A branch called main exists already in any case.
        name->clear();
        QTest::keyClicks(name, "from-origin");
    });
    // Prints the branch's commit and its upstream with a space between. While no upstream is set
    // the second part is empty and trimming removes the space, so the output goes from nothing, to
    // a bare hash, to "hash refs/remotes/origin/main". A space in it means that both steps are
    // done.
    const auto upstream = [&] {
        return QString::fromLatin1(
            git({"for-each-ref", "--format=%(objectname) %(upstream)", "refs/heads/from-origin"}).trimmed());
    };
    // The branch is made before its upstream is set: wait for both.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstream().contains(' '); })) << upstream().toStdString();
    EXPECT_EQ(upstream(), hashOf("origin/main") + " refs/remotes/origin/main");
    settle();

    EXPECT_EQ(undoTitle(), "Undo Create Branch");
    // One undo has to take back the whole command, the branch as well as its tracking, for the
    // fingerprint to match the one taken before the sheet was opened.
    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(fingerprint(), before);
}

TEST_F(WindowCommandsTest, aRemotesFetchItemOpensTheFetchSheetOnThatRemote)
{
    addOrigin();
    // A second remote, listed after origin, with a branch that origin does not have.
    const QString backup = folders.makeBareRepository(QStringLiteral("backup.git"));
    // Pushed by address before the remote has a name, so git records no remote-tracking ref. The
    // branch is unknown locally until the fetch, without a ref having to be deleted.
    git({"push", "-q", QUrl::fromLocalFile(backup).toString(), "feature:refs/heads/only-here"});
    git({"remote", "add", "backup", QUrl::fromLocalFile(backup).toString()});
    settle();

    sidebar().selectRemoteSettingsForRemoteWithName("backup");
    QMenu* menu = nullptr;
    for (QAction* item : sidebarMenuOfSelectedRow(&menu))
        if (item->text() == "Fetch “backup”…")
            item->trigger();
    if (menu)
        menu->close();
    answer("Fetch", [](QDialog* sheet) {
        const auto* remote = sheet->findChild<QComboBox*>("remotePopUp");
        ASSERT_TRUE(remote);
        // Origin comes first among the remotes, so a sheet that ignored the clicked row and used
        // its first entry would be noticed here.
        EXPECT_EQ(remote->currentText(), "backup");
    });
    const auto fetched = [&] {
        return QString::fromLatin1(
            git({"for-each-ref", "--format=%(objectname)", "refs/remotes/backup/only-here"}).trimmed());
    };
    // Waits for the ref and then compares its commit with feature, the branch that was pushed. Had
    // the sheet fetched origin instead, the ref would never appear, as origin has no such branch.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !fetched().isEmpty(); }));
    EXPECT_EQ(fetched(), hashOf("feature"));
    settle();
}

TEST_F(WindowCommandsTest, aRightClickOnARemoteLeavesHistoryShownAndItsMenuFetchesThatRemote)
{
    addOrigin();
    const QString backup = folders.makeBareRepository(QStringLiteral("backup.git"));
    git({"push", "-q", QUrl::fromLocalFile(backup).toString(), "feature:refs/heads/only-here"});
    git({"remote", "add", "backup", QUrl::fromLocalFile(backup).toString()});
    settle();
    repositoryView().showHistory();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown<VLHistoryViewController>() != nullptr; }));
    settle();
    // Describes the selection by the items' identifiers instead of their pointers, so it can still
    // be compared after the sidebar has rebuilt its items.
    const auto selection = [&] {
        QStringList identifiers;
        for (const VLRepositorySidebarItem* item : sidebar().selectedItems())
            identifiers.append(item->identifier());
        return identifiers.join(", ").toStdString();
    };
    const std::string selectedBefore = selection();
    // An empty selection before and after would compare equal without saying anything, so there
    // must be one to preserve.
    ASSERT_FALSE(selectedBefore.empty());

    // As the window system delivers a right click: the press, then the context-menu request.
    auto& outline = static_cast<QTreeView&>(*sidebar().outlineView());
    const QString backupRow =
        VLRepositorySidebarItemLoader::makeIdentifierForRemote(*record->remoteForName("backup"));
    ASSERT_TRUE(sidebar().indexForIdentifier(backupRow).isValid());
    outline.scrollTo(sidebar().indexForIdentifier(backupRow));
    const QPoint position = outline.visualRect(sidebar().indexForIdentifier(backupRow)).center();
    // The row's leading edge, clear of its title and badges whatever the sidebar's width.
    const auto rowImage = [&] {
        // Grabs a strip four pixels wide at the row's left end, for comparing images of the row
        // with and without its mark.
        const QRect rect = outline.visualRect(sidebar().indexForIdentifier(backupRow));
        return outline.viewport()->grab(QRect(rect.topLeft(), QSize(4, rect.height()))).toImage();
    };
    QTest::mousePress(outline.viewport(), Qt::RightButton, {}, position);
    // The picture is taken between the press and the menu request. Any effect of the press itself
    // is already in it, so a later difference comes from the open menu.
    const QImage unmarked = rowImage();
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, outline.viewport()->mapToGlobal(position));
    // sendEvent delivers the request at once, and the popup is read straight after it. This relies
    // on the sidebar opening its menu without waiting for it to close.
    QApplication::sendEvent(outline.viewport(), &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    const QStringList titles = texts(menu->actions());
    EXPECT_TRUE(titles.contains("Fetch “backup”…")) << qPrintable(titles.join(", "));
    // Runs what the click may have queued before the selection is compared; a change of selection
    // that came late would otherwise go unnoticed.
    drainMainQueue();
    EXPECT_EQ(selection(), selectedBefore);
    EXPECT_TRUE(shown<VLHistoryViewController>()) << "History still shows while the menu is open";
    EXPECT_NE(rowImage(), unmarked) << "the clicked row is marked while its menu is open";

    // The action is looked up while the menu is open and triggered after it was closed, which
    // allows the row to be compared without its mark in between.
    QAction* fetch = itemWithText(menu->actions(), "Fetch “backup”…");
    ASSERT_TRUE(fetch);
    menu->close();
    EXPECT_EQ(rowImage(), unmarked) << "the mark goes with the menu";
    fetch->trigger();
    answer("Fetch", [](QDialog* sheet) {
        const auto* remote = sheet->findChild<QComboBox*>("remotePopUp");
        ASSERT_TRUE(remote);
        EXPECT_EQ(remote->currentText(), "backup");
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !git({"for-each-ref", "--format=%(objectname)", "refs/remotes/backup/only-here"})
                    .trimmed()
                    .isEmpty();
    }));
    EXPECT_EQ(selection(), selectedBefore);
    EXPECT_TRUE(shown<VLHistoryViewController>());
    settle();
}

TEST_F(WindowCommandsTest, theSidebarsFootAddsRefsAndRemotesAndCollapsesTheActivityList)
{
    QToolButton* add = sidebar().addButton();
    ASSERT_TRUE(add && add->menu());
    Q_EMIT add->menu()->aboutToShow();
    QStringList titles;
    for (const QAction* item : add->menu()->actions())
        titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(titles, (QStringList{"Create New Branch…", "Create New Tag…", "Add Remote…", "Add Submodule…"}));

    // Add Remote… opens its sheet; cancelling leaves the repository as it was.
    const RepositoryFingerprint before = fingerprint();
    // Index 2 is "Add Remote…" in the list just checked: branch, tag, remote, submodule. A new
    // item placed before it would shift the index.
    add->menu()->actions()[2]->trigger();
    answer("Cancel");
    settle();
    EXPECT_EQ(fingerprint(), before) << qPrintable(fingerprint().differences(before).join('\n'));

    // Folded while nothing runs.
    ASSERT_FALSE(sidebar().isActivityViewExpanded());
    // The button opens the list and the command further down closes it again, so the two ways of
    // toggling are checked against one shared state.
    QTest::mouseClick(sidebar().activityButton(), Qt::LeftButton);
    EXPECT_TRUE(sidebar().isActivityViewExpanded());
    EXPECT_TRUE(sidebar().activityButton()->isChecked());
    // The command of the same name, as a menu item sends it.
    ASSERT_TRUE(sidebar().respondsToAction("toggleActivityView:"));
    QAction toggle;
    // The action object serves merely as the sender; it is in no menu. The sidebar is asked
    // directly, first whether it answers the command and then to perform it.
    sidebar().performAction("toggleActivityView:", &toggle);
    EXPECT_FALSE(sidebar().isActivityViewExpanded());
}

TEST_F(WindowCommandsTest, viewReflogShowsTheReflogWhoseEntriesResetInTheirBranchAndCherryPick)
{
    QMenu* view = menuBarMenu("viewMenu");
    QAction* reflog = itemWithName(view, "showReflog:");
    ASSERT_TRUE(reflog);
    ASSERT_TRUE(reflog->isEnabled());
    reflog->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown<VLRefLogViewController>() != nullptr; }));
    auto* shownReflog = shown<VLRefLogViewController>();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownReflog->entriesList()->count() > 0; }))
        << shownReflog->entriesList()->count();

    const QString previous = hashOf("HEAD~1");
    // The menu is requested anew on each call, so its states belong to the ref the reflog shows at
    // that time. The same revision is used throughout, which leaves the ref as the one thing that
    // differs.
    const auto entryMenu = [&] {
        QStringList items;
        auto menu = shownReflog->contextMenuForRevision(previous);
        for (const QAction* item : menu->actions())
            if (!item->isSeparator())
                items.append(item->text() + (item->isEnabled() ? "" : " (off)"));
        return items;
    };
    const QString shortHash = previous.left(7);
    QStringList items = entryMenu();
    EXPECT_TRUE(items.contains("Reset HEAD to “" + shortHash + "”… (off)")) << qPrintable(items.join(", "))
        << ": HEAD's reflog may name commits main never had";
    EXPECT_TRUE(items.contains("Cherry-Pick “" + shortHash + "”…")) << qPrintable(items.join(", "));

    // Switches from HEAD's reflog to main's. For the same commit Reset turns from off to on, while
    // Cherry-Pick was available from the start.
    shownReflog->setRef(record->branchForRefName("main"));
    items = entryMenu();
    EXPECT_TRUE(items.contains("Reset HEAD to “" + shortHash + "”…")) << qPrintable(items.join(", "));

    // The reset asks first; cancelled, it changes nothing.
    const RepositoryFingerprint before = fingerprint();
    auto menu = shownReflog->contextMenuForRevision(previous);
    // Found by command, as the title contains the hash. Triggering it opens a question first,
    // which the next line cancels.
    for (QAction* item : menu->actions())
        if (item->objectName() == "resetToRevision:")
            item->trigger();
    answer("Cancel");
    settle();
    EXPECT_EQ(fingerprint(), before) << qPrintable(fingerprint().differences(before).join('\n'));
}

TEST_F(WindowCommandsTest, helpCreatesTheDiagnoseReportAndGitFlowIsInTheRepositoryMenu)
{
    QMenu* help = menuBarMenu("helpMenu");
    QAction* report = itemWithName(help, "createReport:");
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isEnabled());

    QMenu* gitFlow = menuBarMenu("gitFlowMenuBarMenu");
    ASSERT_TRUE(gitFlow);
    QStringList titles;
    for (const QAction* item : gitFlow->actions())
        titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
    // Without git-flow settings in the repository the submenu has this one item; the branch
    // commands come with the configuration written below.
    EXPECT_EQ(titles, QStringList{"Enable Git-Flow…"});

    // Set up as git-flow would be, the menu starts a feature; its sheet cancelled changes nothing.
    git({"branch", "develop"});
    for (const auto& [key, value] :
         {std::pair{"gitflow.branch.master", "main"}, std::pair{"gitflow.branch.develop", "develop"},
          std::pair{"gitflow.prefix.feature", "feature/"}, std::pair{"gitflow.prefix.release", "release/"},
          std::pair{"gitflow.prefix.hotfix", "hotfix/"}, std::pair{"gitflow.prefix.support", "support/"},
          std::pair{"gitflow.prefix.versiontag", ""}})
        git({"config", key, value});
    settle();
    // The settings are written by git behind the window's back, so the record has to read them
    // before the menu can offer to start a feature.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->gitFlowConfig() != nullptr; }));
    // Fetched again after the configuration changed. The feature item was not in the menu read
    // earlier.
    gitFlow = menuBarMenu("gitFlowMenuBarMenu");
    QAction* start = itemWithName(gitFlow, "createGitFlowFeatureBranch:");
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->isEnabled());
    const RepositoryFingerprint before = fingerprint();
    start->trigger();
    answer("Cancel");
    settle();
    EXPECT_EQ(fingerprint(), before) << qPrintable(fingerprint().differences(before).join('\n'));
}

TEST_F(WindowCommandsTest, theTagSheetOffersTheSigningKeysAndSignsWithTheOneChosen)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey("Tagger <tagger@example.com>");
    git({"config", "user.signingkey", key});
    // The managers are shared by the whole process. The guard on the next line takes the temporary
    // home's gpg out again, so later tests do not run with a binary chosen here.
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
    const auto noGPG = qScopeGuard([] { VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr); });
    ErrorPtr error;
    // Loads the keys before the sheet is opened, which is why the sheet's list can be checked at
    // once, without a wait. The following test leaves this step out.
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(&error));
    const QString signs = QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag);
    UserDefaults::standardUserDefaults().setValue(signs, true);
    // Signing is a stored preference and would carry over to the next tests. The guard sets it to
    // false, whatever it was before.
    const auto unsigned_ = qScopeGuard([&] { UserDefaults::standardUserDefaults().setValue(signs, false); });
    settle();

    refs().createNewTagFromRevision();
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet);
    auto* keys = sheet->findChild<QComboBox*>("gpgKeyField");
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->count(), 1);
    // The entry shows the key's user ID and, in brackets, the last eight characters of the key
    // returned by makeKey.
    EXPECT_EQ(keys->currentText(), "Tagger <tagger@example.com> (" + key.right(8) + ")");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "v9");
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "Signed release");
    answer("Create Tag");
    settle();
    // cat-file prints the raw tag object, and git stores a signature as part of its text. A
    // lightweight tag would not be a tag object at all, and an unsigned one would lack this block.
    EXPECT_TRUE(git({"cat-file", "tag", "v9"}).contains("-----BEGIN PGP SIGNATURE-----"));
}

// As after start-up, nothing asked gpg for its keys before the sheet opens: the sheet asks, and
// offers the repository's key once gpg has listed it.
TEST_F(WindowCommandsTest, theTagSheetAsksGPGForTheKeysItOffers)
{
    TemporaryGPGHome home;
    const QString key = home.makeKey("Tagger <tagger@example.com>");
    git({"config", "user.signingkey", key});
    // No binary is chosen here, but the sheet asks gpg for keys through the shared manager.
    // Clearing it afterwards keeps later tests independent of what that request may have set.
    const auto noGPG = qScopeGuard([] { VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr); });
    const QString signs = QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag);
    UserDefaults::standardUserDefaults().setValue(signs, true);
    const auto unsigned_ = qScopeGuard([&] { UserDefaults::standardUserDefaults().setValue(signs, false); });
    settle();

    refs().createNewTagFromRevision();
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet);
    auto* keys = sheet->findChild<QComboBox*>("gpgKeyField");
    ASSERT_TRUE(keys);
    const QString offered = "Tagger <tagger@example.com> (" + key.right(8) + ")";
    // In contrast to the previous test the list is waited for: gpg answers after the sheet has
    // opened. The signature check at the end shows that a key which arrives this way can be used.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return keys->currentText() == offered; }))
        << keys->currentText().toStdString();
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "v9");
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "Signed release");
    answer("Create Tag");
    settle();
    EXPECT_TRUE(git({"cat-file", "tag", "v9"}).contains("-----BEGIN PGP SIGNATURE-----"));
}

TEST_F(WindowCommandsTest, theRepositoriesManagersStripOffersItsBookmarkCommands)
{
    const QString shows = QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip);
    // The strip is controlled by a stored preference, which the guard switches off again. It is
    // switched on before the manager is shown, so the page meets a strip that is in use.
    UserDefaults::standardUserDefaults().setValue(shows, true);
    const auto hidden = qScopeGuard([&] { UserDefaults::standardUserDefaults().setValue(shows, false); });
    window->showBookmarks();
    QStringList expected;
    for (const char* name :
         {"OpenBookmarkItem", "DeleteBookmarksItem", "AddRepositoryItem", "OpenInFinderItem", "OpenInTerminalItem"})
        expected.append(VLBookmarksTouchBarController::identifier(name));
    // Requires the five commands to be present but allows others and any order. The names go
    // through identifier(), because the strip lists its items under full identifiers.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const QStringList shown = window->touchBarStrip()->itemIdentifiers();
        return std::all_of(expected.begin(), expected.end(),
                           [&](const QString& identifier) { return shown.contains(identifier); });
    })) << qPrintable(window->touchBarStrip()->itemIdentifiers().join(", "));
}

// A repository's window is titled by its bookmark: renaming its row in the manager's window
// retitles the window at once.
TEST_F(WindowCommandsTest, renamingTheBookmarkInTheManagerRetitlesTheRepositorysWindow)
{
    // Declared before the guard that resets the backup location. Locals are destroyed in reverse
    // order, so the configuration stops pointing into this folder before the folder is deleted.
    QTemporaryDir backups;
    VLBookmarkConfig::defaultConfig().setBackupFileURL(
        QUrl::fromLocalFile(backups.filePath(QStringLiteral("bookmarks-v2.plist"))));
    const auto noBackup = qScopeGuard([] { VLBookmarkConfig::defaultConfig().setBackupFileURL({}); });
    ErrorPtr error;
    // The root has to exist before a bookmark can be placed in the collection, hence the call
    // ahead of createBookmarkWithTitle.
    ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
    // The bookmark is tied to the open record by its object ID. That link is what lets a rename in
    // the manager reach the title of the window showing this repository.
    ASSERT_FALSE(VLBookmarkManager::defaultManager()
                     .createBookmarkWithTitle(QString(), record->objectID(), std::nullopt, &error)
                     .isNull());
    auto& windows = VLMainWindowControllerManager::sharedManager();
    // The manager gets a window of its own, so the repository's window stays as it is and can only
    // change its title because of the bookmark.
    const auto manager = windows.createWindowController();
    manager->showBookmarks();
    manager->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manager->window()));
    auto* shownManager = dynamic_cast<VLBookmarksViewController*>(
        manager->mainContentViewController().currentViewController());
    ASSERT_TRUE(shownManager);
    QTreeWidget& outline = *shownManager->sidebarViewController().outlineView();
    QTreeWidgetItem* row = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        row = outline.findItems(record->name(), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        return row != nullptr;
    }));
    outline.setCurrentItem(row);
    QTest::keyClick(&outline, Qt::Key_F2);
    QLineEdit* editor = nullptr;
    // F2 starts editing in the row, and the editor is created then, so it is found as the widget
    // with the keyboard and not by name. The cast keeps the wait going while something other than
    // a line edit has the focus.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor != nullptr;
    }));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Shop Front"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Compares the start of the title alone; what follows "Working Copy" describes the state of
    // the branch and is no concern of this test.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return window->window()->windowTitle().startsWith(QStringLiteral("Shop Front \u2013 Working Copy"));
    })) << window->window()->windowTitle().toStdString();
}

// With the repositories manager shown, the Edit menu undoes the manager's own steps (a locate), not
// those of the repository the window showed before.
TEST_F(WindowCommandsTest, theEditMenuUndoesTheRepositoriesManagersStepsWhileItShows)
{
    window->showBookmarks();
    auto* manager =
        dynamic_cast<VLBookmarksViewController*>(window->mainContentViewController().currentViewController());
    ASSERT_TRUE(manager);
    VLUndoController* undo = manager->undoController();
    ASSERT_TRUE(undo);
    // The page and the repository keep separate undo controllers. If they were one object, the
    // Edit menu could not show which of them it follows, and the rest of the test would prove
    // nothing.
    ASSERT_NE(undo, &undoController());
    auto target = std::make_shared<int>(0);
    undo->registerUndoWithTarget(target, [undo, target](int& value) {
        ++value;
        undo->registerUndoWithTarget(target, [](int&) {});
    });
    undo->setUndoActionName(QStringLiteral("Locate “alpha”"));
    // Lets queued notifications run before the menu is read, and the same is done after the undo.
    drainMainQueue();
    QAction* undoItem = itemWithName(menuBarMenu("editMenu"), "undo:");
    ASSERT_TRUE(undoItem);
    EXPECT_EQ(undoItem->text(), QStringLiteral("Undo Locate “alpha”"));
    ASSERT_TRUE(undoItem->isEnabled());
    undoItem->trigger();
    drainMainQueue();
    // The counter proves that the manager's own step ran, once. The title alone would show just
    // which step was offered.
    EXPECT_EQ(*target, 1);
    QAction* redoItem = itemWithName(menuBarMenu("editMenu"), "redo:");
    ASSERT_TRUE(redoItem);
    EXPECT_EQ(redoItem->text(), QStringLiteral("Redo Locate “alpha”"));
    EXPECT_TRUE(redoItem->isEnabled());
}

// The repositories manager's add menu offers cloning, which the window answers, as the File menu
// does; each clone item opens its own sheet.
TEST_F(WindowCommandsTest, theRepositoriesManagersAddMenuClonesThroughTheWindow)
{
    QMenu* addMenu = repositoriesManagersAddMenu();
    ASSERT_TRUE(addMenu);
    QStringList titles;
    for (const QAction* item : addMenu->actions())
        if (!item->isSeparator())
            titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(titles, (QStringList{"New Group", "Add Repository…", "Create New Local Repository…",
                                   "Clone Git Repository…", "Clone SVN Repository…", "Search Local Hard Drive…"}));
    for (const QString& clone : {QStringLiteral("Clone Git Repository"), QStringLiteral("Clone SVN Repository")}) {
        // Goes through the menu by title and not by position; the title is the clone command's
        // name followed by "…". The sheet is expected to contain that name without the ellipsis.
        for (QAction* item : addMenu->actions())
            if (item->text() == clone + QStringLiteral("…"))
                item->trigger();
        QDialog* sheet = shownDialog();
        ASSERT_TRUE(sheet) << clone.toStdString();
        EXPECT_TRUE(textOf(sheet).contains(clone)) << textOf(sheet).toStdString();
        // The first sheet is cancelled before the second item is triggered, so that the dialog
        // found next belongs to that item.
        answer("Cancel");
    }
}

// The strip is off unless asked for, and a hidden one holds no buttons; turned on from the
// toolbar's menu, it comes with the bar of the page the window shows.
TEST_F(WindowCommandsTest, aHiddenStripIsFilledWhenTheToolbarsMenuTurnsItOn)
{
    const QString shows = QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip);
    UserDefaults::standardUserDefaults().setValue(shows, false);
    const auto hidden = qScopeGuard([&] { UserDefaults::standardUserDefaults().setValue(shows, false); });
    window->showBookmarks();
    drainMainQueue();
    VLTouchBarStripView* strip = window->touchBarStrip();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(strip->itemIdentifiers().isEmpty()) << qPrintable(strip->itemIdentifiers().join(", "));

    // Queued before the menu is requested, because the request below does not return until the
    // menu has closed. The function runs from the menu's own event loop, finds it as the active
    // popup and clicks the item there.
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        QAction* turnOn = popup->findChild<QAction*>(QStringLiteral("showTouchBarStrip"));
        ASSERT_TRUE(turnOn);
        EXPECT_FALSE(turnOn->isChecked());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(turnOn).center());
    });
    VLToolbar* toolbar = window->toolbar();
    // Emits the toolbar's signal directly, in place of a right click. By the time the call returns
    // the item has been clicked, so the strip is checked without a wait.
    Q_EMIT toolbar->customContextMenuRequested(toolbar->rect().center());
    EXPECT_TRUE(strip->isVisible());
    const QStringList shown = strip->itemIdentifiers();
    for (const char* name : {"OpenBookmarkItem", "AddRepositoryItem"})
        EXPECT_TRUE(shown.contains(VLBookmarksTouchBarController::identifier(name)))
            << name << ": " << qPrintable(shown.join(", "));
}

// The About panel has no menu bar: the Close Window keys close it and the Quit keys quit Velto
// from it, as from a repository window.
TEST_F(WindowCommandsTest, theAboutPanelClosesWithTheCloseWindowKeysAndQuitsWithTheQuitKeys)
{
    QAction* about = itemWithName(menuBarMenu("helpMenu"), "orderFrontStandardAboutPanel:");
    ASSERT_TRUE(about);
    about->trigger();
    const auto& panel = VLApplicationController::sharedController().aboutWindowController();
    ASSERT_TRUE(panel);
    QWidget* shown = panel->window();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shown->isVisible(); }));
    // The panel has to be exposed and active before the keys are sent, since shortcuts go to the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    expectCtrlQQuitsAndCtrlWClosesTheWindow(shown);
}

// A sheet is a window of its own, which the keys of the window's menu do not reach: with the focus
// in any sheet, the Quit keys quit Velto as they do from the window.
TEST_F(WindowCommandsTest, theQuitKeysQuitFromEverySheetOfTheWindow)
{
    QToolButton* add = sidebar().addButton();
    ASSERT_TRUE(add && add->menu());
    Q_EMIT add->menu()->aboutToShow();
    // Each item of the add menu opens a different sheet, so going through the menu covers the
    // sheets without listing them; an item added to the menu is covered too.
    for (QAction* item : add->menu()->actions()) {
        SCOPED_TRACE(item->text().toStdString());
        item->trigger();
        // A QPointer turns null when the dialog is deleted, so a sheet that is destroyed on
        // closing leaves no dangling pointer behind.
        QPointer<QDialog> sheet;
        ASSERT_TRUE(pumpMainQueueUntil([&] { return (sheet = KDAttachedSheet(window->mainWindow())); }));
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        // The key is sent to the widget with the keyboard, which must be inside the sheet. While
        // the focus is still in the main window the key would reach the window's own menu and say
        // nothing about the sheet.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == sheet; }));
        bool quits = false;
        // Listens to the sheet's quit action, named "terminate:" like the command, and records
        // that it was triggered. A sheet without such an action leaves the flag false and fails.
        for (QAction* quit : sheet->findChildren<QAction*>(QStringLiteral("terminate:")))
            QObject::connect(quit, &QAction::triggered, sheet, [&] { quits = true; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(quits);
        sheet->reject();
        // The window must be free of the old sheet before the next item is triggered; otherwise
        // the wait at the top of the loop would end on the one just rejected.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(window->mainWindow()); }));
    }
}

// A repository opened from a shell or the repositories list while a sheet is up on the window: the
// sheet stays in front with the keys (under the window that came forward, it was hidden and the
// window, blocked by it, took no click or key), and the window keeps the repository the sheet acts on.
TEST_F(WindowCommandsTest, aWindowWithASheetUpKeepsItInFrontAndItsRepositoryUnderIt)
{
    QToolButton* add = sidebar().addButton();
    ASSERT_TRUE(add && add->menu());
    Q_EMIT add->menu()->aboutToShow();
    ASSERT_FALSE(add->menu()->actions().isEmpty());
    // Which sheet is up does not matter here; the first item of the menu is simply a quick way to
    // get one.
    add->menu()->actions().first()->trigger();
    QPointer<QDialog> sheet;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (sheet = KDAttachedSheet(window->mainWindow())); }));
    // The user types the command in a terminal: no window of Velto has the keys.
    QWidget terminal;
    terminal.show();
    terminal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&terminal));

    // Its repository opened again, the window comes forward with the sheet in front.
    const auto first = window->repository();
    VLMainWindowControllerManager::sharedManager().openRepository(first, window->window());
    // Waits until the plain widget has lost activation, without naming the window that gains it.
    // The check below then requires it to be the sheet and not the window underneath.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::activeWindow() != &terminal; }));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), sheet.data()) << "the keys reach the sheet over the window";

    // Another repository takes a window of its own: swapped in under the sheet, it would have had
    // the sheet's command act on a repository the window no longer showed.
    folders.makeRepository(QStringLiteral("second"));
    const auto second = makeRecord(QStringLiteral("second"));
    VLMainWindowControllerManager::sharedManager().openRepository(second, window->window());
    const auto secondWindow = VLMainWindowControllerManager::sharedManager().windowControllerForRepository(second);
    ASSERT_TRUE(secondWindow);
    // Both halves are needed: the second repository has a window that is not this one, and this
    // window still shows the first repository.
    EXPECT_NE(secondWindow->window(), window->window());
    EXPECT_EQ(window->repository(), first) << "the sheet's repository stays under it";
    EXPECT_TRUE(sheet && sheet->isVisible());
    if (sheet)
        sheet->reject();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(window->mainWindow()); }));
    // The extra window is closed and its pending work run, so that it is not still open when the
    // next test counts or looks up windows.
    secondWindow->window()->close();
    drainMainQueue();
}

// The repositories manager's sheets act on no repository the window shows: a repository opened
// meanwhile turns that window back into its own, the sheet still in front, and opens no second one.
TEST_F(WindowCommandsTest, aRepositoryOpenedWhileTheManagerHasASheetUpTakesTheManagersWindow)
{
    // Taken while the window still shows the repository, before the helper below switches it to
    // the manager.
    const auto first = window->repository();
    QMenu* addMenu = repositoriesManagersAddMenu();
    ASSERT_TRUE(addMenu);
    for (QAction* item : addMenu->actions())
        if (item->text() == QStringLiteral("Clone Git Repository…"))
            item->trigger();
    QPointer<QDialog> sheet;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (sheet = KDAttachedSheet(window->mainWindow())); }));

    auto& windows = VLMainWindowControllerManager::sharedManager();
    // Counted before opening, since "no second window" is a difference in this number. The two
    // checks after it make sure the repository came back to this very window and was not just
    // ignored.
    const qsizetype windowCount = windows.mainWindowControllers().size();
    windows.openRepository(first, window->window());
    drainMainQueue();
    EXPECT_EQ(windows.mainWindowControllers().size(), windowCount) << "no second window";
    EXPECT_EQ(window->repository(), first);
    EXPECT_EQ(windows.windowControllerForRepository(first), window);
    EXPECT_TRUE(sheet && sheet->isVisible()) << "the sheet stays in front";
    if (sheet)
        sheet->reject();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(window->mainWindow()); }));
}

TEST_F(WindowCommandsTest, aboutVeltoShowsItsVersionAndTheAcknowledgementsSheet)
{
    QAction* about = itemWithName(menuBarMenu("helpMenu"), "orderFrontStandardAboutPanel:");
    ASSERT_TRUE(about);
    about->trigger();
    const auto& panel = VLApplicationController::sharedController().aboutWindowController();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->window()->isVisible(); }));
    EXPECT_TRUE(panel->window()->findChild<QLabel*>("aboutText")->text().contains(QStringLiteral(VELTO_VERSION)));
    // Velto's icon above its name, whatever icon theme the desktop has.
    const QLabel* icon = panel->window()->findChild<QLabel*>("aboutIcon");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_GE(icon->pixmap().width(), 32);

    QTest::mouseClick(panel->acknowledgementsButton(), Qt::LeftButton);
    QTextBrowser* page = nullptr;
    // The acknowledgements open in a window of their own, so the top-level widgets are searched
    // for a visible one with a text browser, other than the panel. The page is remembered first,
    // and the wait goes on until its text has been loaded.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* browser = top->findChild<QTextBrowser*>(); browser && top->isVisible() && top != panel->window())
                page = browser;
        return page && page->toPlainText().contains("SQLite");
    }));
    // Either form of modality will do, for the application or for the window; the point is that
    // the page behaves as a sheet over the panel.
    EXPECT_TRUE(page->window()->isModal() || page->window()->windowModality() != Qt::NonModal);
    page->window()->close();
    panel->close();
}

// The branch, tag, stash and Git LFS commands are decided by the window's validators of their
// groups, wherever their items are: the Branch and Repository menus, the sidebar's menus, and the
// toolbar's items (the window's responder chain) with a branch, a tag or the stashes selected.
TEST_F(WindowCommandsTest, theBranchTagStashAndGitLFSCommandsFollowTheirGroupsValidators)
{
    // Returns the commands that are enabled, in the order of the list passed in, so a single
    // comparison shows both what is on and what is off. The menu is fetched for every command and
    // its state is therefore current.
    const auto states = [this](const std::vector<std::pair<const char*, const char*>>& items) {
        QStringList enabled;
        for (const auto& [menuName, command] : items) {
            QMenu* menu = menuBarMenu(menuName);
            QAction* item = itemWithName(menu, command);
            EXPECT_TRUE(item) << command;
            if (item && item->isEnabled())
                enabled.append(QString::fromLatin1(command));
        }
        return enabled;
    };
    const std::vector<std::pair<const char*, const char*>> items{{"branchMenu", "createNewBranch:"},
                                                                 {"branchMenu", "saveStash:"},
                                                                 {"branchMenu", "applyStash:"},
                                                                 {"repositoryMenu", "publishBranch:"},
                                                                 {"repositoryMenu", "forcePushWithLease:"},
                                                                 {"repositoryMenu", "publishTag:"},
                                                                 {"gitLFSMenu", "gitLFSUpdate:"},
                                                                 {"gitLFSMenu", "gitLFSFetch:"},
                                                                 {"gitLFSMenu", "gitLFSPull:"},
                                                                 {"gitLFSMenu", "gitLFSPush:"},
                                                                 {"gitLFSMenu", "gitLFSAddTrackedFiles:"}};
    // No remote, no stash, no Git LFS: only a branch and a stash can be made.
    EXPECT_EQ(states(items), (QStringList{"createNewBranch:", "saveStash:"}));

    // Stashes b.txt alone. The staged a.txt remains, so there is still something to save and
    // "saveStash:" can stay enabled next to "applyStash:".
    git({"stash", "push", "-q", "--", "b.txt"});
    git({"tag", "v1"});
    addOrigin();
    // With --local the filters are written to this repository's own configuration and not to the
    // user's. The wait below gives the window time to see the change.
    git({"lfs", "install", "--local"});
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return window->repository()->isGitLFSEnabled(); }));
    EXPECT_EQ(states(items),
              (QStringList{"createNewBranch:", "saveStash:", "applyStash:", "publishBranch:",
                           "forcePushWithLease:", "publishTag:", "gitLFSUpdate:", "gitLFSFetch:",
                           "gitLFSPull:", "gitLFSPush:", "gitLFSAddTrackedFiles:"}));

    // A toolbar item of each group, validated through the window with a ref of its group selected.
    const auto toolbarItemIsEnabled = [this](const char* command) {
        // A bare action with the command as its object name is enough, as validation goes by that
        // name. It starts at the main window in the responder chain, the way a toolbar item would,
        // without depending on which items the toolbar contains.
        QAction item;
        item.setObjectName(QString::fromLatin1(command));
        return KDResponderChain::validateItem(&item, window->mainWindow());
    };
    sidebar().selectBranchWithRefName("main");
    settle();
    for (const char* command : {"createNewBranch:", "publishBranch:", "forcePushWithLease:", "gitLFSPush:"})
        EXPECT_TRUE(toolbarItemIsEnabled(command)) << command;
    sidebar().selectTagWithRefName("v1");
    settle();
    EXPECT_TRUE(toolbarItemIsEnabled("publishTag:"));
    EXPECT_TRUE(toolbarItemIsEnabled("createNewTag:"));
    sidebar().selectStashes();
    settle();
    EXPECT_TRUE(toolbarItemIsEnabled("saveStash:"));

    // Every stash applied and dropped, Git LFS taken out: their items follow at once.
    git({"stash", "drop", "-q"});
    git({"lfs", "uninstall", "--local"});
    settle();
    // Waits for Git LFS to be seen as gone before reading the menus. The dropped stash is read in
    // the same pass, as settle() has run by then.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !window->repository()->isGitLFSEnabled(); }));
    QMenu* branch = menuBarMenu("branchMenu");
    EXPECT_FALSE(itemWithName(branch, "applyStash:")->isEnabled());
    for (const char* command : {"gitLFSUpdate:", "gitLFSFetch:", "gitLFSAddTrackedFiles:"})
        EXPECT_FALSE(itemWithName(menuBarMenu("gitLFSMenu"), command)->isEnabled()) << command;
    EXPECT_FALSE(toolbarItemIsEnabled("gitLFSPull:"));

    // The group's validator is the one decider: without it nothing holds Apply Stash… back.
    using Validators = VLRepositoryActionSenderValidators;
    // Validator factories are registered for the whole process, so the guard puts the stash one
    // back. It is created before the factory is removed, which leaves no path out of the test
    // without it.
    const auto restore = qScopeGuard([] {
        Validators::registerValidatorFactory(
            Validators::Group::Stash, [](const std::shared_ptr<VLGitRepository>& repository) {
                return VLStashActionSenderValidator::validatorWithRepository(repository);
            });
    });
    Validators::unregisterValidatorFactory(Validators::Group::Stash);
    // There is no stash at this point, and a few lines up the item was off for that reason. With
    // the group's factory gone it is on, so the validator was what had disabled it.
    EXPECT_TRUE(itemWithName(menuBarMenu("branchMenu"), "applyStash:")->isEnabled());
}

// A repository whose folder went shows that it cannot be found: the menu bar then offers no branch
// or tag to make (whose sheet could only fail on a folder that is not there), no working copy or
// ignores to go to, and lists none of the refs its records last held.
TEST_F(WindowCommandsTest, aRepositoryWhoseFolderWentOffersNoBranchOrTagToMakeNorAnyToActOn)
{
    git({"tag", "v1"});
    settle();
    const std::vector<std::pair<const char*, const char*>> items{{"branchMenu", "createNewBranch:"},
                                                                 {"tagMenu", "createNewTag:"},
                                                                 {"workingCopyMenu", "goToCommitMessage:"},
                                                                 {"workingCopyMenu", "showIgnores:"}};
    // All four must be on beforehand; otherwise finding them off after the folder is removed would
    // prove nothing. ASSERT ends the test in that case.
    for (const auto& [menuName, command] : items)
        ASSERT_TRUE(itemWithName(menuBarMenu(menuName), command)->isEnabled()) << command;
    // What the Branch and Tag menus list of the refs.
    const auto listedRefs = [&] {
        // Collects the refs the two menus still offer as words: the local branches submenu counts
        // if it is enabled, the tag if its own submenu exists. Before the removal both are there,
        // afterwards neither.
        QStringList listed;
        if (menuBarMenu("branchMenu")
                ->findChild<QMenu*>(QStringLiteral("localBranchesMenu"))
                ->menuAction()
                ->isEnabled())
            listed << QStringLiteral("local branches");
        if (menuBarMenu("tagMenu")->findChild<QMenu*>(QStringLiteral("tag:v1")))
            listed << QStringLiteral("tag:v1");
        return listed;
    };
    ASSERT_EQ(listedRefs(), (QStringList{"local branches", "tag:v1"}));

    removeRepositoryFolder();
    for (const auto& [menuName, command] : items)
        EXPECT_FALSE(itemWithName(menuBarMenu(menuName), command)->isEnabled()) << command;
    EXPECT_EQ(listedRefs(), QStringList());
}

// A force push with a lease is measured against the remote branch the pushed branch tracks: a
// branch that tracks none has nothing to lease against, in the menu bar (the head branch) as in a
// branch's own menu, and a branch's own item opens the sheet on that branch, not on the head.
TEST_F(WindowCommandsTest, forcePushWithLeaseIsOfferedOnlyForABranchThatTracksARemoteBranch)
{
    addOrigin();
    git({"branch", "-q", "--set-upstream-to=origin/main", "other"});
    settle();
    // Selects the branch, lets the sidebar settle and returns the item from the row's menu,
    // enabled or not. A null result is already reported as a failure, and the callers test for it
    // before they use the item.
    const auto forcePushItemOfBranch = [this](const QString& name) -> QAction* {
        sidebar().selectBranchWithRefName(name);
        settle();
        for (QAction* item : sidebarMenuOfSelectedRow())
            if (item->objectName() == QLatin1String("forcePushWithLease:"))
                return item;
        ADD_FAILURE() << "no force push item for " << name.toStdString();
        return nullptr;
    };
    const auto menuBarItemIsEnabled = [this] {
        return itemWithName(menuBarMenu("repositoryMenu"), "forcePushWithLease:")->isEnabled();
    };
    EXPECT_TRUE(menuBarItemIsEnabled()) << "main tracks origin/main";
    // Three branches for two states: main is the head and tracks origin/main, other is not the
    // head but tracks it as well, and feature tracks nothing. The second shows that tracking
    // decides, not being checked out.
    const std::vector<std::pair<QString, bool>> branches{{"main", true}, {"other", true}, {"feature", false}};
    for (const auto& [name, enabled] : branches) {
        QAction* item = forcePushItemOfBranch(name);
        EXPECT_TRUE(item && item->isEnabled() == enabled) << name.toStdString();
    }

    // The menu bar's item acts on the head branch, so checking out feature is enough to turn it
    // off, although main and other still have an upstream.
    git({"switch", "-q", "feature"});
    settle();
    EXPECT_FALSE(menuBarItemIsEnabled()) << "the head branch tracks nothing";
    QAction* other = forcePushItemOfBranch("other");
    ASSERT_TRUE(other && other->isEnabled());
    other->trigger();
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet);
    auto* branch = sheet->findChild<QComboBox*>("branchPopUp");
    ASSERT_TRUE(branch);
    // The head is feature at this point, so a sheet that started from the head would show that
    // name instead.
    EXPECT_EQ(branch->currentText(), "other");
    answer("Cancel");
}

// A detached HEAD is listed among the local branches, under its commit, and has its row in the
// sidebar: both menus offer what takes a commit, and leave off what names a branch (publishing would
// refuse it at submission).
TEST_F(WindowCommandsTest, aDetachedHEADsBranchMenuEntryAndSidebarRowOfferOnlyWhatTakesACommit)
{
    addOrigin();
    git({"checkout", "-q", "--detach", "HEAD"});
    settle();
    QMenu* branchMenu = menuBarMenu("branchMenu");
    Q_EMIT branchMenu->aboutToShow();
    QMenu* localBranches = branchMenu->findChild<QMenu*>("localBranchesMenu");
    ASSERT_TRUE(localBranches);
    // An entry's submenu is announced with its own aboutToShow before it is read; the signal sent
    // to the Branch menu does not reach it.
    const auto linesOfEntry = [&](const QString& title) {
        for (QAction* entry : localBranches->actions())
            if (entry->menu() && entry->text() == title) {
                Q_EMIT entry->menu()->aboutToShow();
                return menuLines(entry->menu());
            }
        ADD_FAILURE() << "no entry " << title.toStdString();
        return QStringList();
    };
    // The entry is named after the commit, seven characters of its hash and " (detached)", and
    // this name stands wherever a branch menu would show the branch.
    const QString detached = hashOf("HEAD").left(7) + " (detached)";
    // The pattern in the list: pushing to a chosen destination, creating a branch or tag,
    // exporting and comparing need just a commit and are on. Checking out, publishing, tracking,
    // renaming, deleting and copying the name need a branch and are off.
    const QStringList lines{"Check Out “" + detached + "” (off)", "—", "Force Push with Lease… (off)", "—",
                            "Publish “" + detached + "”… (off)", "Push “" + detached + "” To…", "—",
                            "Tracking ▸ (off)", "—", "Rename “" + detached + "”… (off)",
                            "Delete “" + detached + "”… (off)", "—", "Create New Branch from “" + detached + "”…",
                            "Create New Tag from “" + detached + "”…", "—", "Export Files from “" + detached + "”…",
                            "Compare “" + detached + "” with Revision…", "—", "Copy Branch Name to Clipboard (off)"};
    EXPECT_EQ(linesOfEntry(detached), lines);
    // The counterpart: an ordinary branch in the same submenu can still be published, so the item
    // is off because of the detached entry and not for the repository as a whole.
    EXPECT_TRUE(linesOfEntry("main").contains("Publish “main”…"));

    sidebar().selectHeadBranch();
    settle();
    QMenu* rowMenu = nullptr;
    sidebarMenuOfSelectedRow(&rowMenu);
    ASSERT_TRUE(rowMenu);
    EXPECT_EQ(menuLines(rowMenu), lines);
    rowMenu->close();
}

// A branch on Subversion is pushed with git-svn's dcommit, which cannot force anything: its menu does
// not offer Force Push with Lease, as it does for a branch on a Git remote.
TEST_F(WindowCommandsTest, forcePushWithLeaseIsNotOfferedForABranchOnSubversion)
{
    const QString svnURL = folders.makeSubversionRepository();
    // The helper that makes the Subversion repository reports its problems as gtest failures,
    // which do not stop the calling test. This check does, before git-svn runs against a
    // repository that was not made.
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The standard layout has trunk, branches and tags, and the prefix places them below svn/. The
    // fetch therefore creates svn/trunk, from which the next git call makes a local branch.
    git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL});
    git({"svn", "fetch", "--quiet", "--svn-remote=svn"});
    git({"branch", "-q", "onsvn", "svn/trunk"});
    addOrigin();
    settle();
    ASSERT_TRUE(record->branchForRefName("onsvn") && record->branchForRefName("onsvn")->isTrackingSVN());

    for (const auto& [name, offered] : {std::pair{"main", true}, std::pair{"onsvn", false}}) {
        sidebar().selectBranchWithRefName(name);
        settle();
        const QAction* forcePush = nullptr;
        for (const QAction* item : sidebarMenuOfSelectedRow())
            if (item->objectName() == QLatin1String("forcePushWithLease:"))
                forcePush = item;
        // The item is in the menu in both cases; on the Subversion branch it is disabled and not
        // left out. The assertion keeps the two from being confused.
        ASSERT_TRUE(forcePush) << name;
        EXPECT_EQ(forcePush->isEnabled(), offered) << name;
    }
}

// The conflict submenus of the working copy's file list are there for every file, but open only on
// a conflicted one: a file with plain changes, before and during a merge, finds them disabled.
TEST_F(WindowCommandsTest, theFileListsConflictSubmenusAreEnabledOnlyOnAConflictedFile)
{
    repositoryView().showWorkingCopy();
    settle();
    auto* workingCopyView = shown<VLWorkingCopyViewController>();
    ASSERT_TRUE(workingCopyView);
    VLWorkingCopyFileListViewController* list = workingCopyView->workingCopyContainerViewController()
                                                     ->statusViewController()
                                                     ->fileListViewController();
    // The menu a right click on the file's row pops up: its lines as the user reads them.
    const auto menuOfFile = [&](const QString& file) {
        QMenu* menu = rightClickFileRow(*list, file);
        EXPECT_TRUE(menu->isVisible());
        QStringList lines;
        // Picks the submenus by the words "Merge Conflict" in their title and ignores the rest of
        // the menu. Their entries are indented by two spaces to show which submenu they belong to.
        for (QAction* item : menu->actions()) {
            if (!item->menu() || !item->text().contains(QStringLiteral("Merge Conflict")))
                continue;
            // menuLines gives exactly one line for each action, separators included, so the
            // position of an action is also the position of its line.
            lines.append(menuLines(menu).value(menu->actions().indexOf(item)));
            for (const QString& line : menuLines(item->menu()))
                lines.append(QStringLiteral("  ") + line);
        }
        menu->hide();
        return lines;
    };
    const QStringList disabled{"Resolve Merge Conflicts ▸ (off)",
                               "  Mark “b.txt” as Resolved (off)",
                               "  Resolve Using Mine (off)",
                               "  Resolve Using Theirs (off)",
                               "Restore Merge Conflict Versions ▸ (off)",
                               "  Restore Unmerged Version of “b.txt” (off)",
                               "  Restore My Version (off)",
                               "  Restore Their Version (off)",
                               "  Restore Ancestor Version (off)"};
    EXPECT_EQ(menuOfFile(QStringLiteral("b.txt")), disabled);

    git({"commit", "-q", "-m", "Work"});
    ASSERT_NE(folders.gitStatus({"merge", "-q", "clash"}, QStringLiteral("work")), 0);
    // Gives b.txt a plain change in the middle of the merge. In the same repository state there is
    // then one merely changed file and one in conflict, c.txt, and their menus can be set against
    // each other.
    write("b.txt", "b during the merge\n");
    settle();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !record->workingTree().allUnmergedWorkingTreeEntries().isEmpty(); }));
    EXPECT_EQ(menuOfFile(QStringLiteral("b.txt")), disabled) << "a changed file while merging";
    EXPECT_EQ(menuOfFile(QStringLiteral("c.txt")),
              (QStringList{"Resolve Merge Conflicts ▸", "  Mark “c.txt” as Resolved",
                           "  Resolve Using Mine", "  Resolve Using Theirs",
                           "Restore Merge Conflict Versions ▸", "  Restore Unmerged Version of “c.txt”",
                           "  Restore My Version", "  Restore Their Version", "  Restore Ancestor Version"}));
}

// As the window system delivers a right click: the press, the request for the menu, then the release
// once the menu is gone, and a right double click. The selection, the current row and what the
// window shows stay as they were; the menu names the clicked row, which is ringed while it is open.
TEST_F(WindowCommandsTest, aRightClickInTheWindowsListsLeavesTheSelectionAndOpensTheClickedRowsMenu)
{
    // Shared by the two entries that need History. It returns once the commit list has loaded, as
    // rows are then looked up by hash.
    const auto history = [&]() -> VLHistoryViewController* {
        repositoryView().showHistory();
        auto* shownHistory = shown<VLHistoryViewController>();
        EXPECT_TRUE(shownHistory);
        if (!shownHistory)
            return nullptr;
        VLHistoryItemController& commits = shownHistory->commitListViewController().itemController();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !commits.isLoading() && !commits.items().isEmpty(); }));
        return shownHistory;
    };
    // Each entry is a function, not a finished value, since opening one area replaces the previous
    // one; it is called when its turn comes. It returns the list widget, the rectangle of the row
    // to click, an item title that names that row, and a function telling what the window shows.
    // An empty result means that the preparation failed.
    const std::vector<std::pair<const char*, std::function<RightClickedList()>>> lists{
        {"working copy",
         [&] {
             repositoryView().showWorkingCopy();
             auto* workingCopyView = shown<VLWorkingCopyViewController>();
             EXPECT_TRUE(workingCopyView);
             if (!workingCopyView)
                 return RightClickedList();
             VLWorkingCopyContainerViewController* container =
                 workingCopyView->workingCopyContainerViewController();
             VLWorkingCopyFileListViewController* list =
                 container->statusViewController()->fileListViewController();
             QModelIndex selected;
             QModelIndex clicked;
             EXPECT_TRUE(pumpMainQueueUntil([&] {
                 selected = list->model()->indexForIdentifier("file:b.txt");
                 clicked = list->model()->indexForIdentifier("file:notes.txt");
                 return selected.isValid() && clicked.isValid() && list->outlineView()->isVisible() &&
                        !list->outlineView()->visualRect(selected).isEmpty();
             }));
             QTreeView* outline = list->outlineView();
             // A left click makes b.txt the selected file, while the right click will go to
             // notes.txt. The two must differ, or a right click that moved the selection would not
             // be noticed.
             QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                               outline->visualRect(selected.siblingAtColumn(1)).center());
             auto* name = container->fileDetailViewController()->view()->findChild<QLabel*>("fileName");
             EXPECT_TRUE(name);
             const auto shownFile = [name] { return name ? name->text() : QString(); };
             EXPECT_TRUE(pumpMainQueueUntil([&] { return shownFile() == "b.txt"; }));
             return RightClickedList{outline, outline->visualRect(clicked.siblingAtColumn(1)),
                                     "Stage “notes.txt”", shownFile};
         }},
        {"history",
         [&] {
             VLHistoryViewController* shownHistory = history();
             if (!shownHistory)
                 return RightClickedList();
             // Selects HEAD, to be compared with a right click on its parent. The detail has to
             // show HEAD before the list is handed over, because that is the state which must
             // survive.
             EXPECT_TRUE(shownHistory->commitListViewController().selectCommitWithHash(hashOf("HEAD")));
             VLHistoryCommitDetailOutlineView* detail = shownHistory->commitDetailOutlineView();
             const auto shownCommit = [detail] {
                 return detail->commitDetailItemController().commit().commitHash();
             };
             EXPECT_TRUE(pumpMainQueueUntil([&] { return shownCommit() == hashOf("HEAD"); }));
             auto* list = shownHistory->view()->findChild<VLHistoryCommitListView*>();
             const auto* model = static_cast<const VLHistoryCommitListModel*>(list->model());
             // value_or(-1) turns a commit that is not listed into an invalid row, which the next
             // check reports.
             const int row = model->rowOfCommitHash(hashOf("HEAD~1")).value_or(-1);
             EXPECT_GE(row, 0);
             // Scrolling comes before visualRect here too, since the rectangle depends on the
             // scroll position and is used for the click later.
             list->scrollTo(model->index(row, 0));
             const QString name = model->commitItem(row).commit().shortCommitHash();
             return RightClickedList{list, list->visualRect(model->index(row, 0)),
                                     "Reset HEAD to “" + name + "”…", shownCommit};
         }},
        {"commit's files",
         [&] {
             VLHistoryViewController* shownHistory = history();
             if (!shownHistory)
                 return RightClickedList();
             // main~2 is used because its commit has both a.txt and c.txt in its changeset: one
             // file to select and another to right-click.
             EXPECT_TRUE(shownHistory->commitListViewController().selectCommitWithHash(hashOf("main~2")));
             VLHistoryCommitDetailOutlineView* outline = shownHistory->commitDetailOutlineView();
             VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
             EXPECT_TRUE(pumpMainQueueUntil([&] {
                 return rows.commit().commitHash() == hashOf("main~2") && !rows.isLoading() &&
                        rows.changesetEntryItemForFilePath("a.txt") &&
                        rows.changesetEntryItemForFilePath("c.txt");
             }));
             QTreeWidgetItem* selected =
                 outline->treeItemForItem(rows.changesetEntryItemForFilePath("a.txt"));
             QTreeWidgetItem* clicked = outline->treeItemForItem(rows.changesetEntryItemForFilePath("c.txt"));
             outline->scrollToItem(clicked);
             QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                               outline->visualItemRect(selected).center());
             EXPECT_TRUE(selected->isSelected());
             const auto shownCommit = [outline] {
                 return outline->commitDetailItemController().commit().commitHash();
             };
             return RightClickedList{outline, outline->visualItemRect(clicked),
                                     "Show File History of “c.txt”", shownCommit};
         }},
        {"commit view's files",
         [&] {
             repositoryView().showCommitForRevision(hashOf("main~2"));
             VLCommitViewController* commitView = nullptr;
             QTreeWidget* files = nullptr;
             // The view is ready when four things hold: its file list is visible, it shows the
             // requested commit, c.txt is listed, and the diff shows a.txt. That last file was
             // chosen by the view itself, so no click is needed to have a selection.
             EXPECT_TRUE(pumpMainQueueUntil([&] {
                 commitView = shown<VLCommitViewController>();
                 files = commitView ? commitView->changesetViewController().fileListView() : nullptr;
                 return files && files->isVisible() &&
                        commitView->changesetViewController().commit().commitHash() == hashOf("main~2") &&
                        !files->findItems("c.txt", Qt::MatchExactly, 1).isEmpty() &&
                        commitView->changesetDiffViewController().fileNameLabel()->text() == "a.txt";
             }));
             if (!files)
                 return RightClickedList();
             QTreeWidgetItem* clicked = files->findItems("c.txt", Qt::MatchExactly, 1).value(0);
             EXPECT_TRUE(clicked);
             if (!clicked)
                 return RightClickedList();
             QLabel* shownFile = commitView->changesetDiffViewController().fileNameLabel();
             return RightClickedList{files, files->visualItemRect(clicked), "Show File History of “c.txt”",
                                     [shownFile] { return shownFile->text(); }};
         }},
        {"commit's tree",
         [&] {
             VLHistoryCommitTreeViewController* tree = treeTabInHistory(hashOf("HEAD"));
             if (!tree)
                 return RightClickedList();
             QTreeWidget* outline = tree->outlineView();
             QTreeWidgetItem* selected = nullptr;
             QTreeWidgetItem* clicked = nullptr;
             EXPECT_TRUE(pumpMainQueueUntil([&] {
                 selected = outline->findItems("a.txt", Qt::MatchExactly).value(0);
                 clicked = outline->findItems("c.txt", Qt::MatchExactly).value(0);
                 return selected && clicked && outline->isVisible();
             }));
             if (!clicked)
                 return RightClickedList();
             // Selects a.txt by a real click, so the current row moves along with the selection.
             // What the window shows is expressed by the selected names, "a.txt", in the function
             // below.
             QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                               outline->visualItemRect(selected).center());
             EXPECT_TRUE(selected->isSelected());
             const auto selectedNames = [outline] {
                 QStringList names;
                 for (const QTreeWidgetItem* item : outline->selectedItems())
                     names.append(item->text(0));
                 return names.join(", ");
             };
             return RightClickedList{outline, outline->visualItemRect(clicked), "Show File History of “c.txt”",
                                     selectedNames};
         }},
        {"file history",
         [&] {
             repositoryView().showFileHistoryForFilePath("c.txt", hashOf("HEAD"));
             auto* fileHistory = shown<VLFileHistoryViewController>();
             EXPECT_TRUE(fileHistory);
             if (!fileHistory)
                 return RightClickedList();
             VLFileHistoryTimelineViewController& timeline = fileHistory->timelineViewController();
             QTreeWidget* rows = timeline.timelineView();
             // Looked up afresh each time: a reload of the list makes its rows anew.
             const auto rowOfParent = [&]() -> QTreeWidgetItem* {
                 for (int row = 0; row < rows->topLevelItemCount(); ++row)
                     if (rows->topLevelItem(row)->data(0, VLFileHistoryTimelineCommitCellView::CommitHashRole) ==
                         hashOf("HEAD~1"))
                         return rows->topLevelItem(row);
                 return nullptr;
             };
             EXPECT_TRUE(pumpMainQueueUntil([&] {
                 return rowOfParent() && rows->isVisible() && timeline.selectedCommit() &&
                        timeline.selectedCommit()->commitHash() == hashOf("HEAD");
             }));
             settle();
             // Looked up again after settle(), because a pointer taken during the wait may belong
             // to a row that a reload has since replaced.
             QTreeWidgetItem* clicked = rowOfParent();
             EXPECT_TRUE(clicked);
             if (!clicked)
                 return RightClickedList();
             const auto shownCommit = [&timeline] {
                 return timeline.selectedCommit() ? timeline.selectedCommit()->commitHash() : QString();
             };
             return RightClickedList{rows, rows->visualItemRect(clicked),
                                     "Show Commit for Revision “" + hashOf("HEAD~1").left(7) + "”", shownCommit};
         }},
        {"reflog",
         [&] {
             QAction* showReflog = itemWithName(menuBarMenu("viewMenu"), "showReflog:");
             EXPECT_TRUE(showReflog);
             if (!showReflog)
                 return RightClickedList();
             showReflog->trigger();
             EXPECT_TRUE(pumpMainQueueUntil([&] { return shown<VLRefLogViewController>() != nullptr; }));
             auto* reflog = shown<VLRefLogViewController>();
             QListWidget* entries = reflog ? reflog->entriesList() : nullptr;
             // Asks for more than two entries, which leaves one to select and another to click
             // with rows to spare. The wait is not wrapped in an EXPECT; running out of time gives
             // the empty result.
             if (!entries || !pumpMainQueueUntil([&] { return entries->count() > 2; }))
                 return RightClickedList();
             // Entry 0 gets the left click and entry 1 the right one. Two neighbouring rows show
             // most plainly whether the menu belongs to the clicked row or to the selected one.
             QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                               entries->visualItemRect(entries->item(0)).center());
             auto* detail = reflog->view()->findChild<QStackedWidget*>();
             // Every text the detail shows of the selected entry.
             const auto shownDetail = [detail] {
                 QStringList texts;
                 for (const QLabel* label : detail->currentWidget()->findChildren<QLabel*>())
                     texts.append(label->text());
                 return texts.join(" ");
             };
             // The detail is filled some time after the click. Its text is compared later, so the
             // test waits until there is some; an empty detail could not reveal a change.
             EXPECT_TRUE(pumpMainQueueUntil([&] { return !shownDetail().trimmed().isEmpty(); }));
             settle();
             // The list keeps the revision of an entry under Qt::UserRole. Its first seven
             // characters are what the item's title has to contain.
             const QString revision = entries->item(1)->data(Qt::UserRole).toString();
             return RightClickedList{entries, entries->visualItemRect(entries->item(1)),
                                     "Cherry-Pick “" + revision.left(7) + "”…", shownDetail};
         }},
    };
    for (const auto& [name, open] : lists) {
        SCOPED_TRACE(name);
        // open() brings up the area and the check follows at once, because the rectangle and
        // widgets it returns hold just as long as that area is showing. SCOPED_TRACE adds the
        // area's name to failures inside the shared check.
        expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(open());
        settle();
    }
}

// A right click on a file outside the selection stages that file alone; on a file of the selection
// it stages the whole selection. Undo brings the repository back as it was.
TEST_F(WindowCommandsTest, theFileListsMenuStagesTheRightClickedFileAloneOrTheSelectionItBelongsTo)
{
    // One case: the files selected by left click, the file that gets the right click, the title
    // the Stage item must have, and the complete output of the staged-names query afterwards.
    struct Case {
        QStringList selected;
        QString clicked;
        QString title;
        QString stagedAfter;
    };
    // a.txt is staged from the start and so appears in both results. In the first case notes.txt
    // joins it while the selected b.txt stays unstaged; in the second the click on b.txt takes its
    // selected neighbour along, and the title counts the two.
    const QList<Case> cases{
        {{"b.txt"}, "notes.txt", "Stage “notes.txt”", "a.txt\nnotes.txt\n"},
        {{"b.txt", "notes.txt"}, "b.txt", "Stage 2 Items", "a.txt\nb.txt\nnotes.txt\n"},
    };
    repositoryView().showWorkingCopy();
    auto* workingCopyView = shown<VLWorkingCopyViewController>();
    ASSERT_TRUE(workingCopyView);
    VLWorkingCopyFileListViewController* list = workingCopyView->workingCopyContainerViewController()
                                                    ->statusViewController()
                                                    ->fileListViewController();
    QTreeView* outline = list->outlineView();
    const RepositoryFingerprint before = fingerprint();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title.toStdString());
        // Returns the middle of the file's row, looked up again for each click. Staging and
        // undoing change the list, so an index or position kept from the case before could point
        // to another row.
        const auto rowOf = [&](const QString& file) {
            QModelIndex row;
            EXPECT_TRUE(pumpMainQueueUntil([&] {
                row = list->model()->indexForIdentifier("file:" + file);
                return row.isValid();
            })) << file.toStdString();
            return outline->visualRect(row.siblingAtColumn(1)).center();
        };
        // The first click has no modifier and so drops whatever the previous case had selected;
        // the further ones hold Ctrl and add to it. For the second case this gives b.txt and
        // notes.txt.
        for (const QString& file : test.selected)
            QTest::mouseClick(outline->viewport(), Qt::LeftButton,
                              file == test.selected.first() ? Qt::NoModifier : Qt::ControlModifier,
                              rowOf(file));
        ASSERT_EQ(outline->selectionModel()->selectedRows().size(), test.selected.size());
        const std::string selectedBefore = selectionOf(*outline);
        const QPoint point = rowOf(test.clicked);
        QTest::mousePress(outline->viewport(), Qt::RightButton, {}, point);
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
        QApplication::sendEvent(outline->viewport(), &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QAction* stage = itemWithText(menu->actions(), test.title);
        ASSERT_TRUE(stage) << qPrintable(texts(menu->actions()).join(", "));
        ASSERT_TRUE(stage->isEnabled());
        menu->close();
        // Compared after the menu is gone and before the command runs, so a difference would come
        // from the right click and not from the staging.
        EXPECT_EQ(selectionOf(*outline), selectedBefore);
        // Triggered after the menu has closed, so the command must still know which files it was
        // offered for, even where the clicked row is not part of the selection.
        stage->trigger();
        // git lists the staged paths in order, one per line, so the whole text can be compared.
        // That also catches a file staged in addition, which a search for the expected names would
        // miss.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return QString::fromUtf8(git({"diff", "--cached", "--name-only"})) == test.stagedAfter;
        })) << git({"diff", "--cached", "--name-only"}).toStdString();
        settle();
        ASSERT_TRUE(edit("undo:"));
        settle();
        // Undo has to restore the starting state completely, for two reasons: it is part of what
        // is checked, and the next case counts on the same unstaged files. The differences are
        // printed when it does not.
        EXPECT_EQ(fingerprint(), before) << before.differences(fingerprint()).join('\n').toStdString();
    }
}
