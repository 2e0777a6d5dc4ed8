#include "VLBookmarksSidebarItem.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitRepository.h"

#include <QCoreApplication>
#include <functional>

VLBookmarksSidebarItem::VLBookmarksSidebarItem(std::shared_ptr<VLBookmark> bookmark)
    : m_bookmark(std::move(bookmark))
{
    VL_ASSERT(m_bookmark, QStringLiteral("Expected representedObject"));
    m_identifier = KDMD5HexString(m_bookmark->objectID().uriRepresentation().toString().toUtf8());
    if (m_bookmark->isBookmark())
        m_repository = m_bookmark->repository();
}

void VLBookmarksSidebarItem::setBookmark(std::shared_ptr<VLBookmark> bookmark)
{
    if (bookmark == m_bookmark)
        return;
    m_bookmark = std::move(bookmark);
    m_repository = m_bookmark && m_bookmark->isBookmark() ? m_bookmark->repository() : nullptr;
}

namespace {

// A repository bookmark's name, else its repository's; without making an item, its identifier's hash
// being of no use to a filter.
QString titleOfRepositoryBookmark(const VLBookmark& bookmark)
{
    if (!bookmark.name().isEmpty())
        return bookmark.name();
    const auto repository = bookmark.repository();
    return repository ? repository->name() : QString();
}

} // namespace

QString VLBookmarksSidebarItem::title() const
{
    if (isBookmarkRootFolderType())
        return QCoreApplication::translate("VLBookmarksSidebarItem", "Repositories");
    if (isBookmarkFolderType())
        return m_bookmark->name().isEmpty()
                   ? QCoreApplication::translate("VLBookmarksSidebarItem", "New Group")
                   : m_bookmark->name();
    if (!m_bookmark->name().isEmpty())
        return m_bookmark->name();
    return m_repository ? m_repository->name() : QString();
}

QList<std::shared_ptr<VLBookmarksSidebarItem>>
VLBookmarksSidebarItem::bookmarkItemsForBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks)
{
    QList<std::shared_ptr<VLBookmarksSidebarItem>> items;
    for (const auto& bookmark : bookmarks) {
        auto item = std::make_shared<VLBookmarksSidebarItem>(bookmark);
        if (!bookmark->isBookmark())
            item->setChildItems(bookmarkItemsForBookmarks(bookmark->childBookmarks()));
        items.append(std::move(item));
    }
    return items;
}

QList<std::shared_ptr<VLBookmarksSidebarItem>>
VLBookmarksSidebarItem::loadItems(ManagedObjectContext& context, const QString& filter)
{
    ErrorPtr ignored;
    const auto root = VLBookmark::fetchRootBookmarkWithManagedObjectContext(context, &ignored);
    if (!root)
        return {};
    if (filter.isEmpty())
        return bookmarkItemsForBookmarks({root});
    QList<std::shared_ptr<VLBookmark>> matching;
    // Depth first in tree order; a repository bookmark's children are never asked for, each
    // such question being a fetch.
    const std::function<void(const std::shared_ptr<VLBookmark>&)> collect = [&](const auto& folder) {
        for (const auto& bookmark : folder->childBookmarks()) {
            if (!bookmark->isBookmark())
                collect(bookmark);
            else if (KDFuzzyMatches(filter, titleOfRepositoryBookmark(*bookmark)))
                matching.append(bookmark);
        }
    };
    collect(root);
    auto rootItem = std::make_shared<VLBookmarksSidebarItem>(root);
    rootItem->setChildItems(bookmarkItemsForBookmarks(matching));
    return {rootItem};
}
