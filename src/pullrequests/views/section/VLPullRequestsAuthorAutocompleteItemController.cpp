/*
 * Turns the authors of the service repository's pull requests into filter suggestions, best match
 * first. The whole pass runs synchronously on the main thread: collect, score, sort, replace
 * m_items, then tell the delegate, which therefore finds the new items in place.
 */
#include "VLPullRequestsAuthorAutocompleteItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

#include <QSet>
#include <algorithm>

void VLPullRequestsAuthorAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    QList<std::pair<std::shared_ptr<VLAutocompleteItem>, double>> scored;
    QSet<QString> seen;
    const auto pullRequests = m_serviceRepository && !m_serviceRepository->isDeleted()
                                  ? m_serviceRepository->allPullRequests()
                                  : QList<std::shared_ptr<VLServicePullRequest>>();
    for (const auto& pullRequest : pullRequests) {
        const auto author = pullRequest->user();
        if (!author || author->username().isEmpty() || seen.contains(author->username()))
            continue;
        // Marked before matching, so an author of many pull requests is matched once, even when
        // rejected.
        seen.insert(author->username());
        if (!KDFuzzyMatches(m_searchPattern, author->username()) && !KDFuzzyMatches(m_searchPattern, author->email()))
            continue;
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(author->username());
        item->setSourceFilterName(m_filterName);
        // Stored as a pointer to ManagedObject, so a reader has to ask the variant for that type.
        item->setRepresentedObject(QVariant::fromValue(std::shared_ptr<ManagedObject>(author)));
        // The email can let an author in, but the rank comes from the username alone.
        scored.append({std::move(item), KDFuzzyMatchScore(m_searchPattern, author->username())});
    }
    // Stable, so equal scores keep the order of the pull requests: 0.4, 0.9, 0.4 becomes 0.9, then
    // the two 0.4 in their old order.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    m_items.clear();
    for (const auto& [item, score] : std::as_const(scored))
        m_items.append(item);
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLPullRequestsAuthorAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    reload();
    if (completionHandler)
        completionHandler(m_items);
}
