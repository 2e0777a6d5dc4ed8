#include "VLGitMergeProcessInfoManager.h"

#include "Assert.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

namespace {

// Whether git has the record's own process in progress. One that ended outside (aborted or
// concluded in a terminal) leaves its record without an end: a later process of another kind, or a
// merge onto another commit, is not its own, and undoing it as that record would move the branch to
// the record's start. A merge record takes the stop it is first found at as its own: a merge begun
// again over the same commits has its state written anew, and took the old record's message,
// options and undo.
bool isProcessOfRecordInProgress(VLGitMergeProcessInfo& info, const VLGitRepository& repository)
{
    const auto& status = repository.workingTree().mergeStatus();
    using Mode = VLGitMergeMode;
    using Method = VLGitMergeMethodType;
    switch (status ? status->mergeMode() : Mode::None) {
    case Mode::VLGitMergeModeMerge:
    case Mode::VLGitMergeModeMergeSquash: {
        // HEAD as the load that read the merge's state read it: a merge does not move it.
        if (info.originalMethodType() != Method::Merge ||
            status->originalRevision() != info.targetCommitHash())
            return false;
        const VLGitMergeProcessInfo::MergeStop stop{status->mergedRevision(), status->mergeTimestamp()};
        if (!info.mergeStop())
            info.setMergeStop(stop);
        return *info.mergeStop() == stop;
    }
    case Mode::VLGitMergeModeRebase:
    case Mode::VLGitMergeModeInteractiveRebase:
        return info.originalMethodType() == Method::Rebase ||
               info.originalMethodType() == Method::InteractiveRebase;
    case Mode::VLGitMergeModeCherryPick:
        return info.originalMethodType() == Method::CherryPick;
    case Mode::VLGitMergeModeRevert:
        return info.originalMethodType() == Method::Revert;
    case Mode::VLGitMergeModeApplyPatches:
    case Mode::None:
        break;
    }
    return false;
}

} // namespace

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

std::shared_ptr<VLGitMergeProcessInfo>
VLGitMergeProcessInfoManager::recordedMergeProcessInfoInProgressForRepository(
    const VLGitRepository& repository) const
{
    // A record whose process ended knows the commit it ended on; a later process is not its own.
    auto top = mergeProcessInfoForRepository(repository);
    return top && top->resultCommitHash().isEmpty() && isProcessOfRecordInProgress(*top, repository)
               ? top
               : nullptr;
}

std::shared_ptr<VLGitMergeProcessInfo> VLGitMergeProcessInfoManager::mergeProcessInfoInProgressForRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    if (auto top = recordedMergeProcessInfoInProgressForRepository(*repository))
        return top;
    auto adopted = m_adopter ? m_adopter(repository) : nullptr;
    if (adopted)
        pushMergeProcessInfo(adopted, *repository);
    return adopted;
}
