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
    // Once finished: folders that look like repositories but that git takes none from (another
    // user's, unless safe.directory names it), each with git's reason; they get no bookmark.
    const QList<std::pair<QUrl, ErrorPtr>>& refusedFileURLs() const { return m_refusedFileURLs; }
    // The bookmarks made, once finished; repositories bookmarked before get none.
    const QList<std::shared_ptr<VLBookmark>>& createdBookmarks() const { return m_createdBookmarks; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    void actionDidCreateRepositories();

    QList<QUrl> m_validatedFileURLs;
    QList<std::pair<QUrl, ErrorPtr>> m_refusedFileURLs;
    std::shared_ptr<VLBookmark> m_parentBookmark;
    qsizetype m_childIndex = 0;
    QList<ObjectID> m_createdBookmarkIDs;
    QList<std::shared_ptr<VLBookmark>> m_createdBookmarks;
};
