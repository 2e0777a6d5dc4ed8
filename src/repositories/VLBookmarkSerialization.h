#pragma once

#include "Error.h"
#include "VLBookmarkDescription.h"

#include <QVariantList>
#include <memory>
#include <optional>

class VLBookmark;

// The bookmarks backup file: the tree as an XML property list, read back into descriptions.
namespace VLBookmarkSerialization {
// Larger files are refused before they are parsed: no real tree comes near it.
inline constexpr qint64 MaximumBackupFileSize = 32 * 1024 * 1024;

QByteArray dataWithRootBookmark(const std::shared_ptr<VLBookmark>& rootBookmark, ErrorPtr* error);
QVariantList dictionaryRepresentationForBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks);
// The root description; an error for data that is not a property list or whose top level is not
// a dictionary.
std::optional<VLBookmarkDescription> rootBookmarkDescriptionWithData(const QByteArray& data, ErrorPtr* error);
// Only the valid descriptions; entries of the wrong shape are dropped with what they hold.
QList<VLBookmarkDescription>
bookmarkDescriptionsWithBookmarkDictionaryRepresentations(const QVariantList& entries);
} // namespace VLBookmarkSerialization
