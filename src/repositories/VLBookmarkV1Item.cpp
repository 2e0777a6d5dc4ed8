/*
 * Reads one dictionary of the old bookmarks format into an item, replacing unusable values with
 * empty ones instead of failing. A folder gets only the identifiers of its children here; the
 * child items themselves come later through setChildItems. Call validate before using an item,
 * since the factory returns one for any dictionary.
 */
#include "VLBookmarkV1Item.h"

#include <QDir>

namespace {

QString stringValue(const QVariantMap& dictionary, const char* key)
{
    const QVariant value = dictionary.value(QString::fromLatin1(key));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Whole non-negative numbers only; the property list gives integers as qlonglong.
quint64 unsignedValue(const QVariantMap& dictionary, const char* key)
{
    const QVariant value = dictionary.value(QString::fromLatin1(key));
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
        const qlonglong number = value.toLongLong();
        // A negative number, such as -5, becomes 0 instead of wrapping to a huge unsigned value,
        // so 0 also stands for a missing or unusable one.
        return number > 0 ? quint64(number) : 0;
    }
    return 0;
}

QUrl folderURLForPath(QString path)
{
    // Must come before the test for an absolute path. With the home folder /home/me, "~/src"
    // becomes "/home/me/src"; "~other/src" is not expanded and is refused below.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    // A relative path would name a folder depending on where the program started.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return {};
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

} // namespace

std::shared_ptr<VLBookmarkV1Item> VLBookmarkV1Item::bookmarkItemWithDictionary(const QVariantMap& oldBookmarkDictionary)
{
    auto item = std::make_shared<VLBookmarkV1Item>();
    // Any other type, or none, makes a repository item, which validate then refuses unless it has
    // a title and a usable folder.
    const bool folder = stringValue(oldBookmarkDictionary, "type") == QLatin1String("GCBookmarkTypeFolder");
    item->m_type = folder ? Folder : Repository;
    item->m_title = stringValue(oldBookmarkDictionary, "title");
    item->m_UUID = stringValue(oldBookmarkDictionary, "UUID");
    item->m_sortingOrder = unsignedValue(oldBookmarkDictionary, "sortingOrder");
    if (folder) {
        const QVariant children = oldBookmarkDictionary.value(QStringLiteral("childNodes"));
        // Identifiers keep their order and duplicates; entries that are empty or not text are
        // skipped one by one.
        if (children.typeId() == QMetaType::QVariantList)
            for (const QVariant& child : children.toList())
                if (child.typeId() == QMetaType::QString && !child.toString().isEmpty())
                    item->m_childItemUUIDs.append(child.toString());
        const QVariant expanded = oldBookmarkDictionary.value(QStringLiteral("isExpanded"));
        item->m_expanded = expanded.typeId() == QMetaType::Bool && expanded.toBool();
    } else {
        item->m_repositoryURL = folderURLForPath(stringValue(oldBookmarkDictionary, "representedObject"));
    }
    return item;
}

bool VLBookmarkV1Item::validate() const
{
    if (m_title.isEmpty())
        return false;
    return isFolder() || !m_repositoryURL.isEmpty();
}
