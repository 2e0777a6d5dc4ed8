#include "KDCoreDataStore.h"
#include "KDTableView.h"
#include "ManagedObjectContext.h"
#include "VLAbstractRepositorySelectorViewController.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"
#include "VLManagedObjectModel.h"
#include "VLPopover.h"

#include <QLineEdit>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Lists the names that contain the search string; rows starting with "-" are headings.
class NameSelector : public VLAbstractRepositorySelectorViewController {
public:
    QStringList names;
    QStringList chosen;
    QStringList searches;
    int branchUpdates = 0;

    void repositoryDidUpdateBranches(const Notification&) override { ++branchUpdates; }

protected:
    void viewDidLoad() override
    {
        VLAbstractRepositorySelectorViewController::viewDidLoad();
        tableView()->setModel(&m_model);
    }
    void updateViewComponents() override
    {
        searches << searchString();
        m_model.setStringList(names.filter(searchString()));
    }
    void notifyDelegateWithCurrentSelection() override
    {
        chosen << m_model.stringList().value(tableView()->selectedRow());
    }
    bool shouldSelectRow(int row) const override { return !m_model.stringList().value(row).startsWith('-'); }

private:
    QStringListModel m_model;
};

class SelectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 40);
        window.show();
        selector.names = {"main", "-remote", "origin/main", "feature"};
    }

    QWidget window;
    NameSelector selector;
};

} // namespace

TEST_F(SelectorTest, typingSearchesAndArrowKeysSkipRowsThatCannotBeSelected)
{
    selector.showSelectorForView(&window);
    ASSERT_TRUE(selector.popover().isShown());
    QLineEdit* field = selector.searchField();
    QTest::keyClicks(field, "ma");
    EXPECT_EQ(selector.searches.last(), "ma");
    EXPECT_EQ(selector.viewState().objectForKey(VLAbstractSelectorViewControllerSearchStringKey).toString(),
              "ma");
    EXPECT_EQ(selector.tableView()->numberOfRows(), 2);

    selector.setSearchString(QString());
    selector.performSearch();
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(selector.tableView()->selectedRow(), 0);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(selector.tableView()->selectedRow(), 2);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(selector.tableView()->selectedRow(), 3);
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(selector.tableView()->selectedRow(), 0);
}

TEST_F(SelectorTest, returnTellsOfTheSelectionAndClosesWhileEscapeOnlyCloses)
{
    selector.showSelectorForView(&window);
    QLineEdit* field = selector.searchField();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(selector.chosen.isEmpty());
    EXPECT_TRUE(selector.popover().isShown());

    QTest::keyClicks(field, "feat");
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(selector.chosen, QStringList{"feature"});
    EXPECT_TRUE(selector.searchString().isEmpty());
    EXPECT_FALSE(selector.popover().isShown());

    selector.showSelectorForView(&window);
    QTest::keyClicks(selector.searchField(), "main");
    QTest::keyClick(selector.searchField(), Qt::Key_Down);
    QTest::keyClick(selector.searchField(), Qt::Key_Escape);
    EXPECT_EQ(selector.chosen, QStringList{"feature"});
    EXPECT_TRUE(selector.searchField()->text().isEmpty());
    EXPECT_FALSE(selector.popover().isShown());
}

TEST_F(SelectorTest, returnOnARowClickedInTheListChoosesIt)
{
    selector.showSelectorForView(&window);
    KDTableView* table = selector.tableView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table->window()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(3, 0)).center());
    ASSERT_EQ(table->selectedRow(), 3);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(selector.chosen, QStringList{"feature"});
    EXPECT_FALSE(selector.popover().isShown());
}

TEST_F(SelectorTest, theRepositoryIsInTheViewStateAndObservedWhileShown)
{
    QTemporaryDir folder;
    KDCoreDataStore store(folder.filePath("Velto.sqlite3"), QString::fromLatin1(SQLiteStoreType),
                          QVariantMap(), VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    ASSERT_TRUE(store.initialize(&error));
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store.persistentStoreCoordinator());
    auto repository =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folder.filePath("a")), *context);
    selector.setRepository(repository);
    EXPECT_EQ(selector.repositoryObserver(), nullptr);

    selector.showSelectorForView(&window);
    selector.update();
    EXPECT_EQ(selector.viewState().objectForKey(VLViewStateRepositoryKey).toString(), repository->uuid());
    ASSERT_NE(selector.repositoryObserver(), nullptr);
    VLGitNotificationManager::sharedManager().postNotificationWithName(
        VLGitRepositoryDidUpdateBranchesNotification, repository->objectID());
    EXPECT_EQ(selector.branchUpdates, 1);

    context->deleteObject(repository);
    selector.update();
    EXPECT_EQ(selector.repository(), nullptr);
    EXPECT_FALSE(selector.viewState().objectForKey(VLViewStateRepositoryKey).isValid());
    EXPECT_EQ(selector.repositoryObserver(), nullptr);

    selector.setRepository(repository);
    selector.cancel();
    EXPECT_EQ(selector.repositoryObserver(), nullptr);
}
