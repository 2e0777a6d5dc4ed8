/*
 * Turns the paths of a changeset held in memory into ranked suggestion rows. Both reload methods
 * go through load, which takes the pattern set beforehand, ranks the entries and wraps them as
 * items. They differ in timing: one loads at once and tells the delegate later, the other puts the
 * loading off to the main queue as well and hands the rows to its handler.
 */
#include "VLHistoryChangesetFileAutocompleteItemController.h"

#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "VLGitChangeset.h"

#include <algorithm>

namespace {

// A path without a slash is returned whole.
QString fileName(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

VLHistoryChangesetFileAutocompleteItemController::VLHistoryChangesetFileAutocompleteItemController() = default;

// Queued callbacks hold m_alive weakly, so once the controller is gone their lock fails before
// they touch it.
VLHistoryChangesetFileAutocompleteItemController::~VLHistoryChangesetFileAutocompleteItemController()
{
    *m_alive = false;
}

QList<VLHistoryChangesetFileAutocompleteItemController::EntryPointer>
VLHistoryChangesetFileAutocompleteItemController::rankedEntries(const QList<VLGitChangesetEntry>& entries,
                                                                const QString& pattern)
{
    // Pairs a score with an index into entries, so that an entry is copied only once it is known
    // to match.
    std::vector<std::pair<double, qsizetype>> scored;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const VLGitChangesetEntry& entry = entries.at(index);
        QStringList texts{fileName(entry.filePath)};
        if (entry.oldFilePath)
            texts.append(fileName(*entry.oldFilePath));
        texts.append(entry.filePath);
        if (entry.oldFilePath)
            texts.append(*entry.oldFilePath);
        for (const QString& text : std::as_const(texts))
            if (KDFuzzyMatches(pattern, text)) {
                // Length breaks ties between equally good matches: a score of 10 on a 6-character
                // name ranks as 4, on a 9-character name as 1. Stopping here keeps an entry from
                // being listed twice.
                scored.emplace_back(KDFuzzyMatchScore(pattern, text) - double(text.size()), index);
                break;
            }
    }
    // A stable sort keeps entries of equal rank in changeset order.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<EntryPointer> ranked;
    for (const auto& [score, index] : scored)
        ranked.append(std::make_shared<const VLGitChangesetEntry>(entries.at(index)));
    return ranked;
}

QList<VLAutocompleteItemPtr>
VLHistoryChangesetFileAutocompleteItemController::itemsWithEntries(const QList<EntryPointer>& entries,
                                                                   const QString& filterName)
{
    QList<VLAutocompleteItemPtr> items;
    for (const EntryPointer& entry : entries) {
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(entry->filePath);
        item->setSourceFilterName(filterName);
        item->setRepresentedObject(QVariant::fromValue(entry));
        items.append(std::move(item));
    }
    return items;
}

void VLHistoryChangesetFileAutocompleteItemController::load()
{
    m_loading = true;
    if (!m_searchPattern.isEmpty()) {
        // Locked for the whole ranking, so the changeset cannot go while its entries are read.
        const auto changeset = m_changeset.lock();
        m_items = itemsWithEntries(changeset ? rankedEntries(changeset->entries(), m_searchPattern)
                                             : QList<EntryPointer>(),
                                   m_filterName);
    }
    m_loading = false;
}

void VLHistoryChangesetFileAutocompleteItemController::reload()
{
    load();
    const std::weak_ptr<bool> alive = m_alive;
    MainQueue::async([this, alive] {
        if (alive.lock() && delegate())
            delegate()->autocompleteItemControllerDidFinishLoading(*this);
    });
}

void VLHistoryChangesetFileAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    const std::weak_ptr<bool> alive = m_alive;
    MainQueue::async([this, alive, completionHandler = std::move(completionHandler)] {
        if (!alive.lock())
            return;
        // The pattern used is the one set when the queue gets here, not the one at the time of the
        // call.
        load();
        if (completionHandler)
            completionHandler(m_items);
    });
}

void VLHistoryChangesetFileAutocompleteItemController::reset()
{
    // Both go together: since an empty pattern keeps the rows, clearing the pattern alone would
    // leave the old suggestions up.
    m_items.clear();
    m_searchPattern.clear();
}
