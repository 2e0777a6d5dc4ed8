/*
 * Builds the account operation first, then keeps its own copy of the repository's ID and asserts
 * that the given one is not null.
 */
#include "VLServiceRepositoryOperation.h"

#include "Assert.h"

VLServiceRepositoryOperation::VLServiceRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID)
    : VLServiceAccountOperation(std::move(managedObjectContext), serviceAccountID)
    , m_serviceRepositoryID(serviceRepositoryID)
{
    VL_PARAMETER_ASSERT(!serviceRepositoryID.isNull(), "serviceRepositoryID");
}
