/*
 * Wraps a repository record and, if it has an owner, wraps that owner too.
 */
#include "VLStashAPIRepositoryAdapter.h"

#include "VLStashAPIUserAdapter.h"

VLStashAPIRepositoryAdapter::VLStashAPIRepositoryAdapter(StashAPIRepository repository)
    : m_repository(std::move(repository))
{
    if (m_repository.owner)
        m_owner = std::make_shared<VLStashAPIUserAdapter>(*m_repository.owner);
}
