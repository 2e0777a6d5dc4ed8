/*
 * Wraps the repository's project, when it came with one, as the owner at construction; otherwise
 * the owner stays null.
 */
#include "VLAzureDevOpsAPIRepositoryAdapter.h"

#include "VLAzureDevOpsAPIProjectAdapter.h"

VLAzureDevOpsAPIRepositoryAdapter::VLAzureDevOpsAPIRepositoryAdapter(AzureDevOpsAPIRepository repository)
    : m_repository(std::move(repository))
{
    if (m_repository.project)
        m_owner = std::make_shared<VLAzureDevOpsAPIProjectAdapter>(*m_repository.project);
}
