#include "Appearances.h"
#include "FastImportHistory.h"
#include "HeldGitLog.h"
#include "HistoryWindowFixture.h"
#include "KDResponderChain.h"
#include "KDTableView.h"
#include "LoadedRecordingCompareTool.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OpenMenuStep.h"
#include "PaintedTextRecorder.h"
#include "ShownChild.h"
#include "TextContrast.h"
#include "UserDefaults.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLAvatarImageView.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLCompareRevisionsViewController.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLContentViewControllerFactory.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffInitializer.h"
#include "VLDiffViewStyles.h"
#include "VLEmptyViewStyles.h"
#include "VLFileStatusViewStyles.h"
#include "VLGitActionController.h"
#include "VLGitActionSheetPresenter.h"
#include "VLGitBranch.h"
#include "VLGitChangesetEntry.h"
#include "VLGitHistoryActionSenderValidator.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRevisionFilePasteboardItem.h"
#include "VLGitRevisionPasteboardItem.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"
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
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListBaseBranchHeaderViewController.h"
#include "VLHistoryCommitListCellView.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryMenuGenerator.h"
#include "VLHistoryTreeSearchScopeConfiguration.h"
#include "VLHistoryViewController.h"
#include "VLHistoryViewSettingsController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLMenuItem.h"
#include "VLMergeInitializer.h"
#include "VLOpenFileController.h"
#include "VLPathControl.h"
#include "VLRefBadgesView.h"
#include "VLRefControl.h"
#include "VLRefsInitializer.h"
#include "VLRepositoryHistoryTouchBarController.h"
#include "VLRepositoryViewController.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLRepositoryViewStyles.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSingleLineText.h"
#include "VLTouchBarItem.h"
#include "VLTouchBarScrubberView.h"
#include "VLTouchBarStripView.h"
#include "VLViewStyles.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingTreeInitializer.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

class HistoryViewTest : public HistoryWindowFixture {
protected:
    // The header cell the details show now, or null. Looked up afresh each time: anything that
    // serves events may renew it.
    static VLHistoryCommitHeaderCellView* shownCommitHeader(VLHistoryViewController& history)
    {
        VLHistoryCommitDetailOutlineView* outline = history.commitDetailOutlineView();
        const auto item = outline->commitDetailItemController().headerItem();
        return item ? qobject_cast<VLHistoryCommitHeaderCellView*>(
                          outline->itemWidget(outline->treeItemForItem(item), 0))
                    : nullptr;
    }
    static QStringList avatarToolTips(const VLHistoryCommitHeaderCellView& header)
    {
        QStringList toolTips;
        for (const VLAvatarImageView* avatar : header.shownAvatarViews())
            toolTips.append(avatar->toolTip());
        return toolTips;
    }
    void SetUp() override
    {
        HistoryWindowFixture::SetUp();
        // The commands of the working tree, diff, working copy, refs and merge areas, and the ref
        // selector, as at start.
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            VLDiffInitializer::install();
            VLWorkingCopyInitializer::install();
            VLRefsInitializer::install();
            VLMergeInitializer::install();
            return true;
        }();
        (void)installed;
        VLSearchControllerManager::sharedManager();
        // The settings as they start: a graph over every parent in date order, no groups.
        VLHistoryViewSettingsController settings;
        settings.setValue(VLUserDefaultsHistoryShowGraph, true);
        settings.setValue(VLUserDefaultsHistorySortByDate, true);
    }

    // Searches as a person does in the window's search field: the filter from the field's menu,
    // the text typed, Return (which accepts the first suggestion; without it the list shows what
    // the typed text finds); an empty text empties the field.
    void searchInField(const char* filterName, const QString& text, bool pressesReturn = true)
    {
        VLSearchController* search =
            VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
        ASSERT_TRUE(search);
        QAction* filter = nullptr;
        for (QAction* item : search->scopeMenu()->actions())
            if (item->objectName() == QLatin1String(filterName))
                filter = item;
        ASSERT_TRUE(filter) << filterName;
        filter->trigger();
        drainMainQueue();
        QLineEdit* field = window->searchField();
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
            return;
        }
        // Keys type only ASCII; other letters arrive as an input method commits them.
        for (const QChar character : text) {
            if (character.unicode() < 128) {
                QTest::keyClick(field, character.toLatin1());
            } else {
                QInputMethodEvent committed;
                committed.setCommitString(character);
                QCoreApplication::sendEvent(field, &committed);
            }
        }
        if (pressesReturn)
            QTest::keyClick(field, Qt::Key_Return);
    }

    static void waitForLoad(VLHistoryItemController& controller)
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
        drainMainQueue();
    }

    // The subjects the list shows once it has loaded, top to bottom.
    static QStringList listedSubjects(VLHistoryCommitListViewController& list)
    {
        waitForLoad(list.itemController());
        QStringList subjects;
        for (const VLHistoryCommitItem& item : list.itemController().items())
            subjects.append(item.commit().subject());
        return subjects;
    }

    // The history's commit list, its table, and the table's model (null if the table shows another).
    struct CommitList {
        VLHistoryCommitListViewController& controller;
        QTableView* view;
        const VLHistoryCommitListModel* model;
    };
    static CommitList commitListOf(VLHistoryViewController& history)
    {
        VLHistoryCommitListViewController& list = history.commitListViewController();
        QTableView* view = list.commitListView();
        return {list, view, qobject_cast<const VLHistoryCommitListModel*>(view->model())};
    }

    // The first row that shows a commit (not a date's header).
    static int firstCommitRow(const VLHistoryCommitListModel& model)
    {
        int row = 0;
        while (row < model.rowCount() && model.rowKind(row) != VLHistoryCommitListModel::RowKind::Commit)
            ++row;
        return row;
    }

    // The ref badges a commit's row shows, left to right, each once: its ref's title and rectangle.
    static QList<std::pair<QString, QRect>> badgesOnRow(const QTableView& view, const VLHistoryCommitListModel& model,
                                                        int row)
    {
        const QRect rect = view.visualRect(model.index(row, 0));
        QList<std::pair<QString, QRect>> badges;
        for (int x = rect.left(); x <= rect.right(); x += 2)
            for (int y = rect.top(); y <= rect.bottom(); y += 2)
                if (const auto found = VLHistoryCommitListCellView::refBadgeAtPoint(
                        rect, model.commitItem(row), model.graphColumnCount(), model.cellSize(),
                        VLViewStyles::styles<VLCommitHistoryViewStyles>(), QPoint(x, y));
                    found && std::none_of(badges.cbegin(), badges.cend(), [&](const auto& badge) {
                        return badge.first == found->ref.title();
                    }))
                    badges.append({found->ref.title(), found->rect});
        return badges;
    }

    // The menu's item for the command; null when the menu has none.
    static QAction* itemNamed(const QList<QAction*>& items, const char* command)
    {
        for (QAction* item : items)
            if (item->objectName() == QLatin1String(command))
                return item;
        return nullptr;
    }

    static void clickRow(QTableView* list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
    }

    // History over 35 commits "Commit 1" to "Commit 35", ten a page with signatures verified, so
    // that no page is read ahead; once the first page shows, its first commit clicked. The paging
    // settings go with the guard.
    struct PagedHistory {
        VLHistoryCommitListViewController* list = nullptr;
        std::function<QString()> selectedSubject;
    };
    PagedHistory openPagedHistoryOnItsFirstCommit()
    {
        QByteArray stream;
        for (int mark = 1; mark <= 35; ++mark)
            stream += makeFastImportCommit("refs/heads/main", mark, 1000 * mark,
                                           "Commit " + QByteArray::number(mark), mark - 1);
        folders.makeRepositoryFromFastImport(stream);
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsNumberOfCommitsInHistory), 10);
        VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryVerifiesGPGSignatures, true);
        VLHistoryViewController* history = openHistory(makeRecord("repo"));
        if (!history)
            return {};
        VLHistoryCommitListViewController& list = history->commitListViewController();
        if (!pumpMainQueueUntil([&] {
                return list.itemController().items().size() == 10 && !list.itemController().isLoading();
            }))
            return {};
        drainMainQueue();
        QTableView* view = list.commitListView();
        auto* model = static_cast<VLHistoryCommitListModel*>(view->model());
        EXPECT_EQ(model->rowKind(model->rowCount() - 1), VLHistoryCommitListModel::RowKind::Loading);
        clickRow(view, model->rowOfFirstCommit().value_or(0));
        return {&list, [&list] {
                    return list.selectedCommits().size() == 1 ? list.selectedCommits().first().subject()
                                                              : QString();
                }};
    }
    static auto forgetPagingSettings()
    {
        return qScopeGuard([] {
            UserDefaults& defaults = UserDefaults::standardUserDefaults();
            defaults.removeObject(QString::fromLatin1(VLUserDefaultsNumberOfCommitsInHistory));
            defaults.removeObject(QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures));
        });
    }
    // End went on to the last commit: all 35 listed, the last chosen and current.
    static void expectEndReachedTheLastCommit(const PagedHistory& history)
    {
        VLHistoryCommitListViewController& list = *history.list;
        EXPECT_TRUE(pumpMainQueueUntil([&] { return history.selectedSubject() == "Commit 1"; }, 30000))
            << history.selectedSubject().toStdString() << ", " << list.itemController().items().size()
            << " loaded";
        auto* model = static_cast<VLHistoryCommitListModel*>(list.commitListView()->model());
        EXPECT_EQ(list.itemController().items().size(), 35);
        EXPECT_NE(model->rowKind(model->rowCount() - 1), VLHistoryCommitListModel::RowKind::Loading);
        EXPECT_EQ(list.commitListView()->currentIndex().row(),
                  model->rowOfCommitHash(list.selectedCommits().first().commitHash()));
    }

    // History over the repository with its first commit clicked, once the detail lists that
    // commit's changed files; null when they did not come.
    VLHistoryViewController* openHistoryOnTheFirstCommitsChanges(const std::shared_ptr<VLGitRepository>& repository)
    {
        VLHistoryViewController* history = openHistory(repository);
        if (!history)
            return nullptr;
        VLHistoryCommitListViewController& list = history->commitListViewController();
        waitForLoad(list.itemController());
        clickRow(list.commitListView(), 0);
        VLHistoryCommitDetailItemController& details =
            history->commitDetailOutlineView()->commitDetailItemController();
        return pumpMainQueueUntil([&] { return details.changesetHeaderItem() && !details.isLoading(); }, 30000)
                   ? history
                   : nullptr;
    }

    // A line of a file that the last commit changes from one text to another.
    struct ChangedLine {
        const char* file;
        QByteArray before;
        QByteArray after;
    };
    // The same over a new repository whose files read "line 1" to "line 30" before its last commit
    // changes a line of each.
    VLHistoryViewController* openHistoryOnChangedLines(const QList<ChangedLine>& changes)
    {
        folders.makeRepository();
        QByteArray lines;
        for (int line = 1; line <= 30; ++line)
            lines += "line " + QByteArray::number(line) + "\n";
        for (const ChangedLine& change : changes)
            folders.writeFile(QStringLiteral("repo/") + QLatin1String(change.file), lines);
        folders.commitAll("repo", "Long");
        for (const ChangedLine& change : changes)
            folders.writeFile(QStringLiteral("repo/") + QLatin1String(change.file),
                              QByteArray(lines).replace(change.before + "\n", change.after + "\n"));
        folders.commitAll("repo", "Change the lines");
        return openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    }

    // The same over a new repository whose one commit adds a.txt and b.txt.
    VLHistoryViewController* openHistoryOnACommitOfTwoFiles()
    {
        folders.makeRepository();
        folders.writeFile("repo/a.txt", "a\n");
        folders.writeFile("repo/b.txt", "b\n");
        folders.commitAll("repo", "Two files");
        return openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    }

    // The changed files' rows of the detail as they read, in row order; a row without its cell
    // reads as "<no cell>".
    static QStringList shownFilePaths(VLHistoryCommitDetailOutlineView& outline)
    {
        QStringList paths;
        for (const auto& item : outline.commitDetailItemController().allChangesetEntryItems()) {
            const auto* cell = qobject_cast<VLHistoryCommitChangesetItemCellView*>(
                outline.itemWidget(outline.treeItemForItem(item), 0));
            paths.append(cell ? cell->filePathText() : QStringLiteral("<no cell>"));
        }
        return paths;
    }

    // A changed file's row in the detail, null without one. Looked up afresh each time: the detail
    // may make its rows again whenever events are served, so a row is never kept across them.
    static QTreeWidgetItem* fileRowOf(const VLHistoryCommitDetailOutlineView& outline, const QString& path)
    {
        const auto item = outline.commitDetailItemController().changesetEntryItemForFilePath(path);
        return item ? outline.treeItemForItem(item) : nullptr;
    }

    // The titles of the ref badges in the detail's header, as they read.
    static QStringList headerBadgeTitles(VLHistoryCommitDetailOutlineView& outline)
    {
        QStringList titles;
        const auto header = outline.commitDetailItemController().headerItem();
        if (!header)
            return titles;
        if (auto* cell = qobject_cast<VLHistoryCommitHeaderCellView*>(
                outline.itemWidget(outline.treeItemForItem(header), 0)))
            for (const VLRefBadgesView* badges : cell->findChildren<VLRefBadgesView*>())
                for (const auto& item : badges->refBadgeItems())
                    titles.append(item->title());
        return titles;
    }

    // The strip once it has found its base branch: until the branches are read it shows a disabled
    // button, which a click leaves without its selector.
    static VLHistoryCommitListBaseBranchHeaderViewController*
    baseBranchHeaderWithItsBranch(VLHistoryCommitListViewController& list)
    {
        VLHistoryCommitListBaseBranchHeaderViewController* header = list.baseBranchHeaderViewController();
        return header && header->baseBranch() && header->baseBranchButton()->isEnabled() ? header : nullptr;
    }

    // Types the name into the ref selector that shows and picks the ref it keeps.
    static void pickRefInSelector(const QString& name)
    {
        KDTableView* selector = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* table = top->findChild<KDTableView*>("refSelectorList");
                    table && table->isVisible())
                    selector = table;
            return selector != nullptr;
        }));
        QLineEdit* search = selector->window()->findChild<QLineEdit*>();
        ASSERT_TRUE(search);
        QTest::keyClicks(search, name);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return selector->model()->rowCount() == 1 &&
                   selector->model()->index(0, 0).data().toString() == name;
        }));
        QTest::keyClick(search, Qt::Key_Return);
    }
};

} // namespace

// However narrow the list, a row's short hash is either whole or cut with an ellipsis, never cut
// off where the row ends.
TEST_F(HistoryViewTest, aListTooNarrowForTheHashShowsItWithAnEllipsis)
{
    folders.makeRepository("repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    QTableView* view = list.commitListView();
    const QString hash = QString::fromLatin1(folders.git({"log", "-1", "--format=%h"}, "repo").trimmed());
    const auto paintedHash = [&] {
        PaintedTextRecorder painted(view->viewport()->size());
        view->viewport()->render(&painted);
        for (const QString& text : painted.texts())
            if (!text.isEmpty() && hash.startsWith(text.chopped(text.endsWith(QChar(0x2026)) ? 1 : 0)))
                return text;
        return painted.texts().join(" | ");
    };
    ASSERT_EQ(paintedHash(), hash) << "a wide list shows the whole hash";

    // Narrower than the window lets it be, as a list in a small pane of its own would be.
    view->setFixedWidth(40);
    drainMainQueue();
    const QString narrow = paintedHash();
    EXPECT_TRUE(narrow.endsWith(QChar(0x2026)) && hash.startsWith(narrow.chopped(1)))
        << "[" << narrow.toStdString() << "] at " << view->viewport()->width();
    EXPECT_EQ(view->columnWidth(0), view->viewport()->width()) << "the row ends where the list does";
}

TEST_F(HistoryViewTest, historyShowsCommitsWithTheirGraphTakesInTheWholeHistoryUnaskedAndFollowsTheSelection)
{
    folders.makeRepositoryFromFastImport(makeMergedHistoryStream(350, 3, true));
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    VLHistoryItemController& items = list.itemController();
    waitForLoad(items);
    // Page after page as git lists them, whether or not the list is scrolled: no loading row is left.
    ASSERT_EQ(items.items().size(), 350);
    EXPECT_FALSE(items.hasAdditionalCommits());
    EXPECT_EQ(model->rowKind(model->rowCount() - 1), VLHistoryCommitListModel::RowKind::Commit);
    QSet<quint32> lanes;
    for (const VLHistoryCommitItem& item : items.items()) {
        const std::optional<ZODivCommitGraphLines> lines = item.graphLines();
        ASSERT_TRUE(lines);
        for (const ZODivCommitGraphLine& line : lines->commitLines)
            lanes.insert(line.lineID);
    }
    EXPECT_GE(lanes.size(), 3);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !list.statusLabel()->text().isEmpty(); }));
    EXPECT_EQ(list.statusLabel()->text(), QStringLiteral("%1 commits").arg(350));

    const QString screenshot = QDir::current().absoluteFilePath("velto-history.png");
    window->window()->grab().save(screenshot);

    // Scrolled to the end, the last row is the root commit's.
    view->scrollToBottom();
    drainMainQueue();
    const QModelIndex last = model->index(model->rowCount() - 1);
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(last)));
    EXPECT_TRUE(items.items().last().commit().parentCommitHashes().isEmpty());
    view->scrollToTop();

    clickRow(view, 1);
    const VLGitCommit second = items.items().at(1).commit();
    EXPECT_TRUE(history->commitDetailOutlineView()->isVisible());
    EXPECT_EQ(history->commitDetailOutlineView()->commitDetailItemController().commit().commitHash(),
              second.commitHash());
    clickRow(view, 3, Qt::ControlModifier);
    EXPECT_EQ(history->detailLabel()->text(), "2 commits selected");
    EXPECT_TRUE(history->detailLabel()->isVisible());
    EXPECT_EQ(list.selectedCommits().size(), 2);

    // The menu's own command copies the hashes; commands of areas not built are disabled, those
    // of built ones (the refs area's checkout) enabled.
    VLHistoryMenuGenerator& menu = list.menuGenerator();
    menu.setCommits({second});
    menu.update();
    menu.validateMenuItems();
    QAction* copy = itemNamed(menu.menuItems(), "copyRevisionsToClipboard:");
    QAction* checkout = itemNamed(menu.menuItems(), "checkout:");
    QAction* reset = itemNamed(menu.menuItems(), "resetToRevision:");
    ASSERT_TRUE(copy && checkout && reset);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(checkout->isEnabled());
    EXPECT_FALSE(reset->isEnabled());
    copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), second.commitHash());

    // A commit made with git appears on top after the branches update, the selection kept.
    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Made outside"}, "repo");
    VLGitNotificationManager::sharedManager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(
        repository->objectID(), std::nullopt);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !items.items().isEmpty() && items.items().first().commit().subject() == "Made outside";
    }));
    waitForLoad(items);
    EXPECT_EQ(items.items().size(), 351);
    EXPECT_EQ(list.selectedCommits().size(), 2);
    EXPECT_EQ(list.selectedCommits().first().commitHash(), second.commitHash());
    // The list was at its top: it stays there, and the new commit shows.
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
    const std::optional<int> made = model->rowOfCommitHash(items.items().first().commit().commitHash());
    ASSERT_TRUE(made);
    EXPECT_GE(view->rowViewportPosition(*made), 0);
}

// History opens on its first commit. Showing or hiding the graph reorders the rows; the commit
// chosen stays chosen, in the detail, and where it was on screen. Other refs start at the top, on
// their first commit.
TEST_F(HistoryViewTest, historyOpensOnItsFirstCommitTheGraphToggleKeepsTheChosenCommitWhereItShowsOtherRefsStartAtTheTop)
{
    // Topics open at once: the graph's topological order and git's own walk list them differently.
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistorySortByDate, false);
    folders.makeRepositoryFromFastImport(makeOverlappingTopicsHistoryStream(150, 4));
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    const auto rowsShown = [&] {
        return pumpMainQueueUntil([&] { return !list.itemController().isLoading() && !model->holdsRows(); },
                                  30000);
    };
    ASSERT_TRUE(rowsShown());
    const auto highlighted = [&] {
        QStringList subjects;
        for (const QModelIndex& row : view->selectionModel()->selectedRows())
            subjects.append(model->commitItem(row.row()).commit().subject());
        return subjects;
    };
    // The detail names the commit in its header.
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto detailShows = [&](const VLGitCommit& commit) {
        return pumpMainQueueUntil([&] {
            VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
            if (!outline->isVisible() || details.commit().commitHash() != commit.commitHash() ||
                !details.headerItem())
                return false;
            QWidget* header = outline->itemWidget(outline->treeItemForItem(details.headerItem()), 0);
            if (!header)
                return false;
            for (const QLabel* label : header->findChildren<QLabel*>())
                if (label->text() == commit.commitHash())
                    return true;
            return false;
        });
    };
    const VLGitCommit first = list.itemController().items().first().commit();
    EXPECT_EQ(highlighted(), QStringList{first.subject()});
    EXPECT_TRUE(detailShows(first));

    const QModelIndex chosenRow = model->index(90);
    view->scrollTo(chosenRow, QAbstractItemView::PositionAtCenter);
    clickRow(view, 90);
    const VLGitCommit chosen = model->commitItem(90).commit();
    const int chosenY = view->visualRect(chosenRow).top();
    ASSERT_TRUE(detailShows(chosen));
    for (const bool showsGraph : {false, true}) {
        SCOPED_TRACE(showsGraph ? "graph shown again" : "graph hidden");
        QMenu* settings = list.settingsButton()->menu();
        Q_EMIT settings->aboutToShow();
        QAction* showGraph = nullptr;
        for (QAction* item : settings->actions())
            if (item->text() == "Show Graph")
                showGraph = item;
        ASSERT_TRUE(showGraph);
        showGraph->trigger();
        ASSERT_TRUE(rowsShown());
        EXPECT_EQ(highlighted(), QStringList{chosen.subject()});
        EXPECT_TRUE(detailShows(chosen));
        const std::optional<int> row = model->rowOfCommitHash(chosen.commitHash());
        ASSERT_TRUE(row);
        EXPECT_NEAR(view->visualRect(model->index(*row)).top(), chosenY, view->rowHeight(*row))
            << "row " << *row << " of the commit that was row 90";
    }

    // Other refs are another list: it starts at its top, though the chosen commit is on it too.
    const QString branch = QString::fromUtf8(
        folders.git({"for-each-ref", "--contains", chosen.commitHash(), "--format=%(refname)", "refs/heads/"}, "repo")
            .split('\n')
            .first());
    ASSERT_FALSE(branch.isEmpty());
    list.showRefs({branch});
    ASSERT_TRUE(rowsShown());
    ASSERT_TRUE(model->rowOfCommitHash(chosen.commitHash()));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(view->rowAt(0), 0);
    // Its first commit is chosen, in the detail too: the one chosen before is out of sight.
    const VLGitCommit top = model->commitItem(model->rowOfFirstCommit().value_or(0)).commit();
    EXPECT_EQ(highlighted(), QStringList{top.subject()});
    EXPECT_TRUE(detailShows(top));
}

// Without a commit-graph file, git's own walk lists the first rows while the sorted log is held
// back; when it comes, the rows above the first that differs stay where they are (no reset) and
// the selection stays on its commits, above and below that row. "skewed" is dated before "base",
// so the walk lists it after "base". A reload of the same query meanwhile (the refs loaded), before
// the walk's rows came or after, changes none of that.
TEST_F(HistoryViewTest, theSortedAnswerAfterGitsOwnWalkLeavesTheRowsThatAreTheSameAndTheSelection)
{
    QByteArray stream = makeFastImportCommit("refs/heads/main", 1, 1500000100, "base");
    for (int mark = 2; mark <= 4; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1500000100 + 100 * mark,
                                       "main " + QByteArray::number(mark), mark - 1);
    stream += makeFastImportCommit("refs/heads/skewed", 5, 1500000005, "skewed", 1);
    folders.makeRepositoryFromFastImport(stream);
    const auto repository = makeRecord("repo");
    QDir().mkpath(folders.path("walk"));

    enum class Reload { None, BeforeTheWalksRows, AfterThem };
    for (const Reload reload : {Reload::None, Reload::BeforeTheWalksRows, Reload::AfterThem}) {
        SCOPED_TRACE("reload " + std::to_string(int(reload)));
        const HeldGitLog sortedLog(folders.path(""), QStringLiteral("--date-order"));
        sortedLog.reset();
        // The walk's log is the one whose format comes straight before "--no-follow".
        const HeldGitLog walk(folders.path("walk"), QStringLiteral("%B?--no-follow"));
        if (reload != Reload::BeforeTheWalksRows)
            walk.release();
        else
            walk.reset();
        const auto reloadQuery = [&] {
            VLGitNotificationManager::sharedManager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(
                repository->objectID(), std::nullopt);
        };

        VLHistoryViewController* history = openHistory(repository);
        ASSERT_TRUE(history);
        const auto [list, view, model] = commitListOf(*history);
        ASSERT_TRUE(model);
        if (reload == Reload::BeforeTheWalksRows) {
            ASSERT_TRUE(pumpMainQueueUntil([&] { return walk.hasHeld(); }));
            reloadQuery();
            walk.release();
        }
        const auto subjects = [model] {
            QStringList texts;
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit)
                    texts.append(model->commitItem(row).commit().subject());
            return texts;
        };
        ASSERT_TRUE(pumpMainQueueUntil([&] { return subjects().size() == 5; }));
        EXPECT_EQ(subjects(), (QStringList{"main 4", "main 3", "main 2", "base", "skewed"}));
        EXPECT_TRUE(list.itemController().isLoading());
        const auto rowOf = [&](int item) {
            return int(*model->rowOfCommitHash(model->rows().items.at(item).commit().commitHash()));
        };
        clickRow(view, rowOf(1));
        clickRow(view, rowOf(3), Qt::ControlModifier);
        const auto highlighted = [&] {
            QModelIndexList rows = view->selectionModel()->selectedRows();
            std::sort(rows.begin(), rows.end());
            QStringList texts;
            for (const QModelIndex& row : rows)
                texts.append(model->commitItem(row.row()).commit().subject());
            return texts.join(", ").toStdString();
        };
        ASSERT_EQ(highlighted(), "main 3, base");

        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        if (reload == Reload::AfterThem)
            reloadQuery();
        sortedLog.release();
        waitForLoad(list.itemController());
        EXPECT_EQ(subjects(), (QStringList{"main 4", "main 3", "main 2", "skewed", "base"}));
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(highlighted(), "main 3, base");
        QStringList selected;
        for (const VLGitCommit& commit : list.selectedCommits())
            selected.append(commit.subject());
        EXPECT_EQ(selected.join(", ").toStdString(), "main 3, base");
        closeWindows();
    }
}

// A branch merged in the second of its last commit: git's own walk lists the branch's tip first,
// the sorted log the merge. The list chose the walk's first commit itself, so the sorted first
// commit takes its place, with the list at its top, instead of a commit below HEAD staying chosen.
TEST_F(HistoryViewTest, aFirstCommitNobodyChoseOnGitsOwnWalkGivesWayToTheSortedFirstCommit)
{
    QByteArray stream = makeFastImportCommit("refs/heads/feature", 1, 1500000000, "base");
    stream += makeFastImportCommit("refs/heads/feature", 2, 1500000000, "feature tip", 1);
    stream += makeFastImportCommit("refs/heads/main", 3, 1500000000, "merge feature", 1) + "merge :2\n";
    folders.makeRepositoryFromFastImport(stream);
    const HeldGitLog sortedLog(folders.path(""), QStringLiteral("--date-order"));
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    const auto subjects = [model] {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit)
                texts.append(model->commitItem(row).commit().subject());
        return texts.join(", ").toStdString();
    };
    const auto highlighted = [&] {
        QStringList texts;
        for (const QModelIndex& row : view->selectionModel()->selectedRows())
            texts.append(model->commitItem(row.row()).commit().subject());
        return texts.join(", ").toStdString();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 3; }));
    ASSERT_EQ(subjects(), "feature tip, merge feature, base");
    EXPECT_EQ(highlighted(), "feature tip");

    sortedLog.release();
    waitForLoad(list.itemController());
    EXPECT_EQ(subjects(), "merge feature, feature tip, base");
    EXPECT_EQ(highlighted(), "merge feature");
    QStringList selected;
    for (const VLGitCommit& commit : list.selectedCommits())
        selected.append(commit.subject());
    EXPECT_EQ(selected.join(", ").toStdString(), "merge feature");
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

// Six topics of two commits on top of a long main line: the rows at the top need six lanes, those
// far below one. The graph is as wide as the rows on screen need, so that far below the texts start
// where one lane ends, not where the widest row ever loaded would.
TEST_F(HistoryViewTest, theGraphIsAsWideAsTheRowsOnScreenNeed)
{
    QByteArray stream;
    for (int mark = 1; mark <= 200; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1000 * mark,
                                       "Main " + QByteArray::number(mark), mark - 1);
    for (int topic = 0; topic < 6; ++topic) {
        const QByteArray ref = "refs/heads/topic" + QByteArray::number(topic);
        stream += makeFastImportCommit(ref, 201 + topic, 250000 + topic, "Topic start", 197);
        stream += makeFastImportCommit(ref, 211 + topic, 300000 + topic, "Topic end", 201 + topic);
    }
    folders.makeRepositoryFromFastImport(stream);
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return model->graphColumnCount() == 6; }))
        << model->graphColumnCount();

    view->scrollTo(model->index(90), QAbstractItemView::PositionAtTop);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return model->graphColumnCount() == 1; }))
        << model->graphColumnCount();
    view->scrollToTop();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return model->graphColumnCount() == 6; }))
        << model->graphColumnCount();
}

TEST_F(HistoryViewTest, afterAReloadOnlyDateHeadingsAreDrawnAtAHeadingsHeight)
{
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryGroupingType, 1);
    folders.makeRepository(QStringLiteral("repo"), false);
    const auto commitOn = [&](const char* date, const char* file) {
        qputenv("GIT_COMMITTER_DATE", date);
        folders.writeFile(QStringLiteral("repo/") + file, file);
        folders.git({"add", file}, "repo");
        folders.git({"commit", "-q", "--date", date, "-m", file}, "repo");
        qunsetenv("GIT_COMMITTER_DATE");
    };
    commitOn("2024-03-01T10:00:00", "a1");
    commitOn("2024-03-01T11:00:00", "a2");
    commitOn("2024-03-05T10:00:00", "b1");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    const auto rows = [&] {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << QStringLiteral("%1:%2")
                         .arg(int(model->rowKind(row)))
                         .arg(view->rowHeight(row) == model->rowHeight(row));
        return shown.join(QLatin1Char(' '));
    };
    const QString heading = QString::number(int(VLHistoryCommitListModel::RowKind::DateGroup));
    const QString commit = QString::number(int(VLHistoryCommitListModel::RowKind::Commit));
    ASSERT_EQ(rows(), QStringList({heading, commit, heading, commit, commit}).join(":1 ") + ":1");
    // Day headings read as the date, or how long ago it was once the preferences say so.
    EXPECT_EQ(model->data(model->index(0, 0)).toString(),
              QLocale().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDateFormat),
                                                  QString::fromLatin1(VLUserDefaultsDateFormatRelative));
    EXPECT_TRUE(model->data(model->index(0, 0)).toString().endsWith(" years ago"))
        << model->data(model->index(0, 0)).toString().toStdString();
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDateFormat),
                                                  QString::fromLatin1(VLUserDefaultsDateFormatAbsolute));

    // A commit made outside on the newest day moves the older day's heading down a row.
    commitOn("2024-03-05T12:00:00", "b2");
    list.reloadCommits();
    waitForLoad(list.itemController());
    EXPECT_EQ(rows(), QStringList({heading, commit, commit, heading, commit, commit}).join(":1 ") + ":1");
}

TEST_F(HistoryViewTest, theKeysStepOverDateHeadingsFromCommitToCommit)
{
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryGroupingType, 1);
    folders.makeRepository(QStringLiteral("repo"), false);
    for (const char* date : {"2024-03-01T10:00:00", "2024-03-05T10:00:00"}) {
        qputenv("GIT_COMMITTER_DATE", date);
        folders.git(
            {"commit", "-q", "--allow-empty", "--date", date, "-m", QStringLiteral("On %1").arg(date)},
            "repo");
        qunsetenv("GIT_COMMITTER_DATE");
    }
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    QTableView* view = list.commitListView();
    // A heading, the newer commit, a heading, the older commit.
    ASSERT_EQ(view->model()->rowCount(), 4);
    clickRow(view, 1);
    const auto shown = [&] {
        drainMainQueue();
        return history->detailLabel()->isVisible()
                   ? history->detailLabel()->text()
                   : history->commitDetailOutlineView()->commitDetailItemController().commit().subject();
    };
    const char* newer = "On 2024-03-05T10:00:00";
    const char* older = "On 2024-03-01T10:00:00";
    ASSERT_EQ(shown(), newer);
    struct Step {
        Qt::Key key;
        const char* shows;
    };
    for (const Step& step : {Step{Qt::Key_Down, older}, Step{Qt::Key_Up, newer}, Step{Qt::Key_Up, newer},
                             Step{Qt::Key_PageDown, older}, Step{Qt::Key_PageUp, newer}, Step{Qt::Key_End, older},
                             Step{Qt::Key_Home, newer}}) {
        QTest::keyClick(view, step.key);
        EXPECT_EQ(shown(), step.shows) << QKeySequence(step.key).toString().toStdString();
        EXPECT_EQ(list.selectedCommits().size(), 1);
    }
}

// Home, or Up onto the first commit, shows the list from its top, the date heading above that
// commit too; the heading stayed hidden, and a reload then kept the list where it was, so a commit
// made in a terminal came in out of sight.
TEST_F(HistoryViewTest, theKeysOntoTheFirstCommitShowTheListFromItsTop)
{
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryGroupingType, 1);
    QByteArray stream;
    for (int mark = 1; mark <= 40; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 950400 + 60 * mark,
                                       "Commit " + QByteArray::number(mark), mark - 1);
    folders.makeRepositoryFromFastImport(stream);
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    ASSERT_EQ(model->rowKind(0), VLHistoryCommitListModel::RowKind::DateGroup);
    ASSERT_EQ(model->rowKind(1), VLHistoryCommitListModel::RowKind::Commit);
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Up}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        clickRow(view, key == Qt::Key_Up ? 2 : 30);
        view->scrollTo(model->index(2, 0), QAbstractItemView::PositionAtTop);
        drainMainQueue();
        ASSERT_GT(view->verticalScrollBar()->value(), 0);
        QTest::keyClick(view, key);
        drainMainQueue();
        EXPECT_EQ(view->currentIndex().row(), 1);
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    }
}

// A reload (a commit made, a fetch) keeps where the keys are, not only what is chosen: they go on
// from the commit chosen, which the new commit moved down a row, rather than from the top.
TEST_F(HistoryViewTest, theKeysGoOnFromTheChosenCommitAfterAReload)
{
    folders.makeRepository();
    for (const char* subject : {"Two", "Three", "Four", "Five"})
        folders.git({"commit", "--quiet", "--allow-empty", "-m", subject}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    QTableView* view = list.commitListView();
    const auto chosen = [&] {
        QStringList subjects;
        for (const VLGitCommit& commit : list.selectedCommits())
            subjects.append(commit.subject());
        return subjects.join(", ");
    };
    const struct {
        Qt::Key key;
        const char* chosen;
    } steps[] = {{Qt::Key_Down, "Two"}, {Qt::Key_Up, "Four"}};
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(view->model());
    const QString three = hashOf("HEAD~2");
    for (const auto& step : steps) {
        clickRow(view, *model->rowOfCommitHash(three));
        ASSERT_EQ(chosen(), "Three");
        folders.git({"commit", "--quiet", "--allow-empty", "-m", "Newer"}, "repo");
        list.reloadCommits();
        waitForLoad(list.itemController());
        ASSERT_EQ(chosen(), "Three");
        QTest::keyClick(view, step.key);
        EXPECT_EQ(chosen().toStdString(), step.chosen) << QKeySequence(step.key).toString().toStdString();
    }
}

// Only the detail's file rows take the selection: the keys go from file to file over the headers
// and an open file's diff lines, and stay on a file where no other lies that way.
TEST_F(HistoryViewTest, theKeysOfTheDetailStepFromFileToFile)
{
    VLHistoryViewController* history = openHistoryOnACommitOfTwoFiles();
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    ASSERT_TRUE(fileRowOf(*outline, "a.txt"));
    outline->scrollToItem(fileRowOf(*outline, "a.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRowOf(*outline, "a.txt")).center());
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const QTreeWidgetItem* row = fileRowOf(*outline, "a.txt");
            return row && row->isExpanded() && row->childCount() == 3;
        },
        30000));
    const auto selected = [&] {
        QStringList paths;
        for (const auto& item : outline->selectedFileItems())
            paths.append(
                item->representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>()->filePath);
        return paths.join(", ");
    };
    const struct {
        Qt::Key key;
        const char* selected;
    } steps[] = {{Qt::Key_Down, "b.txt"},
                 {Qt::Key_Up, "a.txt"},
                 {Qt::Key_Up, "a.txt"},
                 {Qt::Key_End, "b.txt"},
                 {Qt::Key_Home, "a.txt"}};
    for (const auto& step : steps) {
        QTest::keyClick(outline, step.key);
        EXPECT_EQ(selected(), step.selected) << QKeySequence(step.key).toString().toStdString();
    }
}

// A file filter typed in the window's field while the detail had the keyboard ends when the list
// takes it back: the field then shows the list's search, so nothing told why the next commits' files
// were missing, and coming back to the detail brought the filter back unasked.
TEST_F(HistoryViewTest, aFileFilterTypedInTheDetailEndsWhenTheListTakesTheKeyboard)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "Two files");
    folders.writeFile("repo/a.txt", "a again\n");
    folders.writeFile("repo/b.txt", "b again\n");
    folders.commitAll("repo", "Both again");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailViewController& detail = history->commitDetailViewController();
    VLHistoryCommitTreeViewController& tree = detail.treeViewController();
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    VLHistoryCommitDetailOutlineView* changes = history->commitDetailOutlineView();
    // A click in the list, with the window active again as a click makes it: the suggestions'
    // window of the field may hold the activation.
    const auto clickListRow = [&](const QString& revision) {
        window->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
        clickRow(view, *model->rowOfCommitHash(hashOf(revision)));
    };
    const auto treeRows = [&] {
        QStringList rows;
        if (!tree.itemController().isLoading())
            for (int row = 0; row < tree.outlineView()->topLevelItemCount(); ++row)
                rows.append(tree.outlineView()->topLevelItem(row)->text(0));
        return rows;
    };
    const struct {
        const char* pane;
        const char* filter;
        std::function<QWidget*()> showAndClickAFile;
        std::function<QStringList()> rows;
    } panes[] = {
        {"changes", VLHistoryChangesetSearchFilterFile,
         [&]() -> QWidget* {
             QTest::mouseClick(detail.changesetContentButton(), Qt::LeftButton);
             if (!pumpMainQueueUntil([&] { return fileRowOf(*changes, "a.txt") != nullptr; }, 30000))
                 return nullptr;
             QTest::mouseClick(changes->viewport(), Qt::LeftButton, {},
                               changes->visualItemRect(fileRowOf(*changes, "a.txt")).center());
             return changes;
         },
         [&] { return shownFilePaths(*changes); }},
        {"tree", VLHistoryTreeSearchFilterFile,
         [&]() -> QWidget* {
             QTest::mouseClick(detail.treeContentButton(), Qt::LeftButton);
             if (!pumpMainQueueUntil([&] { return treeRows().contains("b.txt"); }, 30000))
                 return nullptr;
             QTreeWidget* outline = tree.outlineView();
             QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                               outline->visualItemRect(outline->topLevelItem(0)).center());
             return outline;
         },
         treeRows},
    };
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.pane);
        clickListRow("HEAD");
        QWidget* keyView = pane.showAndClickAFile();
        ASSERT_TRUE(keyView);
        // Both commits hold the same files.
        const QStringList all = pane.rows();
        ASSERT_TRUE(all.contains("a.txt") && all.contains("b.txt")) << all.join(", ").toStdString();
        ASSERT_TRUE(keyView->hasFocus() || keyView->isAncestorOf(QApplication::focusWidget()));
        searchInField(pane.filter, "a.txt");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return pane.rows() == QStringList{"a.txt"}; }, 30000))
            << pane.rows().join(", ").toStdString();

        clickListRow("HEAD~1");
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return detail.commit().subject() == "Two files" && pane.rows() == all; }, 30000))
            << pane.rows().join(", ").toStdString();
        EXPECT_EQ(window->searchField()->text(), QString());
        ASSERT_TRUE(pane.showAndClickAFile());
        EXPECT_EQ(window->searchField()->text(), QString());
        EXPECT_EQ(pane.rows(), all);
    }
}

// Home and End reach the ends of the detail, not only its first and last file: the commit's header
// above the one, the last line of the open diff below the other; the page keys page through it.
TEST_F(HistoryViewTest, theEndAndPageKeysOfTheDetailReachItsHeaderAndEveryLineOfTheLastDiff)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    QByteArray lines;
    for (int line = 1; line <= 80; ++line)
        lines += "line " + QByteArray::number(line) + "\n";
    folders.writeFile("repo/b.txt", lines);
    folders.commitAll("repo", "Two files");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    ASSERT_TRUE(fileRowOf(*outline, "b.txt"));
    outline->scrollToItem(fileRowOf(*outline, "b.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRowOf(*outline, "b.txt")).center());
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const QTreeWidgetItem* row = fileRowOf(*outline, "b.txt");
            return row && row->isExpanded() && row->childCount() == 3;
        },
        30000));
    // The keys below serve no events: the rows stay.
    QTreeWidgetItem* row = fileRowOf(*outline, "b.txt");
    const QRect shown = outline->viewport()->rect();
    QTreeWidgetItem* header = outline->topLevelItem(0);
    QTreeWidgetItem* lastLine = row->child(row->childCount() - 1);
    ASSERT_GT(outline->visualItemRect(lastLine).height(), shown.height() / 2);

    QTest::keyClick(outline, Qt::Key_Home);
    EXPECT_TRUE(shown.contains(outline->visualItemRect(header).topLeft()));
    QTest::keyClick(outline, Qt::Key_End);
    EXPECT_TRUE(row->isSelected());
    EXPECT_TRUE(shown.contains(outline->visualItemRect(lastLine).bottomLeft() - QPoint(0, 1)))
        << outline->visualItemRect(lastLine).bottom() << " below " << shown.bottom();

    // Page Up and Down page through the open diff as through a text, its file chosen, up to the
    // header again; they jumped over its lines from file row to file row.
    QTest::keyClick(outline, Qt::Key_Home);
    QScrollBar* bar = outline->verticalScrollBar();
    const auto pageUntilStill = [&](Qt::Key key) {
        int pages = 0;
        for (int before = -1; bar->value() != before && pages < 100; ++pages) {
            before = bar->value();
            QTest::keyClick(outline, key);
        }
        return pages;
    };
    EXPECT_GT(pageUntilStill(Qt::Key_PageDown), 3);
    EXPECT_TRUE(row->isSelected());
    EXPECT_TRUE(shown.contains(outline->visualItemRect(lastLine).bottomLeft() - QPoint(0, 1)));
    EXPECT_GT(pageUntilStill(Qt::Key_PageUp), 3);
    EXPECT_TRUE(shown.contains(outline->visualItemRect(header).topLeft()));
    EXPECT_TRUE(
        outline->treeItemForItem(outline->commitDetailItemController().changesetEntryItemForFilePath("a.txt"))
            ->isSelected());
}

// The strip's buttons follow the repository under a pointer resting on the detail: Revert goes off
// once a merge stops on a conflict, with the commit and its refs as they were.
TEST_F(HistoryViewTest, theActionStripFollowsTheRepositoryUnderARestingPointer)
{
    folders.makeRepository();
    folders.writeFile("repo/f.txt", "base\n");
    folders.commitAll("repo", "Base");
    folders.git({"checkout", "--quiet", "--detach"}, "repo");
    folders.writeFile("repo/f.txt", "side\n");
    folders.commitAll("repo", "Side");
    const QString side = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    folders.git({"checkout", "--quiet", "-"}, "repo");
    folders.writeFile("repo/f.txt", "main\n");
    folders.commitAll("repo", "Main");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    // The strip offers its commands on the checked-out branch's history, as the branch's row opens it.
    VLContentViewArguments arguments;
    arguments.refs = {repository->headBranch()};
    history->setArguments(arguments);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    clickRow(list.commitListView(), 0);
    VLHistoryCommitChangesetViewController& changes =
        history->commitDetailViewController().changesetViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return changes.outlineView()->actionView() && changes.commit().subject() == "Main"; }));
    ASSERT_EQ(changes.commitType(), VLHistoryCommitChangesetViewController::HeadBranchCommit);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(changes.view(), &enter);
    const auto enabledButtons = [&] {
        QStringList titles;
        for (const VLHistoryCommitActionButton* button : changes.outlineView()->actionView()->actionButtons())
            if (button->isEnabled())
                titles.append(button->text());
        return titles.join(", ");
    };
    // Once the window's first reload is over; HEAD's commit is no place to roll back to.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return enabledButtons() == "REVERT"; }))
        << enabledButtons().toStdString();

    EXPECT_NE(folders.gitStatus({"merge", "--quiet", side}, "repo"), 0);
    VLGitRepositoryController::sharedControllerForRepository(repository)
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [](const ErrorPtr&) {});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->workingTree().isMerging(); }));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return enabledButtons().isEmpty(); }))
        << enabledButtons().toStdString();
}

TEST_F(HistoryViewTest, anAuthorSearchNarrowsTheListWithoutGraph)
{
    folders.makeRepositoryFromFastImport(makeMergedHistoryStream(60, 5));
    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.git(
        {"commit", "--quiet", "--allow-empty", "--author=Bea Other <bea@example.com>", "-m", "By Bea"},
        "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    searchInField(VLHistorySearchFilterAuthor, "Bea");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 1; }));
    waitForLoad(list.itemController());
    ASSERT_EQ(list.itemController().items().size(), 1);
    EXPECT_EQ(list.itemController().items().first().commit().subject(), "By Bea");
    EXPECT_FALSE(list.itemController().items().first().graphLines());
}

// An author search finds the mapped name the rows show also where the user's settings turn the
// mailmap off for git's log ("log.mailmap=false"): git then matched the recorded spelling alone.
TEST_F(HistoryViewTest, anAuthorSearchFindsTheMappedNameTheRowsShowWithTheLogsMailmapOff)
{
    folders.makeRepository();
    folders.writeFile("repo/.mailmap", "New Name <new@example.com> Old Name <old@example.com>\n");
    folders.commitAll("repo", "Map the old name");
    folders.git({"commit", "--quiet", "--allow-empty", "--author=Old Name <old@example.com>", "-m", "By Old"},
                "repo");
    folders.git({"config", "log.mailmap", "false"}, "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_FALSE(list.itemController().items().isEmpty());
    const VLGitActor author = list.itemController().items().first().commit().author();
    EXPECT_EQ(author.name().value_or(QString()), "New Name");
    EXPECT_EQ(author.email().value_or(QString()), "new@example.com");
    searchInField(VLHistorySearchFilterAuthor, "New Name", false);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 1; }));
    EXPECT_EQ(listedSubjects(list), QStringList{"By Old"});
}

TEST_F(HistoryViewTest, anAuthorTypedInLowerCaseFindsANameWrittenWithAccentedCapitals)
{
    folders.makeRepository();
    folders.git(
        {"commit", "--quiet", "--allow-empty", "--author=Émile Ångström <ea@example.com>", "-m", "By Émile"},
        "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    searchInField(VLHistorySearchFilterAuthor, "émile ångström", false);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 1; }));
    EXPECT_EQ(listedSubjects(list), QStringList{"By Émile"});
}

// A search that finds no commit leaves none chosen, and the detail says so.
TEST_F(HistoryViewTest, aSearchThatFindsNoCommitSaysNoCommitIsSelected)
{
    folders.makeRepository();
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    searchInField(VLHistorySearchFilterMessage, "no commit says this");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().isEmpty(); }));
    waitForLoad(list.itemController());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return history->detailLabel()->isVisible(); }));
    EXPECT_EQ(history->detailLabel()->text(), "No commit selected");
}

// The pane of no commit or of several shows an image above its text, as the other empty panes do.
TEST_F(HistoryViewTest, thePaneOfNoCommitOrOfSeveralShowsAnImageAboveItsText)
{
    folders.makeRepository();
    folders.writeFile("repo/b.txt", "b");
    folders.commitAll("repo", "Second");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    QWidget* pane = history->detailLabel()->parentWidget();
    const auto shownImage = [&] {
        for (const QLabel* label : pane->findChildren<QLabel*>())
            if (label->isVisible() && !label->pixmap().isNull() &&
                label->geometry().bottom() <= history->detailLabel()->geometry().top())
                return label->pixmap().toImage();
        return QImage();
    };

    clickRow(list.commitListView(), 0);
    clickRow(list.commitListView(), 1, Qt::ControlModifier);
    ASSERT_EQ(history->detailLabel()->text(), "2 commits selected");
    const QImage several = shownImage();
    EXPECT_FALSE(several.isNull());

    searchInField(VLHistorySearchFilterMessage, "no commit says this");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return history->detailLabel()->text() == "No commit selected"; }));
    const QImage none = shownImage();
    EXPECT_FALSE(none.isNull());
    EXPECT_NE(none, several) << "each has its own image";
    EXPECT_EQ(history->detailLabel()->font(), VLViewStyles::emptyView().titleFont) << "the others' title";
    EXPECT_EQ(history->detailLabel()->palette().color(QPalette::WindowText),
              VLViewStyles::emptyView().titleColor);
}

TEST_F(HistoryViewTest, aRevisionSearchForAnUnknownRevisionSaysSoAndShowsNoCommits)
{
    folders.makeRepository();
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_EQ(list.itemController().items().size(), 1);
    // One that reads like an option is a revision git does not know all the same.
    for (const char* revision : {"no-such-revision", "--no-such"}) {
        SCOPED_TRACE(revision);
        searchInField(VLHistorySearchFilterRevision, QString());
        ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 1; }));
        searchInField(VLHistorySearchFilterRevision, QString::fromLatin1(revision));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().isEmpty(); }))
            << list.statusLabel()->text().toStdString();
        waitForLoad(list.itemController());
        EXPECT_TRUE(list.itemController().items().isEmpty());
        EXPECT_TRUE(list.statusLabel()->text().contains(QString::fromLatin1(revision)))
            << list.statusLabel()->text().toStdString();
        EXPECT_FALSE(list.statusLabel()->text().contains("ErrorDomain"))
            << list.statusLabel()->text().toStdString();
    }
}

TEST_F(HistoryViewTest, theSelectedCommitsDetailShowsItsHeaderAndFilesAndAnExpandedFileShowsItsDiff)
{
    folders.makeRepository();
    folders.writeFile("repo/old name.txt", "one\ntwo\nthree\nfour\nfive\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "Before"}, "repo");
    folders.git({"mv", "old name.txt", "new name.txt"}, "repo");
    folders.writeFile("repo/-added.txt", "added line\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "Rename and add\n\nThe body of the message."}, "repo");
    folders.git({"tag", "v1.0"}, "repo");
    const QString hash = QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    const QString parent = QString::fromUtf8(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    ASSERT_TRUE(outline->isVisible());
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();

    // The header names the commit, its parent and its tag; the message is there whole. Its cell and
    // the summary's are looked up afresh after anything that serves events, which may renew them.
    const auto headerCell = [&] {
        return qobject_cast<VLHistoryCommitHeaderCellView*>(
            outline->itemWidget(outline->treeItemForItem(details.headerItem()), 0));
    };
    const auto summaryCell = [&] {
        return qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
            outline->itemWidget(outline->treeItemForItem(details.changesetHeaderItem()), 0));
    };
    auto* header = headerCell();
    ASSERT_TRUE(header);
    QStringList texts;
    for (const QLabel* label : header->findChildren<QLabel*>())
        texts.append(label->text());
    for (const QString& text : {QStringLiteral("Author"), QStringLiteral("Commit Hash"), hash,
                                QStringLiteral("Parent Hash"), parent, QStringLiteral("Refs")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    EXPECT_TRUE(
        outline->findChild<QLabel*>("commitMessageCell")->text().contains("The body of the message."));

    ASSERT_TRUE(summaryCell());
    EXPECT_TRUE(
        summaryCell()->findChild<QLabel*>()->text().startsWith("Showing 2 changed files with 1 addition"));
    {
        // A pane narrower than the summary shows it cut, clear of the button beside it.
        const int wide = outline->width();
        outline->setFixedWidth(220);
        drainMainQueue();
        auto* summary = summaryCell();
        ASSERT_TRUE(summary);
        QLabel* text = summary->findChild<QLabel*>();
        QPushButton* expandAll = summary->findChild<QPushButton*>(QStringLiteral("expandAllButton"));
        EXPECT_LE(text->geometry().right(), expandAll->geometry().left());
        PaintedTextRecorder painted(text->size());
        text->render(&painted);
        ASSERT_EQ(painted.texts().size(), 1);
        EXPECT_TRUE(painted.texts().first().startsWith("Showing") && painted.texts().first().endsWith(QChar(0x2026)))
            << painted.texts().first().toStdString();
        // The header's values stay inside the pane, cut with an ellipsis; each keeps its whole text for
        // selecting and copying.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        header = headerCell();
        ASSERT_TRUE(header);
        QStringList cut;
        for (QLabel* value : header->findChildren<QLabel*>(QRegularExpression("^value:"))) {
            SCOPED_TRACE(value->objectName().toStdString());
            EXPECT_LE(value->mapTo(outline->viewport(), QPoint(value->width(), 0)).x(), outline->viewport()->width());
            PaintedTextRecorder paintedValue(value->size());
            value->render(&paintedValue);
            for (const QString& line : paintedValue.texts()) {
                EXPECT_LE(value->fontMetrics().horizontalAdvance(line), value->contentsRect().width()) << line.toStdString();
                if (line.endsWith(QChar(0x2026)))
                    cut.append(value->text());
            }
        }
        EXPECT_TRUE(cut.contains(hash)) << cut.join(' ').toStdString();
        outline->setMinimumWidth(0);
        outline->setMaximumWidth(QWIDGETSIZE_MAX);
        outline->resize(wide, outline->height());
    }
    QStringList paths = shownFilePaths(*outline);
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"-added.txt", "old name.txt → new name.txt"}));

    // Clicking the added file and opening it shows its lines.
    const auto fileRow = [&](const char* path) { return fileRowOf(*outline, QString::fromLatin1(path)); };
    ASSERT_TRUE(fileRow("-added.txt"));
    outline->scrollToItem(fileRow("-added.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRow("-added.txt")).center());
    // The selected file's status and path stand out from the selection as from the pane (a grey
    // path on the selection's blue read at 1.2 : 1).
    for (const char* path : {"-added.txt", "new name.txt"}) {
        ASSERT_TRUE(fileRow(path)) << path;
        outline->scrollToItem(fileRow(path));
        drainMainQueue();
        QTreeWidgetItem* row = fileRow(path);
        ASSERT_TRUE(row) << path;
        auto* cell = qobject_cast<VLHistoryCommitChangesetItemCellView*>(outline->itemWidget(row, 0));
        ASSERT_TRUE(cell);
        for (QLabel* label : cell->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString() + (row->isSelected() ? ", selected" : ""));
            EXPECT_GE(TextContrast::ofWidget(label), 3.0);
            // However the palette's colours read, the selection's own text colour is what goes on it.
            if (row->isSelected()) {
                EXPECT_EQ(label->palette().color(label->foregroundRole()),
                          outline->palette().color(QPalette::HighlightedText));
            }
        }
    }
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const QTreeWidgetItem* row = fileRow("-added.txt");
            return row && row->isExpanded() && row->childCount() == 3;
        },
        30000));
    const auto shownContent = [&]() -> VLDiffChunkContentCellView* {
        QTreeWidgetItem* row = fileRow("-added.txt");
        return row && row->childCount() == 3
                   ? qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(row->child(2), 0))
                   : nullptr;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownContent() && shownContent()->isVisible(); }));
    EXPECT_EQ(details.changesetEntryItemForFilePath("-added.txt")->childItems().at(2)->type(),
              VLHistoryCommitDetailItemType::DiffChunkContent);
    EXPECT_EQ(shownContent()->chunkView()->contentView()->content(), "added line");

    // Another commit replaces every file row.
    clickRow(list.commitListView(), 1);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return details.changesetHeaderItem() && !details.isLoading(); }, 30000));
    EXPECT_EQ(details.commit().commitHash(), parent);
    ASSERT_EQ(details.allChangesetEntryItems().size(), 1);
    EXPECT_FALSE(details.changesetEntryItemForFilePath("-added.txt"));
    window->window()->grab().save(QDir::current().absoluteFilePath("velto-commit-detail.png"));
}

// A name written right to left stands beside its title like any other, not at the pane's far edge.
TEST_F(HistoryViewTest, theHeadersValuesStartBesideTheirTitlesWhicheverWayTheirScriptRuns)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", QString::fromUtf8("--author=שרה כהן <sarah@example.com>"), "-m", "Hebrew author"},
                "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    auto* header = qobject_cast<VLHistoryCommitHeaderCellView*>(
        outline->itemWidget(outline->treeItemForItem(outline->commitDetailItemController().headerItem()), 0));
    ASSERT_TRUE(header);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Where the value beside each title starts painting, across the header.
    const auto startOfValue = [&](const QString& title) -> qreal {
        for (const QLabel* label : header->findChildren<QLabel*>(QRegularExpression("^label:"))) {
            if (label->text() != title)
                continue;
            auto* value = header->findChild<QLabel*>(QString(label->objectName()).replace("label:", "value:"));
            if (!value)
                return -1;
            PaintedTextRecorder painted(value->size());
            value->render(&painted);
            if (painted.textSpans().isEmpty())
                return -1;
            return value->mapTo(header, QPoint(0, 0)).x() + painted.textSpans().first().first;
        }
        return -1;
    };
    const qreal author = startOfValue("Author");
    const qreal committer = startOfValue("Committer");
    ASSERT_GE(committer, 0);
    EXPECT_NEAR(author, committer, 2.0) << "the committer's Latin name starts at " << committer;

    // The name reads first, its address after it, as for any other author.
    const QLabel* value = nullptr;
    for (const QLabel* label : header->findChildren<QLabel*>(QRegularExpression("^value:")))
        if (label->text().contains("sarah@example.com"))
            value = label;
    ASSERT_TRUE(value);
    QTextLayout layout(value->text(), value->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qsizetype name = value->text().indexOf(QString::fromUtf8("שרה"));
    const qsizetype address = value->text().indexOf(QLatin1Char('<'));
    EXPECT_GT(line.cursorToX(int(address)), line.cursorToX(int(name))) << value->text().toStdString();
}

// A tab or other control character in a commit's subject or its author's name reads in the row's
// one line and in the header as it does in a file's name; it drew as a wide gap or an empty box.
TEST_F(HistoryViewTest, aSubjectOrNameWithControlCharactersReadsInOneLineInTheRowAndTheHeader)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    const QString subject = QStringLiteral("Tab\there, bell\x07 and \x01 start");
    const QString name = QStringLiteral("Tab\tAuthor");
    folders.git({"commit", "--quiet", "--author=" + name + " <tab@example.com>", "-m", subject}, "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    PaintedTextRecorder painted(view->viewport()->size());
    view->viewport()->render(&painted);
    const QStringList rowTexts = painted.texts();
    EXPECT_TRUE(rowTexts.contains(VLSingleLineText::fromText(subject))) << rowTexts.join(" | ").toStdString();
    EXPECT_TRUE(rowTexts.contains(VLSingleLineText::fromText(name))) << rowTexts.join(" | ").toStdString();

    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    auto* header = qobject_cast<VLHistoryCommitHeaderCellView*>(
        outline->itemWidget(outline->treeItemForItem(outline->commitDetailItemController().headerItem()), 0));
    ASSERT_TRUE(header);
    QString author;
    for (const QLabel* label : header->findChildren<QLabel*>(QRegularExpression("^label:")))
        if (label->text() == "Author")
            if (auto* value =
                    header->findChild<QLabel*>(QString(label->objectName()).replace("label:", "value:")))
                author = value->text();
    EXPECT_EQ(author, VLSingleLineText::fromText(name) + " <tab@example.com>");
}

// A person the repository's .mailmap spells one way reads that way in the row and the header, as
// in blame and in the author suggestions (and as git's own author filter matches them); the row
// showed the spelling recorded in the commit.
TEST_F(HistoryViewTest, aPersonsNameReadsInTheRowAndTheHeaderAsTheMailmapSpellsIt)
{
    folders.makeRepository();
    folders.writeFile("repo/.mailmap", "Łukasz Żółć <lukasz@example.pl> Lukasz Zolc <lz@example.com>\n"
                                       "Ana Souza <ana@example.br> <committer@example.com>\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "--author=Lukasz Zolc <lz@example.com>", "-m", "Spelled the old way"},
                "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    PaintedTextRecorder painted(view->viewport()->size());
    view->viewport()->render(&painted);
    EXPECT_TRUE(painted.texts().contains("Łukasz Żółć")) << painted.texts().join(" | ").toStdString();

    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    auto* header = qobject_cast<VLHistoryCommitHeaderCellView*>(
        outline->itemWidget(outline->treeItemForItem(outline->commitDetailItemController().headerItem()), 0));
    ASSERT_TRUE(header);
    QMap<QString, QString> values;
    for (const QLabel* label : header->findChildren<QLabel*>(QRegularExpression("^label:")))
        if (auto* value =
                header->findChild<QLabel*>(QString(label->objectName()).replace("label:", "value:")))
            values.insert(label->text(), value->text());
    EXPECT_EQ(values.value("Author"), "Łukasz Żółć <lukasz@example.pl>");
    EXPECT_EQ(values.value("Committer"), "Ana Souza <ana@example.br>");
}

// A long message wraps to the pane's width and its row is as tall as those lines, with no blank
// band under it before the changed files.
TEST_F(HistoryViewTest, aLongMessagesRowIsAsTallAsItsWrappedLines)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "A long subject " + QString("that keeps going ").repeated(40)}, "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    QTreeWidgetItem* row = outline->treeItemForItem(outline->commitDetailItemController().messageItem());
    ASSERT_TRUE(row);
    auto* message = qobject_cast<QLabel*>(outline->itemWidget(row, 0));
    ASSERT_TRUE(message);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    drainMainQueue();
    const int lines = message->heightForWidth(message->width());
    EXPECT_GT(lines, 2 * message->fontMetrics().lineSpacing()) << "the message wraps";
    EXPECT_LE(outline->visualItemRect(row).height(), lines + message->fontMetrics().lineSpacing());
}

// A changed file's status word is drawn in its status's colour, in a light appearance and in a dark
// one, and stays readable on the rows.
TEST_F(HistoryViewTest, theChangedFilesStatusWordsTakeTheirStatusColoursInLightAndDark)
{
    folders.makeRepository();
    folders.writeFile("repo/kept.txt", "one\n");
    folders.writeFile("repo/gone.txt", "gone\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "Before"}, "repo");
    folders.writeFile("repo/kept.txt", "two\n");
    folders.git({"rm", "--quiet", "gone.txt"}, "repo");
    folders.writeFile("repo/new.txt", "new\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "Change"}, "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();

    const QPalette original = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    for (const auto& [name, palette] : Appearances::lightAndDark()) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        drainMainQueue();
        const VLFileStatusViewStyles& styles = VLViewStyles::repository().fileStatus();
        const std::pair<const char*, VLGitFileStatus> statuses[] = {{"kept.txt", VLGitFileStatus::Modified},
                                                                    {"gone.txt", VLGitFileStatus::Deleted},
                                                                    {"new.txt", VLGitFileStatus::Added}};
        for (const auto& [path, status] : statuses) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(fileRowOf(*outline, QString::fromLatin1(path)));
            outline->scrollToItem(fileRowOf(*outline, QString::fromLatin1(path)));
            drainMainQueue();
            QTreeWidgetItem* row = fileRowOf(*outline, QString::fromLatin1(path));
            ASSERT_TRUE(row);
            auto* cell = qobject_cast<VLHistoryCommitChangesetItemCellView*>(outline->itemWidget(row, 0));
            ASSERT_TRUE(cell);
            QLabel* word = nullptr;
            for (QLabel* label : cell->findChildren<QLabel*>())
                if (label->text() == VLGitViewHelpers::displayTitleForFileStatus(status))
                    word = label;
            ASSERT_TRUE(word);
            const QColor drawn = word->palette().color(word->foregroundRole());
            // Darkened or lightened to read, it keeps the status's hue.
            EXPECT_NEAR(drawn.hsvHue(), styles.colorForFileStatus(status).hsvHue(), 4) << drawn.name().toStdString();
            EXPECT_GE(TextContrast::ofWidget(word), 3.0);
        }
    }
}

// The ref badges of the selected row read as well as on any other row, light or dark.
TEST_F(HistoryViewTest, theBadgesOfTheSelectedRowKeepTheirTextReadableInLightAndDark)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "One");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    const int row = firstCommitRow(*model);
    ASSERT_LT(row, model->rowCount());
    clickRow(view, row);
    view->setFocus();
    ASSERT_FALSE(model->commitItem(row).commit().refs().isEmpty());

    const QPalette original = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    for (const auto& [name, palette] : Appearances::lightAndDark()) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        drainMainQueue();
        const auto badges = badgesOnRow(*view, *model, row);
        ASSERT_FALSE(badges.isEmpty());
        ASSERT_TRUE(view->selectionModel()->isRowSelected(row, QModelIndex()));
        // Inside the badge's border: its ground and its text.
        EXPECT_GE(TextContrast::ofArea(view->viewport(), badges.first().second.adjusted(2, 2, -2, -2)), 3.0);
    }
}

// A branch named at great length shows on its commit's row, cut, and leaves room for the refs after
// it; it was wider than the badges' room, so neither it nor any ref after it had a badge.
TEST_F(HistoryViewTest, aBranchWithAVeryLongNameShowsOnItsRowBesideTheOtherRefs)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "One");
    const QString longName = QStringLiteral("work-on-") + QString(QStringLiteral("long-")).repeated(40) + "end";
    folders.git({"branch", longName}, "repo");
    folders.git({"branch", "short"}, "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    const int row = firstCommitRow(*model);
    ASSERT_LT(row, model->rowCount());
    const QList<VLGitCommitRefDecorator> refs = model->commitItem(row).commit().refs();
    QStringList everyRef;
    for (const VLGitCommitRefDecorator& ref : refs)
        everyRef.append(ref.title());
    ASSERT_TRUE(everyRef.contains(longName)) << everyRef.join(' ').toStdString();

    QStringList shown;
    for (const auto& [title, rect] : badgesOnRow(*view, *model, row))
        shown.append(title);
    EXPECT_EQ(shown, everyRef) << shown.join(' ').toStdString();
}

// A commit with more refs than its row has room for counts the rest in a badge of their own, and
// its detail shows every one.
TEST_F(HistoryViewTest, aRowWithoutRoomForAllItsRefsCountsTheOthersAndTheDetailShowsThemAll)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.commitAll("repo", "One");
    for (int index = 0; index < 30; ++index)
        folders.git({"branch", QStringLiteral("topic-%1").arg(index, 2, 10, QLatin1Char('0'))}, "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    const int row = firstCommitRow(*model);
    ASSERT_LT(row, model->rowCount());
    const qsizetype refs = model->commitItem(row).commit().refs().size();
    ASSERT_EQ(refs, 32) << "HEAD, main and the thirty";
    const qsizetype shown = badgesOnRow(*view, *model, row).size();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, refs);

    PaintedTextRecorder painted(view->viewport()->size());
    view->viewport()->render(&painted);
    EXPECT_TRUE(painted.texts().contains(QStringLiteral("+%1").arg(refs - shown)))
        << painted.texts().join(" | ").toStdString();

    clickRow(list.commitListView(), row);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    const auto headerBadgeCount = [&] {
        qsizetype count = 0;
        if (details.headerItem())
            if (auto* header = qobject_cast<VLHistoryCommitHeaderCellView*>(
                    outline->itemWidget(outline->treeItemForItem(details.headerItem()), 0)))
                for (const VLRefBadgesView* badges : header->findChildren<VLRefBadgesView*>())
                    count += badges->badgeViews().size();
        return count;
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return headerBadgeCount() == refs; }, 30000)) << headerBadgeCount();
}

// The first lane is blue, as the selection is: on the selected row the lanes and the merge's
// filled bubble are edged in the selection's text colour, else they vanished into it.
TEST_F(HistoryViewTest, theGraphOfTheSelectedMergeStandsOutFromTheSelectionInLightAndDark)
{
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "side"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "Side");
    folders.git({"checkout", "--quiet", "-"}, "repo");
    folders.writeFile("repo/main.txt", "main\n");
    folders.commitAll("repo", "Main");
    folders.git({"merge", "--quiet", "--no-ff", "-m", "Merge side", "side"}, "repo");
    folders.writeFile("repo/after.txt", "after\n");
    folders.commitAll("repo", "After");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    int row = 0;
    while (row < model->rowCount() && (model->rowKind(row) != VLHistoryCommitListModel::RowKind::Commit ||
                                       !model->commitItem(row).commit().isMergeCommit()))
        ++row;
    ASSERT_LT(row, model->rowCount());
    ASSERT_EQ(model->commitItem(row).graphLines()->commitIndex, 0);
    clickRow(view, row);
    view->setFocus();

    const QPalette original = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    const int columnWidth = VLViewStyles::styles<VLCommitHistoryViewStyles>().columnWidth;
    for (const auto& [name, palette] : Appearances::lightAndDark()) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        drainMainQueue();
        ASSERT_TRUE(view->selectionModel()->isRowSelected(row, QModelIndex()));
        const QRect rect = view->visualRect(model->index(row, 0));
        // The first column, beside the row's padding: its lane from the row above, then the bubble.
        const QRect column(rect.left() + 6, rect.top(), columnWidth, rect.height());
        const QRect laneAbove(column.left(), column.top(), column.width(), column.height() / 5);
        // Left of the bubble, where the selection's ground meets its edge.
        const QRect besideBubble(column.left() - 3, column.center().y() - 2, 5, 4);
        EXPECT_GE(TextContrast::ofArea(view->viewport(), laneAbove), 3.0);
        EXPECT_GE(TextContrast::ofArea(view->viewport(), besideBubble), 3.0);
    }
}

// A tag made while its commit is selected shows in the detail's header as it does in the list.
TEST_F(HistoryViewTest, theSelectedCommitsHeaderFollowsItsRefs)
{
    folders.makeRepository();
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    clickRow(list.commitListView(), 0);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto headerBadges = [&] { return headerBadgeTitles(*outline); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headerBadges().contains("main"); }, 30000))
        << headerBadges().join(", ").toStdString();

    folders.git({"tag", "v2.0"}, "repo");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const auto& items = list.itemController().items();
            if (items.isEmpty())
                return false;
            for (const VLGitCommitRefDecorator& ref : items.first().commit().refs())
                if (ref.refName() == "v2.0")
                    return true;
            return false;
        },
        30000))
        << "the list shows the new tag";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return headerBadges().contains("v2.0"); }, 30000))
        << headerBadges().join(", ").toStdString();
}

// What changes about the shown commit from a terminal (a branch made on it, its branch merged into
// HEAD's) reaches its header and its commands and leaves the rest of the detail as the user had it:
// the opened diff, the selected file, the place scrolled to.
TEST_F(HistoryViewTest, theDetailKeepsItsOpenedDiffSelectedFileAndScrollWhenTheCommitsRefsChange)
{
    folders.makeRepository();
    folders.git({"switch", "--quiet", "-c", "side"}, "repo");
    QByteArray lines;
    for (int line = 1; line <= 200; ++line)
        lines += "line " + QByteArray::number(line) + '\n';
    folders.writeFile("repo/long.txt", lines);
    folders.writeFile("repo/short.txt", "short\n");
    folders.commitAll("repo", "Two files");
    folders.git({"switch", "--quiet", "main"}, "repo");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    VLHistoryCommitChangesetViewController& changes =
        history->commitDetailViewController().changesetViewController();
    const auto fileRow = [&](const char* path) { return fileRowOf(*outline, QString::fromLatin1(path)); };
    const auto commandTitles = [&] {
        QStringList titles;
        for (const QAction* action : changes.commitActions())
            titles.append(action->text());
        return titles;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headerBadgeTitles(*outline).contains("side"); }, 30000));
    EXPECT_EQ(commandTitles(), QStringList()) << "not on HEAD's branch";

    outline->scrollToItem(fileRow("long.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRow("long.txt")).center());
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fileRow("long.txt")->isExpanded(); }));
    outline->scrollToItem(fileRow("short.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRow("short.txt")).center());
    QScrollBar* scroll = outline->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum() / 2);
    drainMainQueue();
    const int scrolled = scroll->value();

    const struct {
        QStringList command;
        const char* badge;
        QStringList commands;
    } changesOfTheCommit[] = {
        {{"branch", "topic", "side"}, "topic", {}},
        {{"merge", "--quiet", "--ff-only", "side"}, "main", {"Rollback", "Revert"}},
    };
    for (const auto& change : changesOfTheCommit) {
        SCOPED_TRACE(change.command.join(' ').toStdString());
        folders.git(change.command, "repo");
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return headerBadgeTitles(*outline).contains(change.badge) &&
                       commandTitles() == change.commands && !details.isLoading();
            },
            30000))
            << headerBadgeTitles(*outline).join(", ").toStdString() << "; "
            << commandTitles().join(", ").toStdString();
        drainMainQueue();
        ASSERT_TRUE(fileRow("long.txt") && fileRow("short.txt"));
        EXPECT_TRUE(fileRow("long.txt")->isExpanded());
        EXPECT_TRUE(fileRow("short.txt")->isSelected());
        EXPECT_FALSE(fileRow("long.txt")->isSelected());
        EXPECT_EQ(scroll->value(), scrolled);
        ASSERT_EQ(fileRow("long.txt")->childCount(), 3);
        auto* content =
            qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(fileRow("long.txt")->child(2), 0));
        ASSERT_TRUE(content);
        EXPECT_TRUE(content->chunkView()->contentView()->content().startsWith("line 1\nline 2\n"));
    }
}

// A tag named "HEAD" reads as a tag, as git shortens it, in the list and in the header: its badge
// read "HEAD", as HEAD's own does.
TEST_F(HistoryViewTest, aTagNamedHEADReadsAsATagBesideHEAD)
{
    folders.makeRepository();
    folders.git({"tag", "HEAD"}, "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    QTableView* view = list.commitListView();
    clickRow(view, 0);
    PaintedTextRecorder painted(view->viewport()->size());
    view->viewport()->render(&painted);
    EXPECT_EQ(painted.texts().filter(QRegularExpression(QStringLiteral("HEAD"))),
              QStringList({QStringLiteral("HEAD"), QStringLiteral("tags/HEAD")}))
        << painted.texts().join(" | ").toStdString();

    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto headerBadges = [&] { return headerBadgeTitles(*outline).join(QStringLiteral(", ")); };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return headerBadges() == "HEAD, main, tags/HEAD"; }, 30000))
        << headerBadges().toStdString();
}

// Refs a user keeps out of their terminal's log ("log.excludeDecoration") still show in History, and
// no other kind of ref takes their place: with any pattern set, git decorated notes and prefetched
// refs too.
TEST_F(HistoryViewTest, theRefsExcludedFromGitsLogDecorationsStillShowAndNoOthers)
{
    folders.makeRepository();
    folders.git({"tag", "v1"}, "repo");
    folders.git({"update-ref", "refs/remotes/origin/main", "HEAD"}, "repo");
    folders.git({"update-ref", "refs/prefetch/remotes/origin/main", "HEAD"}, "repo");
    folders.git({"notes", "add", "-m", "A note"}, "repo");
    for (const char* pattern : {"refs/tags/", "refs/remotes/", "HEAD", "refs/heads/"})
        folders.git({"config", "--add", "log.excludeDecoration", pattern}, "repo");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    const int row = firstCommitRow(*model);
    ASSERT_LT(row, model->rowCount());
    EXPECT_EQ(model->commitItem(row).commit().gitCommit().refNames(),
              (QStringList{"HEAD", "refs/heads/main", "refs/tags/v1", "refs/remotes/origin/main"}));
    clickRow(view, row);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto headerBadges = [&] { return headerBadgeTitles(*outline).join(QStringLiteral(", ")); };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return headerBadges() == "HEAD, main, v1, origin/main"; }, 30000))
        << headerBadges().toStdString();
}

// The commit at a shallow clone's cut shows its refs and nothing else: git decorates it "grafted",
// which read as a ref of its own in the row and the header, offered to check out.
TEST_F(HistoryViewTest, theCommitAtAShallowClonesCutShowsNoRefGitDoesNotHave)
{
    folders.makeRepository("source", false);
    folders.writeFile("source/a.txt", "a\n");
    folders.commitAll("source", "first");
    folders.writeFile("source/a.txt", "a2\n");
    folders.commitAll("source", "second");
    folders.git({"-c", "protocol.file.allow=always", "clone", "-q", "--depth", "1",
                 QUrl::fromLocalFile(folders.path("source")).toString(), folders.path("repo")});
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    waitForLoad(list.itemController());
    const int row = firstCommitRow(*model);
    ASSERT_LT(row, model->rowCount());
    EXPECT_EQ(
        model->commitItem(row).commit().gitCommit().refNames(),
        (QStringList{"HEAD", "refs/heads/main", "refs/remotes/origin/HEAD", "refs/remotes/origin/main"}));
    clickRow(view, row);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto headerBadges = [&] { return headerBadgeTitles(*outline).join(QStringLiteral(", ")); };
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return headerBadges() == "HEAD, main, origin/HEAD, origin/main"; }, 30000))
        << headerBadges().toStdString();
}

TEST_F(HistoryViewTest, allBranchesListsTheCommitsOfADetachedHeadAndNoLongerOnceItIsLeft)
{
    folders.makeRepository();
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    const auto firstSubject = [&] {
        const auto& items = list.itemController().items();
        return items.isEmpty() ? QString() : items.first().commit().subject();
    };
    const QString mainSubject = firstSubject();
    ASSERT_FALSE(mainSubject.isEmpty());

    // As at a rebase's stop: HEAD detached, a commit made there is on no ref.
    folders.git({"checkout", "--detach"}, "repo");
    folders.git({"commit", "--allow-empty", "-m", "Made on a detached HEAD"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return firstSubject() == "Made on a detached HEAD"; }, 30000))
        << firstSubject().toStdString();

    folders.git({"checkout", "-"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return firstSubject() == mainSubject; }, 30000))
        << firstSubject().toStdString();
}

TEST(VLGitRevisionPasteboardItem, aRevisionTravelsWithItsDateAndAnotherFormReadsAsNone)
{
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1500000000000, Qt::UTC);
    for (const std::optional<QDateTime>& committerDate : {std::optional(date), std::optional<QDateTime>()}) {
        QMimeData pasteboard;
        VLGitRevisionPasteboardItem(QString(40, 'a'), committerDate).writeToPasteboard(pasteboard);
        const auto item = VLGitRevisionPasteboardItem::revisionPasteboardItemWithPasteboard(pasteboard);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->revision(), QString(40, 'a'));
        EXPECT_EQ(item->committerDate(), committerDate);
    }
    QMimeData foreign;
    foreign.setData(QString::fromLatin1(VLGitRevisionPasteboardType), "not an archive");
    EXPECT_FALSE(VLGitRevisionPasteboardItem::revisionPasteboardItemWithPasteboard(foreign));
}

TEST(VLGitRevisionFilePasteboardItem, aFileAtARevisionTravelsUnderItsOwnTypeAndNothingElseReadsAsOne)
{
    QMimeData pasteboard;
    VLGitRevisionFilePasteboardItem(QString(64, 'b'), QString::fromUtf8("dir/-ü b.txt"))
        .writeToPasteboard(pasteboard);
    EXPECT_EQ(pasteboard.formats(), QStringList{QString::fromLatin1(VLGitRevisionFilePasteboardType)});
    const auto item = VLGitRevisionFilePasteboardItem::gitRevisionFilePasteboardItem(pasteboard);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->revision(), QString(64, 'b'));
    EXPECT_EQ(item->filePath(), QString::fromUtf8("dir/-ü b.txt"));

    QMimeData revisionOnly;
    VLGitRevisionPasteboardItem(QString(40, 'a')).writeToPasteboard(revisionOnly);
    QMimeData numbers;
    numbers.setData(QString::fromLatin1(VLGitRevisionFilePasteboardType),
                    R"([{"version":1,"revision":7,"filePath":"a"}])");
    QMimeData garbage;
    garbage.setData(QString::fromLatin1(VLGitRevisionFilePasteboardType), "not an archive");
    for (const QMimeData* other : {&revisionOnly, &numbers, &garbage})
        EXPECT_FALSE(VLGitRevisionFilePasteboardItem::gitRevisionFilePasteboardItem(*other));
}

// A merge that brought a branch's work in shows that work, compared with its first parent, and
// its summary says so.
TEST_F(HistoryViewTest, aMergeCommitsDetailShowsTheFilesItBroughtInAndTheirLines)
{
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "side"}, "repo");
    folders.writeFile("repo/side.txt", "side line\n");
    folders.commitAll("repo", "Side");
    folders.git({"checkout", "--quiet", "-"}, "repo");
    folders.writeFile("repo/main.txt", "main line\n");
    folders.commitAll("repo", "Main");
    folders.git({"merge", "--quiet", "--no-ff", "-m", "Merge side", "side"}, "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    ASSERT_EQ(details.commit().parentCommitHashes().size(), 2);
    auto* summary = qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
        outline->itemWidget(outline->treeItemForItem(details.changesetHeaderItem()), 0));
    ASSERT_TRUE(summary);
    const QString firstParent = details.commit().parentCommitHashes().first().left(7);
    EXPECT_EQ(summary->findChild<QLabel*>()->text(),
              "Showing 1 changed file with 1 addition and 0 deletions against the first parent " +
                  firstParent);
    EXPECT_EQ(shownFilePaths(*outline), QStringList{"side.txt"});

    ASSERT_TRUE(fileRowOf(*outline, "side.txt"));
    outline->scrollToItem(fileRowOf(*outline, "side.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRowOf(*outline, "side.txt")).center());
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const QTreeWidgetItem* row = fileRowOf(*outline, "side.txt");
            return row && row->isExpanded() && row->childCount() == 3;
        },
        30000));
    auto* content = qobject_cast<VLDiffChunkContentCellView*>(
        outline->itemWidget(fileRowOf(*outline, "side.txt")->child(2), 0));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->chunkView()->contentView()->content(), "side line");

    // Compared with both parents at once, a clean merge changed no file.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode), 2);
    const auto summaryText = [&] {
        const auto* shown = qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
            outline->itemWidget(outline->treeItemForItem(details.changesetHeaderItem()), 0));
        return shown ? shown->findChild<QLabel*>()->text() : QString();
    };
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            return summaryText() ==
                   "Showing 0 changed files with 0 additions and 0 deletions against every parent";
        },
        30000))
        << summaryText().toStdString();
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode));
}

// A copy names its source as a rename does; it read as a file added from nothing.
TEST_F(HistoryViewTest, aCopiedFilesRowNamesTheFileItWasCopiedFrom)
{
    folders.makeRepository();
    folders.writeFile("repo/source.txt", "one\ntwo\nthree\nfour\nfive\nsix\n");
    folders.commitAll("repo", "Source");
    // git finds a copy without searching every file when its source changed in the same commit.
    folders.writeFile("repo/copy.txt", "one\ntwo\nthree\nfour\nfive\nsix\n");
    folders.writeFile("repo/source.txt", "one\ntwo\nthree\nfour\nfive\nsix\nseven\n");
    folders.commitAll("repo", "Copy");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    QStringList paths = shownFilePaths(*history->commitDetailOutlineView());
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"source.txt", "source.txt → copy.txt"}));
}

// A commit that moves a submodule shows, below its two pointer lines, the subjects of the commits
// it moved over, as the submodule's checkout here lists them.
TEST_F(HistoryViewTest, aCommitThatMovesASubmoduleListsTheCommitsItMovedOver)
{
    folders.makeRepository();
    folders.makeRepository("repo/lib");
    const QByteArray before = folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed();
    folders.git({"update-index", "--add", "--cacheinfo", "160000," + before + ",lib"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Add lib"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Fix the parser"}, "repo/lib");
    const QByteArray after = folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed();
    folders.git({"update-index", "--cacheinfo", "160000," + after + ",lib"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Move lib"}, "repo");

    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto entry = outline->commitDetailItemController().changesetEntryItemForFilePath("lib");
    ASSERT_TRUE(entry);
    QTreeWidgetItem* row = outline->treeItemForItem(entry);
    outline->scrollToItem(row);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(row).center());
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return row->isExpanded() && row->childCount() == 3; }, 30000));
    auto* content = qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(row->child(2), 0));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->chunkView()->contentView()->content(),
              "Subproject commit " + before + "\nSubproject commit " + after + "\nSubmodule lib " +
                  before.left(7) + ".." + after.left(7) + ":\nNew commits:\n  > Fix the parser");
}

// A file with CRLF endings reads as any other; a lone CR inside a line shows as a mark the font
// can draw: its picture, else the escape git would write.
TEST_F(HistoryViewTest, aCommitsDiffShowsNoMarkForCRLFEndingsAndAReadableOneForALoneCR)
{
    folders.makeRepository();
    folders.writeFile("repo/crlf.txt", "one\r\ntwo\r\n");
    folders.writeFile("repo/lone.txt", "one\rtwo\n");
    folders.git({"add", "--", "crlf.txt", "lone.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Endings"}, "repo");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    const auto shownLines = [&](const QString& file) {
        EXPECT_TRUE(fileRowOf(*outline, file)) << file.toStdString();
        if (!fileRowOf(*outline, file))
            return QString();
        outline->scrollToItem(fileRowOf(*outline, file));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                          outline->visualItemRect(fileRowOf(*outline, file)).center());
        QTest::keyClick(outline, Qt::Key_Right);
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] {
                const QTreeWidgetItem* row = fileRowOf(*outline, file);
                return row && row->isExpanded() && row->childCount() == 3;
            },
            30000));
        QTreeWidgetItem* row = fileRowOf(*outline, file);
        auto* content = row && row->childCount() == 3
                            ? qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(row->child(2), 0))
                            : nullptr;
        return content ? content->chunkView()->contentView()->content() : QString();
    };
    const bool fontHasPicture =
        QFontMetricsF(VLViewStyles::repository().diff().defaultFont).inFont(QChar(0x240D));
    EXPECT_EQ(shownLines("crlf.txt"), "one\ntwo");
    EXPECT_EQ(shownLines("lone.txt"), fontHasPicture ? QString("one\u240Dtwo") : QString("one\\rtwo"));
}

TEST_F(HistoryViewTest, showDiffOpensAnOverSizeDiffInTheDetail)
{
    folders.makeRepository();
    folders.writeFile("repo/big.txt", QByteArray("line\n").repeated(100001));
    folders.commitAll("repo", "Big");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    const auto big = details.changesetEntryItemForFilePath("big.txt");
    ASSERT_TRUE(big);
    // Too large to read, its lines are counted by git.
    auto* summary = qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
        outline->itemWidget(outline->treeItemForItem(details.changesetHeaderItem()), 0));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->findChild<QLabel*>()->text(),
              "Showing 1 changed file with 100001 additions and 0 deletions");
    outline->scrollToItem(fileRowOf(*outline, "big.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRowOf(*outline, "big.txt")).center());
    QTest::keyClick(outline, Qt::Key_Right);
    QPushButton* showDiff = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const QTreeWidgetItem* row = fileRowOf(*outline, "big.txt");
            QWidget* header = row && row->childCount() == 1 ? outline->itemWidget(row->child(0), 0) : nullptr;
            showDiff = header ? header->findChild<QPushButton*>() : nullptr;
            return showDiff && showDiff->isVisible();
        },
        30000));
    EXPECT_EQ(showDiff->text(), "Show Diff");
    QTest::mouseClick(showDiff, Qt::LeftButton);
    const auto chunkRow = [&]() -> QTreeWidgetItem* {
        QTreeWidgetItem* row = fileRowOf(*outline, "big.txt");
        return row && row->childCount() == 3 ? row->child(2) : nullptr;
    };
    const auto shownContent = [&] {
        return chunkRow() ? qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(chunkRow(), 0))
                          : nullptr;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return chunkRow() != nullptr; }, 60000));
    ASSERT_TRUE(shownContent());
    EXPECT_TRUE(shownContent()->chunkView()->contentView()->content().startsWith("line\nline\n"));
    // A tree keeps a row's height in 16 bits, and draws a taller one at some other height: whatever
    // the fonts, the chunk's row stays within that. Scrolled to the end of everything that scrolls
    // there, the chunk's last line is drawn whole in the pane, its number beside it.
    EXPECT_LE(outline->visualItemRect(chunkRow()).height(), 32767);
    outline->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    drainMainQueue();
    ASSERT_TRUE(shownContent());
    for (QScrollBar* bar : shownContent()->findChildren<QScrollBar*>())
        if (bar->isVisible())
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
    drainMainQueue();
    ASSERT_TRUE(shownContent());
    VLDiffChunkContentCellView* content = shownContent();
    VLDiffChunkContentView* lines = content->chunkView()->contentView();
    const QRect last = lines->drawingRectForLineAtIndex(100000).toAlignedRect();
    const QRect shown(lines->mapTo(outline->viewport(), last.topLeft()), last.size());
    ASSERT_TRUE(outline->viewport()->rect().contains(shown))
        << "line at " << shown.y() << ", the pane shows 0 to " << outline->viewport()->height();
    VLDiffChunkLineNumbersView* gutter = content->chunkView()->lineNumbersView();
    const QRect lastNumber = gutter->drawingRectForLineAtIndex(100000).toAlignedRect();
    PaintedTextRecorder painted(gutter->size());
    gutter->render(&painted, QPoint(), QRegion(lastNumber));
    EXPECT_TRUE(painted.texts().contains("+100001")) << painted.texts().join(" | ").toStdString();
}

// A file row closed and opened again while its whole diff loads after "Show Diff" keeps waiting for
// it: the limited diff asked for on opening came first, stood for it, and the whole one was dropped.
TEST_F(HistoryViewTest, showDiffStillOpensTheWholeDiffWhenTheRowIsOpenedAgainMeanwhile)
{
    folders.makeRepository();
    folders.writeFile("repo/big.txt", QByteArray("line\n").repeated(200001));
    folders.commitAll("repo", "Big");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    outline->scrollToItem(fileRowOf(*outline, "big.txt"));
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualItemRect(fileRowOf(*outline, "big.txt")).center());
    const auto showDiffButton = [&]() -> QPushButton* {
        const QTreeWidgetItem* row = fileRowOf(*outline, "big.txt");
        QWidget* header = row && row->childCount() == 1 ? outline->itemWidget(row->child(0), 0) : nullptr;
        QPushButton* button = header ? header->findChild<QPushButton*>() : nullptr;
        return button && button->isVisible() ? button : nullptr;
    };
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return showDiffButton() != nullptr; }, 30000));
    QTest::mouseClick(showDiffButton(), Qt::LeftButton);
    QTest::keyClick(outline, Qt::Key_Left);
    QTest::keyClick(outline, Qt::Key_Right);
    ASSERT_TRUE(fileRowOf(*outline, "big.txt")->isExpanded());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !details.isLoading(); }, 60000));
    drainMainQueue();
    EXPECT_FALSE(showDiffButton());
    QTreeWidgetItem* row = fileRowOf(*outline, "big.txt");
    ASSERT_EQ(row->childCount(), 3);
    auto* content = qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(row->child(2), 0));
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->chunkView()->contentView()->content().startsWith("line\nline\n"));
}

TEST_F(HistoryViewTest, theDetailsDiffShowsAsManyContextLinesAsTheSettingAsks)
{
    VLHistoryViewController* history = openHistoryOnChangedLines({{"long.txt", "line 15", "line fifteen"}});
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    // The file's lines as the opened file shows them.
    const auto shownLines = [&]() -> QStringList {
        [&] {
            ASSERT_TRUE(pumpMainQueueUntil(
                [&] { return details.changesetHeaderItem() && !details.isLoading(); }, 30000));
        }();
        if (!fileRowOf(*outline, "long.txt"))
            return {};
        outline->scrollToItem(fileRowOf(*outline, "long.txt"));
        outline->expandItem(fileRowOf(*outline, "long.txt"));
        [&] {
            ASSERT_TRUE(pumpMainQueueUntil(
                [&] {
                    const QTreeWidgetItem* row = fileRowOf(*outline, "long.txt");
                    return row && row->childCount() == 3 && !details.isLoading();
                },
                30000));
        }();
        QTreeWidgetItem* row = fileRowOf(*outline, "long.txt");
        if (!row || row->childCount() != 3)
            return {};
        auto* content = qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(row->child(2), 0));
        return content ? content->chunkView()->contentView()->content().split(QLatin1Char('\n'))
                       : QStringList();
    };
    EXPECT_EQ(shownLines(), (QStringList{"line 12", "line 13", "line 14", "line 15", "line fifteen",
                                         "line 16", "line 17", "line 18"}))
        << "git's three lines by default";

    // The setting changes the diff on show.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDiffContextLines), 7);
    const QStringList seven = shownLines();
    ASSERT_EQ(seven.size(), 16) << seven.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seven.first(), "line 8");
    EXPECT_EQ(seven.last(), "line 22");
}

// Other context lines load the opened diffs again in their rows: the files stay open and selected.
TEST_F(HistoryViewTest, otherContextLinesReloadTheOpenedDiffsInTheRowsShown)
{
    VLHistoryViewController* history = openHistoryOnChangedLines(
        {{"long.txt", "line 15", "line fifteen"}, {"other.txt", "line 2", "line two"}});
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return fileRowOf(*outline, "long.txt") && !details.isLoading(); }, 30000));
    QTreeWidgetItem* longRow = fileRowOf(*outline, "long.txt");
    QTreeWidgetItem* otherRow = fileRowOf(*outline, "other.txt");
    ASSERT_TRUE(otherRow);
    outline->expandItem(longRow);
    outline->setCurrentItem(otherRow);
    const auto shownLines = [&]() -> qsizetype {
        if (longRow->childCount() != 3)
            return 0;
        auto* content = qobject_cast<VLDiffChunkContentCellView*>(outline->itemWidget(longRow->child(2), 0));
        return content ? content->chunkView()->contentView()->content().split(QLatin1Char('\n')).size() : 0;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownLines() == 8 && !details.isLoading(); }, 30000));

    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDiffContextLines), 7);
    // The rows are the same: a rebuilt list would have let these go.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return fileRowOf(*outline, "long.txt") == longRow && shownLines() == 16 && !details.isLoading();
        },
        30000))
        << "the opened diff shows seven lines around the change in its row";
    EXPECT_TRUE(longRow->isExpanded());
    EXPECT_EQ(outline->currentItem(), otherRow);
    EXPECT_TRUE(otherRow->isSelected());
}

// Rewriting is offered for the checked-out branch's own commits, whichever branches the list shows;
// a commit already on it is not cherry-picked onto it.
TEST_F(HistoryViewTest, theCommitMenuOffersRewritingOnlyOnTheCheckedOutBranchsHistory)
{
    folders.makeRepository();
    for (const char* subject : {"Second", "Third"})
        folders.git({"commit", "--quiet", "--allow-empty", "-m", subject}, "repo");
    folders.git({"switch", "--quiet", "-c", "side", "HEAD~1"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Side"}, "repo");
    folders.git({"switch", "--quiet", "main"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    // The context menu of the row as a right click opens it: each command with whether it is enabled.
    const auto menuOfRow = [&](int row) {
        QTableView* view = list.commitListView();
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        const QPoint point = view->visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        QMap<QString, bool> commands;
        QMenu* menu = list.menuGenerator().menu();
        for (const QAction* item : menu->actions())
            if (!item->isSeparator() && item->isVisible())
                commands.insert(item->objectName().isEmpty() ? item->text() : item->objectName(),
                                item->isEnabled());
        menu->hide();
        return commands;
    };
    const QStringList rewriting{
        "amendRevision:", "editRevision:", "editCommitMessageOfRevision:", "deleteRevisions:", "rebaseOnto:"};

    const auto rowOf = [&](const char* revision) {
        return list.rowOfCommitHash(hashOf(revision)).value_or(-1);
    };

    // All branches: HEAD's commits are reverted and rewritten, another branch's picked onto HEAD.
    QMap<QString, bool> menu = menuOfRow(rowOf("HEAD"));
    EXPECT_EQ(menu.value("copyRevisionsToClipboard:"), true);
    EXPECT_EQ(menu.value("copyCommitInfoToClipboard:"), true);
    // The list answers its copy commands whatever has the focus.
    menuOfRow(rowOf("HEAD"));
    if (QAction* copy = itemNamed(list.menuGenerator().menu()->actions(), "copyRevisionsToClipboard:"))
        copy->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), hashOf("HEAD"));
    for (const char* revision : {"HEAD", "HEAD~1"}) {
        SCOPED_TRACE(revision);
        menu = menuOfRow(rowOf(revision));
        EXPECT_EQ(menu.value("revertRevisions:"), true);
        for (const QString& command : rewriting)
            EXPECT_TRUE(menu.contains(command)) << command.toStdString();
        EXPECT_FALSE(menu.contains("cherryPickRevisions:"));
    }
    menu = menuOfRow(rowOf("side"));
    EXPECT_EQ(menu.value("Revert…", true), false);
    for (const QString& command : rewriting)
        EXPECT_FALSE(menu.contains(command)) << command.toStdString();
    EXPECT_EQ(menu.value("cherryPickRevisions:"), true);
    // The detail's strip offers Rollback and Revert for HEAD's commits alike.
    for (const auto& [revision, type] : {std::pair{"HEAD~1", 1}, std::pair{"side", 0}}) {
        SCOPED_TRACE(revision);
        clickRow(list.commitListView(), rowOf(revision));
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return history->commitDetailViewController().commitType() == type; }));
    }

    QToolButton* refButton = list.refControl()->refButton();
    const OpenMenuStep chooseRef([](QMenu& popup) {
        QAction* choose = popup.findChild<QAction*>("chooseRef");
        ASSERT_TRUE(choose);
        QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(choose).center());
    });
    QTest::mouseClick(refButton, Qt::LeftButton);
    ASSERT_TRUE(chooseRef.hasRun());
    pickRefInSelector("main");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refButton->text() == "main"; }));
    waitForLoad(list.itemController());
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        menu = menuOfRow(row);
        EXPECT_EQ(menu.value("revertRevisions:"), true);
        EXPECT_FALSE(menu.contains("cherryPickRevisions:"));
        for (const QString& command : rewriting)
            EXPECT_TRUE(menu.contains(command)) << command.toStdString();
        EXPECT_EQ(menu.value("editCommitMessageOfRevision:"), true);
    }
    // Edit Commit Message of an older commit opens the sheet on its message, on the window.
    VLGitActionController::setPresenter(std::make_shared<VLGitActionSheetPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return window->window(); }));
    menuOfRow(1);
    QAction* reword = itemNamed(list.menuGenerator().menu()->actions(), "editCommitMessageOfRevision:");
    ASSERT_TRUE(reword);
    reword->trigger();
    QLineEdit* subject = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* field = top->findChild<QLineEdit*>("commitSubjectTextField");
                field && field->isVisible())
                subject = field;
        return subject != nullptr;
    }));
    EXPECT_EQ(subject->text(), "Second");
    subject->window()->close();
    VLGitActionController::setPresenter(nullptr);

    // Once another branch is checked out, the list of main no longer shows HEAD's branch: main's
    // newest commit is not HEAD's.
    folders.git({"checkout", "--quiet", "-b", "other", "HEAD~1"}, "repo");
    VLGitRepositoryController::sharedControllerForRepository(repository)
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [](const ErrorPtr&) {});
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return repository->headBranch() && repository->headBranch()->refName() == "other"; }));
    waitForLoad(list.itemController());
    // Until the rows are read again they show HEAD where it was, and that commit is not picked.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.headCommitHashes() == QStringList{hashOf("HEAD")}; }));
    menu = menuOfRow(0);
    EXPECT_FALSE(menu.contains("revertRevisions:"));
    EXPECT_TRUE(menu.contains("cherryPickRevisions:"));
    EXPECT_TRUE(menuOfRow(1).contains("revertRevisions:"));

    // A detached HEAD's own history holds only HEAD's commits: none is picked onto it.
    folders.git({"checkout", "--quiet", "--detach", "HEAD"}, "repo");
    VLGitRepositoryController::sharedControllerForRepository(repository)
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [](const ErrorPtr&) {});
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return repository->headBranch() && repository->headBranch()->isDetached(); }));
    list.showRefs({repository->headBranch()->commitHash()});
    waitForLoad(list.itemController());
    menu = menuOfRow(1);
    EXPECT_FALSE(menu.contains("cherryPickRevisions:"));
    EXPECT_EQ(menu.value(menu.keys().filter(QStringLiteral("Cherry-Pick")).value(0), true), false);
}

TEST_F(HistoryViewTest, aBranchWithItsUpstreamMarksTheCommitsNotYetPushedAndNotYetPulled)
{
    folders.makeRepository();
    const QString remote = folders.makeBareRepository();
    folders.git({"remote", "add", "origin", remote}, "repo");
    folders.git({"push", "--quiet", "-u", "origin", "main"}, "repo");
    // Another clone pushes a commit; this one makes its own and fetches.
    folders.git({"clone", "--quiet", remote, folders.path("other")});
    folders.git({"-c", "user.name=Bo", "-c", "user.email=bo@example.com", "commit", "--quiet",
                 "--allow-empty", "-m", "Upstream only"},
                "other");
    folders.git({"push", "--quiet", "origin", "main"}, "other");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Local only"}, "repo");
    folders.git({"fetch", "--quiet", "origin"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    // The remotes' records, as the remotes area loads them with the window.
    std::atomic<bool> remotesLoaded = false;
    VLGitRemoteManager::managerWithRepository(repository)->reloadWithCompletionHandler([&](const ErrorPtr&) {
        remotesLoaded = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return remotesLoaded.load(); }));
    VLGitRepositoryController::sharedControllerForRepository(repository)
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [](const ErrorPtr&) {});
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return repository->headBranch() && repository->headBranch()->trackedRef() != nullptr; }));

    QToolButton* refButton = list.refControl()->refButton();
    const OpenMenuStep chooseRef([](QMenu& popup) {
        QAction* choose = popup.findChild<QAction*>("chooseRef");
        ASSERT_TRUE(choose);
        QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(choose).center());
    });
    QTest::mouseClick(refButton, Qt::LeftButton);
    ASSERT_TRUE(chooseRef.hasRun());
    pickRefInSelector("main");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refButton->text() == "main"; }));
    waitForLoad(list.itemController());
    // Each row's subject with what a screen reader hears beside it.
    QTableView* view = list.commitListView();
    QMap<QString, QString> marks;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        if (view->model()->data(index, VLHistoryCommitListModel::RowKindRole).toInt() ==
            int(VLHistoryCommitListModel::RowKind::Commit))
            marks.insert(index.data().toString(), index.data(Qt::AccessibleDescriptionRole).toString());
    }
    EXPECT_EQ(marks, (QMap<QString, QString>{{"Local only", "Not yet pushed"},
                                             {"Upstream only", "Not yet pulled"},
                                             {"Initial commit", ""}}));

    // On the selection the mark beside the badges stands out as the subject does.
    const auto* model = qobject_cast<const VLHistoryCommitListModel*>(view->model());
    ASSERT_TRUE(model);
    int local = 0;
    while (local < model->rowCount() && view->model()->index(local, 0).data().toString() != "Local only")
        ++local;
    ASSERT_LT(local, model->rowCount());
    clickRow(view, local);
    view->setFocus();
    drainMainQueue();
    const auto badges = badgesOnRow(*view, *model, local);
    ASSERT_FALSE(badges.isEmpty());
    const QRect lastBadge = badges.last().second;
    const QRect markArea(lastBadge.right() + 2, lastBadge.top(), 14, lastBadge.height());
    EXPECT_GE(TextContrast::ofArea(view->viewport(), markArea), 3.0);

    // Of the checked-out branch's history, only a commit still to be pulled can be picked.
    const auto menuOfSubject = [&](const QString& subject) {
        QModelIndex found;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            if (view->model()->index(row, 0).data().toString() == subject)
                found = view->model()->index(row, 0);
        const QPoint point = view->visualRect(found).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        QStringList commands;
        for (const QAction* item : list.menuGenerator().menu()->actions())
            if (!item->isSeparator() && item->isVisible())
                commands.append(item->objectName());
        list.menuGenerator().menu()->hide();
        return commands;
    };
    EXPECT_TRUE(menuOfSubject("Upstream only").contains("cherryPickRevisions:"));
    EXPECT_FALSE(menuOfSubject("Local only").contains("cherryPickRevisions:"));
}

// The window's title counts the commits the list holds, again after each reload, and those a search finds.
TEST_F(HistoryViewTest, theWindowTitleCountsTheListedCommits)
{
    folders.makeRepository();
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Fix the build"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    const auto titleBecomes = [&](const QString& title) {
        return pumpMainQueueUntil([&] { return window->window()->windowTitle() == title; }, 30000);
    };
    EXPECT_TRUE(titleBecomes("repo – History (2 Commits)")) << window->window()->windowTitle().toStdString();
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Another"}, "repo");
    list.reloadCommits();
    waitForLoad(list.itemController());
    EXPECT_TRUE(titleBecomes("repo – History (3 Commits)")) << window->window()->windowTitle().toStdString();
    searchInField(VLHistorySearchFilterMessage, "build");
    EXPECT_TRUE(titleBecomes("repo – History (1 Commit)")) << window->window()->windowTitle().toStdString();
}

TEST_F(HistoryViewTest, pickingABranchNarrowsTheListAndPickingABaseBranchCountsBehindAndAhead)
{
    // feature: two commits off the first; main one more; other three more.
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "feature"}, "repo");
    for (const char* subject : {"feature one", "feature two"})
        folders.git({"commit", "--quiet", "--allow-empty", "-m", subject}, "repo");
    folders.git({"checkout", "--quiet", "-b", "other", "main"}, "repo");
    for (const char* subject : {"other one", "other two", "other three"})
        folders.git({"commit", "--quiet", "--allow-empty", "-m", subject}, "repo");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "main one"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_EQ(list.itemController().items().size(), 7);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->branchForFullRefName("refs/heads/other") != nullptr; }));
    VLRefControl* refControl = list.refControl();
    EXPECT_EQ(refControl->refButton()->text(), "All Branches, Remotes, Tags");

    // The ref button's menu offers the ref selector; the picked branch's history is shown.
    QToolButton* refButton = refControl->refButton();
    const OpenMenuStep chooseRef([](QMenu& menu) {
        QAction* choose = menu.findChild<QAction*>("chooseRef");
        ASSERT_TRUE(choose);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(choose).center());
    });
    QTest::mouseClick(refButton, Qt::LeftButton);
    ASSERT_TRUE(chooseRef.hasRun());
    pickRefInSelector("feature");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refButton->text() == "feature"; }));
    waitForLoad(list.itemController());
    // The navigation bar names what the list shows.
    VLPathControl* path = window->mainContentViewController().navigationBarViewController().pathControl();
    EXPECT_EQ(path->titleOfItemAtIndex(path->numberOfItems() - 1).toStdString(), "feature");
    // So does the window's title, with the number of commits once they are counted.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return window->window()->windowTitle() == "repo – feature (3 Commits)";
    })) << window->window()->windowTitle().toStdString();
    QStringList subjects;
    for (const VLHistoryCommitItem& item : list.itemController().items())
        subjects.append(item.commit().subject());
    EXPECT_EQ(subjects, (QStringList{"feature two", "feature one", "Initial commit"}));

    // A searched revision lists only when the shown branch contains it.
    const auto searchRevision = [&](const QString& text) {
        const QString before = list.itemController().configuration().identifier();
        searchInField(VLHistorySearchFilterRevision, text);
        pumpMainQueueUntil([&] { return list.itemController().configuration().identifier() != before; },
                           30000);
        waitForLoad(list.itemController());
        QStringList found;
        for (const VLHistoryCommitItem& item : list.itemController().items())
            found.append(item.commit().subject());
        return found;
    };
    EXPECT_EQ(searchRevision("other"), QStringList());
    EXPECT_FALSE(list.itemController().error());
    EXPECT_EQ(searchRevision("feature~1"), QStringList{"feature one"});
    EXPECT_EQ(searchRevision(""), (QStringList{"feature two", "feature one", "Initial commit"}));

    // Comparing: the strip names the most relevant other branch and counts against it; the
    // selector picks another one, never the shown branch.
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryComparesBranches, true);
    VLHistoryCommitListBaseBranchHeaderViewController* header = nullptr;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (header = baseBranchHeaderWithItsBranch(list)) != nullptr; }));
    QToolButton* baseButton = header->baseBranchButton();
    EXPECT_EQ(baseButton->text(), "main");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return header->behindBaseBranchCommitCountLabel()->text() == "↓ 1 behind"; }));
    EXPECT_EQ(header->aheadBaseBranchCommitCountLabel()->text(), "↑ 2 ahead");
    QTest::mouseClick(baseButton, Qt::LeftButton);
    pickRefInSelector("other");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return header->behindBaseBranchCommitCountLabel()->text() == "↓ 3 behind"; }));
    EXPECT_EQ(baseButton->text(), "other");
    EXPECT_EQ(header->aheadBaseBranchCommitCountLabel()->text(), "↑ 2 ahead");
}

// Comparing branches lists the commits the shown branch has beyond its base branch, and follows
// another base branch when one is picked; the branch's whole history had stayed listed.
TEST_F(HistoryViewTest, comparingBranchesListsTheCommitsTheBaseBranchLacks)
{
    // start: the first commit; main one more; feature two more on main.
    folders.makeRepository();
    folders.git({"branch", "start"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "main one"}, "repo");
    folders.git({"checkout", "--quiet", "-b", "feature"}, "repo");
    for (const char* subject : {"feature one", "feature two"})
        folders.git({"commit", "--quiet", "--allow-empty", "-m", subject}, "repo");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->branchForFullRefName("refs/heads/start") != nullptr; }));
    list.showRefs({QStringLiteral("refs/heads/feature")});
    EXPECT_EQ(listedSubjects(list),
              (QStringList{"feature two", "feature one", "main one", "Initial commit"}));

    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryComparesBranches, true);
    VLHistoryCommitListBaseBranchHeaderViewController* header = nullptr;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (header = baseBranchHeaderWithItsBranch(list)) != nullptr; }));
    ASSERT_EQ(header->baseBranchButton()->text(), "main");
    EXPECT_EQ(listedSubjects(list), (QStringList{"feature two", "feature one"}));

    QTest::mouseClick(header->baseBranchButton(), Qt::LeftButton);
    pickRefInSelector("start");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return header->baseBranchButton()->text() == "start"; }));
    EXPECT_EQ(listedSubjects(list), (QStringList{"feature two", "feature one", "main one"}));

    // Switched off, the strip goes; switched on again, one strip shows.
    const auto shownStrips = [&] {
        int shown = 0;
        for (QWidget* widget : window->window()->findChildren<QWidget*>(QStringLiteral("historyBaseBranchHeader")))
            shown += widget->isVisible() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownStrips(), 1);
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryComparesBranches, false);
    EXPECT_EQ(listedSubjects(list),
              (QStringList{"feature two", "feature one", "main one", "Initial commit"}));
    EXPECT_EQ(shownStrips(), 0);
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryComparesBranches, true);
    waitForLoad(list.itemController());
    EXPECT_EQ(shownStrips(), 1);
}

// A base branch deleted in a terminal gives way to the most relevant other branch; the list read
// "Unknown Revision" over a range of the gone branch, under its old counts.
TEST_F(HistoryViewTest, aBaseBranchDeletedElsewhereGivesWayToAnotherBranch)
{
    folders.makeRepository();
    folders.git({"branch", "start"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "main one"}, "repo");
    folders.git({"checkout", "--quiet", "-b", "feature"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "feature one"}, "repo");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->branchForFullRefName("refs/heads/start") != nullptr; }));
    list.showRefs({QStringLiteral("refs/heads/feature")});
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryComparesBranches, true);
    VLHistoryCommitListBaseBranchHeaderViewController* header = nullptr;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (header = baseBranchHeaderWithItsBranch(list)) != nullptr; }));
    QTest::mouseClick(header->baseBranchButton(), Qt::LeftButton);
    pickRefInSelector("start");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return header->baseBranchButton()->text() == "start"; }));
    // The button reads the new base before the list has begun to load what it leaves out.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return listedSubjects(list) == QStringList{"feature one", "main one"}; }))
        << listedSubjects(list).join(u'|').toStdString();

    folders.git({"branch", "-D", "start"}, "repo");
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->branchForFullRefName("refs/heads/start") == nullptr; }, 30000));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return header->baseBranchButton()->text() == "main"; }))
        << header->baseBranchButton()->text().toStdString();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return listedSubjects(list) == QStringList{"feature one"}; }))
        << listedSubjects(list).join(u'|').toStdString();
    EXPECT_FALSE(list.itemController().error());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return header->aheadBaseBranchCommitCountLabel()->text() == "↑ 1 ahead"; }))
        << header->aheadBaseBranchCommitCountLabel()->text().toStdString();
}

// A shown branch deleted in a terminal leaves the list, which then shows every branch as the path
// reads; it kept the gone name and showed git's refusal of it.
TEST_F(HistoryViewTest, aShownBranchDeletedElsewhereGivesWayToEveryBranch)
{
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "feature"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "feature one"}, "repo");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "main one"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->branchForFullRefName("refs/heads/feature") != nullptr; }));
    const auto listed = [&] {
        QStringList subjects = listedSubjects(list);
        subjects.sort();
        return subjects;
    };
    list.showRefs({QStringLiteral("refs/heads/feature")});
    ASSERT_EQ(listed(), (QStringList{"Initial commit", "feature one"}));

    folders.git({"branch", "-D", "feature"}, "repo");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return repository->branchForFullRefName("refs/heads/feature") == nullptr; }, 30000));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return list.revisions().isEmpty(); }));
    EXPECT_EQ(list.refControl()->refButton()->text(), "All Branches, Remotes, Tags");
    EXPECT_EQ(listed(), (QStringList{"Initial commit", "main one"}));
    EXPECT_FALSE(list.itemController().error());
}

TEST_F(HistoryViewTest, theTouchBarStripScrubsTheDaysOfTheListAndScrollsToTheChosenDaysFirstCommit)
{
    // Thirty commits on each of three days, the oldest day in another month.
    QByteArray stream;
    int mark = 0;
    for (const QDate day : {QDate(2026, 2, 27), QDate(2026, 3, 4), QDate(2026, 3, 5)})
        for (int minute = 0; minute < 30; ++minute, ++mark)
            stream +=
                makeFastImportCommit("refs/heads/main", mark + 1,
                                     QDateTime(day, QTime(12, minute), Qt::LocalTime).toSecsSinceEpoch(),
                                     "Commit " + QByteArray::number(mark + 1), mark);
    folders.makeRepositoryFromFastImport(stream);
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip),
                                                  true);
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());

    VLTouchBarStripView* strip = window->touchBarStrip();
    ASSERT_TRUE(strip->isVisible());
    const auto identifier = [](const char* name) {
        return VLRepositoryHistoryTouchBarController::identifier(name);
    };
    EXPECT_TRUE(strip->itemIdentifiers().contains(identifier("HistoryPopoverItem")));
    EXPECT_TRUE(strip->itemIdentifiers().contains(identifier("InvokeDiffToolItem")));
    auto* scrubber = strip->findChild<VLTouchBarScrubberView*>(identifier("CommitDayScrubberItem"));
    auto* label = strip->findChild<QLabel*>(identifier("CommitDayScrubberLabelItem"));
    ASSERT_TRUE(scrubber && label);
    QListWidget* days = scrubber->listView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return days->count() == 3 && days->currentRow() == 0; }));
    EXPECT_EQ(days->item(0)->text(), "5");
    EXPECT_EQ(days->item(1)->text(), "4");
    EXPECT_EQ(days->item(2)->text(), "27");
    const QString march = QLocale().toString(QDate(2026, 3, 5), QStringLiteral("MMMM yyyy"));
    EXPECT_EQ(label->text(), march);

    const QList<VLGitCommit> selected = list.selectedCommits();
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualItemRect(days->item(2)).center());
    QTableView* view = list.commitListView();
    const QModelIndex top = view->indexAt(QPoint(4, 2));
    ASSERT_TRUE(top.isValid());
    EXPECT_EQ(list.itemController()
                  .items()
                  .at(list.itemController().commitIndexOfRow(top.row()))
                  .commit()
                  .subject(),
              "Commit 30");
    EXPECT_EQ(label->text(), QLocale().toString(QDate(2026, 2, 27), QStringLiteral("MMMM yyyy")));
    EXPECT_EQ(list.selectedCommits().size(), selected.size());

    // A reload keeps the chosen day; the popover's button folds the scrubber away.
    list.reloadCommits();
    waitForLoad(list.itemController());
    EXPECT_EQ(days->currentRow(), 2);
    auto* fold = shownChild<QToolButton>(strip, identifier("HistoryPopoverItem"));
    ASSERT_TRUE(fold);
    QTest::mouseClick(fold, Qt::LeftButton);
    EXPECT_FALSE(scrubber->isVisible());
    EXPECT_FALSE(label->isVisible());

    // Days that come while it is folded away show when it is unfolded, the newest first.
    folders.writeFile("repo/today.txt", "today\n");
    folders.commitAll("repo", "Today");
    list.reloadCommits();
    waitForLoad(list.itemController());
    QTest::mouseClick(fold, Qt::LeftButton);
    ASSERT_TRUE(scrubber->isVisible());
    ASSERT_EQ(days->count(), 4);
    EXPECT_EQ(days->item(0)->text(), QString::number(QDate::currentDate().day()));
    EXPECT_EQ(days->item(3)->text(), "27");
}

TEST_F(HistoryViewTest, theContextMenusSavePatchItemsAreJudgedByTheHistoryAndQuickSaveWritesTheCommitsPatch)
{
    folders.makeRepository();
    folders.writeFile("repo/README.md", "hello\nsaved\n");
    folders.commitAll("repo", "Save me");
    const auto repository = makeRecord("repo");
    QList<QUrl> shown;
    VLOpenFileController::sharedController().setLauncher([&](VLOpenFileController::Opening,
                                                             const QList<QUrl>& fileURLs,
                                                             const QString&) { shown = fileURLs; });
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    clickRow(list.commitListView(), 0);
    const VLGitCommit head = list.itemController().items().first().commit();

    VLHistoryMenuGenerator& menu = list.menuGenerator();
    menu.setCommits({head});
    menu.update();
    menu.validateMenuItems();
    QAction* save = itemNamed(menu.menuItems(), "savePatch:");
    QAction* quickSave = itemNamed(menu.menuItems(), "quickSavePatch:");
    ASSERT_TRUE(save && quickSave);
    EXPECT_TRUE(save->isEnabled());
    // The quick item shows while Alt is held.
    menu.showAlternates(true);
    EXPECT_TRUE(quickSave->isEnabled());
    quickSave->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !shown.isEmpty(); }));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().fileName(), "0001-Save-me.patch");
    QFile patch(shown.first().toLocalFile());
    ASSERT_TRUE(patch.open(QIODevice::ReadOnly));
    EXPECT_EQ(patch.readAll(), folders.git({"format-patch", "-1", "--stdout", head.commitHash()}, "repo"));
    VLOpenFileController::sharedController().setLauncher({});

    // A repository without commits has nothing to save.
    folders.makeRepository("empty", false);
    VLGitHistoryActionSenderValidator emptyValidator(makeRecord("empty"));
    QAction item;
    item.setObjectName(QStringLiteral("savePatch:"));
    EXPECT_TRUE(emptyValidator.canValidateMenuItem(&item));
    EXPECT_FALSE(emptyValidator.validateMenuItem(&item));
}

// Copy Commit Info puts one line a commit on the clipboard, its short hash and its subject, in list
// order: a merge's line is no different, and one without a message is its hash alone.
TEST_F(HistoryViewTest, copyCommitInfoCopiesTheShortHashAndSubjectOfEachChosenCommit)
{
    folders.makeRepository();
    folders.git({"switch", "--quiet", "-c", "side"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Side", "-m", "Its body."}, "repo");
    folders.git({"switch", "--quiet", "main"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Main"}, "repo");
    folders.git({"merge", "--quiet", "--no-ff", "-m", "Merge side", "side"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "--allow-empty-message", "-m", ""}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    QTableView* view = list.commitListView();
    const auto rowOf = [&](const char* revision) {
        return list.rowOfCommitHash(hashOf(revision)).value_or(-1);
    };
    const auto shortHashOf = [&](const char* revision) {
        return QString::fromLatin1(folders.git({"rev-parse", "--short", revision}, "repo").trimmed());
    };
    clickRow(view, rowOf("side"));
    clickRow(view, rowOf("HEAD~1"), Qt::ControlModifier);
    clickRow(view, rowOf("HEAD"), Qt::ControlModifier);
    const QModelIndex clicked = view->model()->index(rowOf("side"), 0);
    const QPoint point = view->visualRect(clicked).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    QApplication::sendEvent(view->viewport(), &event);
    QMenu* menu = list.menuGenerator().menu();
    QAction* copyInfo = itemNamed(menu->actions(), "copyCommitInfoToClipboard:");
    ASSERT_TRUE(copyInfo);
    EXPECT_EQ(copyInfo->text(), "Copy Commit Info to Clipboard");
    QApplication::clipboard()->clear();
    copyInfo->trigger();
    menu->hide();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              QStringLiteral("%1\n%2 Merge side\n%3 Side")
                  .arg(shortHashOf("HEAD"), shortHashOf("HEAD~1"), shortHashOf("side"))
                  .toStdString());
}

TEST_F(HistoryViewTest, severalSelectedCommitsOfferRevertOrCherryPickAndCompareAndCtrlCCopiesTheirHashes)
{
    folders.makeRepository();
    // Velto's own git commits the reverts, as this user.
    folders.git({"config", "user.name", "Rev Erter"}, "repo");
    folders.git({"config", "user.email", "rev@example.com"}, "repo");
    for (const char* subject : {"Second", "Third", "Fourth"}) {
        folders.writeFile(QStringLiteral("repo/%1.txt").arg(QString::fromLatin1(subject)), subject);
        folders.commitAll(QStringLiteral("repo"), QString::fromLatin1(subject));
    }
    folders.git({"switch", "--quiet", "-c", "side", "HEAD~2"}, "repo");
    for (const char* subject : {"Side", "Side again"})
        folders.git({"commit", "--quiet", "--allow-empty", "-m", subject}, "repo");
    folders.git({"switch", "--quiet", "main"}, "repo");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    // Sheets and alerts go on the window, as the application presents them.
    VLGitActionController::setPresenter(std::make_shared<VLGitActionSheetPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return window->window(); }));
    const auto unsetPresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    QTableView* view = list.commitListView();
    const auto buttons = [&] {
        QMap<QString, bool> shown;
        for (const QPushButton* button : history->selectionButtons())
            shown.insert(button->text(), button->isEnabled());
        return shown;
    };

    // Every branch: another branch's commits can be picked onto the checked-out one, but none HEAD has;
    // HEAD's are reverted.
    const auto rowOf = [&](const char* revision) {
        return list.rowOfCommitHash(hashOf(revision)).value_or(-1);
    };
    clickRow(view, rowOf("side"));
    clickRow(view, rowOf("side~1"), Qt::ControlModifier);
    EXPECT_EQ(history->detailLabel()->text(), "2 commits selected");
    EXPECT_EQ(buttons(), (QMap<QString, bool>{{"Cherry-Pick", true}, {"Compare", true}}));
    clickRow(view, rowOf("HEAD~1"), Qt::ControlModifier);
    EXPECT_EQ(buttons(), (QMap<QString, bool>{{"Cherry-Pick", false}})) << "HEAD's commit; Compare takes two";
    clickRow(view, rowOf("HEAD~1"));
    clickRow(view, rowOf("HEAD~2"), Qt::ControlModifier);
    EXPECT_EQ(buttons(), (QMap<QString, bool>{{"Revert", true}, {"Compare", true}}));
    clickRow(view, rowOf("HEAD"), Qt::ControlModifier);

    // Ctrl+C in the list and Edit ▸ Copy copy the hashes, newest first.
    view->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QString hashes = QStringList{hashOf("HEAD"), hashOf("HEAD~1"), hashOf("HEAD~2")}.join('\n');
    EXPECT_EQ(QApplication::clipboard()->text(), hashes);
    QMenu* edit = window->window()->findChild<QMenu*>("editMenu");
    ASSERT_TRUE(edit);
    QAction* copy = edit->findChild<QAction*>("copy:");
    ASSERT_TRUE(copy);
    QApplication::clipboard()->clear();
    edit->popup(QPoint(0, 0));
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    edit->hide();
    EXPECT_EQ(QApplication::clipboard()->text(), hashes);

    // The checked-out branch's own history: its commits are reverted, newest first.
    QToolButton* refButton = list.refControl()->refButton();
    const OpenMenuStep chooseRef([](QMenu& popup) {
        QAction* choose = popup.findChild<QAction*>("chooseRef");
        ASSERT_TRUE(choose);
        QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(choose).center());
    });
    QTest::mouseClick(refButton, Qt::LeftButton);
    ASSERT_TRUE(chooseRef.hasRun());
    pickRefInSelector("main");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return refButton->text() == "main"; }));
    waitForLoad(list.itemController());
    clickRow(view, 0);
    clickRow(view, 1, Qt::ControlModifier);
    ASSERT_EQ(buttons(), (QMap<QString, bool>{{"Revert", true}, {"Compare", true}}));
    QTest::mouseClick(history->selectionButtons().first(), Qt::LeftButton);
    // The revert's sheet asks first; committing each revert is ticked there.
    QDialog* sheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QDialog* dialog : window->window()->findChildren<QDialog*>())
            if (dialog->isVisible() && dialog->findChild<QCheckBox*>("autoCommitBox"))
                sheet = dialog;
        return sheet != nullptr;
    }));
    sheet->findChild<QCheckBox*>("autoCommitBox")->setChecked(true);
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        if (button->text() == "Revert") {
            ASSERT_TRUE(pumpMainQueueUntil([&] { return button->isEnabled(); }));
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"log", "-2", "--format=%s"}, "repo") == "Revert \"Third\"\nRevert \"Fourth\"\n";
    })) << folders.git({"log", "-3", "--format=%s"}, "repo").constData();
    EXPECT_FALSE(QFile::exists(folders.path("repo/Fourth.txt")));
    EXPECT_FALSE(QFile::exists(folders.path("repo/Third.txt")));
    EXPECT_TRUE(QFile::exists(folders.path("repo/Second.txt")));
}

// A file the commit deleted is not at the commit: Restore brings it back as it was before, from
// the first parent, which the item names; with a file the commit kept beside it no one revision
// has both, and the item is off.
TEST_F(HistoryViewTest, restoringAFileTheCommitDeletedBringsItBackAsItWasBefore)
{
    folders.makeRepository();
    folders.writeFile("repo/gone.txt", "as it was\n");
    folders.writeFile("repo/kept.txt", "one\n");
    folders.commitAll("repo", "Add");
    folders.git({"rm", "--quiet", "gone.txt"}, "repo");
    folders.writeFile("repo/kept.txt", "two\n");
    folders.commitAll("repo", "Delete");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(repository);
    ASSERT_TRUE(history);
    VLGitActionController::setPresenter(std::make_shared<VLGitActionSheetPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return window->window(); }));
    const auto unsetPresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    VLHistoryCommitChangesetViewController& changes =
        history->commitDetailViewController().changesetViewController();
    VLHistoryCommitDetailOutlineView* outline = changes.outlineView();
    VLHistoryCommitDetailItemController& rows = outline->commitDetailItemController();
    QTreeWidgetItem* gone = outline->treeItemForItem(rows.changesetEntryItemForFilePath("gone.txt"));
    QTreeWidgetItem* kept = outline->treeItemForItem(rows.changesetEntryItemForFilePath("kept.txt"));
    ASSERT_TRUE(gone && kept);
    const auto restoreItem = [&]() -> QAction* {
        return changes.prepareMenuForSelectedFiles()
                   ? itemNamed(changes.menuGenerator().menuItems(), "resetFilesToRevision:")
                   : nullptr;
    };
    outline->scrollToItem(gone);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(gone).center());
    kept->setSelected(true);
    QAction* restore = restoreItem();
    ASSERT_TRUE(restore);
    EXPECT_FALSE(restore->isEnabled());
    kept->setSelected(false);
    restore = restoreItem();
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->text().toStdString(),
              QStringLiteral("Restore “gone.txt” at Revision “%1” in Working Copy…")
                  .arg(hashOf("HEAD~1").left(7))
                  .toStdString());
    // Showing it opens it at the parent too, and says so.
    QStringList titles;
    for (QAction* item : changes.menuGenerator().menuItems())
        titles.append(item->text());
    for (const char* title : {"Show “gone.txt” at Revision “%1”", "Show Blame for “gone.txt” at Revision “%1”"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title).arg(hashOf("HEAD~1").left(7))))
            << titles.join(", ").toStdString();
    ASSERT_TRUE(restore->isEnabled());
    restore->trigger();
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QDialog* dialog : window->window()->findChildren<QDialog*>())
            if (dialog->isVisible())
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (button->text() == "Restore" && button->isEnabled())
                        confirm = button;
        return confirm != nullptr;
    }));
    QTest::mouseClick(confirm, Qt::LeftButton);
    const auto restored = [&] {
        QFile file(folders.path("repo/gone.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return restored() == "as it was\n"; }, 30000))
        << restored().constData();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"status", "--porcelain", "--", "gone.txt"}, "repo") == "A  gone.txt\n";
    }));
}

TEST_F(HistoryViewTest, expandAllAndCollapseAllDiffsOpenAndCloseEveryFileOfTheShownCommit)
{
    VLHistoryViewController* history = openHistoryOnACommitOfTwoFiles();
    ASSERT_TRUE(history);
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    ASSERT_EQ(details.allChangesetEntryItems().size(), 2);
    const auto expandedFiles = [&] {
        int expanded = 0;
        for (const auto& item : details.allChangesetEntryItems())
            expanded += outline->treeItemForItem(item)->isExpanded() ? 1 : 0;
        return expanded;
    };
    ASSERT_EQ(expandedFiles(), 0);

    // As View ▸ Expand All Diffs sends it to the window.
    KDResponderChain::sendAction(QStringLiteral("expandAllDiffsInChangeset:"), nullptr, window->window());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return expandedFiles() == 2; }, 30000));
    auto* summary = qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(
        outline->itemWidget(outline->treeItemForItem(details.changesetHeaderItem()), 0));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->expandButton()->text(), "Collapse All");
    KDResponderChain::sendAction(QStringLiteral("collapseAllDiffsInChangeset:"), nullptr, window->window());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return expandedFiles() == 0; }));
}

TEST_F(HistoryViewTest, theCommitHeaderShowsBothPeoplesAvatarsAndFoldsToItsShortGridForEveryCommitAfter)
{
    // One commit by one person at one time, then one that someone else committed later.
    folders.makeRepositoryFromFastImport(
        "commit refs/heads/main\nmark :1\nauthor Cy Same <cy@example.com> 1600000000 +0000\n"
        "committer Cy Same <cy@example.com> 1600000000 +0000\ndata 4\nSame\n\n"
        "commit refs/heads/main\nmark :2\nauthor Ada Author <ada@example.com> 1600000100 +0000\n"
        "committer Bo Committer <bo@example.com> 1600000200 +0000\ndata 15\nBy someone else\nfrom :1\n\n");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    const auto header = [&] { return shownCommitHeader(*history); };
    const auto labels = [&] {
        QStringList texts;
        for (const QLabel* label : header()->findChildren<QLabel*>())
            if (label->objectName().startsWith("label:"))
                texts.append(label->text());
        return texts;
    };
    clickRow(list.commitListView(), 0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return header(); }, 30000));
    const QStringList toolTips = avatarToolTips(*header());
    ASSERT_EQ(toolTips.size(), 2) << "someone else committed it";
    EXPECT_EQ(toolTips, (QStringList{"Committer: Bo Committer <bo@example.com>",
                                     "Author: Ada Author <ada@example.com>"}))
        << "the committer's stands first";
    const qsizetype extended = labels().size();
    EXPECT_TRUE(labels().contains("Commit Hash"));

    QTest::mouseClick(header()->toggleSizeButton(), Qt::LeftButton);
    EXPECT_TRUE(header()->isCollapsed());
    EXPECT_LT(labels().size(), extended);
    EXPECT_FALSE(labels().contains("Commit Hash"));
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(VLUserDefaultsDetailHeaderExpanded));

    // The root commit, by one person at one time: one avatar, and the header stays folded.
    clickRow(list.commitListView(), 1);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return header() && header()->commit().commitHash() == hashOf("HEAD~1"); }, 30000));
    EXPECT_TRUE(header()->isCollapsed());
    EXPECT_EQ(header()->shownAvatarViews().size(), 1);
    QTest::mouseClick(header()->toggleSizeButton(), Qt::LeftButton);
    EXPECT_TRUE(labels().contains("Commit Hash"));
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(VLUserDefaultsDetailHeaderExpanded));
}

// A commit whose message was edited keeps its author and date and is committed again later by the
// same person: both avatars show, alike, and each one's tool tip says whose it is.
TEST_F(HistoryViewTest, aCommitItsAuthorCommittedAgainLaterShowsTwoAvatarsSayingWhoseEachIs)
{
    folders.makeRepositoryFromFastImport(
        "commit refs/heads/main\nmark :1\nauthor Cy Same <cy@example.com> 1600000000 +0000\n"
        "committer Cy Same <cy@example.com> 1600000500 +0000\ndata 9\nReworded\n\n");
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    const auto header = [&] { return shownCommitHeader(*history); };
    clickRow(list.commitListView(), 0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return header(); }, 30000));
    const QStringList toolTips = avatarToolTips(*header());
    EXPECT_EQ(toolTips,
              (QStringList{"Committer: Cy Same <cy@example.com>", "Author: Cy Same <cy@example.com>"}));
}

TEST_F(HistoryViewTest, sinceAndUntilDatesNarrowTheListToTheDaysAskedForAndAnotherTextIsNoFilter)
{
    QByteArray stream;
    int mark = 0;
    // At noon of the machine's own zone: a day typed in the field is a day of the user's calendar.
    for (const auto& [subject, day] :
         {std::pair{"In 2020", QDate(2020, 1, 1)}, std::pair{"Mid 2021", QDate(2021, 6, 15)},
          std::pair{"End of 2022", QDate(2022, 12, 31)}}) {
        const qint64 time = QDateTime(day, QTime(12, 0)).toSecsSinceEpoch();
        stream +=
            QStringLiteral("commit refs/heads/main\nmark :%1\ncommitter Dee <dee@example.com> %2 +0000\n"
                           "data %3\n%4\n")
                .arg(++mark)
                .arg(time)
                .arg(qstrlen(subject))
                .arg(QString::fromLatin1(subject))
                .toLatin1();
        if (mark > 1)
            stream += QByteArrayLiteral("from :") + QByteArray::number(mark - 1) + '\n';
        stream += '\n';
    }
    folders.makeRepositoryFromFastImport(stream);
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    const auto subjects = [&] {
        QStringList shown;
        for (const VLHistoryCommitItem& item : list.itemController().items())
            if (!item.commit().isNull())
                shown.append(item.commit().subject());
        return shown;
    };
    ASSERT_EQ(subjects(), (QStringList{"End of 2022", "Mid 2021", "In 2020"}));
    const struct {
        const char* filter;
        const char* text;
        QStringList shown;
    } cases[] = {
        {VLHistorySearchFilterSinceDate, "2021-01-01", {"End of 2022", "Mid 2021"}},
        {VLHistorySearchFilterUntilDate, "6/15/21", {"Mid 2021", "In 2020"}},
        {VLHistorySearchFilterUntilDate, "June 14, 2021", {"In 2020"}},
        {VLHistorySearchFilterSinceDate, "soon", {"End of 2022", "Mid 2021", "In 2020"}},
    };
    // Days in the locale's styles, as people type them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    for (const auto& test : cases) {
        searchInField(test.filter, test.text);
        pumpMainQueueUntil([&] { return subjects() == test.shown; }, 30000);
        waitForLoad(list.itemController());
        EXPECT_EQ(subjects(), test.shown) << test.filter << " " << test.text;
    }
}

TEST_F(HistoryViewTest, compareOpensTwoCommitsInTheDiffToolOlderFirstAndOneCommitAsksForTheOther)
{
    const LoadedRecordingCompareTool tool(LoadedRecordingCompareTool::Choice::LeftToTheUser);
    folders.makeRepository("repo", false);
    for (const char* text : {"one", "two", "three"}) {
        folders.writeFile("repo/file.txt", QByteArray(text) + "\n");
        folders.commitAll("repo", QString::fromLatin1(text));
    }
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLGitActionController::setPresenter(std::make_shared<VLGitActionSheetPresenter>(
        [this](const std::shared_ptr<VLGitRepository>&) { return window->window(); }));
    const auto unsetPresenter = qScopeGuard([] { VLGitActionController::setPresenter(nullptr); });
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    const auto controller = VLGitRepositoryController::sharedControllerForRepository(repository);
    const auto sheetTitled = [&](const QString& title) -> VLDialogueViewController* {
        VLDialogueWindowController* sheet = controller->dialogueWindowController();
        VLDialogueViewController* dialogue = sheet ? sheet->dialogueViewController() : nullptr;
        return dialogue && dialogue->view()->isVisible() && dialogue->messageTitle() == title ? dialogue
                                                                                              : nullptr;
    };

    // The newest and the oldest: the tool is chosen first, then the comparison goes on.
    QTableView* view = list.commitListView();
    clickRow(view, 0);
    clickRow(view, 2, Qt::ControlModifier);
    QPushButton* compare = history->selectionButtons().last();
    ASSERT_EQ(compare->text(), "Compare");
    // The bar compares two commits and opens the diff tool on one.
    VLRepositoryHistoryTouchBarController& bar = history->touchBarController();
    VLTouchBarItem* compareItem =
        bar.itemForIdentifier(VLRepositoryHistoryTouchBarController::identifier("CompareCommitsItem"));
    VLTouchBarItem* diffItem =
        bar.itemForIdentifier(VLRepositoryHistoryTouchBarController::identifier("InvokeDiffToolItem"));
    ASSERT_TRUE(compareItem && diffItem);
    // Spelt as the menus spell the command.
    VLTouchBarItem* cherryPickItem =
        bar.itemForIdentifier(VLRepositoryHistoryTouchBarController::identifier("CherryPickCommitsItem"));
    ASSERT_TRUE(cherryPickItem);
    EXPECT_EQ(cherryPickItem->text(), "Cherry-Pick");
    EXPECT_EQ(cherryPickItem->customizationLabel(), "Cherry-Pick");
    for (VLTouchBarItem* item : {compareItem, diffItem})
        item->setWindow(window->window());
    bar.validateTouchBarItems();
    EXPECT_TRUE(compareItem->isEnabled());
    EXPECT_FALSE(diffItem->isEnabled());
    QTest::mouseClick(compare, Qt::LeftButton);
    VLDialogueViewController* choose = sheetTitled("Configure Diff Tool");
    ASSERT_TRUE(choose);
    // Recorder takes no changeset, so it compares folders unless the user says file by file.
    auto* folders = choose->view()->findChild<QCheckBox*>();
    ASSERT_TRUE(folders && folders->isChecked());
    folders->click();
    QTest::mouseClick(choose->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !tool.comparisons().isEmpty(); }, 20000));
    EXPECT_EQ(tool.comparisons(), QStringList{"one|three"});

    // One commit from its menu: the dialogue starts at it and compares with the revision typed.
    VLHistoryMenuGenerator& menu = list.menuGenerator();
    menu.setCommits({list.itemController().items().at(1).commit()});
    menu.update();
    menu.validateMenuItems();
    QAction* toRevision = nullptr;
    for (QAction* item : menu.menuItems())
        if (item->text().endsWith("to Revision…"))
            toRevision = item;
    ASSERT_TRUE(toRevision && toRevision->isEnabled());
    toRevision->trigger();
    VLDialogueViewController* dialogue = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (dialogue = sheetTitled("Compare Revisions")) != nullptr; }));
    auto* revisions = static_cast<VLCompareRevisionsViewController*>(dialogue);
    EXPECT_EQ(revisions->startingRevision(), hashOf("HEAD~1"));
    QTest::keyClicks(revisions->endingRevisionField(), "main");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return revisions->submitButton()->isEnabled(); }));
    QTest::mouseClick(revisions->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return tool.comparisons().size() == 2; }, 20000));
    EXPECT_EQ(tool.comparisons().last(), "two|three");
}

TEST_F(HistoryViewTest, showRevisionInHistorySelectsTheCommitLoadingPagesUntilItComes)
{
    // 120 commits: the oldest comes with the third page of 50.
    QByteArray stream;
    for (int mark = 1; mark <= 120; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1000 * mark,
                                       "Commit " + QByteArray::number(mark), mark - 1);
    folders.makeRepositoryFromFastImport(stream);
    VLRepositoryViewController* repositoryView = openWindow(makeRecord("repo"));
    ASSERT_TRUE(repositoryView);
    const QString oldest =
        QString::fromLatin1(folders.git({"rev-list", "--max-parents=0", "HEAD"}, "repo").trimmed());
    QAction item;
    item.setObjectName(QStringLiteral("showRevisionInHistory:"));
    item.setData(VLMenuItem::Payload{oldest, {}, {}}.value());
    ASSERT_TRUE(KDResponderChain::validateItem(&item, window->window()));
    ASSERT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window()));
    auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list.selectedCommits().size() == 1 && !list.itemController().isLoading(); }, 30000))
        << list.itemController().items().size() << " rows loaded, "
        << (list.itemController().isLoading() ? "loading, " : "") << list.selectedCommits().size()
        << " selected";
    EXPECT_EQ(list.selectedCommits().first().commitHash(), oldest);
    EXPECT_EQ(list.itemController().items().size(), 120);
    EXPECT_EQ(history->commitDetailOutlineView()->commitDetailItemController().commit().subject(),
              "Commit 1");
}

// The search's text deleted in the field ends the search as its clear button does: the commit
// chosen among the results stays chosen and in sight, though the whole list brings it pages later.
TEST_F(HistoryViewTest, aCommitChosenInASearchStaysChosenAndInSightWhenTheSearchedTextIsDeleted)
{
    // A commit a week: the weeks' group rows stand between the commits.
    QByteArray stream;
    for (int mark = 1; mark <= 120; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1600000000 + 7 * 86400 * qint64(mark),
                                       "Commit " + QByteArray::number(mark), mark - 1);
    folders.makeRepositoryFromFastImport(stream);
    VLHistoryViewController* history = openHistory(makeRecord("repo"), {1100, 800});
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    const auto settled = [&] {
        return pumpMainQueueUntil([&] { return !list.itemController().isLoading() && !model->holdsRows(); },
                                  30000);
    };
    ASSERT_TRUE(settled());
    searchInField(VLHistorySearchFilterMessage, "Commit 1");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 32; }, 30000));
    ASSERT_TRUE(settled());
    std::optional<int> row;
    for (int index = 0; index < model->rowCount() && !row; ++index)
        if (model->rowKind(index) == VLHistoryCommitListModel::RowKind::Commit &&
            model->commitItem(index).commit().subject() == "Commit 10")
            row = index;
    ASSERT_TRUE(row);
    clickRow(view, *row);
    ASSERT_EQ(list.selectedCommits().size(), 1);
    ASSERT_EQ(list.selectedCommits().first().subject().toStdString(), "Commit 10");
    searchInField(VLHistorySearchFilterMessage, QString());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 120; }, 30000));
    ASSERT_TRUE(settled());
    drainMainQueue();
    const QList<VLGitCommit> chosen = list.selectedCommits();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().subject().toStdString(), "Commit 10");
    const std::optional<int> shown = model->rowOfCommitHash(chosen.first().commitHash());
    ASSERT_TRUE(shown);
    const QRect rect = view->visualRect(model->index(*shown, 0));
    EXPECT_TRUE(view->viewport()->rect().contains(rect))
        << "row " << *shown << " at " << rect.y() << ", viewport " << view->viewport()->height();
}

// Unsorted, git lists "skewed", dated before every other commit, last; the sorted log lists it
// above its parent, and the commits below move down a row. The commit a search found, chosen
// without a click, keeps its place on screen once the search is emptied and the sorted rows come.
TEST_F(HistoryViewTest, theCommitASearchFoundKeepsItsPlaceOnScreenAsTheSortedRowsCome)
{
    QByteArray stream;
    for (int mark = 1; mark <= 90; ++mark)
        stream +=
            makeFastImportCommit("refs/heads/main", mark, 1600000000 + 1000 * mark,
                                 mark == 40 ? "Target" : "Commit " + QByteArray::number(mark), mark - 1);
    stream += makeFastImportCommit("refs/heads/skewed", 91, 1500000000, "skewed", 50);
    folders.makeRepositoryFromFastImport(stream);
    VLHistoryViewController* history = openHistory(makeRecord("repo"), {1100, 800});
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    const auto settled = [&] {
        return pumpMainQueueUntil([&] { return !list.itemController().isLoading() && !model->holdsRows(); },
                                  30000);
    };
    ASSERT_TRUE(settled());
    searchInField(VLHistorySearchFilterMessage, "Target");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() == 1; }, 30000));
    ASSERT_TRUE(settled());
    drainMainQueue();
    ASSERT_EQ(list.selectedCommits().size(), 1);
    const QString hash = list.selectedCommits().first().commitHash();
    const int y = view->visualRect(model->index(*model->rowOfCommitHash(hash), 0)).y();
    const HeldGitLog sortedLog(folders.path(""), QStringLiteral("--date-order"));
    sortedLog.reset();
    searchInField(VLHistorySearchFilterMessage, QString());
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list.itemController().items().size() == 91 && !model->holdsRows(); }, 30000));
    ASSERT_TRUE(list.itemController().isLoading()) << "the sorted answer is still to come";
    sortedLog.release();
    ASSERT_TRUE(settled());
    drainMainQueue();
    ASSERT_EQ(list.selectedCommits().size(), 1);
    EXPECT_EQ(list.selectedCommits().first().subject().toStdString(), "Target");
    const std::optional<int> shown = model->rowOfCommitHash(hash);
    ASSERT_TRUE(shown);
    EXPECT_EQ(view->visualRect(model->index(*shown, 0)).y(), y) << "row " << *shown;
}

// A view setting that lists the same refs again keeps the chosen commit chosen, and in the detail,
// though it comes pages after the first; a commit the new list leaves out gives way to the first.
TEST_F(HistoryViewTest, aViewSettingKeepsTheChosenCommitThatComesAfterTheFirstPage)
{
    QByteArray stream;
    for (int mark = 1; mark <= 40; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1000 * mark,
                                       "Commit " + QByteArray::number(mark), mark - 1);
    // Merged from a branch that is gone: only the merge's second parent leads to it.
    stream += makeFastImportCommit("refs/heads/side", 41, 5500, "Side work", 5);
    folders.makeRepositoryFromFastImport(stream);
    folders.git({"merge", "--quiet", "--no-ff", "-m", "Merge side", "side"}, "repo");
    folders.git({"branch", "--quiet", "-D", "side"}, "repo");
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setValue(QString::fromLatin1(VLUserDefaultsNumberOfCommitsInHistory), 10);
    const auto forget = qScopeGuard([&] {
        defaults.removeObject(QString::fromLatin1(VLUserDefaultsNumberOfCommitsInHistory));
        VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryShowFirstParentOnly, false);
    });
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    const auto [list, view, model] = commitListOf(*history);
    ASSERT_TRUE(model);
    const auto settled = [&] {
        return pumpMainQueueUntil([&] { return !list.itemController().isLoading() && !model->holdsRows(); },
                                  30000);
    };
    ASSERT_TRUE(settled());
    const auto toggle = [&](const QString& title) {
        QMenu* settings = list.settingsButton()->menu();
        Q_EMIT settings->aboutToShow();
        for (QAction* item : settings->actions())
            if (item->text() == title)
                return item->trigger(), true;
        return false;
    };
    const auto chosenAndShown = [&] {
        const QList<VLGitCommit> chosen = list.selectedCommits();
        const QString detail =
            history->commitDetailOutlineView()->commitDetailItemController().commit().subject();
        return (chosen.size() == 1 ? chosen.first().subject() : QString::number(chosen.size()) + " chosen") +
               " / " + detail;
    };
    struct Case {
        const char* chosen;
        const char* setting;
        const char* expected;
    };
    for (const Case& step :
         {Case{"Commit 5", "Show First Parent Only", "Commit 5"},
          Case{"Commit 5", "Show First Parent Only", "Commit 5"}, Case{"Commit 3", "Show Graph", "Commit 3"},
          Case{"Side work", "Show First Parent Only", "Merge side"}}) {
        SCOPED_TRACE(std::string(step.chosen) + ", then " + step.setting);
        std::optional<int> row;
        for (int index = 0; index < model->rowCount() && !row; ++index)
            if (model->rowKind(index) == VLHistoryCommitListModel::RowKind::Commit &&
                model->commitItem(index).commit().subject() == step.chosen)
                row = index;
        ASSERT_TRUE(row);
        ASSERT_GT(*row, 10);
        clickRow(view, *row);
        ASSERT_TRUE(toggle(step.setting));
        ASSERT_TRUE(settled());
        const QString expected = QString(step.expected) + " / " + step.expected;
        EXPECT_TRUE(pumpMainQueueUntil([&] { return chosenAndShown() == expected; }))
            << chosenAndShown().toStdString();
    }
}

// Opening History with signatures verified loads its list once: no search waits for the typing
// pause to load it again, a second load that broke off End on its way to the last commit.
TEST_F(HistoryViewTest, openingHistoryWithSignaturesVerifiedLoadsItsCommitsOnce)
{
    QByteArray stream;
    for (int mark = 1; mark <= 3; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1000 * mark,
                                       "Commit " + QByteArray::number(mark), mark - 1);
    folders.makeRepositoryFromFastImport(stream);
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryVerifiesGPGSignatures, true);
    const auto forget = qScopeGuard([] {
        UserDefaults::standardUserDefaults().removeObject(
            QString::fromLatin1(VLUserDefaultsHistoryVerifiesGPGSignatures));
    });
    VLHistoryViewController* history = openHistory(makeRecord("repo"));
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return list.itemController().items().size() == 3 && !list.itemController().isLoading(); }));
    const HeldGitLog anotherLoad(folders.path(""), QStringLiteral("--no-follow"));
    // Well past the typing pause.
    EXPECT_FALSE(pumpMainQueueUntil([&] { return anotherLoad.hasHeld(); }, 1500));
    EXPECT_EQ(list.itemController().items().size(), 3);
}

// With signatures verified the list reads no page ahead: at the last commit loaded, End goes on
// page by page to the history's last commit, as the wheel would.
TEST_F(HistoryViewTest, endAtTheLastCommitLoadedGoesOnToTheLastCommitOfTheHistory)
{
    const auto forget = forgetPagingSettings();
    const PagedHistory history = openPagedHistoryOnItsFirstCommit();
    ASSERT_TRUE(history.list);
    ASSERT_EQ(history.selectedSubject(), "Commit 35");
    QTest::keyClick(history.list->commitListView(), Qt::Key_End);
    expectEndReachedTheLastCommit(history);
}

// A reload of the same list on End's way (a branch, tag or remote updated meanwhile) does not stop
// it; it stopped at the reloaded rows' end, a commit in the middle chosen.
TEST_F(HistoryViewTest, endGoesOnToTheLastCommitAcrossAReloadOfTheList)
{
    const auto forget = forgetPagingSettings();
    const PagedHistory history = openPagedHistoryOnItsFirstCommit();
    ASSERT_TRUE(history.list);
    VLHistoryCommitListViewController& list = *history.list;
    QTest::keyClick(list.commitListView(), Qt::Key_End);
    // As an update of the branches has the History do, once End's next page is in.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.itemController().items().size() >= 20; }, 30000));
    list.reloadCommits();
    expectEndReachedTheLastCommit(history);
}

// The divider starts 320 points down, not squeezing the detail; where the user drags it is where
// the next History shows it, also after the windows have gone.
TEST_F(HistoryViewTest, theListAndDetailDividerComesBackWhereTheUserLeftIt)
{
    folders.makeRepository();
    const QString key = QStringLiteral("VLHistoryViewController");
    UserDefaults::standardUserDefaults().removeObject(key);
    const auto forget = qScopeGuard([&] { UserDefaults::standardUserDefaults().removeObject(key); });
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    QSplitter* split = history->splitView();
    EXPECT_EQ(split->sizes().first(), VLHistoryViewController::InitialDividerPosition);
    EXPECT_GT(split->sizes().last(), split->height() / 3) << "the detail has room";

    QSplitterHandle* handle = split->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, -120)),
                     handle->mapToGlobal(QPointF(grip + QPoint(0, -120))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, -120));
    const QList<int> dragged = split->sizes();
    ASSERT_NE(dragged.first(), VLHistoryViewController::InitialDividerPosition);

    closeWindows();
    history = openHistory(repository);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->splitView()->sizes(), dragged);
}

// Clicking into the message to select its text, then opening a file, leaves the message as it was:
// a row that cannot be selected shows no mark of the keyboard's place.
TEST_F(HistoryViewTest, theMessageClickedIntoStaysUnmarkedWhenAFileIsOpened)
{
    folders.makeRepository();
    folders.writeFile("repo/a.txt", "a\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "--quiet", "-m", "Subject\n\nBody"}, "repo");
    VLHistoryViewController* history = openHistoryOnTheFirstCommitsChanges(makeRecord("repo"));
    ASSERT_TRUE(history);
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    VLHistoryCommitDetailOutlineView* outline = history->commitDetailOutlineView();
    VLHistoryCommitDetailItemController& details = outline->commitDetailItemController();
    QTreeWidgetItem* messageRow = outline->treeItemForItem(details.messageItem());
    auto* message = qobject_cast<QLabel*>(outline->itemWidget(messageRow, 0));
    ASSERT_TRUE(message);
    // The colours on the message's row, where its text is not.
    const auto messageColours = [&] {
        drainMainQueue();
        const QImage image = outline->viewport()->grab().toImage();
        const QRect row = outline->visualItemRect(messageRow);
        QSet<QRgb> colours;
        for (int x = row.right() - 40; x < row.right() - 4; ++x)
            colours.insert(image.pixel(x, row.center().y()));
        return colours;
    };
    const QSet<QRgb> before = messageColours();
    ASSERT_EQ(before.size(), 1);

    QTest::mouseClick(message, Qt::LeftButton, {}, message->rect().center());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return message->hasFocus(); }));
    const auto fileRow = [&] {
        const auto files = details.allChangesetEntryItems();
        return files.isEmpty() ? nullptr : outline->treeItemForItem(files.first());
    };
    ASSERT_TRUE(fileRow());
    outline->scrollToItem(fileRow());
    drainMainQueue();
    ASSERT_TRUE(fileRow());
    const QRect fileRect = outline->visualItemRect(fileRow());
    // The disclosure arrow, left of the row's text.
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, QPoint(fileRect.left() / 2, fileRect.center().y()));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const QTreeWidgetItem* file = fileRow();
            return file && file->isExpanded() && file->childCount() == 3;
        },
        30000));
    outline->scrollToItem(messageRow);
    EXPECT_EQ(messageColours(), before);
}

// A window closed while it still counts how far the shown branch and its base branch moved apart
// goes at once: waiting there for the count served the window's events meanwhile, and a
// repository update then reached the half-closed view.
TEST_F(HistoryViewTest, aWindowClosedWhileItComparesBranchesWaitsForNothing)
{
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "feature"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "feature one"}, "repo");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    const auto repository = makeRecord("repo");
    const HeldGitLog mergeTree(folders.path(""), QStringLiteral("merge-tree"));

    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    waitForLoad(list.itemController());
    list.showRefs({QStringLiteral("refs/heads/feature")});
    VLHistoryViewSettingsController().setValue(VLUserDefaultsHistoryComparesBranches, true);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return mergeTree.hasHeld(); }));
    closeWindowWithoutServingTheMainQueue(repository, [&] { mergeTree.release(); });
}
