#include "VLKeptImageIconEngine.h"

#include "CacheFile.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtEndian>
#include <cstring>

namespace {

// A kept image: "VLSI", width and height (32 bits, little-endian), then its premultiplied pixels
// exactly as drawn (a PNG would not give back the premultiplied values bit for bit).
constexpr char FileMagic[] = "VLSI";
constexpr int HeaderSize = 12;
constexpr int LargestSide = 1024;
// A larger image (a window's icon at 128 pixels, a picture) is asked for once in a while, by a new
// window or a sheet: held for the run it would stay for days, so it is read from its file each time.
constexpr int LargestHeldSide = 64;

// An image of one size, scale and state, as this run keeps it: compared as numbers and the image's
// name, the file's name being formatted only when the run first needs that size.
struct RunKey {
    QString image;
    int width;
    int height;
    int scalePercent;
    int state;
    bool operator==(const RunKey&) const = default;
    friend size_t qHash(const RunKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.image, key.width, key.height, key.scalePercent, key.state);
    }
};

QHash<RunKey, QPixmap>& imagesOfThisRun()
{
    static QHash<RunKey, QPixmap> images;
    return images;
}

QImage readKeptImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < HeaderSize || !data.startsWith(FileMagic))
        return {};
    const auto width = qFromLittleEndian<quint32>(data.constData() + 4);
    const auto height = qFromLittleEndian<quint32>(data.constData() + 8);
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide ||
        data.size() != HeaderSize + qsizetype(width) * height * 4)
        return {};
    const QImage pixels(reinterpret_cast<const uchar*>(data.constData() + HeaderSize), int(width),
                        int(height), int(width) * 4, QImage::Format_ARGB32_Premultiplied);
    return pixels.copy();
}

void keepImage(const QString& path, const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull() || pixels.width() > LargestSide || pixels.height() > LargestSide)
        return;
    QByteArray data(HeaderSize, Qt::Uninitialized);
    std::memcpy(data.data(), FileMagic, 4);
    qToLittleEndian<quint32>(quint32(pixels.width()), data.data() + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), data.data() + 8);
    for (int row = 0; row < pixels.height(); ++row)
        data.append(reinterpret_cast<const char*>(pixels.constScanLine(row)), pixels.width() * 4);
    // Drawn before the first window's paint: a sync to disk for each image would hold it up.
    CacheFile::write(path, data);
}

} // namespace

void VLKeptImageIconEngine::forgetImagesOfThisRun()
{
    imagesOfThisRun().clear();
}

QPixmap VLKeptImageIconEngine::normalPixmap(const QSize& size, QIcon::State state, qreal scale)
{
    const RunKey runKey{imageName(), size.width(), size.height(), qRound(scale * 100), int(state)};
    QHash<RunKey, QPixmap>& images = imagesOfThisRun();
    if (const auto found = images.constFind(runKey); found != images.cend())
        return *found;
    const QString sizeName = QStringLiteral("%1x%2-%3-%4")
                                 .arg(runKey.width)
                                 .arg(runKey.height)
                                 .arg(runKey.scalePercent)
                                 .arg(runKey.state);
    const QString path = keptImagePath(sizeName);
    QPixmap pixmap = QPixmap::fromImage(readKeptImage(path));
    if (pixmap.isNull()) {
        pixmap = sourcePixmap(size, state);
        keepImage(path, pixmap.toImage());
    }
    pixmap.setDevicePixelRatio(scale);
    if (pixmap.width() <= LargestHeldSide && pixmap.height() <= LargestHeldSide)
        images.insert(runKey, pixmap);
    return pixmap;
}

void VLKeptImageIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    const QSize fitted = actualSize(rect.size(), mode, state);
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, rect);
    painter->drawPixmap(target, scale > 1 ? scaledPixmap(target.size() * scale, mode, state, scale)
                                          : pixmap(target.size(), mode, state));
}

QSize VLKeptImageIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State state)
{
    return normalPixmap(size, state, 1).size();
}

QPixmap VLKeptImageIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1);
}

// Other modes derive from the normal image as Qt's own icons do when a source has no image of
// its own for them, and an active image is drawn as the normal one.
QPixmap VLKeptImageIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                            qreal scale)
{
    const QPixmap normal = normalPixmap(size, state, scale);
    if (mode == QIcon::Normal || mode == QIcon::Active)
        return normal;
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, normal, &option);
}

bool VLKeptImageIconEngine::isNull()
{
    return false;
}
