/*
 * Fetches or creates the root bookmark and saves only when it was newly inserted, so later runs
 * write nothing.
 */
#include "VLCreateRootBookmarkOperation.h"

#include "VLBookmark.h"

void VLCreateRootBookmarkOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    context()->performAndWait([&] {
        const auto root = VLBookmark::fetchOrCreateRootBookmarkWithManagedObjectContext(*context(), &error);
        if (root && root->isInserted())
            saveContext(&error);
    });
    if (error)
        finishWithError(error);
}
