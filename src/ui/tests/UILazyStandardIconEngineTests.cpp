#include "VLLazyStandardIconEngine.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// A style image read when drawn looks as the style's own icon does, at every size the toolbar asks.
TEST(VLLazyStandardIconEngine, drawsTheStylesImage)
{
    const QStyle::StandardPixmap images[] = {QStyle::SP_BrowserReload, QStyle::SP_ArrowBack,
                                             QStyle::SP_DirOpenIcon, QStyle::SP_MessageBoxWarning};
    for (const QStyle::StandardPixmap image : images) {
        for (const int side : {16, 24, 32}) {
            SCOPED_TRACE(testing::Message() << "image " << int(image) << " at " << side);
            const QIcon expected = QApplication::style()->standardIcon(image);
            const QIcon lazy = VLLazyStandardIconEngine::icon(image);
            EXPECT_FALSE(lazy.isNull());
            EXPECT_EQ(lazy.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side)));
            EXPECT_EQ(lazy.pixmap(side).toImage(), expected.pixmap(side).toImage());
            EXPECT_EQ(lazy.pixmap(side, QIcon::Disabled).toImage(),
                      expected.pixmap(side, QIcon::Disabled).toImage());

            QImage drawnLazy(side, side, QImage::Format_ARGB32_Premultiplied);
            QImage drawnExpected = drawnLazy;
            drawnLazy.fill(Qt::transparent);
            drawnExpected.fill(Qt::transparent);
            {
                QPainter painter(&drawnLazy);
                lazy.paint(&painter, drawnLazy.rect());
            }
            {
                QPainter painter(&drawnExpected);
                expected.paint(&painter, drawnExpected.rect());
            }
            EXPECT_EQ(drawnLazy, drawnExpected);
        }
    }
}
