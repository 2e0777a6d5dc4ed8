/*
 * Holds back the first fill until two reads, the repository's prefetch and its ref summaries, have
 * both reported, then hands the summaries to the items' loader.
 */
#include "VLRepositorySidebarRefsPrefetch.h"

#include "VLGitRefSummary.h"
#include "VLGitRepository.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsController.h"

using Section = VLRepositorySidebarItemsController::Section;

VLRepositorySidebarRefsPrefetch::VLRepositorySidebarRefsPrefetch(VLRepositorySidebarItemsController& items)
    : m_items(items)
{
}

bool VLRepositorySidebarRefsPrefetch::hasRefsAtHand(std::function<void()> didArrive)
{
    if (m_state->refsState == RefsState::AtHand || !m_items.isInitialReload())
        return true;
    if (m_state->refsState == RefsState::NotAsked) {
        m_state->refsState = RefsState::Loading;
        m_state->sectionsChangedWhileLoading = 0;
        // Reloads asked for meanwhile wait: the first fill reads the refs as they are by then.
        auto pending = std::make_shared<int>(2);
        auto summaries = std::make_shared<VLGitRefSummaries>();
        // Both reads end here: the first takes the count from 2 to 1 and returns, the second goes
        // on. The weak state tells whether the prefetch still lives; only then is the plain items
        // pointer used, so the prefetch must go before the items.
        const auto loaded = [state = std::weak_ptr<State>(m_state), items = &m_items, pending, summaries,
                             didArrive = std::move(didArrive)] {
            const std::shared_ptr<State> alive = state.lock();
            if (--*pending > 0 || !alive)
                return;
            // Values read before the change may be stale, so that group is handed over empty.
            if (alive->sectionsChangedWhileLoading & Section::Branches)
                summaries->branches.reset();
            if (alive->sectionsChangedWhileLoading & Section::Tags)
                summaries->tags.reset();
            items->loader().setLoadedRefSummaries(std::move(*summaries));
            alive->refsState = RefsState::AtHand;
            didArrive();
        };
        m_items.repository()->prefetchData(loaded);
        m_items.repository()->loadRefSummaries([summaries, loaded](const VLGitRefSummaries& read) {
            *summaries = read;
            // The copy comes first, as this call may be the one that hands it over.
            loaded();
        });
    }
    // Already true if both reads reported before returning.
    return m_state->refsState == RefsState::AtHand;
}

void VLRepositorySidebarRefsPrefetch::sectionsDidChange(int sections)
{
    if (m_state->refsState == RefsState::Loading)
        m_state->sectionsChangedWhileLoading |= sections;
}
