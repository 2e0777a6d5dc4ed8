#pragma once

#include "VLBookmarkOperation.h"

#include <optional>

// Orders a folder's children by name (the root's when no folder is given).
class VLSortChildBookmarksOperation : public VLBookmarkOperation {
public:
    VLSortChildBookmarksOperation(std::shared_ptr<ManagedObjectContext> context,
                                  std::optional<ObjectID> parentBookmarkID);

protected:
    void executeBookmarkOperation() override;

private:
    std::optional<ObjectID> m_parentBookmarkID;
};
