#include "VLGitSubmoduleStateManager.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"

#include <QSet>
#include <algorithm>

namespace {

bool isCheckedOutOrWaiting(VLGitSubmoduleStatus status)
{
    return status == VLGitSubmoduleStatus::Uninitialized || status == VLGitSubmoduleStatus::Clean ||
           status == VLGitSubmoduleStatus::Updated;
}

bool needsUpdate(VLGitSubmoduleStatus status)
{
    return status == VLGitSubmoduleStatus::Uninitialized || status == VLGitSubmoduleStatus::Updated;
}

// Never initialised in this clone: the user chose not to have it, so no command's recorded
// commit is a reason to clone it now, and gone it leaves no checkout to remove. One initialised here
// that a command brings back without its checkout (a switch to a branch that has it again, after
// its folder went with the switch away) is the user's to have checked out again.
bool isLeftUninitialized(const VLGitSubmoduleState* originalState, const VLGitSubmoduleState* currentState)
{
    const auto uninitialized = [](const VLGitSubmoduleState* state) {
        return !state || state->status == VLGitSubmoduleStatus::Uninitialized;
    };
    const bool isBroughtBackInitialized = !originalState && currentState && currentState->isRegistered;
    return (originalState || currentState) && uninitialized(originalState) && uninitialized(currentState) &&
           !isBroughtBackInitialized;
}

} // namespace

VLGitSubmoduleStateManager::Decision
VLGitSubmoduleStateManager::compareOriginalState(const VLGitSubmoduleState* originalState,
                                                 const VLGitSubmoduleState* currentState)
{
    if (isLeftUninitialized(originalState, currentState))
        return Decision::None;
    if (!originalState)
        return currentState && needsUpdate(currentState->status) ? Decision::Update : Decision::None;
    if (!isCheckedOutOrWaiting(originalState->status))
        return Decision::None;
    if (!currentState)
        return Decision::Delete;
    // One the command left as it was (never initialised, or off its commit before) is the user's
    // to update: nothing about it changed.
    if (currentState->status == originalState->status &&
        currentState->recordedCommitHash == originalState->recordedCommitHash)
        return Decision::None;
    return needsUpdate(currentState->status) ? Decision::Update : Decision::None;
}

VLGitSubmoduleStateManager::VLGitSubmoduleStateManager(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

void VLGitSubmoduleStateManager::storeCurrentSubmoduleState()
{
    QHash<QString, VLGitSubmoduleState> snapshot;
    for (const auto& submodule : m_repository->allSubmodules())
        snapshot.insert(submodule->path(),
                        VLGitSubmoduleState{.isDirty = submodule->isDirty(),
                                            .status = submodule->status(),
                                            .isRegistered = submodule->isRegistered(),
                                            .absoluteFileURL = submodule->absoluteFileURL(),
                                            .recordedCommitHash = submodule->indexCommitHash()});
    m_updateableSubmodules.clear();
    m_submoduleStates.append(snapshot);
    while (m_submoduleStates.size() > 2)
        m_submoduleStates.removeFirst();
}

void VLGitSubmoduleStateManager::compare()
{
    if (m_submoduleStates.size() != 2)
        return;
    const QHash<QString, VLGitSubmoduleState>& before = m_submoduleStates.first();
    const QHash<QString, VLGitSubmoduleState>& after = m_submoduleStates.last();
    QSet<QString> paths;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        paths.insert(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        paths.insert(it.key());
    // By path, as the sidebar lists them: the question and the alert after it name them in that order.
    QStringList orderedPaths(paths.cbegin(), paths.cend());
    std::sort(orderedPaths.begin(), orderedPaths.end(), [](const QString& a, const QString& b) {
        return KDCompareStrings(a, b, KDNameOrderCompareOptions) < 0;
    });
    m_updateableSubmodules.clear();
    m_deleteableSubmodules.clear();
    for (const QString& path : std::as_const(orderedPaths)) {
        const auto original = before.constFind(path);
        const auto current = after.constFind(path);
        const VLGitSubmoduleState* originalState = original == before.cend() ? nullptr : &*original;
        const VLGitSubmoduleState* currentState = current == after.cend() ? nullptr : &*current;
        switch (compareOriginalState(originalState, currentState)) {
        case Decision::Delete:
            m_deleteableSubmodules.append(*originalState);
            break;
        case Decision::Update:
            // git's update skips a submodule whose strategy is None: asking would end in nothing.
            if (const auto submodule = m_repository->submoduleForPath(path);
                submodule && submodule->updateStrategy() != VLGitSubmoduleUpdateStrategy::None)
                m_updateableSubmodules.append(submodule);
            break;
        case Decision::None:
            break;
        }
    }
}

void VLGitSubmoduleStateManager::reset()
{
    m_submoduleStates.clear();
    m_updateableSubmodules.clear();
    m_deleteableSubmodules.clear();
}
