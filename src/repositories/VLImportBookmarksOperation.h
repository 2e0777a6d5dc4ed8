#pragma once

#include "VLBookmarkDescription.h"
#include "VLBookmarkOperation.h"

#include <optional>

// Creates bookmarks from descriptions below a parent (the root when none is given).
class VLImportBookmarksOperation : public VLBookmarkOperation {
public:
    VLImportBookmarksOperation(QList<VLBookmarkDescription> bookmarkDescriptions,
                               std::optional<ObjectID> parentBookmarkID, qsizetype childIndex,
                               std::shared_ptr<ManagedObjectContext> context);

    // The created bookmarks, a folder before what it holds; valid once finished without error.
    QList<ObjectID> bookmarkIDs() const { return m_bookmarkIDs; }

protected:
    void executeBookmarkOperation() override;
    // Imports into the parent, saves, and announces what was made.
    void importDescriptions(const QList<VLBookmarkDescription>& descriptions);

private:
    QList<VLBookmarkDescription> m_bookmarkDescriptions;
    std::optional<ObjectID> m_parentBookmarkID;
    qsizetype m_childIndex = 0;
    QList<ObjectID> m_bookmarkIDs;
};
