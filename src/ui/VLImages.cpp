#include "VLImages.h"

#include <QFile>
#include <QMimeDatabase>

namespace {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/images/%1.svg").arg(name);
}

} // namespace

QIcon VLImages::imageNamed(const QString& name)
{
    // A name from outside the shipped set never reaches another resource or a file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(resourcePath(name)))
        return {};
    return QIcon(resourcePath(name));
}

QIcon VLImages::themeIcon(const QString& themeName, const QString& fallbackImageName)
{
    return QIcon::fromTheme(themeName, imageNamed(fallbackImageName));
}

QIcon VLImages::iconForMimeTypeNamed(const QString& mimeTypeName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeTypeName);
    if (!type.isValid())
        return fileIcon();
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fileIcon()));
}

QIcon VLImages::folderIcon()
{
    return themeIcon(QStringLiteral("folder"), QStringLiteral("folder"));
}

QIcon VLImages::fileIcon()
{
    return themeIcon(QStringLiteral("text-x-generic"), QStringLiteral("file"));
}
