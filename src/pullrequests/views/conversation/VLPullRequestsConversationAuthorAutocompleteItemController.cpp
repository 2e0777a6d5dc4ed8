/*
 * Builds the suggestions in one synchronous pass over the authors, pattern and filter name set
 * beforehand. reload() first gathers the distinct e-mails of each name, then filters, scores and
 * sorts the authors into m_items and tells the delegate. The setters start no reload, so a caller
 * sets its inputs first.
 */
#include "VLPullRequestsConversationAuthorAutocompleteItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"

#include <QHash>
#include <QSet>
#include <algorithm>

void VLPullRequestsConversationAuthorAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    QHash<QString, QSet<QString>> emailsByName;
    for (const VLPullRequestsConversationAuthor& author : std::as_const(m_authors))
        if (!author.email.isEmpty())
            emailsByName[author.name].insert(author.email);

    struct Scored {
        std::shared_ptr<VLAutocompleteItem> item;
        double score;
    };
    QList<Scored> scored;
    QSet<QString> bareNames;
    QSet<QString> suggestions;
    // The first entry with a given text wins. An author without e-mail whose name was already
    // offered bare is dropped here, so the bare entry keeps its slightly raised score.
    const auto add = [&](const QString& suggestion, const VLPullRequestsConversationAuthor& author, double score) {
        if (suggestions.contains(suggestion))
            return;
        suggestions.insert(suggestion);
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(suggestion);
        item->setSourceFilterName(m_filterName);
        item->setRepresentedObject(QVariant::fromValue(author));
        scored.append({std::move(item), score});
    };
    for (const VLPullRequestsConversationAuthor& author : std::as_const(m_authors)) {
        if (!KDFuzzyMatches(m_searchPattern, author.name) && !KDFuzzyMatches(m_searchPattern, author.email))
            continue;
        // A matching e-mail gets an author listed, but the rank comes from the name alone.
        const double score = KDFuzzyMatchScore(m_searchPattern, author.name);
        if (emailsByName.value(author.name).size() > 1 && !bareNames.contains(author.name)) {
            bareNames.insert(author.name);
            // Just above the same name's entries with e-mail (scores lie between 0 and 1).
            add(author.name, {author.name, QString()}, score + 1e-9);
        }
        add(author.email.isEmpty() ? author.name : QStringLiteral("%1 <%2>").arg(author.name, author.email), author,
            score);
    }
    // Stable, so equal scores keep the order of m_authors.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    m_items.clear();
    for (const Scored& entry : std::as_const(scored))
        m_items.append(entry.item);
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLPullRequestsConversationAuthorAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    // reload() has finished when it returns, so the handler gets the complete list, after the
    // delegate was told.
    reload();
    if (completionHandler)
        completionHandler(m_items);
}
