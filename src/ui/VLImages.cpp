#include "VLImages.h"

#include "VLShippedImageIconEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>
#include <QMutex>
#include <functional>

namespace {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/images/%1.svg").arg(name);
}

// A new icon parses its file again when it is painted, and file lists ask for one per row: icons are
// made once per key and shared. Only keys from a bounded set are kept (shipped names, MIME types,
// theme names). The icons go before the application does, whose pixmaps they hold.
QIcon sharedIcon(const QString& key, const std::function<QIcon()>& make)
{
    static QMutex mutex;
    static QHash<QString, QIcon> icons;
    {
        QMutexLocker locker(&mutex);
        if (const auto found = icons.constFind(key); found != icons.cend())
            return *found;
    }
    // Made unlocked: an icon may be made of other shared icons.
    QIcon icon = make();
    QMutexLocker locker(&mutex);
    if (icons.isEmpty())
        qAddPostRoutine([] {
            QMutexLocker postLocker(&mutex);
            icons.clear();
        });
    return *icons.insert(key, std::move(icon));
}

} // namespace

QIcon VLImages::imageNamed(const QString& name)
{
    // A name from outside the shipped set never reaches another resource or a file.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(resourcePath(name)))
        return {};
    return sharedIcon(QStringLiteral("image:") + name,
                      [&] { return QIcon(new VLShippedImageIconEngine(resourcePath(name))); });
}

QIcon VLImages::applicationIcon()
{
    return themeIcon(QStringLiteral("velto"), QStringLiteral("velto"));
}

QIcon VLImages::themeIcon(const QString& themeName, const QString& fallbackImageName)
{
    // Kept per desktop theme: a theme chosen while Velto runs may have an icon the last one lacked,
    // and the fallback kept from before would hide it.
    return sharedIcon(QStringLiteral("theme:%1:%2:%3").arg(QIcon::themeName(), themeName, fallbackImageName),
                      [&] { return QIcon::fromTheme(themeName, imageNamed(fallbackImageName)); });
}

QIcon VLImages::iconForMimeTypeNamed(const QString& mimeTypeName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeTypeName);
    if (!type.isValid())
        return fileIcon();
    return sharedIcon(QStringLiteral("mime:%1:%2").arg(QIcon::themeName(), type.name()), [&] {
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fileIcon()));
    });
}

QIcon VLImages::folderIcon()
{
    return themeIcon(QStringLiteral("folder"), QStringLiteral("folder"));
}

QIcon VLImages::fileIcon()
{
    return themeIcon(QStringLiteral("text-x-generic"), QStringLiteral("file"));
}
