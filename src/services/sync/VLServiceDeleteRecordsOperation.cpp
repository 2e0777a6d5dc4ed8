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
        for (const ObjectID& objectID : std::as_const(m_objectIDs))
            if (const auto record = context.existingObjectWithID(objectID, nullptr)) {
                changeset.addDeletedObject(*record);
                context.deleteObject(record);
            }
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
