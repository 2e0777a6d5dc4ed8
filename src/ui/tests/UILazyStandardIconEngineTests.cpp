#include "VLLazyStandardIconEngine.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QStringList keptImageFiles()
{
    QStringList files;
    QDirIterator found(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           QStringLiteral("/StyleImages"),
                       QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(found.next());
    return files;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

// A kept image of one colour, as the engine writes them.
QByteArray keptImageOfColour(int side, QRgb colour)
{
    QByteArray data("VLSI");
    data.resize(12);
    qToLittleEndian<quint32>(quint32(side), data.data() + 4);
    qToLittleEndian<quint32>(quint32(side), data.data() + 8);
    for (int pixel = 0; pixel < side * side; ++pixel) {
        const quint32 value = colour;
        data.append(reinterpret_cast<const char*>(&value), 4);
    }
    return data;
}

} // namespace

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

// A size drawn once is read back by the next run instead of the style's every size; a damaged or
// foreign file there is no image, and the style's own image is drawn and kept again.
TEST(VLLazyStandardIconEngine, aSizeDrawnOnceIsReadBackByTheNextRun)
{
    const QStyle::StandardPixmap image = QStyle::SP_DriveNetIcon;
    const QImage expected = QApplication::style()->standardIcon(image).pixmap(24).toImage();
    VLLazyStandardIconEngine::forgetImagesOfThisRun();
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/StyleImages"))
        .removeRecursively();
    EXPECT_EQ(VLLazyStandardIconEngine::icon(image).pixmap(24).toImage(), expected);
    const QStringList kept = keptImageFiles();
    ASSERT_EQ(kept.size(), 1);

    const QRgb red = qRgba(255, 0, 0, 255);
    writeFile(kept.first(), keptImageOfColour(expected.width(), red));
    VLLazyStandardIconEngine::forgetImagesOfThisRun();
    const QImage readBack = VLLazyStandardIconEngine::icon(image).pixmap(24).toImage();
    EXPECT_EQ(readBack.size(), expected.size());
    EXPECT_EQ(readBack.pixel(expected.width() / 2, expected.height() / 2), red);

    const QByteArray whole = keptImageOfColour(expected.width(), red);
    QByteArray tooLarge = keptImageOfColour(expected.width(), red);
    qToLittleEndian<quint32>(quint32(100000), tooLarge.data() + 4);
    const QByteArray damaged[] = {whole.left(whole.size() - 1), whole + "x", QByteArray("PNG") + whole.mid(3),
                                  tooLarge, QByteArray()};
    for (const QByteArray& data : damaged) {
        SCOPED_TRACE(testing::Message() << "a file of " << data.size() << " bytes");
        writeFile(kept.first(), data);
        VLLazyStandardIconEngine::forgetImagesOfThisRun();
        EXPECT_EQ(VLLazyStandardIconEngine::icon(image).pixmap(24).toImage(), expected);
        VLLazyStandardIconEngine::forgetImagesOfThisRun();
        EXPECT_EQ(VLLazyStandardIconEngine::icon(image).pixmap(24).toImage(), expected);
    }
}
