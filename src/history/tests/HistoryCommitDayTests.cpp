/*
 * Checks the list of days derived from a loaded commit history, where each entry carries the
 * revision and date of the first listed commit of its day. load() imports a generated chain of
 * commits and returns a history controller that has loaded its first page. The day controller
 * reads from that one through a plain pointer, so the tests keep the history controller alive
 * alongside it. They call reload() to build the list anew and reloadAppendedItems() after a
 * further page.
 */
#include "FastImportHistory.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitDayItemController.h"
#include "VLHistoryCommitDayItemControllerDelegate.h"
#include "VLHistoryItemController.h"

namespace {

class CountingDelegate : public VLHistoryCommitDayItemControllerDelegate {
public:
    void historyCommitDayItemControllerDidReload(VLHistoryCommitDayItemController&) override { ++reloads; }
    int reloads = 0;
};

// Noon, so that the local day is the same in any time zone of the machine running the tests.
qint64 noon(int year, int month, int day, int minutes = 0)
{
    // The minutes set commits of one day apart and must stay below 60, or the time would be
    // invalid.
    return QDateTime(QDate(year, month, day), QTime(12, minutes), Qt::LocalTime).toSecsSinceEpoch();
}

class HistoryCommitDayTest : public ModelFixture {
protected:
    // The commits on main, oldest first, one a time; answers the list loaded in `order`.
    std::unique_ptr<VLHistoryItemController> load(const QByteArray& stream, VLGitLogSortOptions order,
                                                  qsizetype pageSize = 100)
    {
        folders.makeRepositoryFromFastImport(stream);
        auto controller = std::make_unique<VLHistoryItemController>(makeRecord("repo"));
        VLHistoryItemLoadingConfiguration configuration;
        configuration.options.sortOptions = order;
        controller->setConfiguration(configuration);
        // Set before loading, since the first page already depends on it: all five commits of the
        // first test fit in the default 100, while the paging test gets 2 of its 4.
        controller->setPageSize(pageSize);
        controller->reloadItems();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }, 30000));
        return controller;
    }
    static QByteArray chain(const QList<qint64>& times)
    {
        QByteArray stream;
        // Commits are numbered from 1, and each passes the number of the one before it: the first
        // gives 0, the fifth 4.
        for (int index = 0; index < times.size(); ++index)
            stream += makeFastImportCommit("refs/heads/main", index + 1, times[index],
                                           "Commit " + QByteArray::number(index + 1), index);
        return stream;
    }
    static QStringList dayTexts(const VLHistoryCommitDayItemController& controller)
    {
        QStringList days;
        for (const VLHistoryCommitDayItem& item : controller.items())
            days << item.day();
        return days;
    }
};

} // namespace

TEST_F(HistoryCommitDayTest, eachDayNamesTheFirstListedCommitOfItsDay)
{
    // Three commits on the 4th, one on the 5th; and the 5th of the next month.
    const auto controller =
        load(chain({noon(2026, 3, 4), noon(2026, 3, 4, 1), noon(2026, 3, 4, 2), noon(2026, 3, 5), noon(2026, 4, 5)}),
             VLGitLogSortByDate | VLGitLogSortTopological);
    VLHistoryCommitDayItemController days;
    CountingDelegate delegate;
    days.setDelegate(&delegate);
    days.setHistoryItemController(controller.get());
    days.reload();
    EXPECT_EQ(delegate.reloads, 1);
    // Listed newest first: 5 April, 5 March, then 4 March. Both fifths get an entry, so days are
    // told apart by the whole date although the text shows only the day.
    EXPECT_EQ(dayTexts(days), (QStringList{"5", "5", "4"}));
    const QList<VLHistoryCommitItem>& commits = controller->items();
    ASSERT_EQ(days.items().size(), 3);
    // Day and commit indexes agree only because the first two days have one commit each. The other
    // two commits of the 4th follow at indexes 3 and 4.
    EXPECT_EQ(days.items()[0].revision(), commits[0].commit().commitHash());
    EXPECT_EQ(days.items()[1].revision(), commits[1].commit().commitHash());
    EXPECT_EQ(days.items()[2].revision(), commits[2].commit().commitHash()); // the 4th's newest
    EXPECT_EQ(days.items()[2].date(), commits[2].commit().committerDate());

    // Without a history, reload() has to empty the list and still tell the delegate.
    days.setHistoryItemController(nullptr);
    days.reload();
    EXPECT_TRUE(days.items().isEmpty());
    EXPECT_EQ(delegate.reloads, 2);
}

TEST_F(HistoryCommitDayTest, aDayThatRecursLaterInTopologicalOrderGetsNoSecondEntryAndPagesAddOnlyTheirDays)
{
    // Dates out of order: the 2nd, the 9th, the 2nd again; listed newest commit first.
    const auto controller =
        load(chain({noon(2026, 5, 2), noon(2026, 5, 9), noon(2026, 5, 2, 5), noon(2026, 5, 7)}), VLGitLogSortTopological, 2);
    VLHistoryCommitDayItemController days;
    // No delegate is set in this test, so the day controller has to work without one.
    days.setHistoryItemController(controller.get());
    days.reload();
    // The first page holds the two newest commits, those of the 7th and the later one of the 2nd.
    EXPECT_EQ(dayTexts(days), (QStringList{"7", "2"}));
    controller->loadMoreItems();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }, 30000));
    ASSERT_EQ(controller->items().size(), 4);
    days.reloadAppendedItems();
    // The second page brings the 9th and the 2nd again. The 2nd has its entry from the first page,
    // so only the 9th is added, at the end and not in date order.
    EXPECT_EQ(dayTexts(days), (QStringList{"7", "2", "9"}));
    const QList<VLHistoryCommitDayItem> appended = days.items();
    days.reload();
    // Growing the list page by page has to give the same entries as building it in one go.
    EXPECT_EQ(days.items(), appended);
}
