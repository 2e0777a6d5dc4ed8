/*
 * Builds the suggestions in one synchronous pass: count the records of each name, add rows for
 * those that match the pattern, sort, then publish the list and tell the delegate. Nothing
 * outlives the call, so there is no load to cancel.
 */
#include "VLHistoryContributorAutocompleteItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitContributor.h"
#include "VLGitRepository.h"

#include <QHash>
#include <QSet>

void VLHistoryContributorAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_items.clear();
    if (m_repository) {
        const QList<std::shared_ptr<VLGitContributor>> contributors =
            m_role == Role::Author ? m_repository->allAuthorContributors()
                                   : m_repository->allCommitterContributors();
        // Counted over all contributors before the pattern is applied: if "Ann" has two records
        // and only one matches, the bare "Ann" row is still offered.
        QHash<QString, int> addressesByName;
        for (const auto& contributor : contributors)
            ++addressesByName[contributor->name()];
        QSet<QString> bareNames;
        QList<std::shared_ptr<VLAutocompleteItem>> items;
        const auto add = [&](const QString& text, const std::shared_ptr<VLGitContributor>& contributor) {
            auto item = VLAutocompleteItem::suggestionItemWithSuggestion(text);
            item->setSourceFilterName(m_filterName);
            item->setRepresentedObject(QVariant::fromValue(contributor->objectID().uriRepresentation()));
            items.append(std::move(item));
        };
        for (const auto& contributor : contributors) {
            const QString name = contributor->name();
            const QString email = contributor->email();
            if (!KDFuzzyMatches(m_searchPattern, name) && !KDFuzzyMatches(m_searchPattern, email))
                continue;
            // The bare row comes once a name and stands for the first matching contributor of that
            // name.
            if (addressesByName.value(name) > 1 && !bareNames.contains(name)) {
                bareNames.insert(name);
                add(name, contributor);
            }
            // Both values go in with one arg call, so a "%2" inside a name stays as text and is
            // not replaced by the e-mail.
            add(QStringLiteral("%1 <%2>").arg(name, email), contributor);
        }
        std::sort(items.begin(), items.end(),
                  [](const auto& a, const auto& b) { return a->suggestion() > b->suggestion(); });
        m_items = {items.begin(), items.end()};
    }
    // Also reached without a repository, with an empty list.
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

// The handler runs before this returns, after the delegate, and is not kept for later loads.
void VLHistoryContributorAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    reload();
    if (completionHandler)
        completionHandler(m_items);
}
