#include "UserWorkWindowFixture.h"
#include "VLCommitChangesetDiffViewController.h"
#include "VLCommitViewController.h"
#include "VLFileDiffViewController.h"
#include "VLWorkingCopyStatusViewController.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace {

class DiffWindowKeyboardTest : public UserWorkWindowFixture {
public:
    VLRepositoryViewController* repository() const
    {
        return window->mainContentViewController().repositoryViewController();
    }

    // The working copy's diff table, shown for one changed file.
    QTableWidget* workingCopyDiff()
    {
        repository()->showWorkingCopy();
        auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(repository()->detailViewController());
        if (!workingCopy)
            return nullptr;
        VLWorkingCopyFileListViewController* list =
            workingCopy->workingCopyContainerViewController()->statusViewController()->fileListViewController();
        QModelIndex row;
        if (!pumpMainQueueUntil([&] {
                row = list->model()->indexForIdentifier(QStringLiteral("file:b.txt"));
                return row.isValid();
            }))
            return nullptr;
        list->outlineView()->setCurrentIndex(row);
        return window->window()->findChild<QTableWidget*>(QStringLiteral("workingCopyDiffTable"));
    }

    // The diff of the last commit's file in its commit view.
    QTableWidget* commitDiff()
    {
        repository()->showCommitForRevision(hashOf(QStringLiteral("HEAD")));
        QTableWidget* table = nullptr;
        // The commit view and its diff come on later turns.
        pumpMainQueueUntil([&] {
            auto* commit = dynamic_cast<VLCommitViewController*>(repository()->detailViewController());
            table = commit ? commit->changesetDiffViewController().diffViewController().tableView() : nullptr;
            return table != nullptr;
        });
        return table;
    }
};

} // namespace

// Tab leaves a diff for the rest of the window, as it does every other pane: the diff's table took
// Tab to walk its cells, round and round, and a keyboard user could never leave it.
TEST_F(DiffWindowKeyboardTest, tabLeavesADiffForTheRestOfTheWindow)
{
    const struct {
        const char* diff;
        QTableWidget* (DiffWindowKeyboardTest::*show)();
    } cases[] = {{"the working copy's", &DiffWindowKeyboardTest::workingCopyDiff},
                   {"a commit's", &DiffWindowKeyboardTest::commitDiff}};
    openUserWork();
    QApplication::setActiveWindow(window->window());
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.diff);
        QTableWidget* table = (this->*testCase.show)();
        ASSERT_TRUE(table);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return table->isVisible() && table->rowCount() > 2; }));
        table->setFocus();
        drainMainQueue();
        ASSERT_TRUE(table->hasFocus());
        // The chunks' own buttons may come first; then the focus goes on beyond the diff.
        bool left = false;
        for (int tab = 0; tab < 8 && !left; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            left = focus && focus != table && !table->isAncestorOf(focus);
        }
        EXPECT_TRUE(left) << "the focus stayed in the diff";
    }
}
