/*
 * Loads a property list of bookmark entries into a table keyed by UUID and derives trees, import
 * descriptions and existing folders from it. loadBookmarks must succeed first; until then the
 * queries return nothing. allBookmarks links the items of the table into a tree, and
 * allBookmarkDescriptions builds on that, while allValidBookmarkURLs reads the flat table
 * directly.
 */
#include "VLBookmarksV1Reader.h"

#include "Assert.h"
#include "PropertyList.h"
#include "VLBookmarkV1Item.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

// The sort is stable, so children with equal sorting order keep the order in which their folder
// names them.
void sortBySortingOrder(QList<std::shared_ptr<VLBookmarkV1Item>>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const auto& left, const auto& right) {
        return left->sortingOrder() < right->sortingOrder();
    });
}

} // namespace

QUrl VLBookmarksV1Reader::oldBookmarksURL()
{
    return QUrl::fromLocalFile(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                   .filePath(QStringLiteral("Velto/Bookmarks.plist")));
}

VLBookmarksV1Reader VLBookmarksV1Reader::defaultReader()
{
    return VLBookmarksV1Reader(oldBookmarksURL());
}

VLBookmarksV1Reader::VLBookmarksV1Reader(QUrl fileURL)
    : m_fileURL(std::move(fileURL))
{
    VL_PARAMETER_ASSERT(m_fileURL.isLocalFile(), "fileURL");
}

// Items that a caller got from allBookmarks lose their children here, so the tree should be used
// only while the reader lives.
VLBookmarksV1Reader::~VLBookmarksV1Reader()
{
    // Folders naming each other as children would otherwise hold each other for good.
    if (m_bookmarksByUUID)
        for (const auto& item : std::as_const(*m_bookmarksByUUID))
            item->setChildItems({});
}

bool VLBookmarksV1Reader::validateFileURL() const
{
    return m_fileURL.isLocalFile() && QFileInfo::exists(m_fileURL.toLocalFile());
}

bool VLBookmarksV1Reader::loadBookmarks()
{
    if (!validateFileURL())
        return false;
    const QFileInfo file(m_fileURL.toLocalFile());
    // validateFileURL also accepts a directory, so the kind is tested here. The size is tested
    // before reading, so that a huge file is never parsed.
    if (!file.isFile() || file.size() > MaximumFileSize)
        return false;
    const auto contents = PropertyList::readFromFile(file.filePath(), nullptr);
    if (!contents || contents->typeId() != QMetaType::QVariantMap)
        return false;
    // Both collections are built locally and stored together at the end. A load that fails before
    // this leaves the result of an earlier one in place.
    QHash<QString, std::shared_ptr<VLBookmarkV1Item>> bookmarks;
    QSet<QString> childUUIDs;
    const QVariantMap entries = contents->toMap();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (entry.key().isEmpty() || entry.value().typeId() != QMetaType::QVariantMap)
            continue;
        const auto item = VLBookmarkV1Item::bookmarkItemWithDictionary(entry.value().toMap());
        bookmarks.insert(entry.key(), item);
        // Remembers each UUID named as a child, by which allBookmarks tells nested items from
        // top-level ones.
        for (const QString& child : item->childItemUUIDs())
            childUUIDs.insert(child);
    }
    m_bookmarksByUUID = std::move(bookmarks);
    m_childItemUUIDs = std::move(childUUIDs);
    return true;
}

// Though const, this sets the children on the shared items anew at each call. If folder A names B
// and X, and the file has entries A, B and C, the result is A holding B, and C; X has no entry and
// is dropped.
std::optional<QList<std::shared_ptr<VLBookmarkV1Item>>> VLBookmarksV1Reader::allBookmarks() const
{
    // No value means nothing was loaded, while an empty list means the file held no usable
    // entries.
    if (!m_bookmarksByUUID)
        return std::nullopt;
    QList<std::shared_ptr<VLBookmarkV1Item>> topLevel;
    // Keys name the items: the "UUID" inside repeats the key, and the file may leave it out.
    for (auto entry = m_bookmarksByUUID->cbegin(); entry != m_bookmarksByUUID->cend(); ++entry) {
        const auto& item = entry.value();
        if (item->isFolder()) {
            QList<std::shared_ptr<VLBookmarkV1Item>> children;
            // A child named twice, or naming no entry, counts once or not at all.
            QSet<QString> seen;
            for (const QString& child : item->childItemUUIDs())
                if (const auto found = m_bookmarksByUUID->value(child); found && !seen.contains(child)) {
                    seen.insert(child);
                    children.append(found);
                }
            sortBySortingOrder(children);
            item->setChildItems(children);
        }
        if (!m_childItemUUIDs.contains(entry.key()))
            topLevel.append(item);
    }
    sortBySortingOrder(topLevel);
    return topLevel;
}

QList<VLBookmarkDescription> VLBookmarksV1Reader::allBookmarkDescriptions() const
{
    QList<VLBookmarkDescription> descriptions;
    const auto items = allBookmarks();
    if (!items)
        return descriptions;
    // The folder test matters for children only, as top-level folders are handled separately
    // below.
    const auto repositoryDescription = [](const VLBookmarkV1Item& item) {
        return VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
            item.isFolder() ? QUrl() : item.repositoryURL(), {}, item.title());
    };
    for (const auto& item : *items) {
        if (!item->isFolder()) {
            descriptions.append(repositoryDescription(*item));
            continue;
        }
        auto folder = VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(item->title());
        QList<VLBookmarkDescription> children;
        for (const auto& child : item->childItems())
            children.append(repositoryDescription(*child));
        folder.setChildren(children);
        descriptions.append(folder);
    }
    return descriptions;
}

std::optional<QList<QUrl>> VLBookmarksV1Reader::allValidBookmarkURLs() const
{
    if (!m_bookmarksByUUID)
        return std::nullopt;
    QList<QUrl> urls;
    // Goes through the flat table, so repositories inside folders are included, in no particular
    // order. A URL that isn't local gives an empty path, which doesn't exist, and is left out.
    for (const auto& item : std::as_const(*m_bookmarksByUUID))
        if (!item->isFolder() && !item->repositoryURL().isEmpty() &&
            QFileInfo::exists(item->repositoryURL().toLocalFile()))
            urls.append(item->repositoryURL());
    return urls;
}
