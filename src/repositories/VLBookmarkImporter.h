#pragma once

#include "Error.h"
#include "VLBookmarkDescription.h"

#include <memory>
#include <optional>

class VLBookmark;

// Turns descriptions into unsaved records below a parent; a repository is never bookmarked twice.
namespace VLBookmarkImporter {
// Every record made, a folder before what it holds; nothing, with the store's error, when the
// repositories cannot be read, and then nothing is made.
std::optional<QList<std::shared_ptr<VLBookmark>>>
createBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                        const std::shared_ptr<VLBookmark>& parentBookmark, qsizetype childIndex,
                                        ErrorPtr* error);
} // namespace VLBookmarkImporter
