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
