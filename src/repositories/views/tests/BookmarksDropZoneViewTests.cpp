#include "VLBookmarksDropZoneView.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

// The zone's border is the dashed rounded line that Qt's pen draws, pixel for pixel, at sizes from
// a narrow pane to a wide window.
TEST(BookmarksDropZoneView, drawsTheDashedBorderOfItsPen)
{
    for (const QSize size : {QSize(120, 90), QSize(640, 480), QSize(1400, 1000), QSize(333, 777)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        VLBookmarksDropZoneView zone;
        zone.resize(size);
        QWidget plain;
        plain.resize(size);
        QImage expected = plain.grab().toImage();
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            const qreal width = zone.lineWidth();
            QPainterPath path;
            path.addRoundedRect(QRectF(QPointF(), QSizeF(size)).adjusted(width, width, -width, -width),
                                zone.borderRadius(), zone.borderRadius());
            QPen pen(zone.lineColor(), width);
            pen.setDashPattern({zone.dashLength() / width, zone.dashSpaceLength() / width});
            pen.setDashOffset(zone.dashPhase() / width);
            painter.setPen(pen);
            painter.drawPath(path);
        }
        const QImage drawn = zone.grab().toImage();
        EXPECT_NE(drawn, plain.grab().toImage()) << "a border is drawn";
        EXPECT_EQ(drawn, expected);
    }
}
