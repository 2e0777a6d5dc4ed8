#pragma once

#include "VLBookmarkOperation.h"

// Makes sure the store holds the root bookmark.
class VLCreateRootBookmarkOperation : public VLBookmarkOperation {
public:
    using VLBookmarkOperation::VLBookmarkOperation;

protected:
    void executeBookmarkOperation() override;
};
