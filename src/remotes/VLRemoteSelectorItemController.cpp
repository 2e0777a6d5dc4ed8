/*
 * Rebuilds the selector's rows from the repository's remotes and then tells the handler, so a
 * changed repository or pattern shows only after the next reload.
 */
#include "VLRemoteSelectorItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"

void VLRemoteSelectorItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_items.clear();
    if (m_repository && !m_repository->isDeleted() && m_repository->managedObjectContext())
        for (const auto& remote : m_repository->allRemotesSortedByRelevance())
            if (remote->serviceRepository() &&
                (m_searchPattern.isEmpty() || KDFuzzyMatches(m_searchPattern, remote->name())))
                m_items.append({remote});
    // Told for an empty list too.
    if (m_didFinishLoading)
        m_didFinishLoading();
}
