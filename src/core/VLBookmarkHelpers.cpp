/*
 * Narrows, flattens or picks from a list of shared bookmarks and leaves the list passed in as it
 * is. The file URL lookup builds on the expansion, so it also reaches repositories nested in
 * folders. An empty list gives an empty list, or null where a single bookmark is returned.
 */
#include "VLBookmarkHelpers.h"

#include "VLBookmark.h"
#include "VLGitRepository.h"

#include <QFileInfo>
#include <QSet>

namespace VLBookmarkHelpers {

Bookmarks normalizeBookmarkCollection(const Bookmarks& bookmarks)
{
    Bookmarks result;
    for (const auto& bookmark : bookmarks) {
        // Each member may be compared with every other, so the cost grows with the square of the
        // collection; the pointer test keeps a member from being compared with itself.
        const bool isBelowAnother = std::any_of(bookmarks.begin(), bookmarks.end(), [&](const auto& other) {
            return other != bookmark && other->isDescendantOfBookmark(bookmark);
        });
        if (!isBelowAnother)
            result.append(bookmark);
    }
    return result;
}

Bookmarks expandBookmarkCollection(const Bookmarks& bookmarks)
{
    Bookmarks result;
    // A collection with a folder and a bookmark inside it reaches that bookmark twice; the set of
    // addresses lets only the first visit through.
    QSet<const VLBookmark*> seen;
    bool stop = false;
    VLBookmark::enumerateBookmarksRecursive(bookmarks, &stop,
                                            [&](const std::shared_ptr<VLBookmark>& bookmark, bool*) {
                                                if (!seen.contains(bookmark.get())) {
                                                    seen.insert(bookmark.get());
                                                    result.append(bookmark);
                                                }
                                            });
    return result;
}

Bookmarks allChildBookmarksRecursiveForBookmark(const std::shared_ptr<VLBookmark>& bookmark)
{
    const auto children = bookmark->childBookmarks();
    Bookmarks result = children;
    // Iterates over the separate child list while the result grows. With children A and B, where A
    // holds A1, the result is A, B, A1.
    for (const auto& child : children)
        result.append(allChildBookmarksRecursiveForBookmark(child));
    return result;
}

std::shared_ptr<VLBookmark> firstTopLevelBookmarkFromBookmarks(const Bookmarks& bookmarks)
{
    std::shared_ptr<VLBookmark> choice;
    for (const auto& bookmark : bookmarks) {
        // Level decides first, so level 1 with order 5 beats level 2 with order 0. Both
        // comparisons are strict, so on a full tie the earlier member stays.
        if (!choice || bookmark->level() < choice->level() ||
            (bookmark->level() == choice->level() && bookmark->sortingOrder() < choice->sortingOrder()))
            choice = bookmark;
    }
    return choice;
}

QList<QUrl> validFileURLsFromBookmarks(const Bookmarks& bookmarks)
{
    QList<QUrl> result;
    for (const auto& bookmark : expandBookmarkCollection(bookmarks)) {
        const auto repository = bookmark->isBookmark() ? bookmark->repository() : nullptr;
        if (!repository)
            continue;
        const auto url = repository->fileURL();
        // Remote URLs and paths gone from disk are left out. Duplicates are removed per bookmark,
        // not per URL, so two bookmarks of one folder yield its URL twice.
        if (url.isLocalFile() && QFileInfo::exists(url.toLocalFile()))
            result.append(url);
    }
    return result;
}

} // namespace VLBookmarkHelpers
