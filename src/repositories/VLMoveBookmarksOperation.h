#pragma once

#include "VLBookmarkOperation.h"

// Moves bookmarks, in their order, to one run in a parent from an index on (past the end, or
// negative: at the end). The root, a move into a moved bookmark's own subtree and a parent that is
// a repository bookmark are refused with nothing changed. A bookmark that cannot be loaded is left
// out; the others still move, and the operation ends with the lookup error.
class VLMoveBookmarksOperation : public VLBookmarkOperation {
public:
    VLMoveBookmarksOperation(std::shared_ptr<ManagedObjectContext> context, QList<ObjectID> bookmarkIDs,
                             ObjectID parentBookmarkID, qsizetype childIndex);

protected:
    void executeBookmarkOperation() override;

private:
    QList<ObjectID> m_bookmarkIDs;
    ObjectID m_parentBookmarkID;
    qsizetype m_childIndex = 0;
};
