/*
 * Adds one repository's ID to an account operation; it is set at construction and has no setter.
 */
#pragma once

#include "VLServiceAccountOperation.h"

// Work on one repository of an account.
class VLServiceRepositoryOperation : public VLServiceAccountOperation {
public:
    VLServiceRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID);

    // The reference is valid only while the operation lives.
    const ObjectID& serviceRepositoryID() const { return m_serviceRepositoryID; }

private:
    ObjectID m_serviceRepositoryID;
};
