/*
 * Drives the context menu of the working-copy file list with synthetic clicks over real temporary
 * repositories, then checks the result in git's index, in the files on disk and in the dialogues
 * that open. A test prepares the repository, calls showWorkingCopy, right-clicks a row and chooses
 * an item by its exact title. Much of the work finishes later on the main queue, so the checks
 * wait for a condition instead of reading the state once. The file launcher, the view settings,
 * the compare tool loader and the environment variables belong to the whole process, so a test
 * that changes them has consequences for those that follow.
 */
#include "FilePanelColumns.h"
#include "LoadedRecordingCompareTool.h"
#include "RepositoryFingerprint.h"
#include "ScopedEnvironmentVariable.h"
#include "SheetPlacement.h"
#include "ShownAlert.h"
#include "TemporaryRepository.h"
#include "UserDefaults.h"
#include "VLAddCustomIgnorePatternViewController.h"
#include "VLApplicationURLCache.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLContentViewControllerFactory.h"
#include "VLDialogueWindowController.h"
#include "VLIgnoreTrackedFilesDialogueViewController.h"
#include "VLImages.h"
#include "VLOpenFileController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyPreviewPanel.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeMenuGenerator.h"
#include "VLWorkingTreeViewSettingsController.h"
#include "WorkingCopyFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileOpening = VLOpenFileController::Opening;

// The working copy in a window over a real repository, its rows right-clicked and the items of
// their context menu chosen as a user would.
class FileListContextMenuTest : public WorkingCopyFixture {
protected:
    // Puts the launcher and the list mode back before the base class tears down, since both
    // outlive the fixture: the launchers set here capture a test's local variables, and a tree
    // mode left on would change the rows of the next test.
    void TearDown() override
    {
        VLOpenFileController::sharedController().setLauncher({});
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::List);
        WorkingCopyFixture::TearDown();
    }

    // The status options are worked out from the view settings at the moment of the call, so the
    // settings a test needs, and the files it wants listed, come first. Files written afterwards
    // need a reload of their own.
    void showWorkingCopy()
    {
        reload(VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
            VLWorkingTreeViewSettings::currentViewSettings()));
        showWorkingCopyInWindow();
    }

    // Follows the chain of controllers anew on every call and checks none of them for null, so it
    // is for use once showWorkingCopy has run.
    VLWorkingCopyFileListViewController* fileList() const
    {
        return workingCopy->workingCopyContainerViewController()
            ->statusViewController()
            ->fileListViewController();
    }
    // Files are found by the identifier "file:" and the path within the repository, for example
    // "file:docs/keep.md". An invalid index means that the list has no such row, which tests use
    // to wait for a file to leave the list.
    QModelIndex rowOf(const QString& path) const
    {
        return fileList()->model()->indexForIdentifier(QStringLiteral("file:") + path);
    }
    // Folders have a prefix of their own, so "dir:widgets" finds the folder's row in a tree where
    // rowOf("widgets") would look for a file of that name.
    QModelIndex folderRowOf(const QString& path) const
    {
        return fileList()->model()->indexForIdentifier(QStringLiteral("dir:") + path);
    }
    QPoint pointOf(const QString& path) const { return pointOf(rowOf(path)); }
    // The centre of column 1, because column 0 holds the staging box. The point is in viewport
    // coordinates, the ones the context menu event expects.
    QPoint pointOf(const QModelIndex& row) const
    {
        return fileList()->outlineView()->visualRect(row.siblingAtColumn(1)).center();
    }
    // Replaces whatever was selected before. The ranges of all paths are collected first and
    // applied in a single call, so the list sees one change of selection rather than one for each
    // path.
    void select(const QStringList& paths)
    {
        QItemSelection selection;
        for (const QString& path : paths)
            selection.select(rowOf(path), rowOf(path).siblingAtColumn(1));
        fileList()->outlineView()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // The menu of a right click at the row, as it pops up.
    QMenu* rightClick(const QString& path) { return rightClick(rowOf(path)); }
    // Leaves the selection to the list: a test that wants several entries in the menu selects them
    // first and clicks one of them. The menu belongs to the generator and stays open on return, so
    // the caller either passes it to choose or hides it.
    QMenu* rightClick(const QModelIndex& row)
    {
        QWidget* viewport = fileList()->outlineView()->viewport();
        const QPoint point = pointOf(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        // sendEvent delivers the event before it returns, so the menu can be read straight away
        // without turning the event loop.
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = fileList()->menuGenerator()->menu();
        EXPECT_TRUE(menu->isVisible());
        return menu;
    }
    // Searches depth first in menu order and compares the whole title, so the first match wins and
    // an item that opens a submenu is tried before the items inside it. Disabled and hidden items
    // are found as well; null means that no item has the title.
    static QAction* itemWithTitle(QMenu* menu, const QString& title)
    {
        for (QAction* item : menu->actions()) {
            if (item->text() == title)
                return item;
            if (item->menu())
                if (QAction* found = itemWithTitle(item->menu(), title))
                    return found;
        }
        return nullptr;
    }
    // Clicks a top-level item; an item of a submenu is chosen from its submenu.
    void choose(QMenu* menu, const QString& title)
    {
        QAction* item = itemWithTitle(menu, title);
        // A failed ASSERT leaves this helper but not the test that called it, which runs on to its
        // own checks.
        ASSERT_TRUE(item) << title.toStdString();
        ASSERT_TRUE(item->isEnabled()) << title.toStdString();
        // An item has a clickable rectangle only in the menu that holds it. The submenus are not
        // opened here, so their items are triggered directly.
        if (menu->actions().contains(item))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        else
            item->trigger();
        // trigger() does not close the popup the way a click does, so the menu is hidden for both
        // paths.
        menu->hide();
    }
    // A title that is not in the menu fails the test and also returns false. Without that failure
    // an EXPECT_FALSE on a mistyped title would pass and prove nothing.
    bool isEnabled(QMenu* menu, const QString& title)
    {
        QAction* item = itemWithTitle(menu, title);
        EXPECT_TRUE(item) << title.toStdString();
        return item && item->isEnabled();
    }
    // Gives "<missing>" for a file that cannot be opened, which keeps a deleted file apart from an
    // empty one. A wait for contents other than the old ones therefore also ends when the file
    // disappears.
    QByteArray fileContents(const QString& relative) const
    {
        QFile file(folders.path(QStringLiteral("repo/") + relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Two options matter in these tests. With "-u" git prints one line for each stage of each
    // conflicted file, so a file changed by both sides counts three; with "-v" it starts a line
    // with "h" for an assume-unchanged file and with "H" for an ordinary one.
    QByteArray lsFiles(const QString& option) const { return git({QStringLiteral("ls-files"), option}); }
    // The only defined tool, "Menu Tool", is a script in the folder that records its arguments; its
    // program is "velto-menu-tool" of the same folder, which PATH must hold.
    static void defineRecordingMenuTool(const QTemporaryDir& tools, const QString& record)
    {
        // The owner's execute bit is added to the permissions the file was created with, as
        // neither the program nor the script could be started without it.
        const auto writeExecutable = [](const QString& path, const QByteArray& contents) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        };
        // This program only has to exist and be executable for the tool to count as installed; the
        // recording is done by the script.
        writeExecutable(tools.filePath("velto-menu-tool"), "#!/bin/sh\n");
        // The script writes one argument per line, so the arguments a and b give "a\nb\n". Its
        // redirection truncates the record, which therefore holds the last run alone.
        writeExecutable(tools.filePath("tool.sh"),
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record.toUtf8() + "\"\n");
        QFile definitions(tools.filePath("CompareTools.plist"));
        ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
        definitions.write(
            "<plist><array><dict><key>Identifier</key><string>menu</string><key>DisplayName</key>"
            "<string>Menu Tool</string><key>ApplicationName</key><string>velto-menu-tool</string>"
            "<key>LaunchScript</key><string>tool.sh</string><key>SupportsMergeTool</key><true/>"
            "</dict></array></plist>");
        // Closed before the loader reads it, because the text may still sit in the file's buffer
        // until then.
        definitions.close();
        // The folder has to outlive every run of the tool: QTemporaryDir deletes it, script and
        // definitions included, when the caller's object goes out of scope.
        VLCompareToolLoader::sharedInstance().setSearchPaths({tools.path()});
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    }
    // A merge stopped on three conflicts, shown in the working copy: both sides changed "both.txt";
    // we deleted "gone.txt", they changed it; both added the file named. Rebasing our commit onto
    // theirs stops on the same three, git then calling our side "theirs".
    void showThreeConflicts(const QString& bothAdded, bool rebases = false)
    {
        folders.makeRepository("repo", false);
        folders.writeFile("repo/both.txt", "base\n");
        folders.writeFile("repo/gone.txt", "base\n");
        folders.commitAll("repo", "Base");
        // The branch leaves main right after "Base", which makes that commit the common ancestor.
        // It holds both.txt and gone.txt but not the added file, so that file's conflict has no
        // ancestor.
        folders.git({"checkout", "-q", "-b", "topic"}, "repo");
        folders.writeFile("repo/both.txt", "theirs\n");
        folders.writeFile("repo/gone.txt", "theirs\n");
        folders.writeFile("repo/" + bothAdded, "theirs\n");
        folders.commitAll("repo", "Theirs");
        // The checkout takes the topic's added file off the disk again, so the one written below
        // is an independent addition and collides with the other in the merge.
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/both.txt", "mine\n");
        folders.git({"rm", "-q", "gone.txt"}, "repo");
        folders.writeFile("repo/" + bothAdded, "mine\n");
        folders.commitAll("repo", "Mine");
        // A non-zero exit is the proof that git stopped on conflicts; a clean merge would leave
        // nothing to test. The rebase replays "Mine" on top of topic, so stage 2 then holds the
        // topic's content and stage 3 ours, the reverse of the merge.
        if (rebases)
            EXPECT_NE(folders.gitStatus({"rebase", "-q", "topic"}, "repo"), 0);
        else
            EXPECT_NE(folders.gitStatus({"merge", "-q", "--no-edit", "topic"}, "repo"), 0);
        // Made only now, when the index already holds the conflict stages.
        record = makeRecord(QStringLiteral("repo"));
        showWorkingCopy();
    }
    // Whether the row's menu offers to restore my version, and their version.
    std::pair<bool, bool> restorableSides(const QString& path)
    {
        // The row is selected before the click so that the menu speaks of this entry alone,
        // whatever an earlier call had selected. The menu is hidden again because the callers ask
        // about several rows in turn.
        select({path});
        QMenu* menu = rightClick(path);
        const std::pair<bool, bool> sides{isEnabled(menu, QStringLiteral("Restore My Version")),
                                          isEnabled(menu, QStringLiteral("Restore Their Version"))};
        menu->hide();
        return sides;
    }
    // Over the three conflicts: we deleted "gone.txt", both sides kept the others.
    void expectSidesRestorableWhereTheyKeptTheFile()
    {
        using Sides = std::pair<bool, bool>;
        // The same table serves the merge and the rebase. In the merge gone.txt lacks stage 2 and
        // in the rebase it lacks stage 3, yet both times it is my version that is absent, so the
        // pair stays false and true.
        EXPECT_EQ(restorableSides(QStringLiteral("both.txt")), Sides(true, true));
        EXPECT_EQ(restorableSides(QStringLiteral("gone.txt")), Sides(false, true));
        EXPECT_EQ(restorableSides(QStringLiteral("new.txt")), Sides(true, true));
    }
};

// Goes through a changed file, an untracked one, one without an extension and a selection of
// three, then a list that is busy. With one entry the titles carry its name; with several they
// carry the count.
TEST_F(FileListContextMenuTest, titlesFollowTheEntriesAndItemsFollowTheirValidators)
{
    makeRepository();
    write(QStringLiteral("README.md"), "changed\n");
    write(QStringLiteral("new.txt"), "new\n");
    write(QStringLiteral("other.txt"), "other\n");
    write(QStringLiteral("Makefile"), "all:\n");
    showWorkingCopy();

    // Without the file views the history items lead nowhere and stay disabled.
    QMenu* menu = rightClick(QStringLiteral("README.md"));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Show Blame for “README.md”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Show File History of “README.md”")));
    menu->hide();
    VLContentViewControllerFactory& factory = VLContentViewControllerFactory::sharedFactory();
    const QStringList fileViews{QStringLiteral("mainView.Repository.Blame"),
                                QStringLiteral("mainView.Repository.FileHistory")};
    // It is enough that the views are registered for the history items to turn on. The factories
    // may return null because this test does not choose those items.
    for (const QString& fileView : fileViews)
        factory.registerFactory(fileView, [] { return nullptr; });
    // The registry is shared by the process, so the names are taken out again on every way out of
    // this test. Left in, they would enable the history items for later tests.
    const auto unregister = qScopeGuard([&] {
        for (const QString& fileView : fileViews)
            factory.unregisterFactory(fileView);
    });

    // The menu is opened again because the earlier one was filled before the views were
    // registered.
    menu = rightClick(QStringLiteral("README.md"));
    const QList<QAction*> items = menu->actions();
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](QAction* item) { return item->isSeparator(); }),
              8);
    EXPECT_EQ(items.size(), 35); // 27 items (the quick stash hidden) and 8 separators
    for (const char* title : {"Preview “README.md”", "Stage “README.md”", "Unstage “README.md”",
                              "Untrack “README.md”", "Stash “README.md”…", "Show “README.md”",
                              "Show Blame for “README.md”", "Show File History of “README.md”"})
        EXPECT_TRUE(itemWithTitle(menu, QString::fromUtf8(title))) << title;
    // The change is in the working tree alone, so there is something to stage and nothing to
    // unstage.
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Stage “README.md”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Unstage “README.md”")));
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Show Blame for “README.md”")));
    // The two items of a pair follow the file's present flag: README.md does not have it, so it
    // can be set but not unset.
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Set Assume Unchanged")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Unset Assume Unchanged")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Mark “README.md” as Resolved")));
    // Not a conflict, no LFS in this repository. The file list's validator would stash a changed
    // file, but nothing in this bare window answers the stash commands.
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Track “README.md”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Stash “README.md”…")));
    menu->hide();

    // An untracked file has no history to show.
    menu = rightClick(QStringLiteral("new.txt"));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Show Blame for “new.txt”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Untrack “new.txt”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Set Assume Unchanged")));
    // The type in the title is the extension with its dot, which the pattern for the whole type is
    // made from.
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Ignore All Items with Type “.txt”")));
    menu->hide();
    // A name without an extension names no type (it read “.”).
    menu = rightClick(QStringLiteral("Makefile"));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Ignore All Items with Type")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Exclude All Items with Type")));
    menu->hide();

    // The clicked row is part of the selection this time, so the menu speaks of all three entries
    // and not just of the clicked one.
    select({QStringLiteral("README.md"), QStringLiteral("new.txt"), QStringLiteral("other.txt")});
    menu = rightClick(QStringLiteral("new.txt"));
    for (const char* title : {"Preview 3 Items", "Stage 3 Items", "Unstage 3 Items", "Untrack 3 Items",
                              "Stash 3 Items…", "Ignore 3 Items", "Exclude All Items with Name"})
        EXPECT_TRUE(itemWithTitle(menu, QString::fromUtf8(title))) << title;
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Move…")));
    // An item that takes a single entry keeps a title with one name even now, and it is README.md
    // although new.txt was clicked. Being limited to one entry, it is disabled.
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Show Blame for “README.md”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Open in Terminal")));
    // One .md and two .txt files have no type in common, so the title names none and the item is
    // off. The items that work by path or by name remain usable.
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Ignore All Items with Type")));
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Ignore 3 Items")));
    // Alt shows the quick stash in place of the stash.
    fileList()->menuGenerator()->showAlternates(true);
    // Both items are in the menu throughout; the alternates swap which of the two is visible. This
    // is why the lookup by title finds the hidden one too.
    EXPECT_TRUE(itemWithTitle(menu, QStringLiteral("Quick Stash 3 Items"))->isVisible());
    EXPECT_FALSE(itemWithTitle(menu, QStringLiteral("Stash 3 Items…"))->isVisible());
    menu->hide();

    // While a working-copy action runs nothing is enabled.
    select({QStringLiteral("README.md")});
    // The two notifications are delivered by hand, without a real action behind them. The second
    // one has to follow, or the list would go on believing that an action is running.
    fileList()->repositoryWillUpdateWorkingCopy(Notification());
    menu = rightClick(QStringLiteral("README.md"));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Stage “README.md”")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Open")));
    menu->hide();
    fileList()->repositoryDidUpdateWorkingCopy(Notification());
}

// Both files are staged as deleted and look alike to the index. What decides whether they can be
// opened, moved or trashed is whether the file is still on disk.
TEST_F(FileListContextMenuTest, aFileTakenOutOfTheIndexButKeptOnDiskIsOpenedMovedAndTrashedLikeAnyFile)
{
    makeRepository();
    write(QStringLiteral("kept.txt"), "kept\n");
    write(QStringLiteral("gone.txt"), "gone\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Two files"));
    // With --cached git removes the entry from the index and leaves the file; the plain rm below
    // removes both.
    git({QStringLiteral("rm"), QStringLiteral("-q"), QStringLiteral("--cached"), QStringLiteral("--"),
         QStringLiteral("kept.txt")});
    git({QStringLiteral("rm"), QStringLiteral("-q"), QStringLiteral("--"), QStringLiteral("gone.txt")});
    showWorkingCopy();

    const struct {
        const char* path;
        bool onDisk;
    } rows[] = {{"kept.txt", true}, {"gone.txt", false}};
    for (const auto& row : rows) {
        QMenu* menu = rightClick(QString::fromLatin1(row.path));
        for (const char* title :
             {"Open", "Show in File Manager", "Open in Terminal", "Move to Trash", "Move…"})
            EXPECT_EQ(isEnabled(menu, QString::fromUtf8(title)), row.onDisk) << row.path << ": " << title;
        menu->hide();
    }
    QStringList opened;
    // Takes the place of really opening the file: no application starts, and the names that would
    // have been opened are collected.
    VLOpenFileController::sharedController().setLauncher(
        [&opened](FileOpening, const QList<QUrl>& fileURLs, const QString&) {
            for (const QUrl& fileURL : fileURLs)
                opened.append(fileURL.fileName());
        });
    // The launcher is called while the item is being chosen, so the names can be compared at once
    // without a wait.
    choose(rightClick(QStringLiteral("kept.txt")), QStringLiteral("Open"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("kept.txt")});
}

// Open With is on for a file of a type whose applications are not known yet: its submenu says
// "Loading" while they are looked up, and that placeholder turned the whole item off.
TEST_F(FileListContextMenuTest, openWithIsOnWhileItsApplicationsAreLookedUp)
{
    makeRepository();
    write(QStringLiteral("sub/notes.c1typeunseen"), "notes\n");
    showWorkingCopy();
    const QList<QUrl> fileURLs{QUrl::fromLocalFile(folders.path(QStringLiteral("repo/sub/notes.c1typeunseen")))};
    // Both caches are emptied for this file, so that neither a default application nor a list of
    // applications remembered from earlier can fill the submenu before the lookup.
    VLApplicationURLCache::sharedCache().removeDefaultApplicationURLForFileURLs(fileURLs);
    VLApplicationURLCache::sharedCache().removeValidApplicationURLsForFileURLs(fileURLs);
    QMenu* menu = rightClick(QStringLiteral("sub/notes.c1typeunseen"));
    QAction* openWith = itemWithTitle(menu, QStringLiteral("Open With"));
    ASSERT_TRUE(openWith && openWith->menu());
    // Read directly after the click, before the main queue is pumped, because the result of the
    // lookup is what replaces the placeholder.
    ASSERT_EQ(openWith->menu()->actions().size(), 1);
    EXPECT_EQ(openWith->menu()->actions().first()->text(), QStringLiteral("Loading"));
    EXPECT_TRUE(openWith->isEnabled());
    menu->hide();
}

TEST_F(FileListContextMenuTest, aRowOutsideTheSelectionIsStagedAloneAndUndoTakesItBack)
{
    makeRepository();
    write(QStringLiteral("README.md"), "changed\n");
    write(QStringLiteral("new file.txt"), "new\n");
    showWorkingCopy();
    // The index is kept as it was before staging, so that undo can be held to restoring it exactly
    // rather than merely to unstaging the name.
    const QByteArray before = index();
    select({QStringLiteral("README.md")});

    choose(rightClick(QStringLiteral("new file.txt")), QStringLiteral("Stage “new file.txt”"));
    // The names end in a NUL byte: "new file.txt" has 12 characters and the terminator makes 13.
    // The length is given explicitly because the constructor would otherwise stop at the NUL.
    // README.md, though selected, must not appear.
    ASSERT_TRUE(settlesWith([&] { return stagedNames() == QByteArray("new file.txt\0", 13); }));
    undoController().undo();
    EXPECT_TRUE(indexBecomes(before));
}

TEST_F(FileListContextMenuTest, discardingLocalChangesIsUndoneByUndoDiscardChanges)
{
    makeRepository();
    write(QStringLiteral("README.md"), "changed\n");
    showWorkingCopy();
    // The item opens a question and changes nothing yet; the discard starts with the submit
    // button.
    choose(rightClick(QStringLiteral("README.md")), QStringLiteral("Discard Local Changes\u2026"));
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet && sheet->dialogueViewController());
    EXPECT_EQ(sheet->dialogueViewController()->messageText(),
              "Do you really want to revert \u201cREADME.md\u201d to its last committed state?")
        << "Undo brings the changes back";
    QTest::mouseClick(sheet->dialogueViewController()->submitButton(), Qt::LeftButton);
    // Waits for any contents other than the edit, since the wait is about the discard having
    // reached the file. The exact contents matter after the undo.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fileContents(QStringLiteral("README.md")) != "changed\n"; }));
    // The file can change before the action has ended. Until the undo controller is unlocked its
    // title may not be the new one and an undo could not be relied on.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Discard Changes");
    undoController().undo();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return fileContents(QStringLiteral("README.md")) == "changed\n"; }));
}

// All of a tree chosen holds its folders' rows as well as their files: the question counts the files.
TEST_F(FileListContextMenuTest, theDiscardQuestionCountsTheFilesOfAChosenTreeNotItsFolders)
{
    makeRepository();
    // Two folders with three files between them, so that counting rows (5) and counting files (3)
    // give different answers.
    const QStringList paths{QStringLiteral("src/a.c"), QStringLiteral("src/b.c"),
                            QStringLiteral("docs/x.md")};
    for (const QString& path : paths)
        write(path, "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("tree")});
    for (const QString& path : paths)
        write(path, "2\n");
    // Set before the window is shown, because the list takes its layout from the settings;
    // TearDown returns it to the plain list.
    VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::Tree);
    showWorkingCopy();
    // The wait asks for the mode and for a row, as the model could already be a tree while its
    // entries are still missing.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return fileList()->model()->isTree() && rowOf(paths.first()).isValid(); }));
    fileList()->outlineView()->selectAll();
    // Pins the premise of the test: src, docs and their three files are all selected, so a
    // question that counted rows would speak of 5.
    ASSERT_EQ(fileList()->selectedObjects().size(), 5) << "three files and their two folders";
    choose(rightClick(paths.first()), QStringLiteral("Discard Local Changes\u2026"));
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet && sheet->dialogueViewController());
    EXPECT_EQ(sheet->dialogueViewController()->messageText(),
              "Do you really want to revert 3 files to their last committed state?");
    // The question is cancelled, so the edits stay, and the queue is drained to let the sheet
    // finish before the window is torn down.
    sheet->dialogueViewController()->cancelButton()->click();
    drainMainQueue();
}

// A folder that `git mv` made is in no commit: discarding it takes each rename back and the file
// added to it away, so the old folder returns; Undo brings the move back as it was.
TEST_F(FileListContextMenuTest, discardingAMovedFolderBringsBackTheFolderItWasMovedFrom)
{
    makeRepositoryWithAMovedFolder();
    write(QStringLiteral("widgets/new.c"), "new\n");
    git({QStringLiteral("add"), QStringLiteral("widgets/new.c")});
    // Fixes the starting point: two staged renames and one staged addition. If git reported a
    // deletion and an addition instead of a rename, the discard would be tested on something else.
    ASSERT_EQ(git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("-uall")}),
              "R  ui/a.c -> widgets/a.c\nR  ui/b.c -> widgets/b.c\nA  widgets/new.c\n");
    // Taken after the last git command and before the window opens, so it describes the state that
    // undo has to bring back.
    const RepositoryFingerprint moved = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::Tree);
    showWorkingCopy();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return folderRowOf(QStringLiteral("widgets")).isValid(); }));

    // The folder's own row is clicked, not the files beneath it, so one entry has to cover both
    // renames and the added file.
    choose(rightClick(folderRowOf(QStringLiteral("widgets"))), QStringLiteral("Discard Local Changes\u2026"));
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet && sheet->dialogueViewController());
    EXPECT_EQ(sheet->dialogueViewController()->messageText(),
              "Do you really want to revert \u201cwidgets\u201d to its last committed state?");
    QTest::mouseClick(sheet->dialogueViewController()->submitButton(), Qt::LeftButton);
    // One file being back does not mean that the others are. The lock is part of the condition so
    // that the checks below see the finished discard.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return fileContents(QStringLiteral("ui/a.c")) == "a\n" && !undoController().isLocked(); }));
    // With -uall git would list every leftover untracked file by itself, so empty output means
    // that neither the index nor the working tree differs from the commit.
    EXPECT_EQ(git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("-uall")}), "");
    // git does not report empty folders, so a widgets folder left without files would pass the
    // status check above and has to be looked for on disk.
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("repo/widgets"))));

    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Discard Changes");
    undoController().undo();
    // The added file is the one that exists in no commit, so its return shows that the discard had
    // kept its contents.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fileContents(QStringLiteral("widgets/new.c")) == "new\n"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    // Nothing is left of the folder the discard made again, not even the folder itself.
    const RepositoryFingerprint undone = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    // On failure the differences between the two fingerprints are printed, one to a line.
    EXPECT_EQ(undone, moved) << undone.differences(moved).join(u'\n').toStdString();
}

TEST_F(FileListContextMenuTest, moveToTrashTakesLinksAsLinksAndNamesThatAreNotUTF8)
{
    // The trash takes a name that is not UTF-8, which only the test folder's own removal can remove.
    const TemporaryRepository data;
    // The user's trash lies beneath XDG_DATA_HOME, so pointing the variable at a temporary folder
    // keeps the test out of the real trash and lets it look at the files that arrive.
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.root().toUtf8());
    makeRepository();
    write(QStringLiteral("a-target.txt"), "target\n");
    // From here on paths are byte strings for the system calls, because the last of the three
    // names cannot be written as UTF-8 text.
    const QByteArray root = QFile::encodeName(folders.path(QStringLiteral("repo")));
    // The target is relative and lies next to the link, so the link works in the repository but
    // points to nothing once it stands in another folder by itself.
    ASSERT_EQ(::symlink("a-target.txt", (root + "/b-link").constData()), 0);
    // The byte e9 is an accented e in Latin-1. In UTF-8 it would announce two more bytes of the
    // same character, and a dot follows instead, so the name is not valid UTF-8.
    const QByteArray latin1Name("caf\xe9.txt");
    // Created through the system call, which takes the bytes of the name as they are, with no
    // conversion from a QString.
    const int descriptor = ::open((root + '/' + latin1Name).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    showWorkingCopy();
    QStringList paths;
    // Leaves out the README and git's own files, so the target, the link and the Latin-1 name
    // should remain. The count of three makes sure that the odd name reached the list at all.
    for (const auto& entry : record->workingTree().workingTreeEntries())
        if (entry.filePath() != "README.md" && !entry.filePath().startsWith(".git"))
            paths << entry.path();
    ASSERT_EQ(paths.size(), 3) << paths.join(", ").toStdString();
    fileList()->outlineView()->selectAll();

    choose(rightClick(QStringLiteral("b-link")), QStringLiteral("Move to Trash"));
    const QByteArray trash = QFile::encodeName(data.root()) + "/Trash/files/";
    struct stat link = {};
    // lstat looks at the entry itself. A plain stat would follow the link and report on its target
    // instead.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return ::lstat((trash + "b-link").constData(), &link) == 0; }));
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link itself, not its target";
    struct stat file = {};
    EXPECT_EQ(::lstat((trash + "a-target.txt").constData(), &file), 0);
    EXPECT_EQ(::lstat((trash + latin1Name).constData(), &file), 0);
    // The file must also have left the repository; arriving in the trash could equally be the
    // result of a copy.
    EXPECT_NE(::lstat((root + '/' + latin1Name).constData(), &file), 0);
    // The desktop trash keeps a .trashinfo file for an item, holding where it came from, which is
    // needed to put the item back.
    EXPECT_TRUE(
        QFile::exists(QFile::decodeName(QFile::encodeName(data.root()) + "/Trash/info/b-link.trashinfo")));
    // The action has to end before the variable is restored, since work still running would look
    // for the trash in another place.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    drainMainQueue();
    // A null array means that the variable did not exist, so it is removed again. Setting it to an
    // empty string would be a different environment.
    if (previousData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousData);
}

// The selection mixes a file flagged beforehand, an unflagged one and an untracked one. The
// command must flag the second, and undo must take back that flag without touching the first.
TEST_F(FileListContextMenuTest, assumeUnchangedIsSetFromTheMarkMenuAndUndoClearsOnlyWhatItSet)
{
    makeRepository();
    write(QStringLiteral("a.txt"), "a\n");
    write(QStringLiteral("b.txt"), "b\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("files"));
    git({QStringLiteral("update-index"), QStringLiteral("--assume-unchanged"), QStringLiteral("a.txt")});
    write(QStringLiteral("a.txt"), "a changed\n");
    write(QStringLiteral("b.txt"), "b changed\n");
    write(QStringLiteral("u.txt"), "untracked\n");
    // Needed before the window is shown: a.txt is already flagged, and without this setting it
    // would have no row to select.
    VLWorkingTreeViewSettingsController().setShowsAssumeUnchangedItems(true);
    showWorkingCopy();
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("u.txt")});

    QMenu* menu = rightClick(QStringLiteral("b.txt"));
    // With flagged and unflagged files in the selection both directions have something to do, so
    // Set and Unset are enabled together.
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Unset Assume Unchanged")));
    choose(menu, QStringLiteral("Set Assume Unchanged"));
    // Asks git anew at every call, which is what lets the waits below see the flag change.
    const auto flagged = [&] { return lsFiles(QStringLiteral("-v")); };
    ASSERT_TRUE(settlesWith([&] { return flagged().contains("h b.txt"); }));
    EXPECT_TRUE(flagged().contains("h a.txt"));
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Set Assume-Unchanged");

    undoController().undo();
    ASSERT_TRUE(settlesWith([&] { return flagged().contains("H b.txt"); }));
    // a.txt was flagged before the command: it stays so.
    EXPECT_TRUE(flagged().contains("h a.txt"));
    undoController().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return flagged().contains("h b.txt"); }));
    drainMainQueue();
    // Put back by hand, as the TearDown above resets the view mode and not this setting.
    VLWorkingTreeViewSettingsController().setShowsAssumeUnchangedItems(false);
}

TEST_F(FileListContextMenuTest, conflictsAreResolvedAndRestoredByVersionAndUndoBringsTheConflictBack)
{
    folders.makeRepository(RepositoryState::MergeConflict);
    record = makeRecord(QStringLiteral("repo"));
    showWorkingCopy();
    const QByteArray conflicted = fileContents(QStringLiteral("file.txt"));
    ASSERT_TRUE(conflicted.contains("<<<<<<<"));
    // The three lines are the ancestor, my side and their side of file.txt.
    ASSERT_EQ(lsFiles(QStringLiteral("-u")).count('\n'), 3);

    QMenu* menu = rightClick(QStringLiteral("file.txt"));
    // Fails only if both are enabled at once, since a row cannot be waiting to be staged and
    // already staged. Either one alone, or neither, is accepted.
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Stage “file.txt”")) &&
                 isEnabled(menu, QStringLiteral("Unstage “file.txt”")));
    choose(menu, QStringLiteral("Restore Their Version"));
    // In this repository their side of the file reads "topic" and mine reads "main", so the
    // contents tell which version was written.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fileContents(QStringLiteral("file.txt")) == "topic\n"; }));
    drainMainQueue();
    // Still a conflict: only the file changed.
    EXPECT_EQ(lsFiles(QStringLiteral("-u")).count('\n'), 3);

    // An edit that is in no commit and in no stage: after the resolve has overwritten it, only
    // undo can bring it back.
    write(QStringLiteral("file.txt"), "edited by the user\n");
    reload();
    choose(rightClick(QStringLiteral("file.txt")), QStringLiteral("Resolve Using Mine"));
    // No unmerged line is left once the file has a single entry in the index again, which is how
    // git records a resolved conflict.
    ASSERT_TRUE(settlesWith([&] { return lsFiles(QStringLiteral("-u")).isEmpty(); }));
    EXPECT_EQ(fileContents(QStringLiteral("file.txt")), "main\n");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Resolve Entries");

    // The conflict stages and the user's edit come back.
    undoController().undo();
    // The index comes back first, then the files.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return lsFiles(QStringLiteral("-u")).count('\n') == 3 &&
               fileContents(QStringLiteral("file.txt")) == "edited by the user\n";
    }));
    drainMainQueue();

    reload();
    // The file now holds the user's text and no conflict markers, so marking it goes ahead without
    // a question.
    choose(rightClick(QStringLiteral("file.txt")), QStringLiteral("Mark “file.txt” as Resolved"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return lsFiles(QStringLiteral("-u")).isEmpty(); }));
    // The name ":file.txt" stands for the file's entry in the index, so this reads what was staged
    // and not what is on disk.
    EXPECT_EQ(git({QStringLiteral("show"), QStringLiteral(":file.txt")}), "edited by the user\n");
}

TEST_F(FileListContextMenuTest, markingAFileWithConflictMarkersAsResolvedAsksFirst)
{
    folders.makeRepository(RepositoryState::MergeConflict);
    record = makeRecord(QStringLiteral("repo"));
    showWorkingCopy();
    const QByteArray conflicted = lsFiles(QStringLiteral("-u"));
    // Presses the button with the given title and then drains the queue, so that whatever the
    // answer sets off is done before the test looks at the index. Without a matching button
    // nothing is pressed.
    const auto click = [](QMessageBox* alert, const QString& title) {
        for (QAbstractButton* button : alert->buttons())
            if (button->text() == title)
                button->click();
        drainMainQueue();
    };

    choose(rightClick(QStringLiteral("file.txt")), QStringLiteral("Mark “file.txt” as Resolved"));
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "“file.txt” still contains conflict markers.");
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
    click(alert, "Cancel");
    // Compares the complete list of stages and not just their number, so a changed blob would be
    // noticed as well.
    EXPECT_EQ(lsFiles(QStringLiteral("-u")), conflicted) << "nothing marked";

    // Its staging box marks it resolved as well, so it asks the same.
    const QRect box =
        fileList()->outlineView()->visualRect(rowOf(QStringLiteral("file.txt")).siblingAtColumn(0));
    // The click lands 10 pixels in from the left edge of column 0 and halfway down the row, where
    // the box is drawn; the centre of the column could miss it.
    QTest::mouseClick(fileList()->outlineView()->viewport(), Qt::LeftButton, {},
                      QPoint(box.left() + 10, box.center().y()));
    alert = shownAlert();
    ASSERT_TRUE(alert) << "the box asks too";
    EXPECT_EQ(alert->text(), "“file.txt” still contains conflict markers.");
    click(alert, "Cancel");
    EXPECT_EQ(lsFiles(QStringLiteral("-u")), conflicted) << "nothing staged";
    // The row is waited for because the click may have changed the look of the box before the
    // question was refused. It has to return to unchecked, as nothing was staged.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return rowOf(QStringLiteral("file.txt")).data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
    })) << "its box shows it unstaged";

    choose(rightClick(QStringLiteral("file.txt")), QStringLiteral("Mark “file.txt” as Resolved"));
    alert = shownAlert();
    ASSERT_TRUE(alert);
    click(alert, "Mark as Resolved");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return lsFiles(QStringLiteral("-u")).isEmpty(); }));
    // Agreeing stages the file with its markers; the question is a warning and does not clean up
    // the contents.
    EXPECT_TRUE(git({QStringLiteral("show"), QStringLiteral(":file.txt")}).contains("<<<<<<<"))
        << "staged as it stands";
}

TEST_F(FileListContextMenuTest, aResolvedConflictIsRecreatedFromItsRowAndUndoResolvesItAgain)
{
    folders.makeRepository(RepositoryState::MergeConflict);
    record = makeRecord(QStringLiteral("repo"));
    // Gives the list a second row that was not in conflict, to show that the item depends on the
    // file and not on a merge being in progress.
    write(QStringLiteral("README.md"), "changed\n");
    showWorkingCopy();
    // Holds modes, blob ids and stages, so the recreated conflict can be compared with the
    // original in every part.
    const QByteArray conflictedIndex = lsFiles(QStringLiteral("-u"));
    EXPECT_FALSE(
        isEnabled(rightClick(QStringLiteral("file.txt")), QStringLiteral("Recreate Merge Conflicts")))
        << "still in conflict";
    // The menu was passed on without being kept in a variable, so it is closed through the
    // generator that owns it.
    fileList()->menuGenerator()->menu()->hide();

    // Resolved as it stands; a file resolved to HEAD's version would leave the list.
    write(QStringLiteral("file.txt"), "joined\n");
    reload();
    choose(rightClick(QStringLiteral("file.txt")), QStringLiteral("Mark “file.txt” as Resolved"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return lsFiles(QStringLiteral("-u")).isEmpty(); }));
    drainMainQueue();
    reload();
    EXPECT_FALSE(
        isEnabled(rightClick(QStringLiteral("README.md")), QStringLiteral("Recreate Merge Conflicts")))
        << "never in conflict";
    fileList()->menuGenerator()->menu()->hide();

    choose(rightClick(QStringLiteral("file.txt")), QStringLiteral("Recreate Merge Conflicts"));
    // The index gets its stages first, then the file its markers.
    ASSERT_TRUE(settlesWith([&] {
        // Both halves are in one condition, because a check made as soon as the stages return
        // could still find the old file on disk.
        return lsFiles(QStringLiteral("-u")) == conflictedIndex &&
               fileContents(QStringLiteral("file.txt")).contains("<<<<<<<");
    }));
    // Recreating the conflict must stay with the chosen file; an edit elsewhere in the working
    // tree is left alone.
    EXPECT_EQ(fileContents(QStringLiteral("README.md")), "changed\n");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Recreate Conflicts");

    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return lsFiles(QStringLiteral("-u")).isEmpty() &&
               fileContents(QStringLiteral("file.txt")) == "joined\n";
    }));
    // The file's index entry has to hold the joined text again. An empty list of conflicts would
    // also be true if the entry had been dropped.
    EXPECT_EQ(git({QStringLiteral("show"), QStringLiteral(":file.txt")}), "joined\n");
}

TEST_F(FileListContextMenuTest, savePatchWritesTheEntriesChangesToTheChosenFile)
{
    makeRepository();
    write(QStringLiteral("README.md"), "hello\nsaved\n");
    write(QStringLiteral("new.txt"), "untracked\n");
    showWorkingCopy();
    QList<QUrl> shown;
    // The finished patch is handed to the launcher so that it can be shown, so the recorded URLs
    // also serve as the sign that the saving is over.
    VLOpenFileController::sharedController().setLauncher(
        [&](FileOpening, const QList<QUrl>& fileURLs, const QString&) { shown = fileURLs; });
    EXPECT_FALSE(isEnabled(rightClick(QStringLiteral("new.txt")), QStringLiteral("Save Patch…")))
        << "an untracked file has no diff";
    fileList()->menuGenerator()->menu()->hide();
    const QString patchPath = folders.path(QStringLiteral("saved.patch"));

    choose(rightClick(QStringLiteral("README.md")), QStringLiteral("Save Patch…"));
    QFileDialog* panel = nullptr;
    // The panel appears some time after the item is chosen, so it is looked for among the window's
    // children until it is visible.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        panel = window.findChild<QFileDialog*>(QStringLiteral("saveWorkingCopyPatchPanel"));
        return panel && panel->isVisible();
    }));
    panel->selectFile(patchPath);
    // Its list of files reads whole, the types and dates of the files included.
    pumpMainQueueUntil([&] { return elidedFilePanelColumns(panel).isEmpty(); });
    // If the wait above ran out, this is where it shows, with the names of the columns that are
    // still cut off.
    EXPECT_TRUE(elidedFilePanelColumns(panel).isEmpty())
        << "elided: " << elidedFilePanelColumns(panel).join(u',').toStdString();
    QLineEdit* fileName = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(fileName);
    // Return in the name field accepts the panel, as it would for a user who had typed the path.
    QTest::keyClick(fileName, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QList<QUrl>{QUrl::fromLocalFile(patchPath)});
    QFile saved(patchPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The patch must hold the added line of the chosen file and nothing of the other one, although
    // new.txt is in the same working tree.
    const QByteArray patch = saved.readAll();
    EXPECT_TRUE(patch.contains("+saved")) << patch.toStdString();
    EXPECT_FALSE(patch.contains("new.txt"));
    // The edit is thrown away first. git can then apply the patch to the committed file, and the
    // edit comes back only if the patch is complete and well formed.
    git({QStringLiteral("checkout"), QStringLiteral("--"), QStringLiteral("README.md")});
    git({QStringLiteral("apply"), patchPath});
    EXPECT_EQ(fileContents(QStringLiteral("README.md")), "hello\nsaved\n") << "the saved patch applies";
}

// The Move… panel's side bar shows each of its folders' names whole, the home folder's among them.
TEST_F(FileListContextMenuTest, theMovePanelsSideBarShowsItsFoldersNamesWhole)
{
    makeRepository();
    const QString home = folders.path(QStringLiteral("home-of-a-user-with-a-long-name"));
    ASSERT_TRUE(QDir().mkpath(home));
    // In place before the panel is created, because the side bar takes the home folder from the
    // environment; the old value returns when the test ends. The long folder name makes a side bar
    // that is too narrow show itself.
    const ScopedEnvironmentVariable homeVariable("HOME", QFile::encodeName(home));
    write(QStringLiteral("README.md"), "changed\n");
    showWorkingCopy();
    choose(rightClick(QStringLiteral("README.md")), QStringLiteral("Move…"));
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Recognised by its title and by being visible, as the window may hold other file
        // dialogues that are hidden.
        for (QFileDialog* shown : window.findChildren<QFileDialog*>())
            if (shown->isVisible() && shown->windowTitle() == QLatin1String("Move"))
                panel = shown;
        return panel != nullptr;
    }));
    auto* sidebar = panel->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_TRUE(sidebar);
    QStringList names;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        const QModelIndex entry = sidebar->model()->index(row, 0);
        names.append(entry.data().toString());
        // The size hint is the room an entry needs to be drawn whole. It is held against the
        // viewport because the widget's own width would include the frame and a scroll bar.
        EXPECT_LE(sidebar->sizeHintForIndex(entry).width(), sidebar->viewport()->width())
            << entry.data().toString().toStdString();
    }
    EXPECT_TRUE(names.contains(QStringLiteral("home-of-a-user-with-a-long-name"))) << names.join(", ").toStdString();
    // Closes the panel without choosing a folder, so the file stays where it is.
    panel->reject();
}

TEST_F(FileListContextMenuTest, openingRunsNothing)
{
    makeRepository();
    write(QStringLiteral("notes.txt"), "notes\n");
    write(QStringLiteral("run.sh"), "#!/bin/sh\necho hi\n");
    // The execute bit is what would let a desktop run the script when it is opened, and so what
    // this test needs to be there.
    QFile::setPermissions(folders.path(QStringLiteral("repo/run.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(QStringLiteral("launcher.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n");
    showWorkingCopy();
    QList<std::pair<FileOpening, QStringList>> opened;
    // Records the kind of opening along with the names. Each call gives one entry, so the grouping
    // of the files can be checked too.
    VLOpenFileController::sharedController().setLauncher(
        [&opened](FileOpening opening, const QList<QUrl>& fileURLs, const QString&) {
            QStringList names;
            for (const QUrl& fileURL : fileURLs)
                names.append(fileURL.fileName());
            opened.append({opening, names});
        });
    select({QStringLiteral("notes.txt"), QStringLiteral("run.sh"), QStringLiteral("launcher.desktop")});

    choose(rightClick(QStringLiteral("run.sh")), QStringLiteral("Open"));
    // One selection becomes three calls: the desktop entry and the script go to an editor, and
    // just the plain text goes to its default application. The order is fixed as well, with the
    // editor's files ahead of the other.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], std::pair(FileOpening::Editor, QStringList{QStringLiteral("launcher.desktop")}));
    EXPECT_EQ(opened[1], std::pair(FileOpening::Editor, QStringList{QStringLiteral("run.sh")}));
    EXPECT_EQ(opened[2],
              std::pair(FileOpening::DefaultApplication, QStringList{QStringLiteral("notes.txt")}));

    opened.clear();
    choose(rightClick(QStringLiteral("run.sh")), QStringLiteral("Show in File Manager"));
    // Showing files does not depend on their type, so all three travel in a single call.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, FileOpening::FileManager);
    EXPECT_EQ(opened[0].second.size(), 3);
}

TEST_F(FileListContextMenuTest, ignoringWritesOneEscapedPatternPerPathThatGitHonours)
{
    makeRepository();
    write(QStringLiteral("build output[1].log"), "log\n");
    write(QStringLiteral("keep.log"), "kept\n");
    // The last line deliberately lacks its newline: a pattern simply appended would run into
    // "*.tmp" and spoil both.
    write(QStringLiteral(".gitignore"), "*.tmp");
    showWorkingCopy();

    choose(rightClick(QStringLiteral("build output[1].log")), QStringLiteral("Ignore This Item"));
    // The row disappears once git's status leaves the file out, so the wait covers the writing of
    // the pattern and the refresh of the list.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !rowOf(QStringLiteral("build output[1].log")).isValid(); }))
        << fileContents(QStringLiteral(".gitignore")).constData();
    // The leading slash ties the pattern to the top folder, and the backslash keeps "[1]" from
    // being read as a set of characters that would match the name with a bare 1. The space needs
    // no quoting in the middle of a name.
    EXPECT_EQ(fileContents(QStringLiteral(".gitignore")), "*.tmp\n/build output\\[1].log\n");
    EXPECT_EQ(
        git({QStringLiteral("check-ignore"), QStringLiteral("-v"), QStringLiteral("build output[1].log")}),
        ".gitignore:2:/build output\\[1].log\tbuild output[1].log\n");
    EXPECT_TRUE(rowOf(QStringLiteral("keep.log")).isValid());

    // Every item of the type goes into the local exclude file.
    choose(rightClick(QStringLiteral("keep.log")), QStringLiteral("Exclude All Items with Type “.log”"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !rowOf(QStringLiteral("keep.log")).isValid(); }));
    // git is asked where the exclude file lies. The answer is relative to the repository and ends
    // in a newline, which is trimmed so that fileContents can use it.
    const QString exclude = QString::fromUtf8(
        git({QStringLiteral("rev-parse"), QStringLiteral("--git-path"), QStringLiteral("info/exclude")})
            .trimmed());
    // Only the end is compared, because a new repository's exclude file may already contain lines
    // from git's template.
    EXPECT_TRUE(fileContents(exclude).endsWith("*.log\n"));
}

TEST_F(FileListContextMenuTest, ignoringATrackedFileAsksWhetherToUntrackItFirst)
{
    makeRepository();
    write(QStringLiteral("secret.env"), "x\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("secret"));
    write(QStringLiteral("secret.env"), "changed\n");
    showWorkingCopy();
    // Looks the sheet up afresh at each use, and gives null when there is no dialogue window.
    const auto sheet = [&]() -> VLDialogueViewController* {
        VLDialogueWindowController* window = controller()->dialogueWindowController();
        return window ? window->dialogueViewController() : nullptr;
    };

    choose(rightClick(QStringLiteral("secret.env")),
           QStringLiteral("Ignore All Items with Name “secret.env”"));
    // The cast gives null for a missing sheet and for a sheet of another type, so one check covers
    // both.
    ASSERT_TRUE(dynamic_cast<VLIgnoreTrackedFilesDialogueViewController*>(sheet()));
    EXPECT_EQ(sheet()->messageTitle(), "Ignore Untracked Files");
    QTest::mouseClick(sheet()->submitButton(), Qt::LeftButton);
    // An ignore pattern has no effect on a file that is in the index, so the file has to leave the
    // index for the new pattern to apply.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !lsFiles(QStringLiteral("--cached")).contains("secret.env"); }));
    // A pattern without a slash matches the name in every folder, which is what the chosen item
    // promises.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return fileContents(QStringLiteral(".gitignore")) == "secret.env\n"; }));
    EXPECT_EQ(fileContents(QStringLiteral("secret.env")), "changed\n") << "untracking keeps the file";
}

TEST_F(FileListContextMenuTest, aCustomPatternStartsFromTheEscapedPathAndNeedsText)
{
    makeRepository();
    write(QStringLiteral("docs/#draft.md"), "x\n");
    write(QStringLiteral("docs/keep.md"), "x\n");
    // With one file of docs in the index, git cannot sum up the whole folder as a single untracked
    // entry, so the draft gets a row of its own.
    git({QStringLiteral("add"), QStringLiteral("docs/keep.md")});
    showWorkingCopy();

    choose(rightClick(QStringLiteral("docs/#draft.md")), QStringLiteral("Create Ignore Pattern…"));
    auto* dialogue = dynamic_cast<VLAddCustomIgnorePatternViewController*>(
        controller()->dialogueWindowController()->dialogueViewController());
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->pattern(), "docs/#draft.md") << "a hash inside a path needs no quoting";
    dialogue->patternField()->clear();
    EXPECT_FALSE(dialogue->submitButton()->isEnabled());
    // The hash begins a comment only at the start of a line, so this typed pattern works unquoted
    // too. It matches #draft.md and leaves keep.md alone.
    QTest::keyClicks(dialogue->patternField(), QStringLiteral("docs/#*"));
    QTest::mouseClick(dialogue->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !rowOf(QStringLiteral("docs/#draft.md")).isValid(); }));
    EXPECT_EQ(fileContents(QStringLiteral(".gitignore")), "docs/#*\n");
}

TEST_F(FileListContextMenuTest, quickLookPreviewsTextAndImagesAndFollowsTheSelection)
{
    makeRepository();
    write(QStringLiteral("notes.txt"), "first line\nsecond line\n");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folders.path(QStringLiteral("repo/red.png"))));
    // Ten characters more than the panel shows, so the cut can be seen in the length of the text.
    write(QStringLiteral("big.txt"), QByteArray(VLWorkingCopyPreviewPanel::MaximumTextLength + 10, 'x'));
    showWorkingCopy();
    select({QStringLiteral("notes.txt")});

    choose(rightClick(QStringLiteral("notes.txt")), QStringLiteral("Preview “notes.txt”"));
    // One panel serves the whole process, so the same pointer is used for the three files, and the
    // test closes it before it ends.
    VLWorkingCopyPreviewPanel* panel = VLWorkingCopyPreviewPanel::sharedPreviewPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "notes.txt");
    EXPECT_EQ(panel->textView()->toPlainText(), "first line\nsecond line\n");

    // A change of selection is enough: the open panel takes up the new file without the item being
    // chosen again, and it has done so when select returns.
    select({QStringLiteral("red.png")});
    EXPECT_TRUE(panel->isShowingImage());
    // The size equals that of the file, 8 by 6, so the image is shown without scaling.
    EXPECT_EQ(panel->imageView()->pixmap().size(), QSize(8, 6));
    select({QStringLiteral("big.txt")});
    // Exactly the maximum remains of a text ten characters longer: the preview is cut and not
    // refused.
    EXPECT_EQ(panel->textView()->toPlainText().size(), VLWorkingCopyPreviewPanel::MaximumTextLength);

    // Open, the item closes it.
    QMenu* menu = rightClick(QStringLiteral("big.txt"));
    choose(menu, QStringLiteral("Close Preview"));
    EXPECT_FALSE(panel->isVisible());
}

} // namespace

TEST_F(FileListContextMenuTest, compareAsksForTheToolFirstThenRunsTheComparisonAskedFor)
{
    QTemporaryDir tools;
    const QString record = tools.filePath("record");
    const QByteArray path = qgetenv("PATH");
    // The tools folder goes in front so that its program is found there, and the old value stays
    // behind it because git and the shell are still needed.
    qputenv("PATH", tools.path().toUtf8() + ':' + path);
    defineRecordingMenuTool(tools, record);

    makeRepository();
    write(QStringLiteral("README.md"), "changed\n");
    showWorkingCopy();
    QMenu* menu = rightClick(QStringLiteral("README.md"));
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Working Tree to Index")));
    // README.md was changed but not added, so its index entry and the base are the same, and this
    // comparison would have nothing to show.
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Index to Base"))) << "nothing staged";
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Working Tree to Base")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Open Merge Tool")));
    choose(menu, QStringLiteral("Working Tree to Index"));
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet && sheet->dialogueViewController());
    // No diff tool is set yet, so the comparison first leads to the sheet for choosing one.
    EXPECT_EQ(sheet->dialogueViewController()->messageTitle(), "Configure Diff Tool");
    QTest::mouseClick(sheet->dialogueViewController()->submitButton(), Qt::LeftButton);
    // Chosen, the comparison asked for goes on.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(record); }, 20000));
    qputenv("PATH", path);
    // The choice is stored under the Identifier from the definitions file and not under the name
    // shown to the user.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsDiffToolIdentifier), "menu");
}

// A tool the repository's own git configuration defines and names as its diff tool is offered,
// shown first, and runs with its command once selected.
TEST_F(FileListContextMenuTest, theToolDialogueStartsAtTheToolTheRepositorysGitConfigurationNames)
{
    QTemporaryDir tools;
    const ScopedEnvironmentVariable path("PATH", tools.path().toUtf8() + ':' + qgetenv("PATH"));
    defineRecordingMenuTool(tools, tools.filePath("record"));
    makeRepository();
    // The spaces in the name test that the command reaches the shell with its quotes intact.
    const QString record = tools.filePath("repository tool record");
    // git sets MERGED to the name of the compared file for a configured difftool command, so the
    // record should hold "README.md". The doubled backslash leaves \n for printf to expand.
    git({"config", "difftool.repotool.cmd", "printf '%s\\n' \"$MERGED\" > '" + record + "'"});
    git({"config", "diff.tool", "repotool"});
    write(QStringLiteral("README.md"), "changed\n");
    showWorkingCopy();

    choose(rightClick(QStringLiteral("README.md")), QStringLiteral("Working Tree to Index"));
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet && sheet->dialogueViewController());
    auto* popUp = sheet->dialogueViewController()->contentView()->findChild<QComboBox*>("compareToolPopUp");
    ASSERT_TRUE(popUp);
    // The entry from the git configuration may join the list after the sheet opens, so the second
    // entry is waited for before it is read.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return popUp->count() == 2; }, 20000));
    EXPECT_EQ(popUp->itemText(1), "repotool (Git configuration)");
    EXPECT_EQ(popUp->currentText(), "repotool (Git configuration)") << "the tool git would run comes first";
    // QIcon has no comparison of its own, so both icons are drawn at 16 by 16 and compared as
    // images.
    const auto pixels = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    EXPECT_EQ(pixels(popUp->itemIcon(1)), pixels(VLImages::imageNamed("preferences_git_config")))
        << "the user's own command is not shown as an application not installed";
    QTest::mouseClick(sheet->dialogueViewController()->submitButton(), Qt::LeftButton);
    // The shell makes the file before the command writes it.
    const auto recorded = [&] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return recorded() == "README.md\n"; }, 20000)) << recorded().data();
    // A tool from git's configuration is stored with the prefix "git:", which keeps it apart from
    // a defined tool that has the same name.
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsDiffToolIdentifier),
              "git:repotool");
}

// A staged rename compares with the file as it was named before, as its diff shows it, not as a
// file added from nothing.
TEST_F(FileListContextMenuTest, aStagedRenameComparesInTheDiffToolWithTheFileItWasRenamedFrom)
{
    const LoadedRecordingCompareTool tool;
    folders.makeRepository("repo", false);
    // Four lines let git still see a rename after the first one changes: 20 of the original 26
    // bytes remain in a new file of 34, about 58 percent alike, where git by default asks for 50.
    folders.writeFile("repo/old name.txt", "first\nsecond\nthird\nfourth\n");
    folders.commitAll("repo", "Base");
    folders.git({"mv", "old name.txt", "new name.txt"}, "repo");
    folders.writeFile("repo/new name.txt", "first changed\nsecond\nthird\nfourth\n");
    folders.git({"add", "new name.txt"}, "repo");
    record = makeRecord(QStringLiteral("repo"));
    showWorkingCopy();

    // The edit is staged and the working tree equals the index, so both comparisons must give the
    // same result from the old name's content.
    for (const QString title : {"Index to Base", "Working Tree to Base"}) {
        // The number of earlier comparisons is noted so that the second round waits for its own
        // result and does not take the first one's.
        const qsizetype before = tool.comparisons().size();
        choose(rightClick(QStringLiteral("new name.txt")), title);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return tool.comparisons().size() > before; }, 20000))
            << title.toStdString();
        // The record puts the first line of the left file before the bar and that of the right
        // file after it. A rename taken for an addition would give "|first changed".
        EXPECT_EQ(tool.comparisons().last(), "first|first changed") << title.toStdString();
    }
}

// Before the first commit the base is nothing: the file compares as new, as the index does; git
// knew no revision HEAD to compare with.
TEST_F(FileListContextMenuTest, beforeTheFirstCommitTheWorkingTreeComparesWithAnEmptyBase)
{
    const LoadedRecordingCompareTool tool;
    folders.makeRepository("repo", false);
    // The index holds "staged" and the disk "changed", so the result also tells which of the two
    // was compared.
    folders.writeFile("repo/new.txt", "staged\n");
    folders.git({"add", "new.txt"}, "repo");
    folders.writeFile("repo/new.txt", "changed\n");
    record = makeRecord(QStringLiteral("repo"));
    showWorkingCopy();
    choose(rightClick(QStringLiteral("new.txt")), QStringLiteral("Working Tree to Base"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !tool.comparisons().isEmpty(); }, 20000));
    // Nothing stands before the bar because the base is empty, and "changed" shows that the right
    // side came from the working tree.
    EXPECT_EQ(tool.comparisons(), QStringList{"|changed"});
}

TEST_F(FileListContextMenuTest, aConflictBothSidesChangedIsOfferedToTheMergeTool)
{
    folders.makeRepository(RepositoryState::MergeConflict);
    record = makeRecord(QStringLiteral("repo"));
    showWorkingCopy();
    QMenu* menu = rightClick(QStringLiteral("file.txt"));
    // file.txt has an ancestor and a version from each side, the full set a three-way merge works
    // from.
    EXPECT_TRUE(isEnabled(menu, QStringLiteral("Open Merge Tool")));
    EXPECT_FALSE(isEnabled(menu, QStringLiteral("Working Tree to Index"))) << "git compares no conflict so";
}

// Only a conflict with a common ancestor offers it back.
TEST_F(FileListContextMenuTest, theAncestorVersionIsRestoredOnlyWhereTheConflictHasOne)
{
    showThreeConflicts(QStringLiteral("new.txt"));

    const QString restore = QStringLiteral("Restore Ancestor Version");
    // both.txt and gone.txt come from the base commit, while new.txt was added by each side and
    // has no ancestor. In the last case one file without an ancestor is enough to turn the item
    // off for the whole selection.
    const std::pair<QStringList, bool> cases[] = {
        {{"both.txt"}, true}, {{"gone.txt"}, true}, {{"new.txt"}, false}, {{"both.txt", "new.txt"}, false}};
    for (const auto& [paths, enabled] : cases) {
        select(paths);
        QMenu* menu = rightClick(paths.first());
        EXPECT_EQ(isEnabled(menu, restore), enabled) << paths.join(' ').toStdString();
        menu->hide();
    }
    select({"both.txt"});
    choose(rightClick(QStringLiteral("both.txt")), restore);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fileContents(QStringLiteral("both.txt")) == "base\n"; }));
    drainMainQueue();
    // both.txt has all three stages; gone.txt lacks mine and new.txt lacks the ancestor, leaving
    // two each. The total of 7 shows that restoring wrote the file and left the index in conflict.
    EXPECT_EQ(lsFiles(QStringLiteral("-u")).count('\n'), 3 + 2 + 2) << "the conflicts stay";
}

// Among the chosen rows only the conflicted files are marked as resolved: the title counts those.
TEST_F(FileListContextMenuTest, markAsResolvedCountsTheConflictedFilesAmongTheChosenOnes)
{
    showThreeConflicts(QStringLiteral("new.txt"));
    // A file that is staged and not in conflict, to be selected together with the three that are.
    write(QStringLiteral("staged.txt"), "staged\n");
    git({QStringLiteral("add"), QStringLiteral("staged.txt")});
    // Shown a second time, because the first showing inside the helper came before staged.txt
    // existed.
    showWorkingCopy();
    // Four rows with three conflicts give "3 Items". In the second case the one conflict gives its
    // name to the title, although staged.txt is listed first and is the row clicked.
    const std::pair<QStringList, QString> cases[] = {
        {{"both.txt", "gone.txt", "new.txt", "staged.txt"}, "Mark 3 Items as Resolved"},
        {{"staged.txt", "both.txt"}, "Mark “both.txt” as Resolved"},
        {{"staged.txt"}, "Mark “staged.txt” as Resolved"}};
    for (const auto& [paths, title] : cases) {
        select(paths);
        QMenu* menu = rightClick(paths.first());
        // In this table the two selections of several rows contain a conflict and the single row
        // does not, so the number of paths doubles as the expected state.
        EXPECT_EQ(isEnabled(menu, title), paths.size() > 1) << paths.join(' ').toStdString();
        menu->hide();
    }
}

// A side that deleted the file has no version of it to put back: restoring it would fail the
// whole selection. In a rebase git's "ours" is the other side, yet mine stays mine.
TEST_F(FileListContextMenuTest, aSideIsRestoredOnlyWhereItKeptTheFile)
{
    showThreeConflicts(QStringLiteral("new.txt"));
    expectSidesRestorableWhereTheyKeptTheFile();
}

TEST_F(FileListContextMenuTest, aSideIsRestoredOnlyWhereItKeptTheFileAlsoInARebase)
{
    // The second argument makes git stop in a rebase instead of a merge. There stage 2 is the
    // topic's side, so code that took stage 2 for mine would offer exactly the wrong version of
    // gone.txt.
    showThreeConflicts(QStringLiteral("new.txt"), true);
    expectSidesRestorableWhereTheyKeptTheFile();
}

TEST_F(FileListContextMenuTest, aConflictsStagesCompareInTheDiffToolWhereBothSidesOfTheComparisonExist)
{
    const LoadedRecordingCompareTool tool;
    // A name git could take for an option.
    showThreeConflicts(QStringLiteral("-new.txt"));

    // One row of the table: the three comparisons a conflict can offer, the item to choose and the
    // record expected from the tool.
    struct Case {
        QString path;
        bool mineToTheirs, mineToBase, theirsToBase;
        QString chosen;
        QString compared; // first lines of the left and the right side
    };
    const Case cases[] = {
        {"both.txt", true, true, true, "My Version to Merge Base", "base|mine"},
        {"gone.txt", false, false, true, "Their Version to Merge Base", "base|theirs"},
        {"-new.txt", true, false, false, "My Version to Their Version", "mine|theirs"},
    };
    for (const Case& c : cases) {
        QMenu* menu = rightClick(c.path);
        EXPECT_EQ(isEnabled(menu, "My Version to Their Version"), c.mineToTheirs) << c.path.toStdString();
        EXPECT_EQ(isEnabled(menu, "My Version to Merge Base"), c.mineToBase) << c.path.toStdString();
        EXPECT_EQ(isEnabled(menu, "Their Version to Merge Base"), c.theirsToBase) << c.path.toStdString();
        // The index has no single version of a conflicted file, so there is nothing to hold the
        // working tree against.
        EXPECT_FALSE(isEnabled(menu, "Working Tree to Index")) << c.path.toStdString();
        const qsizetype before = tool.comparisons().size();
        // The menu is still the one opened above; choose takes the item from its submenu and then
        // closes it.
        choose(menu, c.chosen);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return tool.comparisons().size() > before; }, 20000))
            << c.path.toStdString();
        // The bar separates the left side from the right, so "base|theirs" also checks that the
        // older version stands on the left.
        EXPECT_EQ(tool.comparisons().last(), c.compared) << c.path.toStdString();
    }
}
