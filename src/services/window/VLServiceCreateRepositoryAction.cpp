#include "VLServiceCreateRepositoryAction.h"

#include "VLServiceAccount.h"
#include "VLServiceCreateRepositoryOperation.h"

void VLServiceCreateRepositoryAction::main()
{
    // The created record reaches the pages through the repositories notification.
    VLServiceCreateRepositoryOperation::createRepository(
        m_creationInfo, *serviceAccount(),
        [end = mainQueueEndingHandler()](const std::optional<ObjectID>&, const ErrorPtr& error) {
            end(error);
        });
}
