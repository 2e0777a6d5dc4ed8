#pragma once

#include "VLBookmarkDescription.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUrl>
#include <memory>
#include <optional>

class VLBookmarkV1Item;

// Reads the first generation's bookmarks file ("Velto/Bookmarks.plist" in the data folder) into its
// tree, the descriptions an import takes and the bookmarked folders that still exist. Reading
// reports no errors: a file that is missing, too large or not a dictionary loads nothing, and
// entries of a wrong shape are left out.
class VLBookmarksV1Reader {
public:
    static constexpr qint64 MaximumFileSize = 32 * 1024 * 1024;

    static QUrl oldBookmarksURL();
    static VLBookmarksV1Reader defaultReader();
    explicit VLBookmarksV1Reader(QUrl fileURL);
    VLBookmarksV1Reader(const VLBookmarksV1Reader&) = delete;
    VLBookmarksV1Reader& operator=(const VLBookmarksV1Reader&) = delete;
    VLBookmarksV1Reader(VLBookmarksV1Reader&&) = default;
    ~VLBookmarksV1Reader();

    const QUrl& fileURL() const { return m_fileURL; }
    // Whether something exists at the file's path.
    bool validateFileURL() const;
    bool loadBookmarks();
    // The top-level items in order, folders with their children; none before loading.
    std::optional<QList<std::shared_ptr<VLBookmarkV1Item>>> allBookmarks() const;
    // Folders one level deep: a folder inside a folder becomes a description without a folder URL,
    // which an import leaves out.
    QList<VLBookmarkDescription> allBookmarkDescriptions() const;
    // The repositories' folders that exist; none before loading.
    std::optional<QList<QUrl>> allValidBookmarkURLs() const;

private:
    QUrl m_fileURL;
    std::optional<QHash<QString, std::shared_ptr<VLBookmarkV1Item>>> m_bookmarksByUUID;
    QSet<QString> m_childItemUUIDs;
};
