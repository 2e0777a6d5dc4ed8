/*
 * Fills a descriptor by copying the record's ID, three URLs and ZODivRepository into its own
 * members.
 */
#include "VLGitRepositoryDescriptor.h"

#include "Assert.h"
#include "VLGitRepository.h"

VLGitRepositoryDescriptor::VLGitRepositoryDescriptor(const VLGitRepository& repository)
    : m_repositoryID(repository.objectID())
    , m_fileURL(repository.fileURL())
    , m_gitDirectoryURL(repository.gitDirectoryURL())
    , m_workingTreeDirectoryURL(repository.workingTreeDirectoryURL())
    , m_gitRepository(repository.gitRepository())
{
}

VLGitRepositoryDescriptor VLGitRepositoryDescriptor::repositoryDescriptorWithRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    // Should the assertion let a null pointer through, the answer is a default-constructed
    // descriptor.
    return repository ? VLGitRepositoryDescriptor(*repository) : VLGitRepositoryDescriptor();
}
