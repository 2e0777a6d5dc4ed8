/*
 * Checks how a commit history is divided by headings for days, weeks, months or years. The row
 * test imports a line of commits, loads it page by page and writes the resulting rows as a short
 * string to compare, while a recording delegate notes which rows were inserted. The remaining
 * tests call the heading item directly for its titles and time spans and need no repository. The
 * grouping is a plain number throughout: 1 for days, 2 for weeks, 3 for months, 7 for years and 0
 * for none.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRepository.h"
#include "VLHistoryItemController.h"
#include "VLHistoryItemControllerDelegate.h"

#include <QDateTime>

namespace {

// A line of commits, the first listed newest, each at noon (UTC) of its day so that any time zone
// keeps the day.
QByteArray streamOfCommitsOn(const QStringList& days)
{
    QByteArray stream;
    // Runs from the last day to the first, because the days are listed newest first but a parent
    // has to be written before its child. Of six days, index 5 becomes mark 1 and index 0 becomes
    // mark 6.
    for (qsizetype index = days.size() - 1; index >= 0; --index) {
        const QDate day = QDate::fromString(days[index], Qt::ISODate);
        const qint64 time = QDateTime(day, QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        const QByteArray message = "commit of " + days[index].toUtf8() + "\n";
        // The number after "data" is a count of bytes, so it is taken from the UTF-8 message with
        // its newline; a wrong count would make git misread what follows.
        stream += "commit refs/heads/main\nmark :" + QByteArray::number(days.size() - index) +
                  "\ncommitter A <a@example.com> " + QByteArray::number(time) + " +0000\ndata " +
                  QByteArray::number(message.size()) + "\n" + message;
        // The oldest commit has no parent. Of six days, index 4 has mark 2 and names mark 6 - 4 -
        // 1 = 1.
        if (index < days.size() - 1)
            stream += "from :" + QByteArray::number(days.size() - index - 1) + "\n";
        stream += "\n";
    }
    return stream;
}

class InsertRecorder : public VLHistoryItemControllerDelegate {
public:
    void historyItemControllerDidReloadItems(VLHistoryItemController& controller) override
    {
        // The row count at the reload is the base to which the inserted counts are added later.
        reloadedRows = controller.rowCount();
    }
    void historyItemControllerDidInsertItems(VLHistoryItemController&, qsizetype first, qsizetype count) override
    {
        inserts.append({first, count});
    }
    QList<std::pair<qsizetype, qsizetype>> inserts;
    qsizetype reloadedRows = 0;
};

class HistoryDateGroupTest : public ModelFixture {
protected:
    // "h" for a heading row, "c" for a commit row, a heading's group number after it.
    static QString rowsOf(const VLHistoryItemController& controller)
    {
        QString rows;
        for (qsizetype row = 0; row < controller.rowCount(); ++row) {
            // A null group means that the row is a commit.
            if (const VLHistoryDateGroupItem* group = controller.dateGroupItemAtRow(row))
                rows += QStringLiteral("h%1").arg(group->groupNumber());
            else
                rows += QStringLiteral("c");
        }
        return rows;
    }
    static void loadEverything(VLHistoryItemController& controller)
    {
        controller.reloadItems();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
        // Each call brings one page, so this repeats until none is left. ASSERT returns from the
        // function, so a load that hangs ends the loop too.
        while (controller.hasAdditionalCommits()) {
            controller.loadMoreItems();
            ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
        }
    }
};

} // namespace

TEST_F(HistoryDateGroupTest, commitsAreGroupedInDateOrderOnlyAndPagesContinueTheLastGroup)
{
    folders.makeRepositoryFromFastImport(streamOfCommitsOn(
        {"2026-03-05", "2026-03-05", "2026-03-02", "2026-02-05", "2025-02-05", "2025-02-04"}));
    const auto repository = makeRecord("repo");
    struct Case {
        const char* name;
        qint64 groupingType;
        VLGitLogSortOptions sort;
        QString rows;
    };
    // Groups are numbered from 0 in list order. By week, 2 March 2026 is a Monday and the 5th its
    // Thursday, so three commits share group 0. The fifths of February 2026 and 2025 stay apart in
    // each grouping, as the year counts too.
    const QList<Case> cases{
        {"day", 1, VLGitLogSortByDate | VLGitLogSortTopological, "h0cch1ch2ch3ch4c"},
        {"week", 2, VLGitLogSortByDate, "h0ccch1ch2cc"},
        {"month", 3, VLGitLogSortByDate, "h0ccch1ch2cc"},
        {"year", 7, VLGitLogSortByDate, "h0cccch1cc"},
        {"none", 0, VLGitLogSortByDate, "cccccc"},
        {"topological order", 1, VLGitLogSortTopological, "cccccc"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        VLHistoryItemController controller(repository);
        InsertRecorder recorder;
        controller.setDelegate(&recorder);
        // Pages of one commit: each page extends the group before it or opens one.
        controller.setPageSize(1);
        VLHistoryItemLoadingConfiguration configuration;
        configuration.options.sortOptions = test.sort;
        configuration.groupingType = test.groupingType;
        controller.setConfiguration(configuration);
        loadEverything(controller);
        EXPECT_EQ(rowsOf(controller), test.rows);
        // Inserted rows are the rows after those shown, headings with them.
        qsizetype rows = recorder.reloadedRows;
        // By day, the first page shows 2 rows, a heading and its commit. The second page adds row
        // 2 to that group, and the third adds rows 3 and 4, a new heading with its commit.
        for (const auto& [first, count] : recorder.inserts) {
            EXPECT_EQ(first, rows);
            rows += count;
        }
        EXPECT_EQ(rows, controller.rowCount());
        for (qsizetype index = 0; index < controller.items().size(); ++index) {
            // A commit's row is its index plus the headings above it, and the two lookups must
            // undo each other. By day, commit 2 is at row 4, after h0, two commits and h1.
            const qsizetype row = controller.rowOfCommitIndex(index);
            EXPECT_EQ(controller.dateGroupItemAtRow(row), nullptr);
            EXPECT_EQ(controller.commitIndexOfRow(row), index);
        }
    }
}

TEST(VLHistoryDateGroupItem, headingsAreTitledByTheirGrouping)
{
    const qint64 time = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    // The expected text uses the default locale as well, so the check doesn't depend on the
    // language of the machine.
    EXPECT_EQ(VLHistoryDateGroupItem(0, time, 3, false, 0).title(), QLocale().toString(QDate(2026, 3, 10), "MMMM yyyy"));
    // 1 January 2026 is a Thursday and so lies in ISO week 1, which puts 10 March in week 11.
    EXPECT_TRUE(VLHistoryDateGroupItem(0, time, 2, false, 0).title().endsWith("(CW11)"));
    // Numbers without a title of their own, here 0 and 4, fall back to a general word.
    EXPECT_EQ(VLHistoryDateGroupItem(0, time, 0, false, 0).title(), "Group");
    EXPECT_EQ(VLHistoryDateGroupItem(0, time, 4, false, 0).title(), "Group");
}

TEST(VLHistoryDateGroupItem, aGroupsSpanHoldsExactlyTheTimesOfItsKeyAroundTheTimeItWasMadeFor)
{
    // Every 7 hours over two years, so that each kind of group starts at many different times.
    const qint64 start = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    // 732 days cover 2025 and 2026 whole, 730 days, and reach 2 days into 2027, so the turn of the
    // year is crossed twice.
    const qint64 end = start + 2 * 366 * 24 * 3600;
    for (const qint64 groupingType : {1, 2, 3, 7}) {
        SCOPED_TRACE(groupingType);
        // 7 and 24 share no factor, so the 24 steps of one week pass through each hour of the day,
        // midnight included.
        for (qint64 time = start; time < end; time += 7 * 3600) {
            const VLHistoryDateGroupItem::GroupSpan span = VLHistoryDateGroupItem::groupSpan(time, groupingType);
            const qint64 key = VLHistoryDateGroupItem::groupKey(time, groupingType);
            // There are about 2500 steps for each grouping, so ASSERT ends the test at the first
            // mismatch instead of reporting thousands.
            ASSERT_TRUE(span.contains(time));
            ASSERT_EQ(span.key, key);
            // Both ends must have the key of the time itself, so a span that reaches into a
            // neighbouring group fails. The end is exclusive: endTime - 1 is the last second
            // inside.
            ASSERT_EQ(VLHistoryDateGroupItem::groupKey(span.startTime, groupingType), key);
            ASSERT_EQ(VLHistoryDateGroupItem::groupKey(span.endTime - 1, groupingType), key);
        }
    }
}
