#pragma once

#include "VLBookmark.h"

#include <QList>
#include <QString>
#include <memory>

// One row of the repositories manager's outline: a bookmark and, for folders and the root, the
// rows of its children.
class VLBookmarksSidebarItem {
public:
    explicit VLBookmarksSidebarItem(std::shared_ptr<VLBookmark> bookmark);

    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }
    // A repository bookmark's repository, held while the item lives: looking it up through the
    // bookmark at every reload would read it from the store again each time.
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // The values of the same record's item read at a reload; the identifier stays.
    void updateWithItem(const VLBookmarksSidebarItem& fresh);
    const QList<std::shared_ptr<VLBookmarksSidebarItem>>& childItems() const { return m_childItems; }
    void setChildItems(QList<std::shared_ptr<VLBookmarksSidebarItem>> childItems)
    {
        m_childItems = std::move(childItems);
    }

    // A record's kind never changes; asked for at every filter, it is kept.
    VLBookmarkType type() const { return m_type; }
    bool isFolderItem() const { return isBookmarkRootFolderType() || isBookmarkFolderType(); }
    bool isBookmarkRootFolderType() const { return type() == VLBookmarkType::Root; }
    bool isBookmarkFolderType() const { return type() == VLBookmarkType::Folder; }
    bool isBookmarkType() const { return type() == VLBookmarkType::Bookmark; }
    // "Repositories" for the root, "New Group" for a folder without name, a repository
    // bookmark's name or else its repository's; as the item was read, a filter asking it of
    // every item at each keystroke.
    const QString& title() const { return m_title; }
    // Stays the same for the same record: the MD5 of its object ID's URI.
    const QString& identifier() const { return m_identifier; }

    // The tree of items for the bookmarks and everything below them; a repository bookmark's
    // children are never asked for, each such question being a fetch.
    static QList<std::shared_ptr<VLBookmarksSidebarItem>>
    bookmarkItemsForBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks);
    // The root's item over its whole tree; none without a root.
    static QList<std::shared_ptr<VLBookmarksSidebarItem>> loadItems(ManagedObjectContext& context);

private:
    std::shared_ptr<VLBookmark> m_bookmark;
    std::shared_ptr<VLGitRepository> m_repository;
    VLBookmarkType m_type = VLBookmarkType::Bookmark;
    QString m_identifier;
    QString m_title;
    QList<std::shared_ptr<VLBookmarksSidebarItem>> m_childItems;
};
