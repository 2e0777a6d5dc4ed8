#include "UserWorkWindowFixture.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryViewController.h"
#include "VLItemViewArrowKeyFilter.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionsController.h"
#include "VLQuickActionsControllerManager.h"
#include "VLStashesViewController.h"
#include "VLWorkingCopyStatusViewController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

class WindowTabOrderTest : public UserWorkWindowFixture {
public:
    VLRepositoryViewController* repository() const
    {
        return window->mainContentViewController().repositoryViewController();
    }

    // The working copy's file list, once it lists the work.
    QWidget* workingCopyFileList()
    {
        repository()->showWorkingCopy();
        auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(repository()->detailViewController());
        if (!workingCopy)
            return nullptr;
        VLWorkingCopyFileListViewController* list =
            workingCopy->workingCopyContainerViewController()->statusViewController()->fileListViewController();
        if (!pumpMainQueueUntil([&] { return list->model()->rowCount() > 0 && list->outlineView()->isVisible(); }))
            return nullptr;
        return list->outlineView();
    }

    // History's list of commits, once it shows.
    QWidget* historyList()
    {
        repository()->showHistory();
        QWidget* list = nullptr;
        pumpMainQueueUntil([&] {
            auto* history = dynamic_cast<VLHistoryViewController*>(repository()->detailViewController());
            list = history ? history->commitListViewController().searchControllerKeyView() : nullptr;
            return list && list->isVisible();
        });
        return list;
    }

    // The stashes view's list, over two stashes of the work.
    QWidget* stashesList()
    {
        git({"stash", "push", "-q", "-m", "b", "--", "b.txt"});
        git({"stash", "push", "-q", "-m", "a", "--", "a.txt"});
        repository()->showStashes();
        auto* stashes = dynamic_cast<VLStashesViewController*>(repository()->detailViewController());
        if (!stashes || !pumpMainQueueUntil([&] { return stashes->stashesList()->topLevelItemCount() == 2; }))
            return nullptr;
        return stashes->stashesList();
    }

    // The names of the widgets Tab goes through from the one given until it comes back to it.
    static QSet<QString> tabRound(QWidget* start)
    {
        start->setFocus(Qt::TabFocusReason);
        drainMainQueue();
        QSet<QString> reached;
        for (int tab = 0; tab < 80; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            drainMainQueue();
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus == start)
                break;
            reached.insert(focus->objectName());
        }
        return reached;
    }
};

} // namespace

// Tab goes round the whole window: the sidebar and the commit message too. Tab in the toolbar's
// search field jumps to the list it searches, and every view between the two in the window's
// order was skipped: from a list, Tab never reached the sidebar nor the commit message.
TEST_F(WindowTabOrderTest, tabFromAPanesListGoesThroughTheSidebarAndTheWholeWindowBackToIt)
{
    const struct {
        const char* pane;
        QWidget* (WindowTabOrderTest::*show)();
        QStringList expected;
    } cases[] = {
        {"working copy", &WindowTabOrderTest::workingCopyFileList,
         {"repositorySidebar", "commitSubjectTextField"}},
        {"history", &WindowTabOrderTest::historyList, {"repositorySidebar"}},
    };
    openUserWork();
    QApplication::setActiveWindow(window->window());
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.pane);
        QWidget* list = (this->*testCase.show)();
        ASSERT_TRUE(list);
        const QSet<QString> reached = tabRound(list);
        for (const QString& name : testCase.expected)
            EXPECT_TRUE(reached.contains(name)) << "Tab never reached " << name.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), list) << "Tab did not come back to the list";
    }
}

// A place shown from Quick Actions has the keyboard: the list that had it went with the place it
// showed, and the window, active again once the palette closed, gave the keyboard to its first
// control, the navigation bar's button, where the next keys did nothing.
TEST_F(WindowTabOrderTest, aPlaceShownFromQuickActionsHasTheKeyboardOnceThePaletteCloses)
{
    openUserWork();
    QApplication::setActiveWindow(window->window());
    QWidget* files = workingCopyFileList();
    ASSERT_TRUE(files);
    files->setFocus(Qt::TabFocusReason);
    VLQuickActionConfiguration().configure();
    auto& registry = VLQuickActionObjectManager::sharedManager();
    for (const char* place : {VLQuickActionObjectNameHistory, VLQuickActionObjectNameStashes,
                              VLQuickActionObjectNameWorkingCopy}) {
        SCOPED_TRACE(place);
        // The palette is the active window while the action of its row runs.
        QWidget palette(nullptr, Qt::Tool);
        palette.show();
        QApplication::setActiveWindow(&palette);
        auto item = VLQuickActionObjectItem::itemWithIdentifier(QStringLiteral("row"));
        item->setObject(registry.objectWithName(place));
        VLQuickActionsControllerManager::quickActionsControllerForWindowController(*window)
            ->performActionWithDescription(VLQuickActionObjectActionDescription::descriptionWithName(
                                               VLQuickActionNameShowInVelto, "Show"),
                                           item);
        drainMainQueue();
        palette.close();
        QApplication::setActiveWindow(window->window());
        const QWidget* focused = QApplication::focusWidget();
        VLNavigableViewController* detail = repository()->detailViewController();
        ASSERT_TRUE(detail);
        EXPECT_TRUE(qobject_cast<const QAbstractItemView*>(focused) && detail->view()->isAncestorOf(focused))
            << (focused ? focused->metaObject()->className() : "no widget");
    }
}

// Back and Forward pressed in a list show the place before with the keyboard on its list: it rested
// on the place's container, where the arrows and Space did nothing and Tab went on past the list.
TEST_F(WindowTabOrderTest, backAndForwardPressedInAListLeaveTheKeyboardOnTheShownPlacesList)
{
    openUserWork();
    QApplication::setActiveWindow(window->window());
    QWidget* files = workingCopyFileList();
    ASSERT_TRUE(files);
    QWidget* commits = historyList();
    ASSERT_TRUE(commits);
    commits->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        QWidget* list;
    } cases[] = {{Qt::Key_Left, files}, {Qt::Key_Right, commits}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.key == Qt::Key_Left ? "Back" : "Forward");
        QTest::keyClick(QApplication::focusWidget(), testCase.key, Qt::AltModifier);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return testCase.list->isVisible(); }));
        const QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused, testCase.list) << (focused ? focused->metaObject()->className() : "no widget");
    }
}

// The first Down in a list given the keyboard with nothing chosen chooses its first row, the row the
// keyboard rests on: it chose the second, and a lone row could not be chosen by keyboard at all.
TEST_F(WindowTabOrderTest, theFirstDownInAListWithNothingChosenChoosesItsFirstRow)
{
    VLItemViewArrowKeyFilter arrowKeys;
    qApp->installEventFilter(&arrowKeys);
    const auto removeFilter = qScopeGuard([&] { qApp->removeEventFilter(&arrowKeys); });
    const struct {
        const char* list;
        QWidget* (WindowTabOrderTest::*show)();
        Qt::FocusReason reason;
    } cases[] = {
        // As a place shown by Back, Forward or Quick Actions gives it the keyboard.
        {"working copy's files", &WindowTabOrderTest::workingCopyFileList, Qt::OtherFocusReason},
        {"stashes", &WindowTabOrderTest::stashesList, Qt::TabFocusReason},
    };
    openUserWork();
    QApplication::setActiveWindow(window->window());
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.list);
        auto* list = qobject_cast<QAbstractItemView*>((this->*testCase.show)());
        ASSERT_TRUE(list);
        list->clearFocus();
        list->selectionModel()->clear();
        list->setFocus(testCase.reason);
        ASSERT_GE(list->model()->rowCount(), 2);
        const auto chosenRows = [list] {
            QList<int> rows;
            for (const QModelIndex& row : list->selectionModel()->selectedRows())
                rows.append(row.row());
            return rows;
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(chosenRows(), QList<int>{0});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(chosenRows(), QList<int>{1});
    }
}
