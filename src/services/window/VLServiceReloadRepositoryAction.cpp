#include "VLServiceReloadRepositoryAction.h"

#include "Assert.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryManager.h"

VLServiceReloadRepositoryAction::VLServiceReloadRepositoryAction(
    std::shared_ptr<VLServiceAccount> serviceAccount, std::shared_ptr<VLServiceRepository> serviceRepository)
    : VLServiceAccountAction(std::move(serviceAccount))
    , m_serviceRepository(std::move(serviceRepository))
{
    VL_PARAMETER_ASSERT(m_serviceRepository, "serviceRepository");
}

void VLServiceReloadRepositoryAction::main()
{
    serviceRepositoryManager().reloadRepository(*m_serviceRepository, mainQueueEndingHandler());
}
