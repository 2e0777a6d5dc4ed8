#include "VLImages.h"
#include "VLKeptImageIconEngine.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QString keptImagesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ShippedImages");
}

QStringList keptImageFiles()
{
    QStringList files;
    QDirIterator found(keptImagesFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(found.next());
    return files;
}

QImage drawn(const QIcon& icon, int side, qreal scale = 1)
{
    QImage image(qRound(side * scale), qRound(side * scale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(0, 0, side, side));
    return image;
}

// Overwrites a kept image's pixels with red ones of its size, in the kept file's own format.
void paintKeptImageRed(const QString& path, const QSize& size)
{
    const QRgb red = qRgba(255, 0, 0, 255);
    QByteArray data("VLSI");
    data.resize(12);
    qToLittleEndian<quint32>(quint32(size.width()), data.data() + 4);
    qToLittleEndian<quint32>(quint32(size.height()), data.data() + 8);
    for (int pixel = 0; pixel < size.width() * size.height(); ++pixel)
        data.append(reinterpret_cast<const char*>(&red), 4);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

} // namespace

// Drawn from kept pixels or not, a shipped image looks as Qt draws its file, in every mode and size.
TEST(VLShippedImageIconEngine, drawsWhatQtDrawsFromTheFileAndSoDoesTheNextRun)
{
    QDir(keptImagesFolder()).removeRecursively();
    for (const bool isKept : {false, true}) {
        VLKeptImageIconEngine::forgetImagesOfThisRun();
        for (const char* name : {"empty_view_icon_dropfolder", "sidebar_bookmark", "velto"}) {
            const QIcon file(QStringLiteral(":/images/%1.svg").arg(QString::fromLatin1(name)));
            const QIcon shipped = VLImages::imageNamed(QString::fromLatin1(name));
            // A drawing has no sizes of its own: a window icon is drawn at the sizes the window asks.
            EXPECT_EQ(shipped.availableSizes(), file.availableSizes()) << name;
            for (const int side : {16, 24, 64}) {
                SCOPED_TRACE(testing::Message() << name << " at " << side << (isKept ? ", kept" : ""));
                EXPECT_EQ(shipped.actualSize(QSize(side, side)), file.actualSize(QSize(side, side)));
                for (const QIcon::Mode mode :
                     {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    EXPECT_EQ(shipped.pixmap(side, mode).toImage(), file.pixmap(side, mode).toImage())
                        << "mode " << int(mode);
                EXPECT_EQ(drawn(shipped, side), drawn(file, side));
            }
        }
    }
}

// The next run takes the kept pixels instead of drawing the file again.
TEST(VLShippedImageIconEngine, aSizeDrawnOnceIsReadBackByTheNextRun)
{
    const QString name = QStringLiteral("folder");
    VLKeptImageIconEngine::forgetImagesOfThisRun();
    QDir(keptImagesFolder()).removeRecursively();
    const QImage first = VLImages::imageNamed(name).pixmap(20).toImage();
    const QStringList kept = keptImageFiles();
    ASSERT_EQ(kept.size(), 1);

    const QRgb red = qRgba(255, 0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(paintKeptImageRed(kept.first(), first.size()));

    VLKeptImageIconEngine::forgetImagesOfThisRun();
    const QImage readBack = VLImages::imageNamed(name).pixmap(20).toImage();
    EXPECT_EQ(readBack.size(), first.size());
    EXPECT_EQ(readBack.pixel(first.width() / 2, first.height() / 2), red);
}

// A size up to 64 pixels is held for the run; a larger one (a window's icon) is read from its kept
// pixels each time it is asked for, so that what a run reads once does not stay.
TEST(VLShippedImageIconEngine, onlySmallSizesAreHeldForTheRun)
{
    const QString name = QStringLiteral("velto");
    const QRgb red = qRgba(255, 0, 0, 255);
    for (const int side : {20, 64, 128}) {
        SCOPED_TRACE(side);
        VLKeptImageIconEngine::forgetImagesOfThisRun();
        QDir(keptImagesFolder()).removeRecursively();
        const QImage first = VLImages::imageNamed(name).pixmap(side).toImage();
        const QStringList kept = keptImageFiles();
        ASSERT_EQ(kept.size(), 1);
        ASSERT_NO_FATAL_FAILURE(paintKeptImageRed(kept.first(), first.size()));

        const QImage again = VLImages::imageNamed(name).pixmap(side).toImage();
        const QPoint middle(first.width() / 2, first.height() / 2);
        if (side > 64)
            EXPECT_EQ(again.pixel(middle), red) << "a large size was held";
        else
            EXPECT_EQ(again.pixel(middle), first.pixel(middle)) << "a small size was read again";
    }
}

// On a screen of scale 2 a shipped image has the device pixels Qt's own drawing of its file has,
// not twice as many on each side scaled down again.
TEST(VLShippedImageIconEngine, drawsAtTheScreensScaleAsQtDrawsTheFile)
{
    QDir(keptImagesFolder()).removeRecursively();
    for (const bool isKept : {false, true}) {
        VLKeptImageIconEngine::forgetImagesOfThisRun();
        for (const char* name : {"empty_view_icon_dropfolder", "sidebar_bookmark"}) {
            const QIcon file(QStringLiteral(":/images/%1.svg").arg(QString::fromLatin1(name)));
            const QIcon shipped = VLImages::imageNamed(QString::fromLatin1(name));
            for (const int side : {16, 24}) {
                SCOPED_TRACE(testing::Message() << name << " at " << side << (isKept ? ", kept" : ""));
                const QPixmap expected = file.pixmap(QSize(side, side), 2.0);
                const QPixmap pixmap = shipped.pixmap(QSize(side, side), 2.0);
                EXPECT_EQ(pixmap.size(), expected.size());
                EXPECT_EQ(pixmap.devicePixelRatio(), expected.devicePixelRatio());
                EXPECT_EQ(pixmap.toImage(), expected.toImage());
                EXPECT_EQ(drawn(shipped, side, 2), drawn(file, side, 2));
            }
        }
    }
}
