/*
 * Keeps the repository for the derived actions and passes the account on to its base; a null
 * repository is stored as it is.
 */
#include "VLServiceRepositoryAction.h"

#include "VLServiceRepository.h"

VLServiceRepositoryAction::VLServiceRepositoryAction(std::shared_ptr<VLServiceRepository> serviceRepository,
                                                     std::shared_ptr<VLServiceAccount> serviceAccount)
    : VLServiceAccountAction(std::move(serviceAccount))
    , m_serviceRepository(std::move(serviceRepository))
{
}

VLServiceRepositoryAction::~VLServiceRepositoryAction() = default;
