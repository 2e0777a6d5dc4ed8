/*
 * Checks when a commit list view paints its viewport again after its model changes. An event
 * filter counts the paint events while one test runs a table of changes, each on a fresh model and
 * view. A case lets the view settle and clears the count, makes its change and waits for the
 * scroll range to grow, so the count is read only once the view has taken in the new rows.
 */
#include "MainQueuePump.h"
#include "VLHistoryCommitListView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

namespace {
// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the view still paints as usual.
        return false;
    }
};

void appendRows(QStandardItemModel& model, int count)
{
    for (int index = 0; index < count; ++index)
        model.appendRow(new QStandardItem(QStringLiteral("Row %1").arg(model.rowCount())));
}
} // namespace

TEST(VLHistoryCommitListView, rowsAppendedBelowTheRowsShownOnlyGrowTheScrollBarWhileAnyOtherChangeRepaints)
{
    enum class Change { AppendBelowShownRows, AppendUnderShortList, InsertAmongShownRows, Reset };
    // At 20 pixels a row, a view 300 pixels high fits at most 15 rows. With 100 rows (2000 pixels)
    // an appended row lands out of sight; with 3 rows (60 pixels) it lands in the empty space
    // under them.
    const struct {
        Change change;
        int rowsBefore;
        bool repaints;
    } cases[] = {
        {Change::AppendBelowShownRows, 100, false},
        {Change::AppendUnderShortList, 3, true},
        {Change::InsertAmongShownRows, 100, true},
        {Change::Reset, 100, true},
    };
    for (const auto& test : cases) {
        QStandardItemModel model;
        appendRows(model, test.rowsBefore);
        VLHistoryCommitListView view;
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(20);
        view.resize(400, 300);
        PaintCounter paints;
        view.viewport()->installEventFilter(&paints);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return paints.count > 0; })) << "the list was never painted";
        QCoreApplication::processEvents();
        // Paints from showing the window must not count, so the zero comes after them.
        paints.count = 0;
        const int maximumBefore = view.verticalScrollBar()->maximum();

        switch (test.change) {
        case Change::AppendBelowShownRows:
        case Change::AppendUnderShortList:
            appendRows(model, 100);
            break;
        case Change::InsertAmongShownRows:
            for (int index = 0; index < 100; ++index)
                model.insertRow(2, new QStandardItem(QStringLiteral("New")));
            break;
        case Change::Reset:
            model.clear();
            // 200 rows, not 100: the range has to pass its earlier maximum for the wait below to
            // end.
            appendRows(model, 200);
            break;
        }
        ASSERT_TRUE(pumpMainQueueUntil([&] { return view.verticalScrollBar()->maximum() > maximumBefore; }))
            << "the scroll range never grew";
        if (test.repaints) {
            EXPECT_TRUE(pumpMainQueueUntil([&] { return paints.count > 0; }))
                << "the rows shown were not repainted";
        } else {
            // Whatever was posted has been delivered.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(paints.count, 0) << "rows appended out of view repaint the rows shown";
        }
        EXPECT_EQ(view.rowAt(0), 0);
    }
}
