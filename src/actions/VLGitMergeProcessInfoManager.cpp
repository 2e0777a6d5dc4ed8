#include "VLGitMergeProcessInfoManager.h"

#include "Assert.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitRepository.h"

VLGitMergeProcessInfoManager& VLGitMergeProcessInfoManager::sharedManager()
{
    static VLGitMergeProcessInfoManager manager;
    return manager;
}

void VLGitMergeProcessInfoManager::pushMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                        const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(info, "info");
    m_repositoryStacks[repository.identifier()].append(info);
}

std::shared_ptr<VLGitMergeProcessInfo>
VLGitMergeProcessInfoManager::popMergeProcessInfoForRepository(const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    const auto stack = m_repositoryStacks.find(repository.identifier());
    if (stack == m_repositoryStacks.end() || stack->isEmpty())
        return nullptr;
    return stack->takeLast();
}

std::shared_ptr<VLGitMergeProcessInfo>
VLGitMergeProcessInfoManager::mergeProcessInfoForRepository(const VLGitRepository& repository) const
{
    VL_ASSERT_MAIN_THREAD();
    const auto stack = m_repositoryStacks.constFind(repository.identifier());
    if (stack == m_repositoryStacks.constEnd() || stack->isEmpty())
        return nullptr;
    return stack->last();
}

bool VLGitMergeProcessInfoManager::removeMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                          const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    const auto stack = m_repositoryStacks.find(repository.identifier());
    if (stack == m_repositoryStacks.end())
        return false;
    return stack->removeOne(info);
}

std::shared_ptr<VLGitMergeProcessInfo> VLGitMergeProcessInfoManager::mergeProcessInfoInProgressForRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    // A record whose process ended knows the commit it ended on; a later process is not its own.
    if (auto top = mergeProcessInfoForRepository(*repository); top && top->resultCommitHash().isEmpty())
        return top;
    auto adopted = m_adopter ? m_adopter(repository) : nullptr;
    if (adopted)
        pushMergeProcessInfo(adopted, *repository);
    return adopted;
}
