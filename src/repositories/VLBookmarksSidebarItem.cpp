/*
 * Turns bookmark records into the outline's rows, reading type, identifier, repository and title
 * once when an item is built. loadItems fetches the root and passes it to
 * bookmarkItemsForBookmarks, which builds the tree by recursion.
 */
#include "VLBookmarksSidebarItem.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitRepository.h"

#include <QCoreApplication>

namespace {

// The order of the cases matters: the root's own name is never used, and a bookmark with neither
// name nor repository gets an empty title.
QString titleOfBookmark(const VLBookmark& bookmark, VLBookmarkType type, const VLGitRepository* repository)
{
    if (type == VLBookmarkType::Root)
        return QCoreApplication::translate("VLBookmarksSidebarItem", "Repositories");
    if (!bookmark.name().isEmpty())
        return bookmark.name();
    if (type == VLBookmarkType::Folder)
        return QCoreApplication::translate("VLBookmarksSidebarItem", "New Group");
    return repository ? repository->name() : QString();
}

} // namespace

VLBookmarksSidebarItem::VLBookmarksSidebarItem(std::shared_ptr<VLBookmark> bookmark)
    : m_bookmark(std::move(bookmark))
{
    VL_ASSERT(m_bookmark, QStringLiteral("Expected representedObject"));
    // The type comes first because it decides whether a repository is read, and the title needs
    // both.
    m_type = m_bookmark->type();
    m_identifier = KDMD5HexString(m_bookmark->objectID().uriRepresentation().toString().toUtf8());
    if (m_type == VLBookmarkType::Bookmark)
        m_repository = m_bookmark->repository();
    m_title = titleOfBookmark(*m_bookmark, m_type, m_repository.get());
}

void VLBookmarksSidebarItem::updateWithItem(const VLBookmarksSidebarItem& fresh)
{
    // Type and identifier stay because both items stand for the same record. The children are left
    // alone too, so the caller can still compare the old ones with the fresh ones.
    m_bookmark = fresh.m_bookmark;
    m_repository = fresh.m_repository;
    m_title = fresh.m_title;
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

QList<std::shared_ptr<VLBookmarksSidebarItem>> VLBookmarksSidebarItem::loadItems(ManagedObjectContext& context)
{
    ErrorPtr ignored;
    const auto root = VLBookmark::fetchRootBookmarkWithManagedObjectContext(context, &ignored);
    // The fetch error is dropped, so a caller can't tell a failed fetch from a store without a
    // root.
    if (!root)
        return {};
    return bookmarkItemsForBookmarks({root});
}
