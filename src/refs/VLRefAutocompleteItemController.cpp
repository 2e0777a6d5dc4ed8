/*
 * Rebuilds the suggestion list from scratch on each reload: a pass over each kind of ref that is
 * switched on, every name put through isKept, then the finished list announced. All of it runs
 * before the call returns, so the completion handler is handed the same m_items that items()
 * gives.
 */
#include "VLRefAutocompleteItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitBranch.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

bool VLRefAutocompleteItemController::isKept(const QString& refName) const
{
    return m_searchPattern.isEmpty() || KDFuzzyMatches(m_searchPattern, refName);
}

void VLRefAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_items.clear();
    // Without a repository the list stays empty but the handler below is still told, so a listener
    // learns that the old rows are gone.
    if (m_repository) {
        if (m_loadsBranches) {
            for (const auto& branch : m_repository->allBranchesSortedByRelevance())
                if (!branch->isDetached() && !m_disallowedRefNames.contains(branch->refName()) &&
                    isKept(branch->refName()))
                    m_items.append({branch->refName(), branch});
        }
        if (m_loadsRemoteBranches) {
            for (const auto& remoteBranch : m_repository->allRemoteBranchesSortedByRelevance())
                if (!m_disallowedRefNames.contains(remoteBranch->refName()) && isKept(remoteBranch->refName()))
                    m_items.append({remoteBranch->refName(), remoteBranch});
        }
        if (m_loadsTags) {
            for (const auto& tag : m_repository->allTagsSortedByName())
                if (isKept(tag->refName()))
                    m_items.append({tag->refName(), tag});
        }
    }
    if (m_didFinishLoading)
        m_didFinishLoading();
}

void VLRefAutocompleteItemController::reloadWithCompletionHandler(const CompletionHandler& completionHandler)
{
    reload();
    // Calling an empty std::function throws std::bad_function_call, so a caller may pass none.
    if (completionHandler)
        completionHandler(m_items);
}

void VLRefAutocompleteItemController::reset()
{
    // Repository, ref kinds and disallowed names stay as set, and the finish handler is not told
    // of the emptied list.
    m_items.clear();
    m_searchPattern = QString(QLatin1String(""));
}
