/*
 * Drives a tree browser for one revision of a repository through real widgets and checks rows,
 * detail text, navigation path, revision selector and entry menu. Most tests follow one order:
 * build a repository, hand its record and the route's arguments to the controller, show the view,
 * call update(), then pump the main queue until the awaited state appears. Loading finishes
 * through that queue, so reading rows or text straight after update() would be too early. The
 * repositories mostly come from a git fast-import stream built here as bytes, which fixes their
 * contents, modes and commit times. Notifications, performed commands and opened files are
 * captured in local lists, so their effects can be compared as plain strings.
 */
#include "FileCommandsResponder.h"
#include "KDTableView.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "TextContrast.h"
#include "VLBlameTextView.h"
#include "VLFileViewController.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLHistoryItemController.h"
#include "VLMenuItem.h"
#include "VLOpenFileController.h"
#include "VLPopover.h"
#include "VLRepositoryTreeTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLRevisionSelectorViewController.h"
#include "VLSingleLineText.h"
#include "VLTouchBarItem.h"
#include "VLTreeEntryMenuGenerator.h"
#include "VLTreeViewController.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds one fast-import file command with its contents in the stream. The data line carries the
// exact byte count, so contents may hold newlines or lack a final one: "notes\n" gives "data 6".
// The newline added after the contents is the format's optional terminator and is not part of the
// blob.
QByteArray inlineFile(const char* mode, const QByteArray& path, const QByteArray& contents)
{
    return QByteArray("M ") + mode + " inline " + path + "\ndata " + QByteArray::number(contents.size()) +
           '\n' + contents + '\n';
}

// A folder with a file, an executable, a symbolic link and a submodule, in one commit.
QByteArray treeStream()
{
    // The fixed time and author leave nothing in the commit dependent on when or by whom the test
    // is run.
    const QByteArray time = "1700000000 +0000\n";
    // The message "tree\n" is the five bytes that "data 5" announces. A symbolic link is a blob
    // whose contents are its target path, hence the link's text. The submodule has no blob, only
    // the hash of a commit that need not exist in this repository. The closing blank line ends the
    // commit.
    return "commit refs/heads/main\nauthor Ann <ann@example.com> " + time +
           "committer Ann <ann@example.com> " + time + "data 5\ntree\n" +
           inlineFile("100644", "docs/read me.txt", "hello\nworld\n") +
           inlineFile("100644", "docs/notes.txt", "notes\n") +
           inlineFile("100755", "run.sh", "#!/bin/sh\necho hi\n") +
           inlineFile("120000", "link", "docs/read me.txt") +
           "M 160000 0123456789abcdef0123456789abcdef01234567 sub\n\n";
}

class TreeViewTest : public ModelFixture {
protected:
    static QTreeWidgetItem* rowNamed(QTreeWidget* outline, const QString& title)
    {
        // MatchRecursive searches below the top level too, but only rows that already exist, so a
        // folder whose children are still to be loaded yields nothing for them. The title must
        // match in full.
        const QList<QTreeWidgetItem*> found =
            outline->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        // With several rows of one title the first found wins; nullptr stands for no match and
        // doubles as the "not yet" answer in the polling conditions.
        return found.isEmpty() ? nullptr : found.first();
    }
};

} // namespace

// Walks one outline through each kind of entry, then through a multiple and an empty selection,
// checking that the detail shows either a file's text or a message.
TEST_F(TreeViewTest, opensFoldersAndShowsTheSelectedFilesText)
{
    folders.makeRepositoryFromFastImport(treeStream());
    const auto repository = makeRecord("repo");
    VLTreeViewController tree;
    tree.setRepository(repository);
    tree.setArguments({.revision = QStringLiteral("main"), .filePath = QString()});
    tree.view()->resize(1000, 600);
    tree.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
    tree.update();
    QTreeWidget* outline = tree.treeViewController().outlineView();
    // The row run.sh is at the top level, so its presence shows that the root has been listed
    // without any folder being opened.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowNamed(outline, "run.sh") != nullptr; }));
    // The branch name has been resolved to a full hash; git's output ends in a newline, which
    // trimmed() removes.
    EXPECT_EQ(tree.commitHash(), QString::fromLatin1(folders.git({"rev-parse", "main"}, "repo").trimmed()));
    EXPECT_EQ(tree.messageText(), "No selection");

    QTreeWidgetItem* docs = rowNamed(outline, "docs");
    ASSERT_TRUE(docs);
    // The rows inside docs are awaited separately, since expanding the folder may have to load
    // them.
    outline->expandItem(docs);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowNamed(outline, "read me.txt") != nullptr; }));

    // An empty message means that the file's text is shown and its lines are compared; otherwise
    // only the message counts. The link shows its target path, not the target's contents. The
    // submodule's row and message carry the first seven digits of its hash, 0123456.
    const struct {
        const char* row;
        QStringList lines;
        QString message;
    } cases[] = {
        {"read me.txt", {"hello", "world"}, ""},
        {"run.sh", {"#!/bin/sh", "echo hi"}, ""},
        {"link", {"docs/read me.txt"}, ""},
        {"docs", {}, "“docs” is a folder."},
        {"sub (@0123456)", {}, "“sub” is a submodule at 0123456."},
    };
    VLFileViewController& file = tree.fileViewController();
    for (const auto& [row, lines, message] : cases) {
        SCOPED_TRACE(row);
        QTreeWidgetItem* item = rowNamed(outline, QString::fromUtf8(row));
        ASSERT_TRUE(item);
        outline->setCurrentItem(item);
        // Selecting a row may start a load, so the message and text are read only once the file
        // view has settled; earlier, they could belong to the previous case.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !file.isLoading(); }));
        EXPECT_EQ(tree.messageText(), message);
        if (message.isEmpty()) {
            EXPECT_EQ(file.textView()->blobText().lines(), lines);
        }
    }

    // setSelected extends the selection where setCurrentItem would move it, so at least these two
    // rows are selected together.
    rowNamed(outline, "read me.txt")->setSelected(true);
    rowNamed(outline, "run.sh")->setSelected(true);
    EXPECT_EQ(tree.messageText(), "Multiple files selected");
    outline->clearSelection();
    EXPECT_EQ(tree.messageText(), "No selection");
}

// A tab in a name would draw as a wide gap: it reads on one line, in the rows and in what the
// detail says of a folder.
TEST_F(TreeViewTest, aTabInANameReadsOnOneLineInTheRowAndTheDetail)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/tab\tfolder/in.txt", "in\n");
    folders.writeFile("repo/tab\tname.txt", "name\n");
    folders.commitAll("repo", "Tabs");
    VLTreeViewController tree;
    tree.setRepository(makeRecord("repo"));
    tree.setArguments({.revision = QStringLiteral("HEAD"), .filePath = QString()});
    tree.view()->resize(1000, 600);
    tree.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
    tree.update();
    QTreeWidget* outline = tree.treeViewController().outlineView();
    // Row titles have passed through VLSingleLineText, so the expected title must too: a search
    // for the raw name with its tab would not match.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return rowNamed(outline, VLSingleLineText::fromPath("tab\tname.txt")) != nullptr; }));
    QTreeWidgetItem* folder = rowNamed(outline, VLSingleLineText::fromPath("tab\tfolder"));
    ASSERT_TRUE(folder);
    outline->setCurrentItem(folder);
    // The message names the folder through fromText, whereas the row is looked up through
    // fromPath. The condition is polled because the detail may follow the selection later, and a
    // failure prints the text last seen.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return tree.messageText() == "“" + VLSingleLineText::fromText("tab\tfolder") + "” is a folder.";
    })) << tree.messageText().toStdString();
}

// Gives the route a file three folders deep, then a path missing from the tree. The first must
// expand docs, deep and er by itself and select the file; the second must leave the selection
// empty although docs exists.
TEST_F(TreeViewTest, theRoutesFileOpensItsFoldersAndShowsAndAPathTheTreeLacksSelectsNothing)
{
    QByteArray stream = treeStream();
    // The extra file goes in ahead of the submodule's line to stay inside the commit. Appended at
    // the end, it would follow the blank line that closes the commit, where a file command is not
    // valid.
    stream.insert(stream.lastIndexOf("M 160000"), inlineFile("100644", "docs/deep/er/notes.md", "deep\n"));
    folders.makeRepositoryFromFastImport(stream);
    const auto repository = makeRecord("repo");
    const struct {
        const char* filePath;
        QStringList lines;
        QString message;
    } cases[] = {
        {"docs/deep/er/notes.md", {"deep"}, ""},
        {"docs/no-such-file", {}, "No selection"},
    };
    for (const auto& [filePath, lines, message] : cases) {
        SCOPED_TRACE(filePath);
        // A new controller for each case keeps rows expanded or selected by one route from
        // affecting the next.
        VLTreeViewController tree;
        tree.setRepository(repository);
        tree.setArguments({.revision = QStringLiteral("main"), .filePath = QString::fromUtf8(filePath)});
        tree.view()->resize(1000, 600);
        tree.view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
        tree.update();
        VLHistoryCommitTreeViewController& outline = tree.treeViewController();
        // Rows, outline and file view load separately, so all three are awaited: run.sh alone
        // would show only that the root is listed.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return rowNamed(outline.outlineView(), "run.sh") && !outline.itemController().isLoading() &&
                   !tree.fileViewController().isLoading();
        }));
        // Lets work still queued run first. This matters most for the missing path, where a late
        // selection would otherwise go unnoticed.
        drainMainQueue();
        EXPECT_EQ(tree.messageText(), message);
        if (message.isEmpty()) {
            ASSERT_EQ(outline.selectedTreeEntries().size(), 1);
            EXPECT_EQ(outline.selectedTreeEntries().first().filePath(), QString::fromUtf8(filePath));
            EXPECT_EQ(tree.fileViewController().textView()->blobText().lines(), lines);
        }
    }
}

// The navigation bar ends at the folder shown, the tree's root reading "/" as in every other path.
TEST_F(TreeViewTest, theNavigationPathEndsAtTheFolderShownTheRootIncluded)
{
    folders.makeRepositoryFromFastImport(treeStream());
    const auto repository = makeRecord("repo");
    // A null and an empty QString are different values in Qt, and both must stand for the root.
    const struct {
        QString filePath;
        const char* lastTitle;
    } cases[] = {{QString(), "/"}, {QStringLiteral(""), "/"}, {QStringLiteral("docs"), "docs"}};
    for (const auto& c : cases) {
        VLTreeViewController tree;
        tree.setRepository(repository);
        tree.setArguments({.revision = QStringLiteral("main"), .filePath = c.filePath});
        // The path is read without show() or update(), so it has to come from the repository and
        // arguments alone, before any tree is loaded.
        const auto path = tree.navigationPathComponents();
        ASSERT_TRUE(path && !path->isEmpty()) << c.lastTitle;
        EXPECT_EQ(path->last().title(), c.lastTitle);
    }
}

// A revision that cannot be resolved must leave the outline empty and put the reason in the
// detail, in text that is visible and legible.
TEST_F(TreeViewTest, aRevisionThatNamesNoCommitSaysSo)
{
    folders.makeRepositoryFromFastImport(treeStream());
    const auto repository = makeRecord("repo");
    VLTreeViewController tree;
    tree.setRepository(repository);
    tree.setArguments({.revision = QStringLiteral("no-such-branch"), .filePath = QString()});
    tree.view()->show();
    tree.update();
    // Only the fixed opening is compared, as the words after the colon depend on the error
    // reported.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return tree.messageText().startsWith("The tree could not be loaded: ");
    })) << qPrintable(tree.messageText());
    EXPECT_EQ(tree.treeViewController().outlineView()->topLevelItemCount(), 0);
    // The message reads at a glance.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
    auto* message = tree.view()->findChild<QLabel*>(QStringLiteral("treeMessage"));
    // isVisible() is false while any ancestor is hidden, so this checks the label in its shown
    // window and not just its text.
    ASSERT_TRUE(message && message->isVisible());
    EXPECT_GE(TextContrast::ofWidget(message), 3.0);
}

// Follows a change of revision from the touch bar to the selector, through the notification it
// posts, and back into the tree. The tree starts at docs/notes.txt so that a return to the root
// can be told from keeping the old path.
TEST_F(TreeViewTest, theRevisionSelectorAndTheTouchBarShowAnotherCommitsTreeFromItsRoot)
{
    const QByteArray time = "1700000100 +0000\n";
    // "second" is exactly six bytes, so the file command may follow it with no newline between.
    // The commit names no parent: fast-import then takes the branch's current tip, which makes the
    // first commit main~1 and carries its files over.
    folders.makeRepositoryFromFastImport(treeStream() +
                                         "commit refs/heads/main\nauthor Ann <ann@example.com> " + time +
                                         "committer Ann <ann@example.com> " + time + "data 6\nsecond" +
                                         inlineFile("100644", "later.txt", "later\n") + '\n');
    const auto repository = makeRecord("repo");
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "main~1"}, "repo").trimmed());
    VLTreeViewController tree;
    tree.setRepository(repository);
    tree.setArguments({.revision = QStringLiteral("main"), .filePath = QStringLiteral("docs/notes.txt")});
    tree.view()->resize(1000, 600);
    tree.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
    tree.update();
    // The hash stays empty until the revision has been resolved, so the bar is examined only after
    // that.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !tree.commitHash().isEmpty(); }));

    VLRepositoryTreeTouchBarController& bar = tree.touchBarController();
    ASSERT_EQ(bar.touchBar().defaultItemIdentifiers.size(), 1);
    VLTouchBarItem* selectRevision = bar.itemForIdentifier(bar.touchBar().defaultItemIdentifiers.first());
    ASSERT_TRUE(selectRevision);
    selectRevision->setWindow(tree.view()->window());
    // Validation comes before the item's text and enabled state are read.
    bar.validateTouchBarItems();
    EXPECT_EQ(selectRevision->text(), "Select Revision");
    ASSERT_TRUE(selectRevision->isEnabled());
    selectRevision->trigger();
    VLRevisionSelectorViewController& selector = tree.revisionSelectorViewController();
    ASSERT_TRUE(selector.popover().isShown()) << "the bar's item opens the revision selector";
    // The selector's list also loads through the queue. A selected row is needed as well, because
    // the Down key below moves on from it; selectedRow() is negative while there is none.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return selector.itemController() && !selector.itemController()->isLoading() &&
               selector.tableView()->selectedRow() >= 0;
    }));

    QStringList posted;
    // The token is kept in a local for as long as posts are expected. The lambda writes to posted
    // by reference, so that list is declared first and is destroyed after the token.
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowTreeNotification), nullptr,
        [&posted](const Notification& notification) {
            // An empty path becomes "/", so the root at a hash reads "/ @<hash>", while
            // docs/notes.txt would read "/docs/notes.txt @<hash>".
            posted.append("/" + notification.userInfo.value(VLRepositoryUIFilePathKey).toString() + " @" +
                          notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // The older commit, below HEAD's.
    QTest::keyClick(selector.searchField(), Qt::Key_Down);
    // The keys go to the search field, not the table, so the list must be usable without moving
    // focus. Exactly one post is expected, with the full hash and an empty path.
    QTest::keyClick(selector.searchField(), Qt::Key_Return);
    EXPECT_EQ(posted, QStringList{"/ @" + first});

    // The choice has only been posted so far; the test acts as its receiver and gives the tree the
    // new route.
    tree.setArguments({.revision = first, .filePath = QString()});
    tree.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return tree.commitHash() == first; }));
    EXPECT_EQ(tree.locationText(), "Files at " + first.left(7));
}

// Compares the menu's titles and enabled states for one file, several entries, a folder, a
// submodule and a link, then triggers a command to see where it arrives.
TEST_F(TreeViewTest, theEntryMenuNamesItsEntriesAndOffersOnlyWhatTheyAllow)
{
    folders.makeRepositoryFromFastImport(treeStream());
    const auto repository = makeRecord("repo");
    // Declared before the tree so that it is destroyed after it: adding the tree's view to the
    // layout makes this window's view its parent.
    FileCommandsResponder window;
    VLTreeViewController tree;
    tree.setRepository(repository);
    tree.setArguments({.revision = QStringLiteral("main"), .filePath = QString()});
    (new QVBoxLayout(window.view()))->addWidget(tree.view());
    window.view()->resize(1000, 600);
    window.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.view()));
    tree.update();
    VLHistoryCommitTreeViewController& outlineController = tree.treeViewController();
    QTreeWidget* outline = outlineController.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowNamed(outline, "run.sh") != nullptr; }));
    outline->setFocus();
    const QString shortHash = tree.commitHash().left(7);

    // title of each item, "-" for a separator, "(off)" after a disabled one.
    const auto menu = [&](const QStringList& rows) {
        // Earlier selections are cleared so that each call describes only its own rows. Each title
        // must belong to a row already loaded, since the lookup's result is used without a null
        // check.
        outline->clearSelection();
        for (const QString& row : rows)
            rowNamed(outline, row)->setSelected(true);
        // An EXPECT, because ASSERT returns without a value and so cannot be used in a lambda that
        // returns a list.
        EXPECT_TRUE(outlineController.prepareMenuForSelectedEntries());
        QStringList items;
        for (QAction* item : outlineController.menuGenerator().menuItems())
            items.append(item->isSeparator() ? "-" : item->text() + (item->isEnabled() ? "" : " (off)"));
        return items;
    };
    // Positions count separators: 0 Open, 1 Open With, 3 Show, 4 Blame, 5 File History, 7 to 9
    // Restore, Export and Archive, 11 Copy. Commands that don't apply are disabled, not removed,
    // so these positions hold for the indexed checks below.
    EXPECT_EQ(menu({"run.sh"}),
              (QStringList{
                  "Open “run.sh” at Revision “" + shortHash + "”",
                  "Open “run.sh” at Revision “" + shortHash + "” With", "-",
                  "Show “run.sh” at Revision “" + shortHash + "”",
                  "Show Blame for “run.sh” at Revision “" + shortHash + "”", "Show File History of “run.sh”",
                  "-", "Restore “run.sh” at Revision “" + shortHash + "” in Working Copy…",
                  "Export “run.sh” at Revision “" + shortHash + "”…",
                  "Archive “run.sh” at Revision “" + shortHash + "”…", "-", "Copy File Path to Clipboard"}));
    // With a folder among three entries, opening is off. The commands meant for one file are off
    // too and still name the first entry, docs, while Restore, Export and Archive count all three
    // and stay on.
    EXPECT_EQ(menu({"docs", "link", "run.sh"}),
              (QStringList{"Open 3 Items at Revision “" + shortHash + "” (off)",
                           "Open 3 Items at Revision “" + shortHash + "” With (off)", "-",
                           "Show “docs” at Revision “" + shortHash + "” (off)",
                           "Show Blame for “docs” at Revision “" + shortHash + "” (off)",
                           "Show File History of “docs” (off)", "-",
                           "Restore 3 Items at Revision “" + shortHash + "” in Working Copy…",
                           "Export 3 Items at Revision “" + shortHash + "”…",
                           "Archive 3 Items at Revision “" + shortHash + "”…", "-",
                           "Copy File Path to Clipboard (off)"}));
    // A folder or a submodule has no text to show or blame, and no file history, as the working
    // copy's menu has none for them; a symbolic link has all three.
    for (const char* row : {"docs", "sub (@0123456)"}) {
        SCOPED_TRACE(row);
        const QStringList items = menu({QString::fromUtf8(row)});
        EXPECT_TRUE(items[1].endsWith(" With (off)")) << qPrintable(items[1]);
        EXPECT_TRUE(items[3].endsWith(" (off)")) << qPrintable(items[3]);
        EXPECT_TRUE(items[4].endsWith(" (off)")) << qPrintable(items[4]);
        EXPECT_TRUE(items[5].endsWith(" (off)")) << qPrintable(items[5]);
        // Copying the path needs only a single entry, whatever its kind.
        EXPECT_FALSE(items.last().endsWith(" (off)")) << qPrintable(items.last());
    }
    const QStringList linkItems = menu({"link"});
    for (const int position : {3, 4, 5})
        EXPECT_FALSE(linkItems[position].endsWith(" (off)")) << qPrintable(linkItems[position]);

    // Called for its effect, not its result: it selects the link and prepares the menu whose items
    // are used next.
    menu({"link"});
    // Position 4 is Blame. The command must reach the enclosing window, which records its name,
    // and the item's payload must carry the path of the selected entry.
    outlineController.menuGenerator().menuItems()[4]->trigger();
    EXPECT_EQ(window.performed, QStringList{"blameAtRevision:"});
    EXPECT_EQ(VLMenuItem::payloadValue(outlineController.menuGenerator().menuItems()[4]).filePath, "link");
}

// Replaces the launcher with one that reads the files handed to it, so the test checks what was
// written to disk at the revision without starting an application.
TEST_F(TreeViewTest, openAndOpenWithWriteEverySelectedFileAtTheRevisionAndOpenThemInTheApplicationChosen)
{
    // The only application for text is one of this test's.
    QTemporaryDir data;
    // QFile creates the file but not its folder, so applications has to exist first. Desktop
    // entries are looked up in that folder under XDG_DATA_HOME.
    QDir().mkpath(data.filePath("applications"));
    QFile entry(data.filePath("applications/velto-viewer.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Velto Viewer\nExec=true %F\nMimeType=text/plain;\n");
    entry.close();
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the guard uses this to unset it or put the old value back.
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // A failed ASSERT returns from the test at once, so the cleanup sits in a guard. The shared
    // controller outlives the test, and its launcher refers to the test's locals, so it must be
    // reset as well.
    const auto restore = qScopeGuard([&] {
        VLOpenFileController::sharedController().setLauncher({});
        if (previousData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", previousData);
    });
    QStringList opened;
    QString application;
    VLOpenFileController::sharedController().setLauncher(
        [&](VLOpenFileController::Opening, const QList<QUrl>& fileURLs, const QString& app) {
            for (const QUrl& fileURL : fileURLs) {
                QFile file(fileURL.toLocalFile());
                opened.append(fileURL.fileName() + ": " +
                              QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "<none>"));
            }
            application = app;
        });
    folders.makeRepositoryFromFastImport(treeStream());
    VLTreeViewController tree;
    tree.setRepository(makeRecord("repo"));
    tree.setArguments({.revision = QStringLiteral("main"), .filePath = QStringLiteral("docs/read me.txt")});
    tree.view()->resize(1000, 600);
    tree.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.view()));
    tree.update();
    VLHistoryCommitTreeViewController& outline = tree.treeViewController();
    // The route's path makes the selection, and it arrives only after docs has been loaded.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline.selectedTreeEntries().size() == 1; }));
    ASSERT_TRUE(outline.prepareMenuForSelectedEntries());
    QAction* openWith = nullptr;
    for (QAction* item : outline.menuGenerator().menuItems())
        if (item->text().endsWith(" With"))
            openWith = item;
    ASSERT_TRUE(openWith && openWith->isEnabled() && openWith->menu());
    QAction* viewer = nullptr;
    // The submenu's applications may be filled in later, so its actions are read afresh on each
    // poll. Only the start of the title is matched, which allows for text after the name.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QAction* item : openWith->menu()->actions())
            if (item->text().startsWith("Velto Viewer"))
                viewer = item;
        return viewer != nullptr;
    }));
    viewer->trigger();
    EXPECT_EQ(opened, QStringList{"read me.txt: hello\nworld\n"});
    EXPECT_TRUE(application.endsWith("velto-viewer.desktop")) << application.toStdString();

    // Open with two files selected opens both, each with its default application.
    opened.clear();
    // Added to read me.txt, which is still selected; the row exists because the route has already
    // opened docs.
    rowNamed(outline.outlineView(), "notes.txt")->setSelected(true);
    ASSERT_EQ(outline.selectedTreeEntries().size(), 2);
    ASSERT_TRUE(outline.prepareMenuForSelectedEntries());
    QAction* open = outline.menuGenerator().menuItems().first();
    ASSERT_TRUE(open->text().startsWith("Open 2 Items at Revision")) << open->text().toStdString();
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    // Sorted because the order in which the files are handed over is not part of what is checked.
    opened.sort();
    EXPECT_EQ(opened, (QStringList{"notes.txt: notes\n", "read me.txt: hello\nworld\n"}));
}
