/*
 * Gives bookmark operations their shared steps: marking the running thread, finding a bookmark or
 * the root, and saving. execute raises a per-thread flag around the subclass's
 * executeBookmarkOperation, and VLBookmarkQueue::runOperation reads it to refuse a wait from
 * inside an operation. Lookups and the save share the one context given to the constructor.
 */
#include "VLBookmarkOperation.h"

#include "Assert.h"
#include "StoreError.h"
#include "VLBookmark.h"

namespace {
// One flag per thread, so other threads still read false while an operation runs and may wait for
// it.
thread_local bool runsBookmarkOperation = false;
}

VLBookmarkOperation::VLBookmarkOperation(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    VL_PARAMETER_ASSERT(m_context, "context");
}

bool VLBookmarkOperation::isRunningOnBookmarkQueue()
{
    return runsBookmarkOperation;
}

void VLBookmarkOperation::execute()
{
    runsBookmarkOperation = true;
    executeBookmarkOperation();
    runsBookmarkOperation = false;
}

bool VLBookmarkOperation::saveContext(ErrorPtr* error)
{
    // One bookmark that fails its repository check discards every pending edit of the context, not
    // just its own.
    auto changed = m_context->insertedObjects() + m_context->updatedObjects();
    for (const auto& object : changed) {
        const auto bookmark = std::dynamic_pointer_cast<VLBookmark>(object);
        if (bookmark && !bookmark->isDeleted() && !bookmark->validateRepository(error)) {
            m_context->rollback();
            return false;
        }
    }
    if (m_context->save(error))
        return true;
    m_context->rollback();
    return false;
}

std::shared_ptr<VLBookmark>
VLBookmarkOperation::parentBookmarkOrRoot(const std::optional<ObjectID>& bookmarkID, ErrorPtr* error)
{
    if (!bookmarkID)
        return VLBookmark::fetchOrCreateRootBookmarkWithManagedObjectContext(*m_context, error);
    return bookmarkWithID(*bookmarkID, error);
}

std::shared_ptr<VLBookmark> VLBookmarkOperation::bookmarkWithID(const ObjectID& bookmarkID, ErrorPtr* error)
{
    // Kept locally because the test below must know whether the lookup gave an error, even when
    // the caller passed none.
    ErrorPtr lookupError;
    auto bookmark = VLBookmark::bookmarkWithID(bookmarkID, *m_context, &lookupError);
    // An ID of another entity loads a record that is no bookmark.
    if (!bookmark && !lookupError)
        lookupError =
            storeError(StoreErrorCode::ObjectNotFound, QStringLiteral("The bookmark no longer exists."));
    ::setError(error, lookupError);
    return bookmark;
}
