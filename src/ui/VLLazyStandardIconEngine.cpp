#include "VLLazyStandardIconEngine.h"

#include "VLApplicationStyle.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyleOption>
#include <QtEndian>
#include <cstring>

namespace {

// A kept image: "VLSI", width and height (32 bits, little-endian), then its premultiplied pixels
// exactly as drawn (a PNG would not give back the premultiplied values bit for bit).
constexpr char FileMagic[] = "VLSI";
constexpr int HeaderSize = 12;
constexpr int LargestSide = 1024;

QHash<QString, QPixmap>& imagesOfThisRun()
{
    static QHash<QString, QPixmap> images;
    return images;
}

QHash<int, QIcon>& styleIcons()
{
    static QHash<int, QIcon> icons;
    return icons;
}

const QIcon& styleIcon(QStyle::StandardPixmap image)
{
    QHash<int, QIcon>& icons = styleIcons();
    auto found = icons.find(image);
    if (found == icons.end())
        found = icons.insert(image, VLApplicationStyle::imageStyle()->standardIcon(image));
    return *found;
}

// The style, the icon theme it may take images from and Qt's version decide what an image looks like.
QString keptImagesFolder()
{
    const QString maker = QStringLiteral("%1\n%2\n%3\n%4")
                              .arg(VLApplicationStyle::imageStyle()->name(), QIcon::themeName(),
                                   QIcon::fallbackThemeName(), QString::fromLatin1(qVersion()));
    const QByteArray digest = QCryptographicHash::hash(maker.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("StyleImages/") + QString::fromLatin1(digest.left(16)));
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
    const QImage pixels(reinterpret_cast<const uchar*>(data.constData() + HeaderSize), int(width), int(height),
                        int(width) * 4, QImage::Format_ARGB32_Premultiplied);
    return pixels.copy();
}

void keepImage(const QString& path, const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull() || pixels.width() > LargestSide || pixels.height() > LargestSide ||
        !QDir().mkpath(QFileInfo(path).path()))
        return;
    QByteArray data(HeaderSize, Qt::Uninitialized);
    std::memcpy(data.data(), FileMagic, 4);
    qToLittleEndian<quint32>(quint32(pixels.width()), data.data() + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), data.data() + 8);
    for (int row = 0; row < pixels.height(); ++row)
        data.append(reinterpret_cast<const char*>(pixels.constScanLine(row)), pixels.width() * 4);
    // A cache: an image not kept is made again by the next run.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        file.commit();
}

} // namespace

VLLazyStandardIconEngine::VLLazyStandardIconEngine(QStyle::StandardPixmap image)
    : m_image(image)
{
}

QIcon VLLazyStandardIconEngine::icon(QStyle::StandardPixmap image)
{
    return QIcon(new VLLazyStandardIconEngine(image));
}

void VLLazyStandardIconEngine::forgetImagesOfThisRun()
{
    imagesOfThisRun().clear();
    styleIcons().clear();
}

QPixmap VLLazyStandardIconEngine::normalPixmap(const QSize& size, QIcon::State state, qreal scale)
{
    const QString name = QStringLiteral("%1-%2x%3-%4-%5")
                             .arg(int(m_image))
                             .arg(size.width())
                             .arg(size.height())
                             .arg(qRound(scale * 100))
                             .arg(int(state));
    QHash<QString, QPixmap>& images = imagesOfThisRun();
    if (const auto found = images.constFind(name); found != images.cend())
        return *found;
    const QString path = QDir(keptImagesFolder()).filePath(name);
    QPixmap pixmap = QPixmap::fromImage(readKeptImage(path));
    if (pixmap.isNull()) {
        pixmap = styleIcon(m_image).pixmap(size, scale, QIcon::Normal, state);
        keepImage(path, pixmap.toImage());
    }
    pixmap.setDevicePixelRatio(scale);
    images.insert(name, pixmap);
    return pixmap;
}

void VLLazyStandardIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                     QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    const QSize fitted = actualSize(rect.size(), mode, state);
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, rect);
    painter->drawPixmap(target, scale > 1 ? scaledPixmap(target.size() * scale, mode, state, scale)
                                          : pixmap(target.size(), mode, state));
}

QSize VLLazyStandardIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State state)
{
    return normalPixmap(size, state, 1).size();
}

QPixmap VLLazyStandardIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1);
}

// Other modes derive from the normal image as Qt's own icons do: the style's images come in the
// normal mode alone, and the style draws an active image as the normal one.
QPixmap VLLazyStandardIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                               qreal scale)
{
    const QPixmap normal = normalPixmap(size, state, scale);
    if (mode == QIcon::Normal || mode == QIcon::Active)
        return normal;
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, normal, &option);
}

QList<QSize> VLLazyStandardIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return styleIcon(m_image).availableSizes(mode, state);
}

QString VLLazyStandardIconEngine::key() const
{
    return QStringLiteral("VLLazyStandardIconEngine");
}

QIconEngine* VLLazyStandardIconEngine::clone() const
{
    return new VLLazyStandardIconEngine(m_image);
}

// The style has an image for every standard one it is asked for here.
bool VLLazyStandardIconEngine::isNull()
{
    return false;
}
