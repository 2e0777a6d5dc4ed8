#pragma once

#include "VLBookmarkOperation.h"

// Deletes bookmarks with everything in them; the root stays, and IDs that no longer load are skipped.
class VLDeleteBookmarksOperation : public VLBookmarkOperation {
public:
    VLDeleteBookmarksOperation(std::shared_ptr<ManagedObjectContext> context, QList<ObjectID> bookmarkIDs);

protected:
    void executeBookmarkOperation() override;

private:
    QList<ObjectID> m_bookmarkIDs;
};
