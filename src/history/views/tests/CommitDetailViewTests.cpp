/*
 * Tests the pane that shows one commit in History: its changed files, its tree, its header and its
 * signature. Tests build real git repositories, show the views, send them clicks and keys, and
 * read back labels, rows, painted text or pixels. Loads end on the main queue, so a test pumps
 * that queue until a condition holds before it looks at the result. The application's palette,
 * user defaults, view styles and file launcher are shared by the whole process, so what a test
 * changes there is put back.
 */
#include "Appearances.h"
#include "HeldGitLog.h"
#include "HistoryWindowFixture.h"
#include "KDResponder.h"
#include "LoadedRecordingCompareTool.h"
#include "LogLineRecorder.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OpenMenuStep.h"
#include "PaintedTextRecorder.h"
#include "SSHKeyPair.h"
#include "TemporaryGPGHome.h"
#include "TemporaryHTTPGitServer.h"
#include "TextContrast.h"
#include "UserDefaults.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLActionBarView.h"
#include "VLAutocompleteWindowController.h"
#include "VLBadgeView.h"
#include "VLCommitChangesetViewController.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLCommitInfoContentView.h"
#include "VLCommitInfoView.h"
#include "VLCompareRevisionsViewController.h"
#include "VLContentViewControllerFactory.h"
#include "VLDialogueWindowController.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageCellView.h"
#include "VLDiffImageView.h"
#include "VLDiffViewStyles.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitActionController.h"
#include "VLGitActionSheetPresenter.h"
#include "VLGitChangesetEntry.h"
#include "VLGitHistoryManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRevisionFilePasteboardItem.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryChangesetMenuGenerator.h"
#include "VLHistoryChangesetSearchScopeConfiguration.h"
#include "VLHistoryCommitActionButton.h"
#include "VLHistoryCommitActionView.h"
#include "VLHistoryCommitChangesetHeaderCellView.h"
#include "VLHistoryCommitChangesetItemCellView.h"
#include "VLHistoryCommitChangesetViewController.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailOutlineView.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLHistoryCommitHeaderCellView.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryTreeSearchScopeConfiguration.h"
#include "VLHistoryViewController.h"
#include "VLHistoryViewSettingsController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLOpenFileController.h"
#include "VLRefBadgesView.h"
#include "VLRepositoryViewController.h"
#include "VLRepositoryViewStyles.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSingleLineText.h"
#include "VLViewStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

namespace {

using Item = std::shared_ptr<VLHistoryCommitDetailItem>;

// The fixture's helpers report a wait that ran out as false or null and do not fail the test
// themselves, so callers wrap them in ASSERT_TRUE before using what they return. The repositories
// they make are all called "repo", which hashOf and the git calls of the tests rely on.
class CommitDetailViewTest : public HistoryWindowFixture {
protected:
    // An empty commit "signed" on top of "repo", signed with the key of that gpg home.
    void commitSigned(const TemporaryGPGHome& gpgHome, const QString& key)
    {
        // The key and the gpg program are given for this one command, so the repository's own
        // configuration stays as it was and later commits are not signed with them. Nothing is
        // staged at this point, hence --allow-empty.
        folders.git({"-c", "user.signingkey=" + key, "-c", "gpg.program=" + gpgHome.gpgPath(), "commit", "-q",
                     "-S", "--allow-empty", "-m", "signed"},
                    "repo");
    }
    // The changeset view of HEAD's commit, once its header names who committed it.
    bool showsHeadCommitsHeader(VLCommitChangesetViewController& commitView,
                                const std::shared_ptr<VLGitRepository>& repository)
    {
        // The view is sized but not shown here; a caller that measures the layout shows it itself.
        // The word "committed" stands between the name and the date, so its arrival means that the
        // commit has been loaded and the sentence built.
        commitView.setRepository(repository);
        commitView.view()->resize(600, 400);
        commitView.setRevision(hashOf("HEAD"));
        commitView.update();
        return pumpMainQueueUntil([&] { return commitView.authorInfoLabel()->text().contains("committed"); });
    }
    // History of a one-commit repository, its commit clicked and the Tree tab chosen: the tab's header
    // once it shows that commit, or null.
    VLCommitInfoView* treeTabOfTheOnlyCommit(const std::shared_ptr<VLGitRepository>& repository,
                                             const QString& subject)
    {
        // Works only for a repository that lists exactly one commit: with two, the wait for the
        // list would run out and the result be null. It leaves the window open with the Tree tab
        // chosen, so a caller that wants the Changes tab has to click it afterwards.
        VLHistoryViewController* history = openHistory(repository);
        if (!history)
            return nullptr;
        VLHistoryItemController& items = history->commitListViewController().itemController();
        if (!pumpMainQueueUntil([&] { return !items.isLoading() && items.items().size() == 1; }))
            return nullptr;
        auto* commits = history->commitListViewController().commitListView();
        QTest::mouseClick(commits->viewport(), Qt::LeftButton, {},
                          commits->visualRect(commits->model()->index(0, 0)).center());
        VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
        QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
        VLCommitInfoView* info = detail.commitInfoView();
        // The subject is compared with the text the label shows, not with the raw commit message.
        // A caller whose subject has control characters therefore passes it in its single-line
        // form.
        return pumpMainQueueUntil([&] { return info->contentView()->subjectLabel()->text() == subject; }) ? info
                                                                                                          : nullptr;
    }
    // Once History lists the repository's commits, a click on the newest, as the user chooses it.
    static bool clickTheNewestCommitOnceListed(VLHistoryViewController& history, qsizetype commitCount)
    {
        // The count has to be the exact number of rows expected. A list that has finished loading
        // with fewer or more commits makes this return false after the wait, so no click lands on
        // a half-filled list.
        VLHistoryItemController& items = history.commitListViewController().itemController();
        if (!pumpMainQueueUntil([&] { return !items.isLoading() && items.items().size() == commitCount; }))
            return false;
        auto* commits = history.commitListViewController().commitListView();
        QTest::mouseClick(commits->viewport(), Qt::LeftButton, {},
                          commits->visualRect(commits->model()->index(0, 0)).center());
        return true;
    }
    std::shared_ptr<VLGitRepository> repositoryOfOneCommit(const QString& subject)
    {
        // The second argument leaves out the initial commit that makeRepository otherwise adds, so
        // the commit made here is the only one and the root.
        folders.makeRepository("repo", false);
        folders.writeFile("repo/a.txt", "a\n");
        folders.commitAll("repo", subject);
        return makeRecord("repo");
    }
    void TearDown() override
    {
        // A launcher set by a test captures that test's local variables by reference, and they are
        // gone by now. It is cleared before the base class closes down, so nothing can call it
        // during that.
        VLOpenFileController::sharedController().setLauncher({});
        HistoryWindowFixture::TearDown();
    }

    // A root commit, then one that edits a file in a folder, adds one, deletes one.
    std::shared_ptr<VLGitRepository> makeCommits()
    {
        folders.makeRepository("repo", false);
        folders.writeFile("repo/src/edited.c", "one\ntwo\nthree\n");
        folders.writeFile("repo/gone.txt", "bye\n");
        folders.commitAll("repo", "root");
        folders.writeFile("repo/src/edited.c", "one\n2\nthree\n");
        folders.writeFile("repo/src/Über new.txt", "a\nb\n");
        folders.git({"rm", "-q", "--", "gone.txt"}, "repo");
        folders.commitAll("repo", "Second commit\n\nWith a body.");
        return makeRecord("repo");
    }

    VLGitCommit commitFor(const std::shared_ptr<VLGitRepository>& repository, const QString& revision)
    {
        // The error is not reported: a revision that does not load comes back as a null commit.
        // The second argument leaves the signature unchecked; the signature tests load their
        // commits with true instead.
        ErrorPtr error;
        return VLGitHistoryManager::managerWithRepository(repository)
            ->loadCommitForRevision(revision, false, &error)
            .value_or(VLGitCommit());
    }

    // The changeset of the repository's HEAD in a pane of that size, on screen.
    void showHeadChangeset(VLHistoryCommitChangesetViewController& changes,
                           const std::shared_ptr<VLGitRepository>& repository, int width, int height)
    {
        // The pane gets its size and is shown before it is given the commit, so the rows are made
        // for the width the test asks for. The changeset loads afterwards, and the caller has to
        // wait for it.
        changes.setRepository(repository);
        changes.view()->resize(width, height);
        changes.view()->show();
        changes.setCommit(commitFor(repository, "HEAD"));
        changes.update();
    }

    // What the header over the changed files reads.
    static QString changesetSummary(VLHistoryCommitDetailOutlineView& outline)
    {
        // A missing header gives a marker text and no null pointer, so a failed comparison says
        // what was wrong.
        VLHistoryCommitDetailItemController& rows = outline.commitDetailItemController();
        auto* header = qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
            outline.itemWidget(outline.treeItemForItem(rows.changesetHeaderItem()), 0));
        return header ? header->findChild<QLabel*>()->text() : QStringLiteral("<no header>");
    }

    static QStringList fileNames(VLHistoryCommitDetailItemController& controller)
    {
        // The paths come in the order of the rows, which is why tests that compare them directly
        // expect gone.txt before src/. Tests that do not care about the order sort the result
        // first.
        QStringList paths;
        for (const Item& item : controller.allChangesetEntryItems())
            paths.append(
                item->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
        return paths;
    }

    static QStringList popupRows(VLAutocompleteWindowController& popup)
    {
        // Headings count as rows here too: a popup with one group starts with "Files" and the
        // suggestions follow from row 1.
        QStringList rows;
        for (int row = 0; row < popup.tableView()->count(); ++row)
            rows.append(popup.tableView()->item(row)->text());
        return rows;
    }

    static void clearSearchField(QLineEdit* field)
    {
        // The field is emptied by keys, as a user does it, so the same signals go out as for
        // typing. The queue is drained so that the filter has been taken back when this returns.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        drainMainQueue();
    }

    static void clickTreeItem(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        // The click is sent to a point of the viewport, so a row outside it has to be scrolled
        // into view first; otherwise the point would miss it.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
};

} // namespace

// One window goes through the whole pane, and each step starts from what the one before left: the
// filter is cleared before the next text is typed, and the tree is opened while the changes are
// already loaded. A step moved elsewhere may need a wait or a cleared field that it now gets from
// its neighbour.
TEST_F(CommitDetailViewTest, selectingACommitShowsItsChangesTheFilterNarrowsThemAndTheTreeTabOpensFolders)
{
    const auto repository = makeCommits();
    VLHistoryViewController* history = openHistory(repository, {1100, 800});
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 2));

    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    VLHistoryCommitChangesetViewController& changes = detail.changesetViewController();
    VLHistoryCommitDetailItemController& rows = changes.outlineView()->commitDetailItemController();
    // Both conditions are needed: before the load begins nothing is loading either, and only the
    // header row shows that a result has arrived.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    EXPECT_EQ(fileNames(rows), (QStringList{"gone.txt", "src/edited.c", "src/Über new.txt"}));

    // The focus in the changes makes the window's search field theirs.
    VLSearchController& search =
        *VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    QLineEdit* field = window->searchField();
    changes.outlineView()->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return search.activeSearchScopeConfiguration().get() ==
                                                &changes.searchScopeConfiguration(); }));
    EXPECT_EQ(field->placeholderText(), "Search for File");

    // The filter ignores case and accents, and narrows the rows loaded while typing: nothing loads
    // again, and the rows kept are the same rows.
    const auto kept = rows.changesetEntryItemForFilePath("src/Über new.txt");
    // The item for "src/Über new.txt" was taken before the filter, and the comparison below is one
    // of pointers. An equal path in a newly made item would fail it, which is how the test tells a
    // narrowed list from a reloaded one.
    field->setFocus();
    QTest::keyClicks(field, "uber");
    drainMainQueue();
    EXPECT_FALSE(rows.isLoading());
    EXPECT_EQ(fileNames(rows), QStringList{"src/Über new.txt"});
    EXPECT_EQ(rows.changesetEntryItemForFilePath("src/Über new.txt"), kept);
    // The summary says the search hides files: the field may be another pane's when the rows are read.
    EXPECT_EQ(changesetSummary(*changes.outlineView()), "Showing 1 of 3 changed files matching “uber”");
    // With the filter gone the summary counts all three files again and goes back to naming
    // additions and deletions. Only its beginning is compared, since the rest depends on the
    // contents of the files.
    clearSearchField(field);
    EXPECT_FALSE(rows.isLoading());
    EXPECT_EQ(fileNames(rows), (QStringList{"gone.txt", "src/edited.c", "src/Über new.txt"}));
    EXPECT_TRUE(changesetSummary(*changes.outlineView()).startsWith("Showing 3 changed files with "))
        << changesetSummary(*changes.outlineView()).toStdString();

    // The popup suggests the changed files, best first, by name before path.
    VLAutocompleteWindowController& popup = search.autocompleteWindowController();
    QTest::keyClicks(field, "ed");
    // The wait asks for the suggestion as well as for the visible popup, because the popup may
    // open before its rows are complete.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popup.isVisible() && popupRows(popup).contains("src/edited.c"); }));
    // Only the heading and the best suggestion are compared; what follows them is left open.
    EXPECT_EQ(popupRows(popup).mid(0, 2), (QStringList{"Files", "src/edited.c"}));
    EXPECT_FALSE(popup.tableView()->item(1)->icon().isNull()) << "a file row shows the file's icon";
    EXPECT_EQ(fileNames(rows), QStringList{"src/edited.c"});
    // Escape puts the popup away but leaves the text, as the filter still shows one file; the
    // field is emptied in a step of its own.
    QTest::keyClick(field, Qt::Key_Escape);
    clearSearchField(field);
    EXPECT_EQ(fileNames(rows), (QStringList{"gone.txt", "src/edited.c", "src/Über new.txt"}));

    // A commit of an unknown branch list: the header's Diff Tool alone, no second one in the strip.
    EXPECT_EQ(detail.diffToolButton()->text(), "Diff Tool");
    VLHistoryCommitActionView* strip = changes.outlineView()->actionView();
    // Either no strip was made or it has no buttons; both mean that no command is offered there.
    EXPECT_TRUE(!strip || strip->actionButtons().isEmpty());

    // The tree tab lists the commit's top level; a folder fills when opened.
    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    ASSERT_TRUE(tree.view()->isVisible());
    EXPECT_TRUE(detail.commitInfoView()->isVisible());
    EXPECT_EQ(detail.commitInfoView()->contentView()->subjectLabel()->text(), "Second commit");
    VLHistoryCommitTreeOutlineView* outline = tree.outlineView();
    // gone.txt was deleted in this commit, so src is the one entry left at the top level.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !tree.itemController().isLoading() && outline->topLevelItemCount() == 1; }));
    QTreeWidgetItem* src = outline->topLevelItem(0);
    EXPECT_EQ(src->text(0), "src");
    clickTreeItem(outline, src);
    // The Right key opens the current row, which the click before it chose. The folder's two files
    // are loaded only now, so the test waits for them.
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return src->isExpanded() && src->childCount() == 2; }));
    EXPECT_EQ(src->child(0)->text(0), "edited.c");
    EXPECT_EQ(src->child(1)->text(0), "Über new.txt");
    // A folder and a file show the style's images for them.
    const auto styleImage = [](QStyle::StandardPixmap image) {
        // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and the images
        // compared.
        return QApplication::style()->standardIcon(image).pixmap(16).toImage();
    };
    EXPECT_EQ(src->icon(0).pixmap(16).toImage(), styleImage(QStyle::SP_DirIcon));
    EXPECT_EQ(src->child(0)->icon(0).pixmap(16).toImage(), styleImage(QStyle::SP_FileIcon));
    // Closing and opening the folder again must not append its files a second time: two children
    // before, two after.
    QTest::keyClick(outline, Qt::Key_Left);
    QTest::keyClick(outline, Qt::Key_Right);
    drainMainQueue();
    EXPECT_EQ(src->childCount(), 2);

    // The focus in the tree gives the field to its scope; the popup suggests the commit's files
    // under the tree's folder.
    // The popup's window may have left the main window inactive, as a click in it would not.
    window->window()->activateWindow();
    // Focus in a widget of an inactive window does not become the application's focus, so the test
    // waits for the window to be active before it moves the focus into the tree.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    outline->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return search.activeSearchScopeConfiguration().get() == &tree.searchScopeConfiguration(); }));
    field->setFocus();
    QTest::keyClicks(field, "new");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popup.isVisible() && popupRows(popup).contains("src/Über new.txt"); }));
    QTest::keyClick(field, Qt::Key_Escape);
    clearSearchField(field);

    // Its search lists matching paths at any depth.
    QTest::keyClicks(field, "edited");
    // Escape comes before Return so that the popup is closed and Return starts the search instead
    // of taking a suggestion.
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_Return);
    // The row count alone would prove nothing: there was one top-level row, "src", before the
    // search too. The text of the row tells the result from the old tree.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !tree.itemController().isLoading() && outline->topLevelItemCount() == 1 &&
               outline->topLevelItem(0)->text(0) == "src/edited.c";
    }));

    // A double click opens a private copy of the file.
    QList<QUrl> opened;
    // With a launcher of the test's own no application starts; the URLs handed over are collected
    // instead. The lambda refers to the local list, and TearDown removes it before it can be used
    // again.
    VLOpenFileController::sharedController().setLauncher([&](VLOpenFileController::Opening,
                                                             const QList<QUrl>& fileURLs,
                                                             const QString&) { opened += fileURLs; });
    const QPoint file = outline->visualItemRect(outline->topLevelItem(0)).center();
    // The plain click makes the row the current one, which the drag below relies on through
    // currentIndex().
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, file);
    QTest::mouseDClick(outline->viewport(), Qt::LeftButton, {}, file);
    // The list is read without a wait: the export runs to its end inside the double click's
    // handler.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first().toLocalFile()).fileName(), "edited.c");
    // The copy lies in a folder made for it, and the test removes the whole folder, not just the
    // file.
    QDir(QFileInfo(opened.first().toLocalFile()).absolutePath()).removeRecursively();

    // Dragging the file carries its exported copy and the file at the commit.
    const std::unique_ptr<QMimeData> dragged(outline->model()->mimeData({outline->currentIndex()}));
    // No drag is carried out: the model is asked for the data it would hand over, and the caller
    // owns the object it returns. The files behind its URLs are a second export, with a folder of
    // its own to remove below.
    ASSERT_TRUE(dragged);
    ASSERT_EQ(dragged->urls().size(), 1);
    EXPECT_EQ(dragged->urls().first().fileName(), "edited.c");
    const auto fileAtCommit = VLGitRevisionFilePasteboardItem::gitRevisionFilePasteboardItem(*dragged);
    ASSERT_TRUE(fileAtCommit);
    EXPECT_EQ(fileAtCommit->revision(), tree.commitHash());
    EXPECT_EQ(fileAtCommit->filePath(), "src/edited.c");
    QDir(QFileInfo(dragged->urls().first().toLocalFile()).absolutePath()).removeRecursively();

    // A picture of the window is left in the working directory for someone to look at; no check
    // depends on it.
    const QString screenshot = QDir::current().absoluteFilePath("velto-commit-tree.png");
    window->window()->grab().save(screenshot);
}

// The commit at a shallow clone's cut shows every file as added; once a fetch deepens the history it
// has a parent, and the files chosen show what it changed there.
TEST_F(CommitDetailViewTest, theCommitAtAShallowClonesCutShowsWhatItChangedOnceAFetchBringsItsParent)
{
    // The source has two commits, and the clone is cut after the newest. "first" adds a.txt and
    // b.txt, "second" edits only a.txt, so the two possible answers for "second" differ: both
    // files without a parent, a.txt alone with one.
    folders.makeRepository("source", false);
    folders.writeFile("source/a.txt", "a\n");
    folders.writeFile("source/b.txt", "b\n");
    folders.commitAll("source", "first");
    folders.writeFile("source/a.txt", "a2\n");
    folders.commitAll("source", "second");
    // The source is given as a file URL because git ignores --depth when it clones from a plain
    // local path, and the clone would then have its whole history.
    folders.git({"-c", "protocol.file.allow=always", "clone", "-q", "--depth", "1",
                 QUrl::fromLocalFile(folders.path("source")).toString(), folders.path("repo")});
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository, {1100, 800});
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 1));
    VLHistoryCommitDetailItemController& rows = history->commitDetailViewController()
                                                    .changesetViewController()
                                                    .outlineView()
                                                    ->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    // Without a parent the commit is compared with an empty tree, so b.txt counts as added though
    // this commit did not touch it.
    ASSERT_EQ(fileNames(rows), (QStringList{"a.txt", "b.txt"}));

    // The fetch brings one more commit, which completes the history. It runs outside the
    // application, so the notification after it is what makes the open window look at the
    // repository again.
    folders.git({"-c", "protocol.file.allow=always", "fetch", "-q", "--deepen", "1"}, "repo");
    VLGitNotificationManager::sharedManager().postRepositoryDidChangeNotificationWithRepositoryID(
        repository->objectID());
    VLHistoryItemController& items = history->commitListViewController().itemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !items.isLoading() && items.items().size() == 2; }));
    // The list shows the new commit first and the changes follow with a load of their own, hence a
    // second wait. The message prints the files as they were when the wait ended.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return !rows.isLoading() && fileNames(rows) == QStringList{"a.txt"};
    })) << fileNames(rows).join(", ").toStdString();
    // The same commit is still the one shown: the reload has not moved the selection to the commit
    // that arrived.
    EXPECT_EQ(rows.commit().subject(), "second");
}

// One controller is used without a window, first with a good revision, then with one that does not
// exist, then with two in quick succession. The good one comes first so that there are rows and a
// tree which the failure has to clear.
TEST_F(CommitDetailViewTest, aRevisionThatFailsToLoadShowsItsReasonWithBothPanesEmpty)
{
    const auto repository = makeCommits();
    VLHistoryCommitDetailViewController detail;
    detail.setRepository(repository);
    detail.view()->resize(800, 600);
    detail.view()->show();
    // The revision is a name here, and the controller has to resolve it; the check below compares
    // what it found with git's hash for HEAD.
    detail.setRevision("HEAD");
    detail.update();
    VLHistoryCommitDetailItemController& rows =
        detail.changesetViewController().outlineView()->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !detail.isLoadingCommit() && rows.changesetHeaderItem() && !rows.isLoading(); }));
    EXPECT_EQ(rows.commit().commitHash(), hashOf("HEAD"));
    detail.setSelectedContentViewType(VLHistoryCommitDetailViewController::TreeContent);
    EXPECT_EQ(detail.treeViewController().commitHash(), hashOf("HEAD"));

    detail.setRevision("no-such-branch");
    detail.update();
    // The wait asks only for the end of the commit's load. No header row will come for a revision
    // that failed, so the longer condition used above could not come true.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !detail.isLoadingCommit(); }));
    EXPECT_TRUE(detail.errorLabel()->isVisible());
    EXPECT_FALSE(detail.errorLabel()->text().isEmpty());
    // The panes still held HEAD's files a moment ago. Leaving any of them under the error would
    // show one commit's contents for another revision, so the commit, the rows and the tree all
    // have to be empty.
    EXPECT_TRUE(rows.commit().isNull());
    EXPECT_TRUE(rows.items().isEmpty());
    EXPECT_TRUE(detail.treeViewController().commitHash().isEmpty());
    EXPECT_TRUE(detail.treeViewController().itemController().items().isEmpty());
    EXPECT_EQ(detail.treeViewController().outlineView()->topLevelItemCount(), 0);

    // A load superseded by the next revision never shows.
    detail.setRevision("HEAD~1");
    // No event is handled between the two updates, so the load of HEAD~1 is still on its way when
    // HEAD replaces it. The queue is drained after the wait to give a late answer for HEAD~1 the
    // chance to arrive, and only then is the commit checked.
    detail.update();
    detail.setRevision("HEAD");
    detail.update();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !detail.isLoadingCommit() && rows.changesetHeaderItem() && !rows.isLoading(); }));
    drainMainQueue();
    EXPECT_FALSE(detail.errorLabel()->isVisible());
    EXPECT_EQ(rows.commit().commitHash(), hashOf("HEAD"));
}

// A clone made without file contents fetches them from the server as a diff needs them: with the
// server down the commit's row says what failed and why, not a bare "Connection to Remote Failed",
// under no "0 changed files" header.
TEST_F(CommitDetailViewTest, aPartialCloneWhoseServerIsDownSaysWhyTheCommitsFilesAreNotShown)
{
    TemporaryHTTPGitServer server{QString(), QString()};
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString url = server.makeRepository("shop");
    // The server has to allow filters, or git would send a complete clone and nothing would have
    // to be fetched later.
    folders.git({"config", "uploadpack.allowFilter", "true"}, server.repositoryPath("shop"));
    folders.makeRepository("source", false);
    folders.writeFile("source/notes.txt", "one\n");
    // Two versions of one file are needed. The clone checks out HEAD and so fetches "two", but the
    // diff of HEAD also needs "one" from its parent, and that one is still on the server when it
    // stops.
    folders.commitAll("source", "first");
    folders.writeFile("source/notes.txt", "two\n");
    folders.commitAll("source", "second");
    folders.git({"push", "-q", server.repositoryPath("shop"), "HEAD:refs/heads/main"}, "source");
    folders.git({"clone", "-q", "--filter=blob:none", "-b", "main", url, folders.path("repo")});
    server.stop();

    VLHistoryCommitDetailViewController detail;
    detail.setRepository(makeRecord("repo"));
    detail.view()->resize(800, 600);
    detail.view()->show();
    detail.setRevision(hashOf("HEAD"));
    detail.update();
    // The condition is run many times until it holds, so it empties the list first; otherwise a
    // cell seen twice would be counted twice.
    QStringList failures;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        failures.clear();
        for (const auto* cell : detail.view()->findChildren<QLabel*>("changesetFailureCell"))
            failures.append(cell->text());
        return !failures.isEmpty();
    }));
    // One file changed, and the failure is told in one row. A second cell with the same reason
    // would make the count 2.
    ASSERT_EQ(failures.size(), 1) << failures.join(" | ").toStdString();
    EXPECT_TRUE(failures.first().startsWith("Connection to Remote Failed\nThis repository was cloned without "
                                            "all file contents, and the ones needed here could not be "
                                            "fetched from the remote."))
        << failures.first().toStdString();
    EXPECT_TRUE(failures.first().contains("the server did not answer")) << failures.first().toStdString();
    EXPECT_FALSE(
        detail.changesetViewController().outlineView()->commitDetailItemController().changesetHeaderItem())
        << "no count of files that could not be read";
}

// A clone made without file contents lists a commit's tree without reading them: with its server
// gone the Tree tab still shows the files, and nothing was fetched for them.
TEST_F(CommitDetailViewTest, theTreeTabOfAPartialCloneListsTheFilesWithItsServerGone)
{
    folders.makeRepository("source", false);
    // Here the source itself plays the server through a file URL, so the permission to filter is
    // set in it. With a plain path git would copy the repository and ignore the filter.
    folders.git({"config", "uploadpack.allowFilter", "true"}, "source");
    folders.writeFile("source/docs/guide.txt", "guide\n");
    folders.writeFile("source/notes.txt", "one\n");
    folders.commitAll("source", "first");
    // Not checked out, so that no file's contents are there.
    folders.git({"clone", "-q", "--no-checkout", "--filter=blob:none", "file://" + folders.path("source"),
                 folders.path("repo")});
    // The remote now points to a folder that does not exist, so an attempt to fetch a file's
    // contents has nowhere to go.
    folders.git({"remote", "set-url", "origin", "file://" + folders.path("gone")}, "repo");
    // The count of objects before the window opens is compared with the count after the tree is
    // shown. Objects that had been fetched meanwhile would change git's output, so equal text
    // means that none arrived.
    const QByteArray objects = folders.git({"count-objects", "-v"}, "repo");

    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 1));
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    VLHistoryCommitTreeOutlineView* outline = tree.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !tree.itemController().isLoading() && outline->topLevelItemCount() == 2; }));
    EXPECT_EQ(outline->topLevelItem(0)->text(0), "docs");
    EXPECT_EQ(outline->topLevelItem(1)->text(0), "notes.txt");
    EXPECT_EQ(folders.git({"count-objects", "-v"}, "repo"), objects);
}

// The thirteen entries are nine commands and four separators, and the indexes used below count the
// separators too: 3 shows the file, 4 is its blame, 9 restores, 10 exports and 12 copies the path.
// A separator added or removed moves all the indexes after it.
TEST_F(CommitDetailViewTest,
       theChangesetMenuOffersThirteenEntriesForOneFileAndSevenForTwoOpensFilesAndADragCarriesGitsPatch)
{
    const auto repository = makeCommits();
    VLHistoryCommitChangesetViewController changes;
    changes.setRepository(repository);
    changes.view()->resize(800, 600);
    changes.view()->show();
    const VLGitCommit commit = commitFor(repository, "HEAD");
    changes.setCommit(commit);
    changes.update();
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));

    const Item edited = rows.changesetEntryItemForFilePath("src/edited.c");
    const Item gone = rows.changesetEntryItemForFilePath("gone.txt");
    ASSERT_TRUE(edited && gone);
    // The menu is made for the selected rows, so the file is clicked first.
    // prepareMenuForSelectedFiles both builds the items and settles which are enabled.
    clickTreeItem(outline, outline->treeItemForItem(edited));
    ASSERT_TRUE(changes.prepareMenuForSelectedFiles());
    QList<QAction*> menu = changes.menuGenerator().menuItems();
    ASSERT_EQ(menu.size(), 13);
    QStringList commands;
    for (QAction* item : menu)
        commands.append(item->isSeparator() ? QStringLiteral("-") : item->objectName());
    EXPECT_EQ(commands, (QStringList{"open", "openWith", "-", "rawFileAtRevision:", "blameAtRevision:",
                                     "showFileHistory:", "-", "compareFilesToPreviousRevision:", "-",
                                     "resetFilesToRevision:", "exportFilesAtRevision:", "-",
                                     "copyFilePathToClipboard:"}));
    // Titles show the first seven digits of the hash, while the command's data carries the whole
    // hash, as checked further down.
    const QString shortHash = commit.commitHash().left(7);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Open “src/edited.c” at Revision “%1”").arg(shortHash));
    EXPECT_TRUE(menu[0]->isEnabled() && menu[1]->isEnabled() && menu[1]->menu());
    QStringList opened;
    // The launcher reads each file at the moment it would be opened, and the result is compared
    // with what git shows for that path at HEAD. The name in front of the contents shows that the
    // copy keeps the file's name.
    VLOpenFileController::sharedController().setLauncher(
        [&](VLOpenFileController::Opening, const QList<QUrl>& fileURLs, const QString&) {
            for (const QUrl& fileURL : fileURLs) {
                QFile file(fileURL.toLocalFile());
                opened.append(fileURL.fileName() + ": " +
                              QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "<none>"));
            }
        });
    menu[0]->trigger();
    VLOpenFileController::sharedController().setLauncher({});
    EXPECT_EQ(opened, QStringList{"edited.c: " +
                                  QString::fromUtf8(folders.git({"show", "HEAD:src/edited.c"}, "repo"))});
    EXPECT_EQ(menu[3]->text(), QStringLiteral("Show “src/edited.c” at Revision “%1”").arg(shortHash));
    EXPECT_EQ(menu[9]->text(),
              QStringLiteral("Restore “src/edited.c” at Revision “%1” in Working Copy…").arg(shortHash));
    EXPECT_EQ(menu[10]->text(), QStringLiteral("Export “src/edited.c” at Revision “%1”…").arg(shortHash));
    EXPECT_EQ(menu[12]->text(), "Copy File Path to Clipboard");
    EXPECT_EQ(menu[3]->data().toMap().value("revision").toString(), commit.commitHash());
    // Commands not built yet are disabled, and so are those whose views are not there yet; the
    // pane answers the file commands itself.
    EXPECT_FALSE(menu[4]->isEnabled()) << "no blame view yet";
    EXPECT_FALSE(menu[9]->isEnabled());
    // The factory returns null because no view is wanted: being registered under this name is what
    // enables the blame command. The registration belongs to the whole process, so it is taken
    // back as soon as the menu has been checked.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QStringLiteral("mainView.Repository.Blame"), [] { return nullptr; });
    // The items are fetched again after each preparation, since the list taken before belongs to
    // the earlier menu.
    ASSERT_TRUE(changes.prepareMenuForSelectedFiles());
    menu = changes.menuGenerator().menuItems();
    EXPECT_TRUE(menu[4]->isEnabled());
    VLContentViewControllerFactory::sharedFactory().unregisterFactory(
        QStringLiteral("mainView.Repository.Blame"));

    // This adds gone.txt to the selection that the click made, so two files are selected. One is
    // deleted in this commit and therefore cannot be opened at it.
    outline->treeItemForItem(gone)->setSelected(true);
    ASSERT_TRUE(changes.prepareMenuForSelectedFiles());
    menu = changes.menuGenerator().menuItems();
    // The commands for a single file are left out here and not just disabled, which brings the
    // count from thirteen to seven, separators included.
    ASSERT_EQ(menu.size(), 7);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Open 2 Items at Revision “%1”").arg(shortHash));
    EXPECT_FALSE(menu[0]->isEnabled() || menu[1]->isEnabled()) << "gone.txt is not in the commit";
    EXPECT_EQ(menu[3]->text(), QStringLiteral("Open Diff Tool for 2 Items at Revision “%1”").arg(shortHash));
    EXPECT_EQ(menu[6]->text(), QStringLiteral("Export 2 Items at Revision “%1”…").arg(shortHash));
    // The paths come in the order of the rows and not in that of the selection: src/edited.c was
    // selected first, yet gone.txt leads.
    EXPECT_EQ(menu[5]->data().toMap().value("filePaths").toStringList(),
              (QStringList{"gone.txt", "src/edited.c"}));

    // Dragging a file carries the patch git writes for it; the blame of a deleted file looks at
    // the parent, where it still is.
    const std::unique_ptr<QMimeData> drag(changes.makePatchDataForItems({edited}));
    ASSERT_TRUE(drag);
    // The patch has to match git's output byte for byte. The prefixes and the missing commit line
    // are asked for explicitly, so the expected text does not depend on defaults.
    EXPECT_EQ(drag->data("com.kadrano.velto.patchFile"),
              folders.git({"diff-tree", "-p", "--no-commit-id", "--src-prefix=a/", "--dst-prefix=b/",
                           commit.commitHash(), "--", "src/edited.c"},
                          "repo"));
}

// The pane stands alone here, without the list that would tell it what kind of commit it shows, so
// the test sets the type itself, first that of the current branch's HEAD and later that of a
// stash.
TEST_F(CommitDetailViewTest, theActionStripOffersTheCommandsOfTheCommitTypeWithOnlyItsOuterEndsRounded)
{
    const auto repository = makeCommits();
    VLHistoryCommitChangesetViewController changes;
    changes.setRepository(repository);
    changes.view()->resize(800, 600);
    changes.view()->show();
    changes.setCommitType(VLHistoryCommitChangesetViewController::HeadBranchCommit);
    changes.setCommit(commitFor(repository, "HEAD"));
    changes.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changes.outlineView()->actionView() != nullptr; }));
    VLHistoryCommitActionView* strip = changes.outlineView()->actionView();
    // The diff tool is the detail header's own button; the strip does not offer it a second time.
    const QList<VLHistoryCommitActionButton*> buttons = strip->actionButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), "ROLLBACK");
    EXPECT_EQ(buttons[1]->text(), "REVERT");
    // The first button rounds its left end; the last rounds its right end and draws a plain left
    // border, the line between the two. A button added between them would round neither end, so
    // the masks depend on the position.
    EXPECT_EQ(buttons[0]->styleMask(), unsigned(VLHistoryCommitActionButton::DrawsRoundedLeftBorder));
    EXPECT_EQ(buttons[1]->styleMask(), unsigned(VLHistoryCommitActionButton::DrawsLeftBorder |
                                                VLHistoryCommitActionButton::DrawsRoundedRightBorder));
    // Outside a window nobody answers Rollback and Revert.
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());
    // Hidden until the pointer comes over the pane.
    EXPECT_EQ(strip->opacity(), 0);
    // The move puts the pointer over the middle of the pane. The strip fades in, so the wait goes
    // on until it is fully opaque.
    QTest::mouseMove(changes.view());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changes.view()->underMouse() && strip->opacity() == 1; }));
    // Another type's commands under the pointer resting there: they show without it moving.
    changes.setCommitType(VLHistoryCommitChangesetViewController::StashCommit);
    changes.update();
    // The buttons are read anew from the strip, because the list taken above belongs to the
    // earlier type.
    ASSERT_EQ(strip->actionButtons().size(), 2);
    EXPECT_EQ(strip->actionButtons()[0]->text(), "APPLY");
    const auto* fade = strip->findChild<QPropertyAnimation*>();
    ASSERT_TRUE(fade);
    // The opacity is read only after the animation has stopped; while it runs, 1 might be a value
    // it is just leaving.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fade->state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(strip->opacity(), 1);
}

// The pane the pointer entered is laid out elsewhere before its strip is made (as the window's first
// layout places it at start): the strip stays hidden until the pointer comes over the pane.
TEST_F(CommitDetailViewTest, aStripMadeAfterThePaneMovedFromUnderThePointerStaysHidden)
{
    const auto repository = makeCommits();
    // The window is twice as wide as the pane, so the pane can be moved aside while the pointer
    // stays inside the window.
    QWidget window;
    window.resize(1200, 600);
    VLHistoryCommitChangesetViewController changes;
    changes.setRepository(repository);
    changes.view()->setParent(&window);
    changes.view()->setGeometry(0, 0, 600, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(changes.view());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changes.view()->underMouse(); }));
    // The pane covered x from 0 to 599 with the pointer at its middle, about 300. It now covers
    // 600 to 1199, so the pointer no longer lies over it, though it was the last thing the pane
    // heard of.
    changes.view()->move(600, 0);

    changes.setCommitType(VLHistoryCommitChangesetViewController::HeadBranchCommit);
    changes.setCommit(commitFor(repository, "HEAD"));
    changes.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changes.outlineView()->actionView() != nullptr; }));
    VLHistoryCommitActionView* strip = changes.outlineView()->actionView();
    const auto* fade = strip->findChild<QPropertyAnimation*>();
    ASSERT_TRUE(fade);
    // An animation that was not started counts as stopped as well, so this wait suits a strip that
    // stays hidden and would let one that fades in finish, to be caught by the check.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fade->state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(strip->opacity(), 0);
}

// Built before its commit arrives, the Tree tab's header waits for the commit to measure itself: it
// asked the empty content for its height and was given none, which Qt refused with a warning.
TEST_F(CommitDetailViewTest, theTreeTabsHeaderMeasuresItselfOnlyOnceItHasACommit)
{
    // The recorder has to exist before the window is made, since the warning it looks for would
    // come while the header is first laid out.
    const LogLineRecorder log;
    VLCommitInfoView* info = treeTabOfTheOnlyCommit(repositoryOfOneCommit("Measured"), "Measured");
    ASSERT_TRUE(info);
    EXPECT_EQ(log.lines().filter("Negative sizes"), QStringList());
    // With the commit in place the header is as tall as its content needs at this width, up to the
    // fixed maximum.
    EXPECT_EQ(info->height(),
              std::min(VLCommitInfoView::maximumHeight, info->contentView()->heightForWidth(info->width())));
}

TEST_F(CommitDetailViewTest, theCommitInfoViewExpandsIntoTheBodyOnlyWhenThereIsOne)
{
    const auto repository = makeCommits();
    VLCommitInfoView info;
    info.resize(400, 100);
    info.show();
    // The root commit has no body and so nothing to expand. Its height serves as the collapsed
    // height to compare with, which works because both commits have a subject of one short line.
    info.setCommit(commitFor(repository, "HEAD~1"));
    VLCommitInfoContentView* content = info.contentView();
    EXPECT_FALSE(content->toggleButton()->isEnabled());
    EXPECT_EQ(content->subjectLabel()->text(), "root");
    const int collapsed = info.height();

    info.setCommit(commitFor(repository, "HEAD"));
    ASSERT_TRUE(content->toggleButton()->isEnabled());
    EXPECT_FALSE(content->bodyLabel()->isVisible());
    // The same button opens and closes the body. Opened, the view has to be taller than the
    // collapsed one and still within its maximum; a second click hides the body again.
    QTest::mouseClick(content->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(content->contentType(), VLCommitInfoContentView::Expanded);
    EXPECT_TRUE(content->bodyLabel()->isVisible());
    EXPECT_EQ(content->bodyLabel()->text(), "With a body.");
    EXPECT_GT(info.height(), collapsed);
    EXPECT_LE(info.height(), VLCommitInfoView::maximumHeight);
    QTest::mouseClick(content->toggleButton(), Qt::LeftButton);
    EXPECT_FALSE(content->bodyLabel()->isVisible());
}

// The tree tab's header names the author and when the commit was made, as the preferences write
// dates: "on" a date, or how long ago without the "on".
TEST_F(CommitDetailViewTest, theTreeTabsHeaderReadsAsASentenceInEitherDateFormat)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    // Only the committer's date is set three days back. The header therefore has to use that date:
    // the author's would give a different text. The variable is removed right after the commit, so
    // that it does not reach later git commands of this process.
    const QByteArray threeDaysAgo = QDateTime::currentDateTime().addDays(-3).toString(Qt::ISODate).toLatin1();
    qputenv("GIT_COMMITTER_DATE", threeDaysAgo);
    folders.commitAll("repo", "Three days old");
    qunsetenv("GIT_COMMITTER_DATE");
    const auto repository = makeRecord("repo");
    const QString author = commitFor(repository, "HEAD").author().name().value_or(QString());
    VLCommitInfoView* shown = treeTabOfTheOnlyCommit(repository, "Three days old");
    ASSERT_TRUE(shown);
    VLCommitInfoView& info = *shown;

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString format = QString::fromLatin1(VLUserDefaultsDateFormat);
    // The absolute text is built with the short format of the current locale, so the test holds in
    // any locale. The date is counted back from today just as for the commit.
    const struct {
        const char* style;
        QString header;
    } cases[] = {
        {VLUserDefaultsDateFormatAbsolute,
         author + " committed on " + QLocale().toString(QDate::currentDate().addDays(-3), QLocale::ShortFormat)},
        {VLUserDefaultsDateFormatRelative, author + " committed 3 days ago"},
    };
    for (const auto& [style, header] : cases) {
        defaults.setValue(format, QString::fromLatin1(style));
        // The view already shows this commit. Setting a null commit in between makes the next call
        // a change, so that the sentence is written again in the new format.
        info.setCommit(VLGitCommit());
        info.setCommit(commitFor(repository, "HEAD"));
        EXPECT_EQ(info.contentView()->headerLabel()->text(), header);
    }
    // The format is a setting of the whole process; the following tests expect absolute dates.
    defaults.setValue(format, QString::fromLatin1(VLUserDefaultsDateFormatAbsolute));
}

// A sentence that starts with a name in a right-to-left script still reads left to right: the
// name first, at the label's left, then "committed on" and the date.
TEST_F(CommitDetailViewTest, aRightToLeftAuthorStartsTheCommittedSentence)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    // The author is given to git directly, as the helper that commits everything takes only a
    // message.
    folders.git(
        {"commit", "-q", QString::fromUtf8("--author=محمد العربي <rtl@example.com>"), "-m", "Arabic author"},
        "repo");
    const auto repository = makeRecord("repo");
    VLCommitInfoView* shown = treeTabOfTheOnlyCommit(repository, "Arabic author");
    ASSERT_TRUE(shown);
    VLCommitInfoView& info = *shown;
    VLCommitChangesetViewController commitView;
    ASSERT_TRUE(showsHeadCommitsHeader(commitView, repository));

    // The same sentence is checked in both places that show it, the Tree tab's header and the
    // commit view's.
    for (QLabel* label : {info.contentView()->headerLabel(), commitView.authorInfoLabel()}) {
        SCOPED_TRACE(label->text().toStdString());
        PaintedTextRecorder painted(label->size());
        label->render(&painted);
        ASSERT_FALSE(painted.texts().isEmpty());
        // Text of mixed direction is painted in several runs, and the order of painting need not
        // be the order on screen. The run with the smallest left edge is therefore looked for by
        // its position; spans and texts share their indexes.
        qsizetype leftmost = 0;
        for (qsizetype run = 0; run < painted.textSpans().size(); ++run)
            if (painted.textSpans()[run].first < painted.textSpans()[leftmost].first)
                leftmost = run;
        EXPECT_TRUE(painted.texts()[leftmost].contains(QString::fromUtf8("محمد")))
            << "leftmost: " << painted.texts()[leftmost].toStdString();
        // Being the leftmost run is not enough if the whole line stands at the right, so the run
        // also has to begin within the first quarter of the label.
        EXPECT_LT(painted.textSpans()[leftmost].first, label->width() / 4);
    }
}

// A subject that starts in a right-to-left script starts at the left, beside the avatar and under the
// lines around it, in the Tree tab, the commit view and the Changes tab's message; it took the
// paragraph's direction and stood at the far edge.
TEST_F(CommitDetailViewTest, aRightToLeftSubjectStartsAtTheLeftAsTheLinesAroundIt)
{
    const QString subject = QString::fromUtf8("שלום עולם: a Hebrew subject first");
    const auto repository = repositoryOfOneCommit(subject);
    VLCommitInfoView* shown = treeTabOfTheOnlyCommit(repository, subject);
    ASSERT_TRUE(shown);
    VLCommitChangesetViewController commitView;
    ASSERT_TRUE(showsHeadCommitsHeader(commitView, repository));
    // The helper returns only the Tree tab's header, so the detail pane is reached again through
    // the window. The Tree tab is still chosen, and the message row shows only after a click on
    // the Changes tab.
    VLHistoryCommitDetailViewController& detail =
        dynamic_cast<VLHistoryViewController*>(
            window->mainContentViewController().repositoryViewController()->detailViewController())
            ->commitDetailViewController();
    QTest::mouseClick(detail.changesetContentButton(), Qt::LeftButton);
    auto* message = window->window()->findChild<QLabel*>("commitMessageCell");
    ASSERT_TRUE(message);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return message->isVisible() && message->text() == subject; }));

    for (QLabel* label : {shown->contentView()->subjectLabel(), commitView.subjectLabel(), message}) {
        SCOPED_TRACE(label->objectName().toStdString());
        PaintedTextRecorder painted(label->size());
        label->render(&painted);
        ASSERT_FALSE(painted.textSpans().isEmpty());
        // The smallest left edge of all painted runs is where the text starts. Beginning with the
        // label's width means that text at the far edge leaves a large value and fails the check.
        qreal start = label->width();
        for (const auto& [left, right] : painted.textSpans())
            start = std::min(start, left);
        // Four pixels of tolerance allow for the space a font leaves before its first glyph.
        EXPECT_LT(start, label->contentsRect().left() + 4) << "of " << label->width();
    }
}

// A word longer than the pane (a long URL) in the Changes tab's message wraps at the pane's edge,
// and copying it, by keys or by the menu, gives the message as written; it ran past the edge, and
// Ctrl+C over a selection in the message copied the commit instead.
TEST_F(CommitDetailViewTest, aLongURLInTheMessageWrapsAtThePanesEdgeAndCopiesAsWritten)
{
    // The address is 35 characters and twenty times 16 more, 355 in all without a space, so it
    // cannot fit on one line of the pane and offers no ordinary place to wrap.
    const QString url =
        QStringLiteral("https://example.com/download?token=") + QStringLiteral("0123456789abcdef").repeated(20);
    const QString message = QStringLiteral("Link the report\n\nSee ") + url + QStringLiteral(" for more.");
    const auto repository = repositoryOfOneCommit(message);
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 1));
    QTest::mouseClick(history->commitDetailViewController().changesetContentButton(), Qt::LeftButton);
    auto* label = window->window()->findChild<QLabel*>("commitMessageCell");
    ASSERT_TRUE(label);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return label->isVisible() && label->text().startsWith("Link"); }));

    PaintedTextRecorder painted(label->size());
    label->render(&painted);
    // Subject, blank line and a body on one line would paint two runs of text. More than two show
    // that the long word was broken over several lines.
    ASSERT_GT(painted.textSpans().size(), 2);
    for (const auto& [left, right] : painted.textSpans())
        EXPECT_LE(right, label->contentsRect().right() + 1) << "of " << label->width();

    QClipboard* clipboard = QGuiApplication::clipboard();
    label->setFocus();
    // The whole text is selected as the label holds it. If the label contains extra characters
    // that let the word wrap, the copy must not have them, which is why the clipboard is compared
    // with the original message.
    label->setSelection(0, int(label->text().size()));
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), message);
    // The clipboard is emptied between the two ways of copying; otherwise the second check could
    // pass on the text of the first.
    clipboard->clear();
    // The step has to be set up before the event is sent: it acts on the menu once that is open
    // and closes it, so that the test can go on. hasRun below makes sure that a menu opened at
    // all.
    const OpenMenuStep copy([](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == "Copy")
                action->trigger();
        menu.close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 10), label->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(label, &menuEvent);
    ASSERT_TRUE(copy.hasRun());
    EXPECT_EQ(clipboard->text(), message);
}

// A tab or control character in the author's name or the subject reads in its line as the
// history's rows show it, in the commit view's header and in the commit info; it drew as a wide gap
// or an empty box.
TEST_F(CommitDetailViewTest, aNameOrSubjectWithControlCharactersReadsAsInTheHistorysRows)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    // The subject holds a tab in the middle and a bell character at the end. Git keeps both in the
    // commit, so it is up to the views to replace them.
    const QString subject = QStringLiteral("Tab\there, bell\x07");
    folders.git({"commit", "-q", "--author=Tab\tAuthor <tab@example.com>", "-m", subject}, "repo");
    const auto repository = makeRecord("repo");
    // The helper waits for the label's text, and the label shows the single-line form, so that
    // form is passed and not the raw subject.
    VLCommitInfoView* shown = treeTabOfTheOnlyCommit(repository, VLSingleLineText::fromText(subject));
    ASSERT_TRUE(shown);
    VLCommitChangesetViewController commitView;
    ASSERT_TRUE(showsHeadCommitsHeader(commitView, repository));

    const QString name = VLSingleLineText::fromText(QStringLiteral("Tab\tAuthor"));
    for (QLabel* label : {shown->contentView()->headerLabel(), commitView.authorInfoLabel()})
        EXPECT_TRUE(label->text().startsWith(name + " committed")) << label->text().toStdString();
    for (QLabel* label : {shown->contentView()->subjectLabel(), commitView.subjectLabel()})
        EXPECT_EQ(label->text(), VLSingleLineText::fromText(subject));
}

// A very long author's name is cut with an ellipsis in the Tree tab's header, and when the commit was
// made still reads after it; the line pushed the date, the avatar and the button out of sight.
TEST_F(CommitDetailViewTest, theTreeTabsHeaderCutsAVeryLongAuthorsNameAndKeepsTheDate)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    // The name is 183 characters long, eight times 23 less the last space, more than the header
    // has room for in the window set below.
    const QString name = QStringLiteral("Bartholomew Maximilian ").repeated(8).trimmed();
    folders.git({"commit", "-q", "--author=" + name + " <long@example.com>", "-m", "Long author"}, "repo");
    VLCommitInfoView* info = treeTabOfTheOnlyCommit(makeRecord("repo"), "Long author");
    ASSERT_TRUE(info);
    window->window()->resize(1100, 700);
    // The queue is drained and the events processed so that the layout has taken the new size
    // before anything is measured.
    drainMainQueue();
    QApplication::processEvents();

    QLabel* header = info->contentView()->headerLabel();
    // The label's text still has the whole name: it is cut only while painting. That is why the
    // painted text is recorded and compared from here on.
    ASSERT_TRUE(header->text().startsWith(name + " committed"));
    // This is what follows the name, the word "committed" and the date. The painted text has to
    // end in an ellipsis and then exactly this, so the cut falls at the end of the name and not at
    // the end of the line.
    const QString sentenceEnd = header->text().mid(name.size());
    PaintedTextRecorder painted(header->size());
    header->render(&painted);
    const QString shown = painted.texts().join(QString());
    EXPECT_TRUE(shown.startsWith("Bartholomew Maximilian")) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("…") + sentenceEnd)) << qPrintable(shown);
    EXPECT_LE(header->fontMetrics().horizontalAdvance(shown), header->width());
    EXPECT_LE(header->mapTo(info, QPoint(header->width(), 0)).x(), info->width()) << "the line stays in sight";
    // The right edges of the label and of the button are translated into the header's coordinates;
    // either lying beyond its width would mean that it was pushed out of view.
    QToolButton* toggle = info->contentView()->toggleButton();
    EXPECT_LE(toggle->mapTo(info, QPoint(toggle->width(), 0)).x(), info->width()) << "the button shows";
}

// A subject of two thousand characters takes a few lines of the commit view's header, the last cut
// with an ellipsis, and stays whole to copy; it filled the pane and pushed the changed files out of
// sight.
TEST_F(CommitDetailViewTest, theCommitViewsHeaderCutsAVeryLongSubjectAfterAFewLines)
{
    // The subject comes to 2002 characters, 13 and then 398 times 5 less the last space.
    const QString subject = QStringLiteral("Long subject ") + QStringLiteral("word ").repeated(398).trimmed();
    const auto repository = repositoryOfOneCommit(subject);
    VLCommitChangesetViewController commitView;
    ASSERT_TRUE(showsHeadCommitsHeader(commitView, repository));
    commitView.view()->show();
    drainMainQueue();
    QApplication::processEvents();

    QLabel* label = commitView.subjectLabel();
    EXPECT_EQ(label->text(), subject);
    // The height may be four lines of the label's font with four pixels to spare, whatever the
    // font. The text itself stays complete, as checked before, and only the painted text ends in
    // an ellipsis.
    EXPECT_LE(label->height(), 4 * label->fontMetrics().lineSpacing() + 4);
    PaintedTextRecorder painted(label->size());
    label->render(&painted);
    const QString shown = painted.texts().join(QString());
    EXPECT_TRUE(shown.startsWith("Long subject word")) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("…"))) << qPrintable(shown);
    // The subject has to end in the upper half of the pane, which is 400 pixels tall, so that the
    // other half is left for the files.
    EXPECT_LT(label->mapTo(commitView.view(), QPoint(0, label->height())).y(),
              commitView.view()->height() / 2)
        << "the changed files show below";
}

// A subject of several lines shows whole in the Tree tab's header, at any width of the window: its
// last line was cut off, the header measured it as wide as the room the button takes too.
TEST_F(CommitDetailViewTest, theTreeTabsHeaderShowsEveryLineOfALongSubject)
{
    // The subject is 242 characters, long enough to wrap at each of the widths tried.
    const QString subject = QStringLiteral("Make the long subject wrap ").repeated(9).trimmed();
    const auto repository = repositoryOfOneCommit(subject);
    VLCommitInfoView* info = treeTabOfTheOnlyCommit(repository, subject);
    ASSERT_TRUE(info);
    QLabel* label = info->contentView()->subjectLabel();
    VLHistoryCommitDetailViewController* detail =
        &dynamic_cast<VLHistoryViewController*>(
             window->mainContentViewController().repositoryViewController()->detailViewController())
             ->commitDetailViewController();
    // Resized while the Changes tab shows, too: the header then measured its text at the width it had
    // before it was laid out, and kept that height when the Tree tab came back.
    for (const auto& [size, whileHidden] : {std::pair{QSize(1580, 960), false}, {QSize(1100, 700), false},
                                            {QSize(800, 600), false}, {QSize(1580, 960), true}}) {
        SCOPED_TRACE(size.width());
        // In the last round the window grows from 800 to 1580 while the Tree tab is hidden. If the
        // header kept the height it had when narrow, the check for empty room under the subject
        // would find it.
        if (whileHidden)
            QTest::mouseClick(detail->changesetContentButton(), Qt::LeftButton);
        window->window()->resize(size);
        drainMainQueue();
        QApplication::processEvents();
        if (whileHidden)
            QTest::mouseClick(detail->treeContentButton(), Qt::LeftButton);
        drainMainQueue();
        QApplication::processEvents();
        // The height the text needs is measured apart from the view: the same font, the label's
        // real width and a rectangle too tall to matter. More than one line is asked for first, so
        // that the comparison is not met by a subject that did not wrap.
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, subject);
        EXPECT_GT(needed.height(), label->fontMetrics().height()) << "the subject should need several lines";
        EXPECT_LE(needed.height(), label->height());
        // The subject's lower edge is checked from both sides: it must lie inside the header, and
        // the header must not reach more than 16 pixels below it.
        const int subjectBottom = label->mapTo(info, QPoint(0, label->height())).y();
        EXPECT_LE(subjectBottom, info->height()) << "the header shows it";
        EXPECT_LE(info->height(), subjectBottom + 16) << "and no empty room under it";
    }
}

// A commit chosen while the Changes tab shows, the Tree tab then opened for the first time: its
// subject stood below the header's visible room, the header laid out at the width it had hidden.
TEST_F(CommitDetailViewTest, theTreeTabOpenedAfterACommitWasChosenShowsItsLongSubject)
{
    const QString subject = QStringLiteral("Make the long subject wrap ").repeated(9).trimmed();
    const auto repository = repositoryOfOneCommit(subject);
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    // The window is made wide before the commit is chosen, so the width the hidden header has and
    // the width it gets on the click can differ.
    window->window()->resize(1580, 960);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 1));
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    VLCommitInfoView* info = detail.commitInfoView();
    QLabel* label = info->contentView()->subjectLabel();
    // The header takes its text while hidden, so waiting for the text works before the tab is
    // opened. This order, text first and layout later, is the case under test.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return label->text() == subject; }));
    ASSERT_FALSE(info->isVisible()) << "chosen while the Changes tab shows";
    drainMainQueue();
    QApplication::processEvents();

    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    drainMainQueue();
    QApplication::processEvents();
    // The label's rectangle is taken in the header's coordinates. A top below zero or a bottom
    // beyond the header's height would mean that part of the subject is out of view, even where
    // the label itself is tall enough.
    const QRect subjectInInfo(label->mapTo(info, QPoint(0, 0)), label->size());
    EXPECT_GE(subjectInInfo.top(), 0);
    EXPECT_LE(subjectInInfo.bottom(), info->height()) << "the header shows the subject";
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, subject);
    EXPECT_LE(needed.height(), label->height());
}

// A submodule in the Tree tab reads as a folder of its own, not as a file.
TEST_F(CommitDetailViewTest, aSubmoduleInTheTreeTabShowsTheFolderImage)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "First");
    const QString hash = QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // Mode 160000 marks an entry as a submodule. The entry is put straight into the index with the
    // repository's own commit as its hash, so no second repository has to be made or cloned.
    folders.git({"update-index", "--add", "--cacheinfo", "160000," + hash + ",lib"}, "repo");
    folders.git({"commit", "--quiet", "-m", "With a submodule"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 2));
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    VLHistoryCommitTreeOutlineView* outline = tree.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !tree.itemController().isLoading() && outline->topLevelItemCount() == 2; }));
    // The row is looked for by its text, so the test does not depend on whether the submodule
    // comes before or after a.txt.
    QTreeWidgetItem* lib = outline->topLevelItem(0)->text(0).startsWith("lib") ? outline->topLevelItem(0)
                                                                               : outline->topLevelItem(1);
    // The row names the commit the submodule stands at, with the first seven digits of its hash.
    EXPECT_EQ(lib->text(0), "lib (@" + hash.left(7) + ")");
    const auto styleImage = [](QStyle::StandardPixmap image) {
        return QApplication::style()->standardIcon(image).pixmap(16).toImage();
    };
    EXPECT_EQ(lib->icon(0).pixmap(16).toImage(), styleImage(QStyle::SP_DirIcon));
    // The submodule's contents belong to another repository, so the row has no children although
    // it has a folder's icon.
    EXPECT_EQ(lib->childCount(), 0);
}

// The Tree tab's menu of a file with a long name keeps inside the window: each title that names the
// file is cut in its middle, its command and revision whole, the whole title in its tool tip. The
// menu was as wide as the screen.
TEST_F(CommitDetailViewTest, theTreeTabsMenuOfAFileWithALongNameCutsTheNameInItsMiddle)
{
    folders.makeRepository("repo", false);
    // The name has 161 characters, seven times 22 and then "end.txt", with ends that differ. A
    // title cut in its middle can so be recognised by both.
    const QString name = QStringLiteral("a-very-long-file-name-").repeated(7) + QStringLiteral("end.txt");
    folders.writeFile("repo/" + name, "long\n");
    folders.commitAll("repo", "Long name");
    const auto repository = makeRecord("repo");
    ASSERT_TRUE(treeTabOfTheOnlyCommit(repository, "Long name"));
    const QString revision = QString::fromLatin1(folders.git({"rev-parse", "--short=7", "HEAD"}, "repo").trimmed());
    auto* tree = window->window()->findChild<VLHistoryCommitTreeOutlineView*>(QStringLiteral("commitTree"));
    ASSERT_TRUE(tree);
    QTreeWidgetItem* row = nullptr;
    // The helper returns once the header is there, and the tree may still be loading, so the row
    // is looked for until it appears.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const auto found = tree->findItems(name, Qt::MatchExactly);
        row = found.isEmpty() ? nullptr : found.first();
        return row != nullptr;
    }));

    QMap<QString, QString> toolTips;
    int menuWidth = 0;
    // The menu is read while it is open, since its width and titles are known only then.
    // Separators are left out, and the titles as shown become the keys under which the whole
    // titles are kept.
    const OpenMenuStep readMenu([&](QMenu& menu) {
        menuWidth = menu.width();
        for (QAction* item : menu.actions())
            if (!item->isSeparator())
                toolTips.insert(item->text(), item->toolTip());
        menu.close();
    });
    const QPoint point = tree->visualItemRect(row).center();
    // The event goes to the viewport with the position in its coordinates, and the global one
    // belongs to the same point, as for a right click on the row.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, tree->viewport()->mapToGlobal(point));
    QApplication::sendEvent(tree->viewport(), &request);
    ASSERT_FALSE(toolTips.isEmpty());
    EXPECT_GT(menuWidth, 0);
    EXPECT_LT(menuWidth, window->window()->screen()->availableGeometry().width()) << "as wide as the screen";

    // Each title keeps its words and both ends of the name.
    const struct {
        QString start;
        QString end;
    } titles[] = {
        {"Show “", "” at Revision “" + revision + "”"},
        {"Show Blame for “", "” at Revision “" + revision + "”"},
        {"Show File History of “", "”"},
        {"Restore “", "” at Revision “" + revision + "” in Working Copy…"},
    };
    for (const auto& [start, end] : titles) {
        SCOPED_TRACE(start.toStdString());
        // A title counts as found if it still has its opening words with the start of the name and
        // the end of the name with what follows it. A title cut at its end would lose the revision
        // and not be found.
        const auto shown = std::find_if(toolTips.keyBegin(), toolTips.keyEnd(), [&](const QString& text) {
            return text.startsWith(start + "a-very-long") && text.endsWith("end.txt" + end);
        });
        ASSERT_NE(shown, toolTips.keyEnd()) << qPrintable(toolTips.keys().join('\n'));
        EXPECT_TRUE(shown->contains(QStringLiteral("…"))) << qPrintable(*shown);
        // The tool tip has to give the title with the name in full, so nothing is lost by the cut.
        EXPECT_EQ(toolTips.value(*shown), start + name + end);
    }
}

TEST_F(CommitDetailViewTest, oddFileNamesOfASHA256RepositoryShowInTheChangesAndTheTree)
{
    // The repository is made by hand because the object format has to be chosen at git init and
    // cannot be switched afterwards.
    QDir().mkpath(folders.path("repo"));
    folders.git({"init", "-q", "--object-format=sha256", "-b", "main"}, "repo");
    // The names cover a leading dash, which a command could take for an option, a line break, a
    // space and letters outside ASCII. Each can go wrong on the way from git's output to the row.
    const QStringList names{"-dash.txt", "new\nline.txt", "with space.txt", "ünïcødé.txt"};
    for (const QString& name : names)
        folders.writeFile("repo/" + name, "x\n");
    folders.commitAll("repo", "odd names");
    const auto repository = makeRecord("repo");
    const VLGitCommit commit = commitFor(repository, "HEAD");
    // A SHA-256 hash has 64 hexadecimal digits and a SHA-1 hash 40, so this makes sure that the
    // repository really uses the longer format.
    ASSERT_EQ(commit.commitHash().size(), 64);

    VLHistoryCommitDetailViewController detail;
    detail.setRepository(repository);
    detail.view()->resize(800, 600);
    detail.view()->show();
    detail.setCommit(commit);
    detail.update();
    VLHistoryCommitDetailItemController& rows =
        detail.changesetViewController().outlineView()->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    QStringList shown = fileNames(rows);
    // Both lists are sorted, since the test is about the names and not about their order.
    shown.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(shown, expected);
    // Small enough: every file came with its diff.
    for (const Item& item : rows.allChangesetEntryItems())
        EXPECT_EQ(item->childItems().value(0)->type(), VLHistoryCommitDetailItemType::DiffHeader);
    // Each file's row reads its name in one line.
    VLHistoryCommitDetailOutlineView* outline = detail.changesetViewController().outlineView();
    QStringList cells;
    for (const Item& item : rows.allChangesetEntryItems())
        if (const auto* cell = qobject_cast<VLHistoryCommitChangesetItemCellView*>(
                outline->itemWidget(outline->treeItemForItem(item), 0)))
            cells.append(cell->filePathText());
    cells.sort();
    QStringList expectedCells;
    for (const QString& name : expected)
        expectedCells.append(VLSingleLineText::fromPath(name));
    // The list is sorted once more after the conversion: replacing a line break with something
    // else can change where a name belongs.
    expectedCells.sort();
    EXPECT_EQ(cells, expectedCells);

    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !tree.itemController().isLoading() && tree.outlineView()->topLevelItemCount() == 4; }));
    QStringList listed;
    for (int row = 0; row < 4; ++row)
        listed.append(tree.outlineView()->topLevelItem(row)->text(0));
    listed.sort();
    // A row is one line, whatever line break a name holds.
    QStringList expectedRows;
    // The tree's rows show the same single-line form as the changes. In this repository all four
    // files lie at the top level, so the row is the bare name.
    for (const QString& name : expected)
        expectedRows.append(VLSingleLineText::fromPath(name));
    expectedRows.sort();
    EXPECT_EQ(listed, expectedRows);
}

TEST_F(CommitDetailViewTest,
       aLargeChangesetGivesCellsToTheRowsOnScreenAndOpensAFileWithoutAChildRowIntoItsDiff)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/seed.txt", "x\n");
    folders.commitAll("repo", "seed");
    // The number is padded to three digits, so that index 7 gives file007.txt and the order by
    // name is the order by number. The first and the last row are then file000.txt and
    // file399.txt.
    for (int index = 0; index < 400; ++index)
        folders.writeFile(QStringLiteral("repo/file%1.txt").arg(index, 3, 10, QLatin1Char('0')), "line\n");
    folders.commitAll("repo", "many files");
    const auto repository = makeRecord("repo");
    VLHistoryCommitChangesetViewController changes;
    showHeadChangeset(changes, repository, 800, 600);
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    const QList<Item> files = rows.allChangesetEntryItems();
    ASSERT_EQ(files.size(), 400);
    const auto cellOf = [&](const Item& item) {
        return qobject_cast<VLHistoryCommitChangesetItemCellView*>(
            outline->itemWidget(outline->treeItemForItem(item), 0));
    };
    // The rows on screen have their cells; those far below do not, until scrolled to.
    ASSERT_TRUE(cellOf(files.first()));
    EXPECT_EQ(cellOf(files.first())->filePathText(), "file000.txt");
    // Making a widget for each of 400 rows would be slow, so cells exist only for rows that have
    // been on screen. The last row is far below and must not have one yet.
    EXPECT_FALSE(cellOf(files.last()));
    outline->scrollToItem(outline->treeItemForItem(files.last()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return cellOf(files.last()) != nullptr; }));
    // After the jump to the end, a row that is at least partly in the viewport must have its cell;
    // the rows passed over on the way are not looked at.
    for (const Item& file : files) {
        if (outline->viewport()->rect().intersects(outline->visualItemRect(outline->treeItemForItem(file)))) {
            EXPECT_TRUE(cellOf(file)) << rows.indexOfItem(file);
        }
    }

    // Too many to come with their diffs: a file row has no child row until it is opened.
    QTreeWidgetItem* last = outline->treeItemForItem(files.last());
    // The missing child row is how the outline shows that the diff has not been loaded. Opening
    // the row has to load it first, so the wait below asks for the load to end, the row to be open
    // and its three rows to be there.
    EXPECT_EQ(last->childCount(), 0);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(last).center());
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !rows.isLoading() && last->isExpanded() && last->childCount() == 3; }));
    EXPECT_EQ(files.last()->childItems().first()->type(), VLHistoryCommitDetailItemType::DiffHeader);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline->itemWidget(last->child(0), 0) != nullptr; }));
}

TEST_F(CommitDetailViewTest, aCommittedPictureIsARowOfPicturesUnderItsFile)
{
    // The pictures are all 48 pixels high and differ in width and colour, so the caption's width
    // tells which version is shown.
    const auto png = [](int width, QColor color) {
        QImage image(width, 48, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    folders.makeRepository("repo", false);
    folders.writeFile("repo/picture.png", png(64, Qt::blue));
    folders.commitAll("repo", "blue");
    // The bytes are kept, because the caption names the size of the committed file and the test
    // compares it with the length of this very data.
    const QByteArray red = png(32, QColor(255, 0, 0, 128));
    folders.writeFile("repo/picture.png", red);
    folders.commitAll("repo", "red");
    const auto repository = makeRecord("repo");
    VLHistoryCommitChangesetViewController changes;
    showHeadChangeset(changes, repository, 900, 700);
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    // The file's child rows come with the changeset, so the condition checks step by step that the
    // header, the one file and its first child exist before it asks for the child's type.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return rows.changesetHeaderItem() && !rows.isLoading() && rows.allChangesetEntryItems().size() == 1 &&
               rows.allChangesetEntryItems().first()->hasChildItems() &&
               rows.allChangesetEntryItems().first()->childItems().first()->type() ==
                   VLHistoryCommitDetailItemType::DiffImage;
    }));
    QTreeWidgetItem* file = outline->treeItemForItem(rows.allChangesetEntryItems().first());
    VLDiffImageCellView* cell = nullptr;
    // The cell is made when the row is laid out and then loads its pictures, so it is looked up
    // anew on each try and used only when its loading has finished.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        cell = qobject_cast<VLDiffImageCellView*>(outline->itemWidget(file->child(0), 0));
        return cell && cell->diffImageViewController().isLoadingFinished();
    }));
    QCoreApplication::processEvents();
    VLDiffImageView* view = cell->diffImageViewController().diffImageView();
    EXPECT_EQ(view->firstImageTopLabel()->text(), "OLD");
    EXPECT_EQ(view->secondImageTopLabel()->text(), "NEW");
    EXPECT_EQ(view->secondImageLabel()->text(), "W:32 | H:48 (" + QString::number(red.size()) + " B)");
    QStringList buttons;
    // Visibility is asked relative to the cell, so the answer does not depend on whether the
    // cell's own parents are shown.
    for (const QToolButton* button : cell->actionBarView()->findChildren<QToolButton*>())
        if (button->isVisibleTo(cell))
            buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList{"Two-Up", "One-Up"}));
    // The row is as tall as the pictures need, bar included.
    EXPECT_EQ(file->child(0)->sizeHint(0).height(),
              VLDiffImageCellView::heightForDiffImageData(
                  cell->diffImageData(), outline->viewport()->width() - outline->indentation() * 2));
}

// A file that was no picture before its commit shows the new picture in a row tall enough for it
// and for the note on the old version, with no switches.
TEST_F(CommitDetailViewTest, aPictureThatWasNoPictureBeforeShowsAloneWithANoteOnTheOldVersion)
{
    // The picture is much taller than wide, so a row of ordinary height would have to shrink it;
    // that makes a wrong row height visible.
    QImage image(40, 300, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    folders.makeRepository("repo", false);
    // The first version has the name of a picture but holds text, so the old side cannot be
    // decoded while the new one can.
    folders.writeFile("repo/logo.png", "no picture yet\n");
    folders.commitAll("repo", "text");
    folders.writeFile("repo/logo.png", picture);
    folders.commitAll("repo", "picture");
    const auto repository = makeRecord("repo");
    VLHistoryCommitChangesetViewController changes;
    showHeadChangeset(changes, repository, 900, 700);
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    QTreeWidgetItem* file = outline->treeItemForItem(rows.changesetEntryItemForFilePath("logo.png"));
    ASSERT_TRUE(file);
    // The row is opened by the test here, and the cell exists only after the open row has been
    // laid out.
    file->setExpanded(true);
    VLDiffImageCellView* cell = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        cell = file->childCount() ? qobject_cast<VLDiffImageCellView*>(outline->itemWidget(file->child(0), 0))
                                  : nullptr;
        return cell && cell->diffImageViewController().isLoadingFinished();
    }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(cell->diffImageViewController().loadingFailed());
    VLDiffImageView* view = cell->diffImageViewController().diffImageView();
    EXPECT_EQ(view->secondImageTopLabel()->text(), "NEW");
    // The new side is captioned as usual. The old side has no picture, and its place is taken by a
    // note with the reason, checked below by its beginning.
    EXPECT_EQ(view->secondImageLabel()->text(), "W:40 | H:300 (" + QString::number(picture.size()) + " B)");
    ASSERT_TRUE(view->unshownImageLabel()->isVisibleTo(cell));
    EXPECT_TRUE(view->unshownImageLabel()->text().startsWith("The old version cannot be shown: "));
    EXPECT_EQ(view->rightImageRect().height(), 300) << "the picture is not squeezed into a short row";
    EXPECT_LE(view->unshownImageLabel()->geometry().bottom(), view->height());
    // With one picture there is nothing to switch between, so no buttons are offered and, as
    // checked at the end, the row's height has no share for the bar.
    EXPECT_TRUE(cell->diffImageViewController().actionItems().isEmpty());
    EXPECT_EQ(changesetSummary(*outline), "Showing 1 changed binary file")
        << "not 0 additions and 0 deletions";
    // No switches, and no empty band kept for them below the picture.
    EXPECT_FALSE(cell->actionBarView()->isVisibleTo(cell));
    EXPECT_EQ(file->child(0)->sizeHint(0).height(),
              VLDiffImageViewController::heightForData(
                  cell->diffImageData(), outline->viewport()->width() - outline->indentation() * 2));
}

// A picture too large to show is a row of its reason, as one that does not decode, not a canvas
// of its size with the reason out of sight in its middle.
TEST_F(CommitDetailViewTest, aPictureTooLargeToShowSaysSoInARowAsShortAsAnUndecodableOnes)
{
    // The file is a bitmap's header and nothing else: 54 bytes that announce 9000 by 8001 pixels
    // at 24 bits, about 72 million. The size is known from the header, so the missing pixels do
    // not matter.
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    qToLittleEndian<quint32>(54, huge.data() + 10);
    qToLittleEndian<quint32>(40, huge.data() + 14);
    qToLittleEndian<qint32>(9000, huge.data() + 18);
    qToLittleEndian<qint32>(8001, huge.data() + 22);
    qToLittleEndian<quint16>(1, huge.data() + 26);
    qToLittleEndian<quint16>(24, huge.data() + 28);
    folders.makeRepository("repo", false);
    folders.writeFile("repo/broken.png", "no picture at all\n");
    folders.writeFile("repo/huge.bmp", huge);
    folders.commitAll("repo", "pictures");
    const auto repository = makeRecord("repo");
    VLHistoryCommitChangesetViewController changes;
    showHeadChangeset(changes, repository, 900, 700);
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    QMap<QString, int> heights;
    // Both files go through the same steps, and their heights are kept to be compared after the
    // loop. The order does not matter, as each row is opened and measured by itself.
    for (const char* path : {"broken.png", "huge.bmp"}) {
        QTreeWidgetItem* file = outline->treeItemForItem(rows.changesetEntryItemForFilePath(path));
        ASSERT_TRUE(file) << path;
        file->setExpanded(true);
        VLDiffImageCellView* cell = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            cell = file->childCount()
                       ? qobject_cast<VLDiffImageCellView*>(outline->itemWidget(file->child(0), 0))
                       : nullptr;
            return cell && cell->diffImageViewController().isLoadingFinished();
        })) << path;
        EXPECT_TRUE(cell->diffImageViewController().loadingFailed()) << path;
        // The height is read once loading has ended, when the cell knows that it has only a reason
        // to show.
        heights[path] = file->child(0)->sizeHint(0).height();
        const QString reason = cell->diffImageViewController().loadingFailedLabel()->text();
        EXPECT_TRUE(reason.startsWith(QString::fromLatin1(path) == "huge.bmp"
                                          ? "The image is too large to show."
                                          : "Error creating image"))
            << reason.toStdString();
    }
    EXPECT_EQ(heights["huge.bmp"], heights["broken.png"]);
    // The zero bytes make git treat huge.bmp as binary, so it adds no lines. broken.png is one
    // line of plain text despite its name, hence the single addition.
    EXPECT_EQ(changesetSummary(*outline),
              "Showing 2 changed files (1 binary) with 1 addition and 0 deletions");
}

// A theme sets the diff styles' background: the diff's lines stand on it, the other rows do not.
TEST_F(CommitDetailViewTest, aDiffsLinesStandOnTheDiffStylesBackground)
{
    const auto repository = makeCommits();
    VLHistoryCommitChangesetViewController changes;
    showHeadChangeset(changes, repository, 900, 700);
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    QTreeWidgetItem* file = outline->treeItemForItem(rows.changesetEntryItemForFilePath("src/edited.c"));
    ASSERT_TRUE(file);
    file->setExpanded(true);
    QTreeWidgetItem* lines = nullptr;
    // The rows under the file are a header, chunk headers and chunk contents. The loop looks for a
    // row of contents that already has its widget, since a row without one has nothing to paint
    // on.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (int index = 0; file && index < file->childCount(); ++index)
            if (const Item item = outline->itemOfTreeItem(file->child(index));
                item && item->type() == VLHistoryCommitDetailItemType::DiffChunkContent &&
                outline->itemWidget(file->child(index), 0))
                lines = file->child(index);
        return lines != nullptr;
    }));
    // The styles are shared by the whole process, so they are loaded again when the test ends,
    // also when an assertion ends it early.
    const auto restore = qScopeGuard([] { VLViewStyles::reloadViewStyles(); });
    VLViewStyles::repository().diff().backgroundColor = QColor(0x27, 0x28, 0x22);
    // Changing a colour in the styles tells nobody. The notification makes the views take it over,
    // and the events are processed so that they have repainted before the picture is taken.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLViewStylesDidChangeNotification));
    QCoreApplication::processEvents();
    const QImage shown = outline->viewport()->grab().toImage();
    const auto pixelRightOf = [&](QTreeWidgetItem* row) {
        const QRect rect = outline->visualItemRect(row);
        // The first line ("one") is unchanged, so nothing tints it; its text ends far to the left.
        return shown.pixelColor(shown.width() * int(shown.devicePixelRatio()) - 8,
                                (rect.top() + 6) * int(shown.devicePixelRatio()));
    };
    EXPECT_EQ(pixelRightOf(lines).name(), "#272822");
    // The file's own row keeps the palette's base colour. Without this check a background painted
    // over the whole outline would pass as well.
    EXPECT_EQ(pixelRightOf(file).name(), outline->palette().color(QPalette::Base).name());

    // The chunk header's band starts at the row's left edge, indentation included, not on the outline's base.
    QTreeWidgetItem* chunkHeader = outline->itemAbove(lines);
    ASSERT_TRUE(chunkHeader);
    ASSERT_EQ(outline->itemOfTreeItem(chunkHeader)->type(), VLHistoryCommitDetailItemType::DiffChunkHeader);
    VLViewStyles::repository().diff().chunkHeaderBackgroundColor = QColor(0x3e, 0x3d, 0x32);
    VLViewStyles::repository().diff().chunkHeaderTextColor = QColor(0xa6, 0xa6, 0x9f);
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLViewStylesDidChangeNotification));
    QCoreApplication::processEvents();
    // Its text takes the new colour too, as a theme chosen while the diff shows gives it.
    auto* headerCell = qobject_cast<VLDiffChunkHeaderCellView*>(outline->itemWidget(chunkHeader, 0));
    ASSERT_TRUE(headerCell && headerCell->findChild<QLabel*>());
    EXPECT_EQ(headerCell->findChild<QLabel*>()->palette().color(QPalette::WindowText).name(), "#a6a69f");
    const QImage band = outline->viewport()->grab().toImage();
    const QRect header = outline->visualItemRect(chunkHeader);
    const int scale = int(band.devicePixelRatio());
    // The three points lie in the indentation at the far left, just before the cell begins after
    // two levels of it, and near the right edge. Together they show one unbroken band.
    for (const int x : {2, outline->indentation() * 2 - 2, outline->viewport()->width() - 4})
        EXPECT_EQ(band.pixelColor(x * scale, (header.top() + 4) * scale).name(), "#3e3d32") << x;
}

// A file whose mode alone changed has no lines: its header's long summary leaves no more room
// under its text than an edited file's header does.
TEST_F(CommitDetailViewTest, aFileWithOnlyAModeChangeHasNoBlankUnderItsHeader)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/run.sh", "echo\n");
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "root");
    folders.writeFile("repo/notes.txt", "two\n");
    // The mode is changed in the index only, and notes.txt is then staged by name. Staging
    // everything would read run.sh from the disk again, where it is not executable, and undo the
    // change.
    folders.git({"update-index", "--chmod=+x", "--", "run.sh"}, "repo");
    folders.git({"add", "--", "notes.txt"}, "repo");
    folders.git({"commit", "-q", "-m", "Executable"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryCommitChangesetViewController changes;
    showHeadChangeset(changes, repository, 900, 700);
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows.changesetHeaderItem() && !rows.isLoading(); }));
    outline->setAllFileItemsExpanded(true);
    // The blank is the height of the header's row less the height its summary needs at the label's
    // width. The result is -1 when the header or the label is not found, so that no real measure
    // is mistaken for it.
    const auto blankUnderText = [&](const QString& path) {
        QTreeWidgetItem* file = outline->treeItemForItem(rows.changesetEntryItemForFilePath(path));
        VLDiffHeaderCellView* header = nullptr;
        pumpMainQueueUntil([&] {
            // Cells are made for rows on screen, so the header is scrolled to inside the wait,
            // again on each try until its cell exists.
            if (file && file->childCount() > 0)
                outline->scrollToItem(file->child(0));
            header = file && file->childCount() > 0
                         ? qobject_cast<VLDiffHeaderCellView*>(outline->itemWidget(file->child(0), 0))
                         : nullptr;
            return header != nullptr;
        });
        if (!header)
            return -1;
        QCoreApplication::processEvents();
        for (const QLabel* label : header->findChildren<QLabel*>())
            if (label->text() == header->summaryText())
                return outline->visualItemRect(file->child(0)).height() -
                       label->heightForWidth(label->width());
        return -1;
    };
    const int underEdited = blankUnderText("notes.txt");
    // The edited file's blank must be above zero, which also rules out -1. Otherwise the
    // comparison below could succeed with both headers missing.
    ASSERT_GT(underEdited, 0);
    EXPECT_EQ(blankUnderText("run.sh"), underEdited);
}

TEST_F(CommitDetailViewTest, theHeaderRowsFollowTheCommitRootMergeAndRefless)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "root");
    // The tag gives the root commit a ref, so that one case has refs but no parent.
    folders.git({"tag", "v1"}, "repo");
    folders.git({"switch", "-q", "-c", "side"}, "repo");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "on side");
    folders.git({"switch", "-q", "main"}, "repo");
    folders.writeFile("repo/c.txt", "c\n");
    folders.commitAll("repo", "on main");
    folders.git({"merge", "-q", "--no-ff", "-m", "merge side", "side"}, "repo");
    // The branch is deleted after the merge so that its commit keeps no ref and can be reached
    // only as HEAD^2, the merge's second parent.
    folders.git({"branch", "-D", "side"}, "repo");
    const auto repository = makeRecord("repo");
    // The header cell names its label widgets with the prefix "label:", so the titles can be told
    // from the values beside them. They are returned in the order in which they were made.
    const auto labels = [](const VLGitCommit& commit) {
        VLHistoryCommitHeaderCellView header;
        header.setCommit(commit);
        QStringList texts;
        for (const QLabel* label : header.findChildren<QLabel*>())
            if (label->objectName().startsWith("label:"))
                texts.append(label->text());
        return texts;
    };
    const QStringList people{"Author", "Author Date", "Committer", "Committer Date"};
    // The merge has the branch as its ref and two parents, the side commit no ref and one parent,
    // the tagged root a ref and no parent. Rows without a value are left out and not shown empty,
    // and a second parent gets a row of its own.
    const struct {
        const char* revision;
        QStringList rows;
    } cases[] = {
        {"HEAD", people + QStringList{"Refs", "Commit Hash", "Parent Hash", "Parent Hash", "Tree Hash"}},
        {"HEAD^2", people + QStringList{"Commit Hash", "Parent Hash", "Tree Hash"}},
        {"v1", people + QStringList{"Refs", "Commit Hash", "Tree Hash"}},
    };
    for (const auto& test : cases) {
        const VLGitCommit commit = commitFor(repository, QString::fromLatin1(test.revision));
        ASSERT_FALSE(commit.isNull()) << test.revision;
        EXPECT_EQ(labels(commit), test.rows) << test.revision;
    }
}

// Sixteen tags on a commit wrap onto further rows of the Refs row, each badge as wide as its name,
// and the header is as tall as the rows need.
TEST_F(CommitDetailViewTest, manyRefsWrapInTheRefsRowEachBadgeWhole)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "root");
    // Sixteen names are far more than 480 pixels can hold in one row, so the badges have to wrap.
    for (int tag = 1; tag <= 16; ++tag)
        folders.git({"tag", QStringLiteral("release-%1").arg(tag)}, "repo");
    const auto repository = makeRecord("repo");
    const VLGitCommit commit = commitFor(repository, "HEAD");
    ASSERT_FALSE(commit.isNull());
    VLHistoryCommitHeaderCellView header;
    header.setCommit(commit);
    // The header is given exactly the height it asks for at this width, so a height that forgets
    // the wrapped rows leaves too little room for the badges and is caught by the last check.
    header.resize(480, header.heightForWidth(480));
    header.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
    auto* refs = header.findChild<VLRefBadgesView*>();
    ASSERT_TRUE(refs);
    ASSERT_GE(refs->badgeViews().size(), 16) << "the sixteen tags, with the branch";
    // Badges in the same row share their y, so the number of different values is the number of
    // rows.
    QSet<int> rows;
    for (const VLBadgeView* badge : refs->badgeViews()) {
        // A badge narrower than its size hint would cut its name, and one that ends beyond the
        // view's width would be clipped by it.
        EXPECT_EQ(badge->width(), badge->sizeHint().width()) << badge->toolTip().toStdString();
        EXPECT_LE(badge->geometry().right(), refs->width());
        rows.insert(badge->y());
    }
    EXPECT_GT(rows.size(), 1);
    EXPECT_GE(refs->height(), refs->heightForWidth(refs->width())) << "every row shows";
}

// The header's badges take the colour of their kind, as the list's do, and their names read in
// light and dark.
TEST_F(CommitDetailViewTest, theHeadersRefBadgesAreColouredByKindAsTheListsAre)
{
    // Without the second argument the repository starts with an initial commit, so the list has
    // two commits after the one made here.
    folders.makeRepository("repo");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "second");
    folders.git({"tag", "v1"}, "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"), {1100, 800});
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 2));
    VLHistoryCommitDetailOutlineView* outline =
        history->commitDetailViewController().changesetViewController().outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    // The badges are collected afresh on each call, since a new palette may replace the cells and
    // old pointers would then be of no use. The map is empty while there is no header, so it can
    // be polled.
    const auto badges = [&] {
        QMap<QString, VLBadgeView*> byName;
        auto* header = rows.headerItem() ? qobject_cast<VLHistoryCommitHeaderCellView*>(outline->itemWidget(
                                               outline->treeItemForItem(rows.headerItem()), 0))
                                         : nullptr;
        if (auto* refs = header ? header->findChild<VLRefBadgesView*>() : nullptr)
            for (VLBadgeView* badge : refs->badgeViews())
                byName.insert(badge->toolTip(), badge);
        return byName;
    };

    const QPalette original = QApplication::palette();
    // The palette belongs to the whole application, so the old one is put back on each way out of
    // the test.
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    for (const auto& [name, palette] : Appearances::lightAndDark()) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        drainMainQueue();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return badges().contains("v1") && badges().contains("main"); }))
            << badges().keys().join(", ").toStdString();
        const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
        const std::pair<const char*, QColor> kinds[] = {{"v1", styles.tagBadgeColor},
                                                        {"main", styles.branchBadgeColor}};
        for (const auto& [ref, color] : kinds) {
            SCOPED_TRACE(ref);
            VLBadgeView* badge = badges().value(QString::fromLatin1(ref));
            ASSERT_TRUE(badge);
            // The pixel lies in the middle of the badge's top row, on its edge and clear of the
            // name.
            const QColor edge = badge->grab().toImage().pixelColor(badge->width() / 2, 0);
            // Only the hue is compared, within 6 degrees: the edge may be drawn lighter or darker
            // than the style's colour and still be of its kind.
            EXPECT_NEAR(edge.hsvHue(), color.hsvHue(), 6) << edge.name().toStdString();
            EXPECT_GE(TextContrast::ofWidget(badge), 3.0);
        }
    }
}

// A root commit has no parent to compare with: its Diff Tool asks for the other revision, starting
// at the commit, as the window's Open Diff Tool does.
TEST_F(CommitDetailViewTest, theDiffToolButtonComparesWithTheFirstParentAndARootCommitAsksForTheOther)
{
    // The recorder takes the place of a real compare tool and keeps the comparisons it is asked
    // for, so the test can tell whether one was started.
    const LoadedRecordingCompareTool tool;
    const auto repository = makeCommits();
    VLHistoryViewController* history = openHistory(repository, {1100, 800});
    ASSERT_TRUE(history);
    VLHistoryItemController& items = history->commitListViewController().itemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !items.isLoading() && items.items().size() == 2; }));
    auto* commits = history->commitListViewController().commitListView();
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    // A sheet needs a window to stand on, and the presenter names it. It is set for all
    // repositories, so the guard takes it away again.
    VLGitActionController::setPresenter(std::make_shared<VLGitActionSheetPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return window->window(); }));
    const auto unsetPresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    const auto controller = VLGitRepositoryController::sharedControllerForRepository(repository);
    // The sheet counts only while its view is visible. A dialogue that was cancelled gives null
    // here even if the controller still holds it, so the same function serves to wait for opening
    // and for closing.
    const auto compareSheet = [&]() -> VLCompareRevisionsViewController* {
        VLDialogueWindowController* sheet = controller->dialogueWindowController();
        auto* dialogue =
            sheet ? dynamic_cast<VLCompareRevisionsViewController*>(sheet->dialogueViewController())
                  : nullptr;
        return dialogue && dialogue->view()->isVisible() ? dialogue : nullptr;
    };
    const QString root = folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed();

    // The list has the newest commit first, so row 1 is the root commit.
    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {},
                      commits->visualRect(commits->model()->index(1, 0)).center());
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return detail.diffToolButton()->isVisible() && detail.diffToolButton()->isEnabled(); }));
    QTest::mouseClick(detail.diffToolButton(), Qt::LeftButton);
    VLCompareRevisionsViewController* dialogue = nullptr;
    // The condition stores what it finds, so the pointer belongs to the try that succeeded.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (dialogue = compareSheet()) != nullptr; }));
    EXPECT_EQ(dialogue->startingRevision(), root);
    QTest::mouseClick(dialogue->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !compareSheet(); }));
    // Cancelling the sheet must not start a comparison. The check is made before the second commit
    // is chosen, as that one does start one.
    EXPECT_TRUE(tool.comparisons().isEmpty());

    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {},
                      commits->visualRect(commits->model()->index(0, 0)).center());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return detail.diffToolButton()->isEnabled(); }));
    QTest::mouseClick(detail.diffToolButton(), Qt::LeftButton);
    // The second commit has a parent, so the comparison starts without asking; that no sheet is
    // open is checked right after it.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !tool.comparisons().isEmpty(); }, 20000));
    EXPECT_FALSE(compareSheet());
}

// The signature rows name the key, its owner and what gpg found; an unsigned commit has none.
TEST_F(CommitDetailViewTest, theHeaderSaysWhetherTheSignatureIsGoodOrBadAndNothingWithoutOne)
{
    const TemporaryGPGHome gpgHome;
    const QString key = gpgHome.makeKey("Signer <signer@example.com>");
    folders.makeRepository("repo");
    // Each commit to be checked gets a tag, so that it can be loaded by name later although HEAD
    // moves on.
    folders.git({"tag", "unsigned"}, "repo");
    commitSigned(gpgHome, key);
    folders.git({"tag", "good"}, "repo");
    // The same signature over another message: gpg finds it bad.
    QProcess forge;
    forge.setWorkingDirectory(folders.path("repo"));
    forge.start("git", {"hash-object", "-t", "commit", "-w", "--stdin"});
    // The commit is taken as git stores it, signature included, and one word of its message
    // replaced. The signature then belongs to a different text, so the key is known but the check
    // fails.
    forge.write(folders.git({"cat-file", "commit", "HEAD"}, "repo").replace("\nsigned\n", "\nforged\n"));
    // Closing the channel tells git that the commit is complete; without it git would go on
    // reading and the wait would not end.
    forge.closeWriteChannel();
    ASSERT_TRUE(forge.waitForFinished());
    // hash-object wrote the forged commit without any ref to it. The tag gives it the name by
    // which it is loaded.
    folders.git({"tag", "bad", QString::fromLatin1(forge.readAllStandardOutput().trimmed())}, "repo");
    // A user ID may name no e-mail; gpg checks such a key's signature like any other.
    const QString namelessKey = gpgHome.makeKey("Nameless Signer");
    commitSigned(gpgHome, namelessKey);
    folders.git({"tag", "nameless"}, "repo");
    const auto repository = makeRecord("repo");
    // The commits are loaded with true, so that their signature is checked; with false, as in
    // commitFor, the rows could not say what gpg found.
    const auto rows = [&](const char* revision) {
        ErrorPtr error;
        const VLGitCommit commit = VLGitHistoryManager::managerWithRepository(repository)
                                       ->loadCommitForRevision(QString::fromLatin1(revision), true, &error)
                                       .value_or(VLGitCommit());
        EXPECT_FALSE(commit.isNull()) << revision;
        VLHistoryCommitHeaderCellView header;
        header.setCommit(commit);
        QStringList texts;
        // A title called "label:x" belongs to the value called "value:x", and mid(6) cuts off the
        // six characters of "label:". Rows whose title does not begin with "GPG" are passed over,
        // so an unsigned commit gives an empty list.
        for (const QLabel* label : header.findChildren<QLabel*>())
            if (label->objectName().startsWith("label:") && label->text().startsWith("GPG"))
                if (const auto* value = header.findChild<QLabel*>("value:" + label->objectName().mid(6)))
                    texts.append(label->text() + ": " + value->text());
        texts.sort();
        return texts;
    };
    // The row shows the last eight characters of the key.
    const QString shortKey = key.right(8);
    EXPECT_EQ(rows("good"), (QStringList{"GPG Key: " + shortKey, "GPG Status: Signature Good",
                                         "GPG User: Signer <signer@example.com>"}));
    EXPECT_EQ(rows("bad"), (QStringList{"GPG Key: " + shortKey, "GPG Status: Signature Bad",
                                        "GPG User: Signer <signer@example.com>"}));
    EXPECT_EQ(rows("nameless"), (QStringList{"GPG Key: " + namelessKey.right(8), "GPG Status: Signature Good",
                                             "GPG User: Nameless Signer"}));
    EXPECT_EQ(rows("unsigned"), QStringList());
}

// An ssh key is known by its whole fingerprint, as ssh-keygen prints it, and is no gpg key.
TEST_F(CommitDetailViewTest, anSSHSignatureNamesItsKeyByTheWholeFingerprintAndNotAsAGPGKey)
{
    folders.makeRepository("repo");
    const SSHKeyPair key(folders.path("signing"), {}, "ann@laptop");
    ASSERT_TRUE(key.isMade()) << key.error().toStdString();
    const QString fingerprint = key.fingerprint();
    ASSERT_TRUE(fingerprint.startsWith("SHA256:")) << fingerprint.toStdString();
    // The file lists who may sign with which key. Git needs it to call an ssh signature good, and
    // it is where the signer's name comes from: the row below shows the name written here and not
    // the comment the key was made with.
    folders.writeFile("allowed_signers", "ann@example.com " + key.publicKey());
    folders.git({"config", "gpg.ssh.allowedSignersFile", folders.path("allowed_signers")}, "repo");
    // Format and key are given for this one command. The signers file, in contrast, stands in the
    // repository's configuration, because the application's own git reads it later when it checks
    // the signature.
    folders.git({"-c", "gpg.format=ssh", "-c", "user.signingkey=" + key.publicKeyPath(), "commit", "-q", "-S",
                 "--allow-empty", "-m", "signed"},
                "repo");
    ErrorPtr error;
    const VLGitCommit commit = VLGitHistoryManager::managerWithRepository(makeRecord("repo"))
                                   ->loadCommitForRevision("HEAD", true, &error)
                                   .value_or(VLGitCommit());
    ASSERT_FALSE(commit.isNull());

    VLHistoryCommitHeaderCellView header;
    header.setCommit(commit);
    QStringList rows;
    // Rows of both kinds are collected, so a row still titled "GPG" would appear in the list and
    // fail the comparison.
    for (const QLabel* label : header.findChildren<QLabel*>())
        if (label->objectName().startsWith("label:") &&
            (label->text().startsWith("GPG") || label->text().startsWith("SSH")))
            if (const auto* value = header.findChild<QLabel*>("value:" + label->objectName().mid(6)))
                rows.append(label->text() + ": " + value->text());
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"SSH Key: " + fingerprint, "SSH Status: Signature Good",
                                 "SSH User: ann@example.com"}));

    // The popover is given the same signature and has to show its details and not one of its other
    // contents, so the name of the content is checked before its labels are read.
    VLGPGSignaturePopoverViewController popover;
    popover.setGpgSignature(commit.gpgSignature());
    popover.update();
    popover.view()->show();
    ASSERT_EQ(popover.shownContentName(), "signatureDetails");
    const auto* details = popover.view()->findChild<QWidget*>("signatureDetails");
    EXPECT_EQ(details->findChild<QLabel*>("signatureFingerprint")->text(), fingerprint);
    // The same fingerprint again as the signing key would only repeat it.
    EXPECT_TRUE(details->findChild<QLabel*>("signatureFingerprint")->isVisible());
    EXPECT_FALSE(details->findChild<QLabel*>("signatureSigningKey")->isVisible());
}

// Verification turned on while a signed commit is selected: the commit comes back checked, and its
// header says so without the user selecting it again.
TEST_F(CommitDetailViewTest, theSelectedCommitsHeaderShowsItsSignatureOnceTheListVerifiesIt)
{
    const TemporaryGPGHome gpgHome;
    const QString key = gpgHome.makeKey("Signer <signer@example.com>");
    folders.makeRepository("repo");
    commitSigned(gpgHome, key);
    const QString verifies = QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures);
    // Checking is switched off before the window opens, so the commit is first read without its
    // signature's result. The guard removes the setting altogether instead of writing a value
    // back.
    UserDefaults::standardUserDefaults().setValue(verifies, false);
    const auto restore = qScopeGuard([&] { UserDefaults::standardUserDefaults().removeObject(verifies); });
    VLHistoryViewController* history = openHistory(makeRecord("repo"), {1100, 800});
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 2));
    VLHistoryCommitDetailOutlineView* outline =
        history->commitDetailViewController().changesetViewController().outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    const auto headerTexts = [&] {
        QStringList texts;
        // The header row may be missing while the list or the changes load, so the texts are then
        // empty and the waits go on.
        if (!rows.headerItem())
            return texts;
        if (auto* header = qobject_cast<VLHistoryCommitHeaderCellView*>(
                outline->itemWidget(outline->treeItemForItem(rows.headerItem()), 0)))
            for (const QLabel* label : header->findChildren<QLabel*>())
                texts.append(label->text());
        return texts;
    };
    // The header has to be complete without the signature first. Otherwise a header that showed it
    // from the start would pass the test as well.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headerTexts().contains("Commit Hash"); }))
        << headerTexts().join(", ").toStdString();
    EXPECT_FALSE(headerTexts().contains("GPG Status"));

    // The change goes through the settings controller, as it does when the user makes it, and not
    // straight into the defaults as before the window opened.
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryVerifiesGPGSignatures, true);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const QStringList texts = headerTexts();
        return texts.contains("Signature Good") && texts.contains("Signer <signer@example.com>");
    })) << headerTexts().join(", ").toStdString();
}

// While the list verifies signatures, a commit gpg finds good is marked and described so; when it
// stops verifying, the mark goes, though the commits keep the signature they were read with.
TEST_F(CommitDetailViewTest, aVerifyingListMarksTheCommitsWhoseSignatureIsGood)
{
    const TemporaryGPGHome gpgHome;
    const QString key = gpgHome.makeKey("Signer <signer@example.com>");
    folders.makeRepository("repo");
    commitSigned(gpgHome, key);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString verifies = QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures);
    // Here the setting is on before the window opens, so the very first load already checks the
    // signatures.
    defaults.setValue(verifies, true);
    const auto restore = qScopeGuard([&] { defaults.removeObject(verifies); });
    VLHistoryViewController* history = openHistory(makeRecord("repo"), {1100, 800});
    ASSERT_TRUE(history);
    const QAbstractItemModel* list = history->commitListViewController().commitListView()->model();
    // The mark is read through the row's accessible description, which says in words what the mark
    // shows. Rows other than the two commits are passed over, so the list may have more.
    const auto marks = [&] {
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row)
            if (const QString subject = list->index(row, 0).data().toString();
                subject == "signed" || subject == "Initial commit")
                rows.append(subject + ": " +
                            list->index(row, 0).data(Qt::AccessibleDescriptionRole).toString());
        return rows;
    };
    // Both rows are compared at once: the signed commit has the text and the unsigned one nothing
    // after its colon, newest first.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return marks() == QStringList{"signed: Signature Good", "Initial commit: "};
    })) << marks().join(", ").toStdString();
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryVerifiesGPGSignatures, false);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return marks() == QStringList{"signed: ", "Initial commit: "};
    })) << marks().join(", ").toStdString();
}

// A window closed while its commit's changes still load goes at once: waiting there for the load
// served the window's events meanwhile, and a repository update then reached the half-closed view.
TEST_F(CommitDetailViewTest, aWindowClosedWhileItsCommitsChangesLoadWaitsForNothing)
{
    const auto repository = makeCommits();
    // A diff-tree that ignores being asked to stop, so that only its kill ends it.
    const HeldGitLog diffTree(folders.path(""), QStringLiteral("diff-tree"), {},
                              HeldGitLog::Termination::Ignored);

    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 2));
    // The window must be closed while git is really running, so the test waits until the held
    // command has started. Closing it earlier would test a window that has nothing to wait for.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return diffTree.hasHeld(); }));
    closeWindowWithoutServingTheMainQueue(repository);
}

// A window closed while git still lists the commit tree's files it suggests goes at once: waiting
// there for the listing served the window's events, which then reached the half-closed view.
TEST_F(CommitDetailViewTest, aWindowClosedWhileItListsTheTreesFilesItSuggestsWaitsForNothing)
{
    // The tree is opened and fully listed first, so that the search in it is the only thing still
    // to be loaded when the window closes.
    const auto repository = makeCommits();
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    ASSERT_TRUE(clickTheNewestCommitOnceListed(*history, 2));
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !tree.itemController().isLoading() && tree.outlineView()->topLevelItemCount() == 1; }));
    VLSearchController& search =
        *VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    // The search field belongs to the pane that has the focus, so the tree is focused and the test
    // waits until its scope is the active one; text typed earlier would ask for other suggestions.
    tree.outlineView()->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return search.activeSearchScopeConfiguration().get() == &tree.searchScopeConfiguration(); }));
    // The listing is held only from here on. Set up earlier, it could have caught the tree's own
    // load, and the rows waited for above would not have come.
    const HeldGitLog listing(folders.path(""), QStringLiteral("ls-tree"));
    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClicks(field, "new");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return listing.hasHeld(); }));
    // The held command is let go by the function passed along and not before the call, so the
    // listing is still unfinished when the window begins to close.
    closeWindowWithoutServingTheMainQueue(repository, [&] { listing.release(); });
}
