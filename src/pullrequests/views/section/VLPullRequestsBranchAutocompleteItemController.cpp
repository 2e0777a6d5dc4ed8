/*
 * Collects the head branch names of the service repository's pull requests, keeps those that match
 * the search pattern and ranks them by score. It all happens within the call on the main thread,
 * and m_items is complete before the delegate hears of it.
 */
#include "VLPullRequestsBranchAutocompleteItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QSet>
#include <algorithm>

void VLPullRequestsBranchAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    QList<std::pair<std::shared_ptr<VLAutocompleteItem>, double>> scored;
    QSet<QString> seen;
    // Without a repository, or with a deleted one, the list is empty; the pass still runs, so old
    // suggestions go away and the delegate is told.
    const auto pullRequests = m_serviceRepository && !m_serviceRepository->isDeleted()
                                  ? m_serviceRepository->allPullRequests()
                                  : QList<std::shared_ptr<VLServicePullRequest>>();
    for (const auto& pullRequest : pullRequests) {
        const auto head = pullRequest->branch();
        const QString name = head ? head->refName() : QString();
        if (name.isEmpty() || seen.contains(name))
            continue;
        // Several pull requests can share a head name; marking it before the match tests each name
        // once.
        seen.insert(name);
        if (!KDFuzzyMatches(m_searchPattern, name))
            continue;
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(name);
        item->setSourceFilterName(m_filterName);
        scored.append({std::move(item), KDFuzzyMatchScore(m_searchPattern, name)});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    m_items.clear();
    for (const auto& [item, score] : std::as_const(scored))
        m_items.append(item);
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLPullRequestsBranchAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    // The reload is finished on return, so the handler gets the new items at once, after the
    // delegate was told.
    reload();
    if (completionHandler)
        completionHandler(m_items);
}
