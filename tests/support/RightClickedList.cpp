/*
 * Plays a whole right click on one row and checks that only a passing mark on that row comes of
 * it. The selection is reduced to text, and the row to a small picture, so that before, during and
 * after can be compared. What the menu shows is gathered while it is open, and judged after it has
 * closed and the main queue is drained.
 */
#include "RightClickedList.h"

#include "MainQueuePump.h"
#include "OpenMenuStep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

// Each row is written with its parent's text, since row numbers repeat under different parents:
// "2/Src current 2/Src". Sorting makes the text independent of the order in which the rows were
// selected. Without a current index the row reads as -1.
std::string selectionOf(const QAbstractItemView& view)
{
    QStringList rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows.append(QString::number(index.row()) + "/" + index.parent().data().toString());
    rows.sort();
    const QModelIndex current = view.currentIndex();
    return (rows.join(", ") + " current " + QString::number(current.row()) + "/" +
            current.parent().data().toString())
        .toStdString();
}

void expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(const RightClickedList& list)
{
    ASSERT_TRUE(list.view);
    ASSERT_FALSE(list.clickedRow.isEmpty());
    QWidget* viewport = list.view->viewport();
    const QPoint point = list.clickedRow.center();
    // A strip 4 pixels wide at the viewport's left edge, as high as the row.
    const auto rowImage = [&] {
        return viewport->grab(QRect(QPoint(0, list.clickedRow.top()), QSize(4, list.clickedRow.height())))
            .toImage();
    };
    const std::string selectedBefore = selectionOf(*list.view);
    const QString shownBefore = list.shownText();

    QTest::mousePress(viewport, Qt::RightButton, {}, point);
    // Taken after the press, so that a change the press alone makes is not mistaken for the menu's
    // mark.
    const QImage unmarked = rowImage();
    QStringList titles;
    std::string selectedWithMenu;
    bool isMarked = false;
    bool wasOpen = false;
    // Made before the request is sent, so that it is in place when the menu opens. A disabled
    // item's title gets " (off)", which keeps it from matching the expected title exactly.
    const OpenMenuStep readMenu([&](QMenu& menu) {
        for (const QAction* item : menu.actions())
            if (!item->isSeparator())
                titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
        selectedWithMenu = selectionOf(*list.view);
        isMarked = rowImage() != unmarked;
        menu.close();
        wasOpen = true;
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &request);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return wasOpen; }));
    QTest::mouseRelease(viewport, Qt::RightButton, {}, point);
    QTest::mouseDClick(viewport, Qt::RightButton, {}, point);
    drainMainQueue();

    EXPECT_TRUE(titles.contains(list.titleOfClickedRow)) << qPrintable(titles.join(", "));
    EXPECT_EQ(selectedWithMenu, selectedBefore);
    EXPECT_TRUE(isMarked) << "the clicked row is ringed while its menu is open";
    EXPECT_EQ(rowImage(), unmarked) << "the ring goes with the menu";
    EXPECT_EQ(selectionOf(*list.view), selectedBefore);
    EXPECT_EQ(list.shownText().toStdString(), shownBefore.toStdString());
}
