#pragma once

#include <QList>
#include <QUrl>
#include <memory>

class VLBookmark;

// Functions over collections of bookmarks, such as a selection in the repositories manager.
namespace VLBookmarkHelpers {
using Bookmarks = QList<std::shared_ptr<VLBookmark>>;
// Only the members that lie below no other member, in their order.
Bookmarks normalizeBookmarkCollection(const Bookmarks& bookmarks);
// Every member and everything below, each once.
Bookmarks expandBookmarkCollection(const Bookmarks& bookmarks);
// The children in order, then each child's own result in turn.
Bookmarks allChildBookmarksRecursiveForBookmark(const std::shared_ptr<VLBookmark>& bookmark);
// The member nearest the root, the first among its siblings on a tie; null for none.
std::shared_ptr<VLBookmark> firstTopLevelBookmarkFromBookmarks(const Bookmarks& bookmarks);
// The folders on disk of the repositories in the expanded collection.
QList<QUrl> validFileURLsFromBookmarks(const Bookmarks& bookmarks);
} // namespace VLBookmarkHelpers
