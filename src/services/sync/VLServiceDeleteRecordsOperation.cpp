/*
 * Reads the given records, notes them in a changeset and deletes them with a single save, all in
 * one visit to the context. The finished changeset is then published under the mutex, so another
 * thread can ask for it.
 */
#include "VLServiceDeleteRecordsOperation.h"

#include "ManagedObjectContext.h"

VLServiceDeleteRecordsOperation::VLServiceDeleteRecordsOperation(
    std::shared_ptr<ManagedObjectContext> context, QList<ObjectID> objectIDs, QString title)
    : VLServiceOperation(std::move(context))
    , m_objectIDs(std::move(objectIDs))
    , m_title(std::move(title))
{
}

VLUpdateChangeset VLServiceDeleteRecordsOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLServiceDeleteRecordsOperation::execute()
{
    ErrorPtr error;
    VLUpdateChangeset changeset;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        // Read and deleted together: each read of the store serves all of them.
        const auto records = context.existingObjectsWithIDs(m_objectIDs, &error);
        if (!records)
            return;
        // Noted before the deletion, while the records are still intact.
        for (const auto& record : *records)
            changeset.addDeletedObject(*record);
        context.deleteObjects(*records);
        // All or nothing: after a failed save the records stay, and the emptied changeset
        // announces no deletion.
        if (context.hasChanges() && !context.save(&error)) {
            context.rollback();
            changeset = {};
        }
    });
    {
        std::lock_guard lock(m_mutex);
        m_changeset = changeset;
    }
    if (error)
        finishWithError(error);
}
