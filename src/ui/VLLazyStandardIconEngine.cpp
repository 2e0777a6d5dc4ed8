/*
 * Supplies the style's standard images to the base class, which calls in here only for a size it
 * has not kept. Loading the style's icon is put off until sourcePixmap() or availableSizes() needs
 * it, and the icon is then shared by all engines of this run. Files go into a folder named after
 * what determines the images' look, so a change of style or theme leads to another folder.
 */
#include "VLLazyStandardIconEngine.h"

#include "VLApplicationStyle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QStandardPaths>
#include <optional>

namespace {

QHash<int, QIcon>& styleIcons()
{
    static QHash<int, QIcon> icons;
    return icons;
}

const QIcon& styleIcon(QStyle::StandardPixmap image)
{
    // The result refers into the hash and must be used before another image is added or the hash
    // is cleared.
    QHash<int, QIcon>& icons = styleIcons();
    auto found = icons.find(image);
    if (found == icons.end())
        found = icons.insert(image, VLApplicationStyle::imageStyle()->standardIcon(image));
    return *found;
}

struct KeptImagesFolder {
    QString maker;
    QString path;
};

// The folder last worked out: a window's first paint asks for it once for each toolbar image.
std::optional<KeptImagesFolder>& lastKeptImagesFolder()
{
    static std::optional<KeptImagesFolder> folder;
    return folder;
}

// The style, the icon theme it may take images from and Qt's version decide what an image looks like.
const QString& keptImagesFolder()
{
    const QString maker = QStringLiteral("%1\n%2\n%3\n%4")
                              .arg(VLApplicationStyle::imageStyle()->name(), QIcon::themeName(),
                                   QIcon::fallbackThemeName(), QString::fromLatin1(qVersion()));
    std::optional<KeptImagesFolder>& folder = lastKeptImagesFolder();
    // The maker text is built on each call, but hashing and the path lookup are repeated only when
    // it differs from the last one.
    if (!folder || folder->maker != maker) {
        // The folder's name is the first 16 hex digits of the digest, which stand for 8 of its 20
        // bytes.
        const QByteArray digest = QCryptographicHash::hash(maker.toUtf8(), QCryptographicHash::Sha1).toHex();
        folder = KeptImagesFolder{
            maker, QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                       .filePath(QStringLiteral("StyleImages/") + QString::fromLatin1(digest.left(16)))};
    }
    return folder->path;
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
    VLKeptImageIconEngine::forgetImagesOfThisRun();
    styleIcons().clear();
    lastKeptImagesFolder().reset();
}

QString VLLazyStandardIconEngine::imageName() const
{
    return QStringLiteral("style-%1").arg(int(m_image));
}

QString VLLazyStandardIconEngine::keptImagePath(const QString& sizeName) const
{
    // Image 5 at "24x24-100-0" is kept as "5-24x24-100-0".
    return keptImagesFolder() + QStringLiteral("/%1-%2").arg(int(m_image)).arg(sizeName);
}

QPixmap VLLazyStandardIconEngine::sourcePixmap(const QSize& size, QIcon::State state) const
{
    // The size is already in device pixels, so the ratio stays 1.0; a larger one would scale it
    // twice.
    return styleIcon(m_image).pixmap(size, 1.0, QIcon::Normal, state);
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
    // The copy has the same imageName(), so it shares the kept images.
    return new VLLazyStandardIconEngine(m_image);
}
