/*
 * Declares an operation that holds the bookmark's ID rather than the object, which is looked up
 * when the operation runs.
 */
#pragma once

#include "VLBookmarkOperation.h"

// Gives a bookmark a new name.
class VLRenameBookmarkOperation : public VLBookmarkOperation {
public:
    VLRenameBookmarkOperation(std::shared_ptr<ManagedObjectContext> context, ObjectID bookmarkID,
                              QString title);

protected:
    void executeBookmarkOperation() override;

private:
    ObjectID m_bookmarkID;
    QString m_bookmarkTitle;
};
