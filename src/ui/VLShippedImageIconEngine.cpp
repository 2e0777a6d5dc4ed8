#include "VLShippedImageIconEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

// Qt's own icon of the file, which loads the SVG plugin and parses the file as it draws.
const QIcon& sourceIcon(const QString& resourcePath)
{
    static QHash<QString, QIcon> icons;
    auto found = icons.find(resourcePath);
    if (found == icons.end())
        found = icons.insert(resourcePath, QIcon(resourcePath));
    return *found;
}

QString digestOf(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

VLShippedImageIconEngine::VLShippedImageIconEngine(const QString& resourcePath)
    : m_resourcePath(resourcePath)
{
}

QString VLShippedImageIconEngine::imageName() const
{
    return QStringLiteral("shipped-") + m_resourcePath;
}

QString VLShippedImageIconEngine::keptImagePath(const QString& sizeName) const
{
    QFile file(m_resourcePath);
    const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QString folder = QStringLiteral("ShippedImages/") + digestOf(QByteArray(qVersion()));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(
            QStringLiteral("%1/%2-%3-%4")
                .arg(folder, QFileInfo(m_resourcePath).completeBaseName(), digestOf(contents), sizeName));
}

QPixmap VLShippedImageIconEngine::sourcePixmap(const QSize& size, QIcon::State state) const
{
    return sourceIcon(m_resourcePath).pixmap(size, 1.0, QIcon::Normal, state);
}

// A drawing has no sizes of its own, as Qt's SVG engine answers too; asking it would load the plugin
// and parse the file on a start that draws every size from kept pixels (the window icon's sizes are
// asked for at each start).
QList<QSize> VLShippedImageIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {};
}

QString VLShippedImageIconEngine::key() const
{
    return QStringLiteral("VLShippedImageIconEngine");
}

QIconEngine* VLShippedImageIconEngine::clone() const
{
    return new VLShippedImageIconEngine(m_resourcePath);
}
