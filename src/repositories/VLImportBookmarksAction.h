/*
 * Declares an action that imports bookmark descriptions through the bookmark manager and keeps the
 * resulting bookmarks for its caller.
 */
#pragma once

#include "VLBookmarkAction.h"
#include "VLBookmarkDescription.h"

// Adds described subtrees at the top of a parent (none: the root).
class VLImportBookmarksAction : public VLBookmarkAction {
public:
    VLImportBookmarksAction(QList<VLBookmarkDescription> bookmarkDescriptions,
                            std::shared_ptr<VLBookmark> parentBookmark,
                            std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLImportBookmarksAction() override;

    // Empty until the import has answered; read it once the action has finished.
    const QList<std::shared_ptr<VLBookmark>>& createdBookmarks() const { return m_createdBookmarks; }

protected:
    void main() override;

private:
    QList<VLBookmarkDescription> m_bookmarkDescriptions;
    // Held for the life of the action; null stands for the root.
    std::shared_ptr<VLBookmark> m_parentBookmark;
    QList<std::shared_ptr<VLBookmark>> m_createdBookmarks;
};
