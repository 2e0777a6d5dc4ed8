#pragma once

#include "VLBookmarkDescription.h"

#include <memory>

class VLBookmark;

// Turns descriptions into unsaved records below a parent; a repository is never bookmarked twice.
namespace VLBookmarkImporter {
// Every record made, a folder before what it holds.
QList<std::shared_ptr<VLBookmark>>
createBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                        const std::shared_ptr<VLBookmark>& parentBookmark,
                                        qsizetype childIndex);
} // namespace VLBookmarkImporter
