/*
 * Suggests working tree files for a search pattern. A load copies the entries and the pattern on
 * the main thread, scores them on a serial background queue and returns to the main thread, where
 * the items are replaced and the delegate, then the completion handler, are told. Each load or
 * cancel restarts the background session, and a result whose task no longer validates is dropped.
 */
#include "VLWorkingCopyFileAutocompleteItemController.h"

#include "Assert.h"
#include "KDOperation.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLBackgroundSession.h"
#include "VLBackgroundTask.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <algorithm>

VLWorkingCopyFileAutocompleteItemController::VLWorkingCopyFileAutocompleteItemController() = default;

VLWorkingCopyFileAutocompleteItemController::~VLWorkingCopyFileAutocompleteItemController()
{
    *m_alive = false;
}

void VLWorkingCopyFileAutocompleteItemController::reload()
{
    cancel();
    loadItems();
}

void VLWorkingCopyFileAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    cancel();
    m_completionHandler = std::move(completionHandler);
    loadItems();
}

// Keeps the items of the last load; reset() clears those too. A match already running is not
// interrupted, only its result is ignored.
void VLWorkingCopyFileAutocompleteItemController::cancel()
{
    if (m_backgroundSession)
        m_backgroundSession->restartSession();
    m_loading = false;
}

void VLWorkingCopyFileAutocompleteItemController::reset()
{
    cancel();
    m_items.clear();
    m_entries.clear();
    m_searchPattern.clear();
}

std::optional<double> VLWorkingCopyFileAutocompleteItemController::similarityScore(const QString& string,
                                                                                   const QString& pattern)
{
    double score = 0;
    qsizetype position = 0;
    // With -1 a first match at position 0 would count as adjacent to a previous one.
    qsizetype previous = -2;
    for (const QChar c : pattern) {
        const qsizetype found = string.indexOf(c, position, Qt::CaseInsensitive);
        if (found < 0)
            return std::nullopt;
        score += 1;
        if (found == previous + 1)
            score += 2;
        if (found == 0 || !string[found - 1].isLetterOrNumber())
            score += 1.5;
        if (string[found] == c)
            score += 0.25;
        previous = found;
        position = found + 1;
    }
    return score;
}

QList<VLGitWorkingTreeEntry>
VLWorkingCopyFileAutocompleteItemController::matchingEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                             const QString& pattern)
{
    std::vector<std::pair<double, VLGitWorkingTreeEntry>> scored;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        // A match on the short name beats an equally good one on the long path.
        QString matched = entry.fileName();
        std::optional<double> score = similarityScore(matched, pattern);
        if (!score) {
            matched = entry.path();
            score = similarityScore(matched, pattern);
        }
        // Each character of the matched text costs 0.01, so the shorter of two equal matches wins:
        // "ab" in "ab.txt" ends at 6 - 0.06 = 5.94.
        if (score)
            scored.emplace_back(*score - double(matched.size()) / 100.0, entry);
    }
    // Stable, so equal scores keep the order of the working tree.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<VLGitWorkingTreeEntry> sorted;
    for (const auto& [score, entry] : scored)
        sorted.append(entry);
    return sorted;
}

void VLWorkingCopyFileAutocompleteItemController::loadItems()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession)
        m_backgroundSession = std::make_unique<VLBackgroundSession>();
    if (!m_queue)
        m_queue = OperationQueue::serialQueue(
            QStringLiteral("WorkingCopyFileAutocompleteItemController.BackgroundQueue"));
    m_backgroundSession->restartSession();
    m_loading = true;
    // Waiting matches are outdated and need not run; one that is executing finishes, and its
    // result fails validateTask().
    for (const KDOperationPtr& operation : m_queue->operations()) {
        if (!operation->isExecuting())
            operation->cancel();
    }
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("createAutocompleteItems"));
    m_backgroundSession->addTask(task);
    // The entries and the pattern as they are now; the model is read on the main thread only.
    const QList<VLGitWorkingTreeEntry> entries =
        m_repository ? m_repository->workingTree().workingTreeEntries() : QList<VLGitWorkingTreeEntry>();
    const QString pattern = m_searchPattern;
    // lock() fails once the controller and its m_alive are gone, so a late result never touches
    // the destroyed object.
    const std::weak_ptr<bool> alive = m_alive;
    m_queue->performBlock([this, alive, task, entries, pattern] {
        const QList<VLGitWorkingTreeEntry> sorted = matchingEntries(entries, pattern);
        MainQueue::async([this, alive, task, sorted] {
            if (alive.lock())
                didLoadEntries(sorted, task);
        });
    });
}

void VLWorkingCopyFileAutocompleteItemController::didLoadEntries(
    const QList<VLGitWorkingTreeEntry>& entries, const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    // Returns before m_loading is cleared, as a newer load may still be running.
    if (!m_backgroundSession->validateTask(task))
        return;
    m_backgroundSession->removeTask(task);
    m_loading = false;
    m_entries = entries;
    // Items are built in the order of m_entries, so one index fits both lists.
    m_items.clear();
    for (const VLGitWorkingTreeEntry& entry : entries) {
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(entry.path());
        item->setSourceFilterName(m_filterName);
        item->setRepresentedObject(entry.path());
        m_items.append(std::move(item));
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    if (m_completionHandler)
        m_completionHandler(m_items);
}
