#pragma once

#include "VLBookmarkAction.h"

#include <QUrl>

// Bookmarks the folders that are Git repositories themselves (not folders inside one), in their
// order, in a parent (none: the root) from an index on; their records are made first.
class VLCreateBookmarksAction : public VLBookmarkAction {
public:
    VLCreateBookmarksAction(QList<QUrl> fileURLs, std::shared_ptr<VLBookmark> parentBookmark,
                            qsizetype childIndex, std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLCreateBookmarksAction() override;

    const QList<QUrl>& validatedFileURLs() const { return m_validatedFileURLs; }
    // The bookmarks made, once finished; repositories bookmarked before get none.
    const QList<std::shared_ptr<VLBookmark>>& createdBookmarks() const { return m_createdBookmarks; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    void actionDidCreateRepositories();

    QList<QUrl> m_validatedFileURLs;
    std::shared_ptr<VLBookmark> m_parentBookmark;
    qsizetype m_childIndex = 0;
    QList<ObjectID> m_createdBookmarkIDs;
    QList<std::shared_ptr<VLBookmark>> m_createdBookmarks;
};
