/*
 * Wraps the repository's owner, when the record holds one, in an account adapter at construction;
 * otherwise the owner stays null.
 */
#include "VLBitbucketAPIRepositoryAdapter.h"

#include "VLBitbucketAPIUserAdapter.h"

VLBitbucketAPIRepositoryAdapter::VLBitbucketAPIRepositoryAdapter(BitbucketAPIRepository repository)
    : m_repository(std::move(repository))
{
    if (m_repository.owner)
        m_owner = std::make_shared<VLBitbucketAPIUserAdapter>(*m_repository.owner);
}
