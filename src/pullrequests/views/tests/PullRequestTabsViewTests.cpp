/*
 * Runs the pull request tabs against a real Git repository made from a fast-import stream and
 * compares what they show with values that follow from that history. The fixture builds five
 * commits and a pull request; show() hands both to a tab's controller, puts its view on screen and
 * starts the load. Results arrive through the main queue, so tests that read loaded data first
 * pump it until a label or a row count is right. Small helpers flatten outlines and menus to
 * strings, so that whole lists are compared at once. The last test needs no repository and drives
 * the commits outline with a plain item model.
 */
#include "Appearances.h"
#include "HeldGitLog.h"
#include "MainQueue.h"
#include "OpenMenuStep.h"
#include "PaintWatcher.h"
#include "PaintedTextRecorder.h"
#include "PullRequestCommitsFixture.h"
#include "RightClickedList.h"
#include "TextContrast.h"
#include "VLAutocompleteItem.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLFileStatusViewStyles.h"
#include "VLGitViewHelpers.h"
#include "VLPullRequestsChangesetItemController.h"
#include "VLPullRequestsChangesetModel.h"
#include "VLPullRequestsChangesetSearchScopeConfiguration.h"
#include "VLPullRequestsChangesetViewController.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLPullRequestsCommitsOutlineView.h"
#include "VLPullRequestsCommitsSearchScopeConfiguration.h"
#include "VLPullRequestsCommitsViewController.h"
#include "VLPullRequestsConversationItemController.h"
#include "VLPullRequestsConversationViewController.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

namespace {

// Every row of the outline that the view shows (expanded parents only), children indented.
QStringList shownRows(const QTreeView& view, const QModelIndex& parent = {}, int depth = 0)
{
    QStringList rows;
    const QAbstractItemModel& model = *view.model();
    // Puts a parent before its children and keeps the model's order, so a position in the result
    // is the position on screen. While nothing is expanded, entry 3 is also top-level row 3 of the
    // model; once that row is open, the entries from 4 on are its children.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Two spaces stand for one level: a file below a commit comes out as "  added notes.md", a
        // top-level row has no indent.
        rows << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
        if (view.isExpanded(index))
            rows << shownRows(view, index, depth + 1);
    }
    return rows;
}

// A separator becomes "-" and keeps its place, so a comparison with an expected list also checks
// the grouping, including a separator at the menu's end.
QStringList menuTitles(QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu->actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// Searches depth first, a row before its children and these before the next sibling, whether or
// not a view has them expanded. The text need only occur in the row's text, since commit rows
// begin with a short hash, so callers pass words that single out one row. Without a match the
// index is invalid.
QModelIndex findRow(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString().contains(text))
            return index;
        if (const QModelIndex found = findRow(model, text, index); found.isValid())
            return found;
    }
    return {};
}

// A pull request of topic into main: on main a start (day 1) and a later change; topic adds a
// login form (day 3), fixes it and adds notes (day 3), and renames the notes (day 5, by bob).
class PullRequestTabsView : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        QByteArray readme;
        for (int line = 1; line <= 30; ++line)
            readme += "line " + QByteArray::number(line) + "\n";
        // Commits 2 and 5 both have commit 1 as their parent, so main and topic part at Start.
        // That lets the changeset test tell a comparison with the common ancestor from one between
        // the two tips: the second would list later.txt as deleted.
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("README.md", readme));
        stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 3, 10, "Add login form",
                                   fastImportFile("login.txt", "form\n"));
        stream += fastImportCommit("refs/heads/topic", 3, 2, 0, "ada", 3, 11, "Fix login\n\nand add notes",
                                   fastImportFile("login.txt", "form!\n") + fastImportFile("notes.md", "n\n") +
                                       fastImportFile("README.md", QByteArray(readme).replace("line 2\n", "line two\n")));
        stream += fastImportCommit("refs/heads/topic", 4, 3, 0, "bob", 5, 10, "Rename notes", "R notes.md docs.md\n");
        stream += fastImportCommit("refs/heads/main", 5, 1, 0, "ada", 6, 10, "Later", fastImportFile("later.txt", "l\n"));
        makeRepository(stream);
        // The hash exists only after the import, so the pull request is made last. Its head is the
        // tip of topic, three commits after Start.
        pullRequest = makePullRequest(1, hash("topic"));
    }

    // Works for a single tab and for the detail view alike, as both offer these calls. The load is
    // asked for last, when the data is set and the view is visible, because tabs of the detail
    // view leave loading until they are shown. Callers still have to wait for the results.
    template <class Controller> void show(Controller& controller)
    {
        controller.setRepository(record);
        controller.setPullRequest(pullRequest);
        controller.view()->resize(900, 700);
        controller.view()->show();
        controller.update();
    }

    std::shared_ptr<VLServicePullRequest> pullRequest;
};

TEST_F(PullRequestTabsView, theCommitsTabListsDaysAndCommitsExpandsToFilesAndRemembersItPerPullRequest)
{
    VLPullRequestsCommitsViewController commits;
    show(commits);
    QTreeView& outline = *commits.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commits.numberOfCommitsLabel()->text() == "3 commits"; }, 20000));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commits.contributorsInfoLabel()->text() == "2 contributors"; }));
    const QStringList rows = shownRows(outline);
    // Days and commits are siblings at the top level: day 5, Rename notes, day 3, Fix login, Add
    // login form. That makes five rows, with the days at 0 and 2, and Fix login is row 3 of the
    // model as well.
    ASSERT_EQ(rows.size(), 5) << rows.join('\n').toStdString();
    EXPECT_EQ(rows.at(1), hash("topic").left(7) + " Rename notes");
    EXPECT_EQ(rows.at(3), hash("topic~1").left(7) + " Fix login") << "the subject's first line";
    EXPECT_EQ(rows.at(4), hash("topic~2").left(7) + " Add login form");
    EXPECT_TRUE(commits.model()->index(0, 0).flags().testFlag(Qt::ItemIsSelectable) == false) << "a day is a group";

    const QModelIndex fix = commits.model()->index(3, 0);
    outline.expand(fix);
    // The files come in after the commit is expanded, so the row count is awaited: the five rows
    // plus the three files this commit touches. They stand right behind their commit at position
    // 3, hence mid(4, 3) below.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows(outline).size() == 5 + 3; }))
        << shownRows(outline).join('\n').toStdString();
    EXPECT_EQ(shownRows(outline).mid(4, 3), (QStringList{"  modified README.md", "  modified login.txt", "  added notes.md"}));

    // The commit menu; copying puts the full hash on the clipboard.
    outline.setCurrentIndex(fix);
    QMenu* menu = commits.contextMenu();
    const QString shortHash = hash("topic~1").left(7);
    EXPECT_EQ(menuTitles(menu), (QStringList{"Show Commit for Revision “" + shortHash + "”", "-",
                                             "Open Diff Tool for Revision “" + shortHash + "”", "-",
                                             "Copy Commit Hash to Clipboard"}));
    menu->actions().last()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), hash("topic~1"));
    // Two files: only the diff tool.
    QItemSelection files;
    files.select(commits.model()->index(0, 0, fix), commits.model()->index(1, 0, fix));
    outline.selectionModel()->select(files, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection; a plain change of the current
    // index would reduce it to one file and so change the menu.
    outline.selectionModel()->setCurrentIndex(commits.model()->index(0, 0, fix), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(menuTitles(commits.contextMenu()),
              (QStringList{"Open Diff Tool for 2 Items at Revision “" + shortHash + "”", "-"}));
    // A commit and a file together: nothing.
    outline.selectionModel()->select(fix, QItemSelectionModel::Select);
    EXPECT_TRUE(commits.contextMenu()->actions().isEmpty());

    // Another pull request and back: the commit is expanded again, its files loaded again.
    auto other = makePullRequest(2, hash("topic~1"));
    commits.setPullRequest(other);
    commits.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commits.numberOfCommitsLabel()->text() == "2 commits"; }, 20000));
    EXPECT_FALSE(outline.isExpanded(commits.model()->index(1, 0))) << "a new pull request starts collapsed";
    // With a third pull request in between, the state of the first has to survive more than one
    // switch.
    commits.setPullRequest(makePullRequest(3, hash("topic~2")));
    commits.update();
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return commits.numberOfCommitsLabel()->text() == "1 commit"; }, 20000))
        << commits.numberOfCommitsLabel()->text().toStdString();
    commits.setPullRequest(pullRequest);
    commits.update();
    // Eight rows are the five of the list and the three files below Fix login. Nothing is expanded
    // by the test here, so the count is reached only when the view restores the expansion and gets
    // the files itself.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return commits.numberOfCommitsLabel()->text() == "3 commits" && shownRows(outline).size() == 8;
    }, 20000)) << shownRows(outline).join('\n').toStdString();
}

TEST_F(PullRequestTabsView, theChangesetTabSumsTheRangeAndExpandsEveryFileIntoItsDiff)
{
    VLPullRequestsChangesetViewController changeset;
    show(changeset);
    QTreeView& outline = *changeset.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changeset.numberOfChangedFilesLabel()->text() == "3 changed files"; },
                                   20000));
    // The totals are the net difference between Start and topic: README.md adds a line and deletes
    // one, login.txt adds one and docs.md adds one. Summed commit by commit they would be 4 and 2,
    // because the first version of login.txt and its replacement would count too.
    EXPECT_EQ(changeset.additionsDeletionsLabel()->text(), "3 additions, 1 deletion");
    // notes.md was both added and renamed inside the range, so all that is left of it is an added
    // docs.md.
    EXPECT_EQ(shownRows(outline), (QStringList{"added docs.md", "added login.txt", "modified README.md"}))
        << "later.txt is main's, not the pull request's; listed as a file manager lists them";
    EXPECT_EQ(changeset.expansionButton()->text(), "Expand All");

    QTest::mouseClick(changeset.expansionButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !changeset.itemController().isLoading(); }, 20000));
    EXPECT_EQ(changeset.expansionButton()->text(), "Collapse All");
    const QModelIndex readme = changeset.model()->index(2, 0);
    // The expanded file has three child rows, with the diff's header first and its single changed
    // chunk last. Their content sits in widgets laid over the rows, which is why the cells are
    // fetched with indexWidget.
    ASSERT_EQ(changeset.model()->rowCount(readme), 3);
    const QModelIndex chunk = changeset.model()->index(2, 0, readme);
    EXPECT_TRUE(chunk.data().toString().contains("line two")) << chunk.data().toString().toStdString();
    auto* cell = qobject_cast<VLDiffChunkContentCellView*>(outline.indexWidget(chunk));
    ASSERT_TRUE(cell) << "the diff shows in the repository's diff cell";
    EXPECT_FALSE(cell->isEditable());
    EXPECT_TRUE(qobject_cast<VLDiffHeaderCellView*>(outline.indexWidget(changeset.model()->index(0, 0, readme))));
    // The rows are as tall as the cells: the chunk row holds its lines.
    EXPECT_GE(outline.visualRect(chunk).height(), 30);

    // What the screen shows is the diff, not an empty outline.
    QApplication::processEvents();
    // Looks at every fourth pixel in both directions, about 225 by 175 samples for a view of 900
    // by 700 at a scale of 1. Bare backgrounds would yield just a few colours.
    const QImage shot = changeset.view()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    // The picture is written out only when the variable holds a path; otherwise the test leaves no
    // file behind.
    if (const QByteArray path = qgetenv("VELTO_SCREENSHOT_PATH"); !path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));

    // Two files: the diff tool and export only, titled for both.
    QItemSelection files;
    files.select(changeset.model()->index(0, 0), changeset.model()->index(1, 0));
    outline.selectionModel()->select(files, QItemSelectionModel::ClearAndSelect);
    outline.selectionModel()->setCurrentIndex(changeset.model()->index(0, 0), QItemSelectionModel::NoUpdate);
    const QString head = VLGitViewHelpers::shortCommitHashFromCommitHash(hash("topic"));
    EXPECT_EQ(menuTitles(changeset.contextMenu()),
              (QStringList{"Open Diff Tool for 2 Items at Revision “" + head + "”", "-",
                           "Export 2 Items at Revision “" + head + "”…"}));

    // An unchanged reload moves, inserts and deletes no row.
    QSignalSpy inserted(changeset.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(changeset.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(changeset.model(), &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(changeset.model(), &QAbstractItemModel::modelReset);
    changeset.itemController().reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !changeset.itemController().isLoading(); }, 20000));
    EXPECT_EQ(inserted.count() + removed.count() + moved.count() + reset.count(), 0);
    EXPECT_TRUE(outline.isExpanded(readme));
}

// A changeset tab closed while git still reads the pull request's changes goes at once: waiting
// there for the read served the window's events meanwhile, which reached the half-closed view.
TEST_F(PullRequestTabsView, aChangesetClosedWhileItsChangesLoadWaitsForNothing)
{
    const HeldGitLog summaries(folders.path(""), QStringLiteral("--raw"));
    auto changeset = std::make_unique<VLPullRequestsChangesetViewController>();
    show(*changeset);
    // Closing has to happen while the read is truly held, or the test would pass without a load in
    // progress.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return summaries.hasHeld(); }));
    bool servedWhileClosing = false;
    // This closure runs only when something serves the main queue. If the destructor did so, the
    // closure would run inside reset() and set the flag before the check that follows. It also
    // lets the held read go on, so a destructor that waited by serving events would end in a
    // failed check and not in a hang.
    MainQueue::async([&] {
        servedWhileClosing = true;
        summaries.release();
    });
    changeset.reset();
    EXPECT_FALSE(servedWhileClosing);
    // Runs the closure now, which shows that it was queued all along and releases the read. It
    // captures locals by reference, so it must have run before the test returns.
    drainMainQueue();
    EXPECT_TRUE(servedWhileClosing);
}

// A changed file's status word is painted in its status's colour from the appearance's table, made
// dark or light enough to read on the rows, in a light appearance and in a dark one.
TEST_F(PullRequestTabsView, theChangesetsStatusWordsTakeTheAppearancesStatusColoursAndStayReadable)
{
    VLPullRequestsChangesetViewController changeset;
    show(changeset);
    QTreeView& outline = *changeset.outlineView();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return changeset.numberOfChangedFilesLabel()->text() == "3 changed files"; }, 20000));
    const QPalette original = QApplication::palette();
    // The palette belongs to the whole application. The guard puts it back even when an ASSERT
    // leaves the test early, so later tests do not inherit a dark one.
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    for (const auto& [name, palette] : Appearances::lightAndDark()) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        // Lets the views handle the palette change before they are painted.
        drainMainQueue();
        // A selected row is painted on the highlight colour, whereas the contrast below is
        // measured against Base.
        outline.clearSelection();
        PaintedTextRecorder painted(outline.viewport()->size());
        outline.viewport()->render(&painted);
        const QColor base = outline.viewport()->palette().color(QPalette::Base);
        for (const auto& [word, status] :
             {std::pair{"modified", VLGitFileStatus::Modified}, std::pair{"added", VLGitFileStatus::Added}}) {
            SCOPED_TRACE(word);
            // Looks for an entry equal to the word, so the status must be painted as a text of its
            // own, apart from the path. The recorder's texts, colours and spans share one index.
            const qsizetype at = painted.texts().indexOf(QLatin1String(word));
            ASSERT_GE(at, 0) << painted.texts().join('|').toStdString();
            const QColor drawn = painted.textColors().at(at);
            // Just the hue is compared with the table, within four degrees, because the colour may
            // be made darker or lighter to reach the contrast checked next.
            EXPECT_NEAR(drawn.hsvHue(),
                        VLViewStyles::repository().fileStatus().colorForFileStatus(status).hsvHue(), 4)
                << drawn.name().toStdString();
            EXPECT_GE(TextContrast::between(drawn, base), 3.0) << drawn.name().toStdString();
        }
        // The path after the word keeps the style's spacing from it.
        const int spacing = outline.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &outline);
        const qsizetype word = painted.texts().indexOf(QLatin1String("modified"));
        ASSERT_LT(word + 1, painted.texts().size());
        EXPECT_EQ(painted.texts().at(word + 1), "README.md");
        // A span holds a text's start and end, so the gap runs from the end of the word to the
        // start of the path. Half a pixel is allowed for fractional positions.
        const qreal gap = painted.textSpans().at(word + 1).first - painted.textSpans().at(word).second;
        EXPECT_GE(gap, spacing - 0.5) << gap;
    }
}

TEST_F(PullRequestTabsView, theDetailsTabsShowTheCommitsAndTheChangeset)
{
    VLPullRequestsDetailViewController detail;
    show(detail);
    QTabBar* tabs = detail.contentViewSwitch();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), "Commits");
    EXPECT_EQ(tabs->tabText(2), "Changeset");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // The tab's index and the enum's value have to agree: the right-click test uses the enum's
    // values as indexes into the tab bar.
    EXPECT_EQ(detail.selectedContentViewType(), int(VLPullRequestsDetailViewController::Commits));
    EXPECT_TRUE(detail.commitsViewController().view()->isVisible());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return detail.commitsViewController().numberOfCommitsLabel()->text() == "3 commits"; },
                                   20000));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_TRUE(detail.changesetViewController().view()->isVisible());
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return detail.changesetViewController().numberOfChangedFilesLabel()->text() == "3 changed files"; }, 20000));
}

// A right click on a row outside the selection rings that row, leaves the selection alone, and
// its menu's commands act on that row alone.
TEST_F(PullRequestTabsView, aRightClickInATabActsOnTheRingedRowAndLeavesTheSelectionAlone)
{
    // One entry per tab: the row to select with the left button, the row to right-click, and what
    // the menu must then say and copy. The expected title and copied text belong to the clicked
    // row, so a menu built for the selected row fails.
    struct Case {
        int tab;
        QString selected;
        QString clicked;
        QString titleOfClicked;
        QString copyTitle;
        QString copied;
    };
    const QList<Case> cases{
        {VLPullRequestsDetailViewController::Commits, "Add login form", "Fix login",
         "Show Commit for Revision “" + hash("topic~1").left(7) + "”", "Copy Commit Hash to Clipboard",
         hash("topic~1")},
        {VLPullRequestsDetailViewController::Changeset, "docs.md", "README.md",
         "Show File History of “README.md”", "Copy File Path to Clipboard", "README.md"},
    };
    VLPullRequestsDetailViewController detail;
    show(detail);
    QTabBar* tabs = detail.contentViewSwitch();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.clicked.toStdString());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(test.tab).center());
        QTreeView* outline = test.tab == VLPullRequestsDetailViewController::Commits
                                 ? detail.commitsViewController().outlineView()
                                 : detail.changesetViewController().outlineView();
        QModelIndex selected;
        QModelIndex clicked;
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                // Both rows are looked up again at each poll, since the model still fills while
                // the tab loads and a plain index is not kept up to date.
                selected = findRow(*outline->model(), test.selected);
                clicked = findRow(*outline->model(), test.clicked);
                return selected.isValid() && clicked.isValid() && outline->isVisible();
            },
            20000));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualRect(selected).center());
        ASSERT_TRUE(outline->selectionModel()->isSelected(selected));
        expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(
            {outline, outline->visualRect(clicked), test.titleOfClicked,
             [outline] { return QString::fromStdString(selectionOf(*outline)); }});

        // Emptied so that a copy command that does nothing cannot pass on text left over from
        // before.
        QApplication::clipboard()->clear();
        const QPoint point = outline->visualRect(clicked).center();
        QTest::mousePress(outline->viewport(), Qt::RightButton, {}, point);
        QAction* copy = nullptr;
        // The step is handed the open menu, notes the action and closes the menu. The command is
        // triggered later, after the button is released, so it must still know the clicked row
        // once the menu is gone.
        const OpenMenuStep chooseCopy([&](QMenu& menu) {
            for (QAction* item : menu.actions())
                if (item->text() == test.copyTitle)
                    copy = item;
            menu.close();
        });
        // A press and a request for a context menu are separate events to a widget, so the request
        // is sent here, at the same point as the press.
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
        QApplication::sendEvent(outline->viewport(), &request);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return chooseCopy.hasRun(); }));
        QTest::mouseRelease(outline->viewport(), Qt::RightButton, {}, point);
        ASSERT_TRUE(copy);
        copy->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), test.copied)
            << "the clicked row's, not the selected one's";
        EXPECT_TRUE(outline->selectionModel()->isSelected(selected));
    }
}

// A tab hidden when its pull request is chosen loads nothing: showing it loads it, and a timeline
// left for another tab is not built behind it.
TEST_F(PullRequestTabsView, theHiddenTabsLoadOnlyOnceShown)
{
    VLPullRequestsDetailViewController detail;
    show(detail);
    VLPullRequestsConversationItemController& conversation = detail.conversationViewController().itemController();
    // The conversation is the tab in view. Waiting until it is full gives the hidden tabs time to
    // load as well, so finding them empty afterwards is a result and not merely an early look.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !conversation.isLoading() && conversation.items().size() > 3; }, 20000));
    EXPECT_TRUE(detail.commitsViewController().itemController().items().isEmpty());
    EXPECT_EQ(detail.commitsViewController().numberOfCommitsLabel()->text(), "");
    EXPECT_TRUE(detail.changesetViewController().itemController().items().isEmpty());
    EXPECT_EQ(detail.changesetViewController().numberOfChangedFilesLabel()->text(), "");

    QTabBar* tabs = detail.contentViewSwitch();
    // Puts the timeline back into loading just before its tab is left. The check after the click
    // does no waiting, so the load must be given up by the switch itself and not by running to its
    // end.
    detail.conversationViewController().reload();
    ASSERT_TRUE(conversation.isLoading());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_FALSE(conversation.isLoading());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return detail.commitsViewController().numberOfCommitsLabel()->text() == "3 commits"; },
                                   20000));
    EXPECT_EQ(detail.changesetViewController().numberOfChangedFilesLabel()->text(), "");
}

// The contributors' walk of the range waits for the Commits tab's list, which it would slow down:
// a hidden tab walks nothing, a shown one names its contributors once its commits are listed.
TEST_F(PullRequestTabsView, theContributorsAreWalkedOnceTheCommitsAreListed)
{
    VLPullRequestsDetailViewController detail;
    show(detail);
    VLPullRequestsConversationItemController& conversation = detail.conversationViewController().itemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !conversation.isLoading() && conversation.items().size() > 3; }, 20000));
    VLPullRequestsCommitsViewController& commits = detail.commitsViewController();
    EXPECT_EQ(commits.contributorsInfoLabel()->text(), "No contributors yet.");

    QTabBar* tabs = detail.contentViewSwitch();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    bool namedBeforeTheList = false;
    // The order is judged at each poll, and the flag stays set once the contributors have been
    // seen without the full commit count, even if the list catches up later. The wait ends with
    // the contributors, which should come second.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const bool named = commits.contributorsInfoLabel()->text() == "2 contributors";
        namedBeforeTheList = namedBeforeTheList || (named && commits.numberOfCommitsLabel()->text() != "3 commits");
        return named;
    }, 20000)) << commits.contributorsInfoLabel()->text().toStdString();
    EXPECT_FALSE(namedBeforeTheList);
}

} // namespace

// File suggestions of both tabs show the file's icon; other suggestions none.
TEST_F(PullRequestTabsView, fileSuggestionsShowTheFilesIcon)
{
    // What makes a suggestion a file is the filter it came from, so the filter's name is set along
    // with the text.
    const auto suggestion = [](const QString& text, const char* filter) {
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(text);
        item->setSourceFilterName(QString::fromLatin1(filter));
        return item;
    };
    VLPullRequestsCommitsViewController commits;
    show(commits);
    const VLPullRequestsCommitsSearchScopeConfiguration& commitsScope = *commits.searchScopeConfiguration();
    EXPECT_FALSE(commitsScope.imageForAutocompleteItem(*suggestion("docs.md", VLPullRequestsCommitsSearchFilterFile)).isNull());
    EXPECT_TRUE(commitsScope.imageForAutocompleteItem(*suggestion("Fix login", VLPullRequestsCommitsSearchFilterMessage)).isNull());

    VLPullRequestsChangesetViewController changeset;
    show(changeset);
    const VLPullRequestsChangesetSearchScopeConfiguration& changesetScope = *changeset.searchScopeConfiguration();
    EXPECT_FALSE(changesetScope.imageForAutocompleteItem(*suggestion("README.md", VLPullRequestsChangesetSearchFilterFile)).isNull());
    // The same configuration object is asked before and after the repository is taken away, so its
    // answer has to follow the change.
    changeset.setRepository(nullptr);
    EXPECT_TRUE(changesetScope.imageForAutocompleteItem(*suggestion("README.md", VLPullRequestsChangesetSearchFilterFile)).isNull())
        << "no repository, no icon";
}

// Told of a range of rows, the Commits tab's outline paints again the rows of the range in sight,
// wherever the list is scrolled to.
TEST(VLPullRequestsCommitsOutlineView, repaintsTheReportedRowsInSight)
{
    // Far more rows than 200 pixels can hold, so row 1000 can be brought to the top with both ends
    // of the list out of sight.
    QStandardItemModel model(2000, 1);
    VLPullRequestsCommitsOutlineView outline;
    outline.setModel(&model);
    outline.resize(300, 200);
    outline.show();
    for (const int first : {0, 1000}) {
        outline.scrollTo(model.index(first, 0), QAbstractItemView::PositionAtTop);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outline.indexAt(QPoint(1, 1)).row() == first; }));
        QRect repainted;
        PaintWatcher watcher([&](const QRect& region) { repainted |= region; });
        outline.viewport()->installEventFilter(&watcher);
        // Reports the whole list as changed. In the second pass neither the first nor the last
        // reported row is visible, so an outline that looked only at the ends of the range would
        // repaint nothing.
        Q_EMIT model.dataChanged(model.index(0, 0), model.index(model.rowCount() - 1, 0));
        // repainted is the rectangle around the painting seen since the watcher was installed. The
        // second visible row is checked, which is not an end of the reported range in either pass.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return repainted.contains(outline.visualRect(model.index(first + 1, 0))); }))
            << first;
        outline.viewport()->removeEventFilter(&watcher);
    }
}
