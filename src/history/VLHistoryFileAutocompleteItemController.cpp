/*
 * Ranks the files of the current branch's tip against the typed pattern on a shared serial queue
 * and delivers the rows on the main thread. Each load restarts the background session and
 * registers a task of its own; didLoadPaths accepts an answer only while its task is still valid,
 * so typing on makes older answers void. The block on the queue works on copies taken on the main
 * thread and touches the controller again only after hopping back there.
 */
#include "VLHistoryFileAutocompleteItemController.h"

#include "Assert.h"
#include "KDOperation.h"
#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLBackgroundSession.h"
#include "VLBackgroundTask.h"
#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"

#include <algorithm>

VLHistoryFileAutocompleteItemController::VLHistoryFileAutocompleteItemController() = default;

VLHistoryFileAutocompleteItemController::~VLHistoryFileAutocompleteItemController()
{
    *m_alive = false;
}

void VLHistoryFileAutocompleteItemController::reload()
{
    load();
}

void VLHistoryFileAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    m_completionHandler = std::move(completionHandler);
    load();
}

// A listing that is already running goes on; its task no longer validates, so its answer is
// dropped. The rows shown stay, unlike in reset.
void VLHistoryFileAutocompleteItemController::cancel()
{
    m_loading = false;
    if (m_backgroundSession)
        m_backgroundSession->restartSession();
}

void VLHistoryFileAutocompleteItemController::reset()
{
    m_items.clear();
    m_searchPattern.clear();
    if (m_backgroundSession)
        m_backgroundSession->restartSession();
}

OperationQueue& VLHistoryFileAutocompleteItemController::listingQueue()
{
    // Shared, so that a controller that goes while git lists never waits for the listing (a wait on
    // the main thread serves its events, which would reach the half-destroyed view around it); the
    // listing's answer is dropped.
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("HistoryFileAutocompleteItemController.ListingQueue"));
    return *queue;
}

QStringList VLHistoryFileAutocompleteItemController::rankedPaths(const QList<VLGitTreeEntry>& entries,
                                                                 const QString& pattern, qsizetype limit)
{
    std::vector<std::pair<double, const QString*>> scored;
    for (const VLGitTreeEntry& entry : entries) {
        if (entry.objectType() == VLGitObjectType::Tree)
            continue;
        const QString& path = entry.filePath();
        // For "src/main.cpp" the slash is at 3, so the name starts at 4 and has 12 - 3 - 1 = 8
        // characters. Without a slash the index is -1, and the same sums give the whole path.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // The name shares the path's characters: no copy per entry.
        const QString name = QString::fromRawData(path.constData() + slash + 1, path.size() - slash - 1);
        // The length is taken off so that the tighter match wins: a raw score of 20 becomes 12 on
        // the name "main.cpp" but 8 on the path "src/main.cpp". The path is tried only when the
        // name does not match.
        double score = 0;
        if (KDFuzzyMatches(pattern, name))
            score = KDFuzzyMatchScore(pattern, name) - double(name.size());
        else if (KDFuzzyMatches(pattern, path))
            score = KDFuzzyMatchScore(pattern, path) - double(path.size());
        else
            continue;
        scored.emplace_back(score, &path);
    }
    // Only the best are offered: ranking the rest would cost every keystroke on a large tree. Equal
    // matches come in path order, or the rows would change places from one keystroke to the next.
    const auto end = scored.begin() + std::min<qsizetype>(limit, qsizetype(scored.size()));
    std::partial_sort(scored.begin(), end, scored.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && *a.second < *b.second);
    });
    QStringList paths;
    for (auto it = scored.begin(); it != end; ++it)
        paths.append(*it->second);
    return paths;
}

void VLHistoryFileAutocompleteItemController::load()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession)
        m_backgroundSession = std::make_unique<VLBackgroundSession>();
    // Must come before addTask: it voids the tasks of earlier loads, and the new one has to join
    // the fresh session.
    m_backgroundSession->restartSession();
    m_loading = true;
    // A load still waiting in the queue is taken out, so fast typing does not pile up rankings
    // nobody will see. One that is executing runs to its end.
    if (const KDOperationPtr waiting = m_load.lock(); waiting && !waiting->isExecuting())
        waiting->cancel();
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("createAutocompleteItems"));
    m_backgroundSession->addTask(task);
    const std::shared_ptr<VLGitBranch> head = m_repository ? m_repository->headBranch() : nullptr;
    // An empty hash still goes through the queue and comes back as an empty list, so m_loading is
    // cleared by the same path as for any other load.
    const QString commitHash = head && !head->isDetached() ? head->commitHash() : QString();
    if (!m_historyManager && m_repository)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    const std::shared_ptr<VLGitHistoryManager> manager = m_historyManager;
    const QString pattern = m_searchPattern;
    const std::weak_ptr<bool> alive = m_alive;
    // `this` is only passed along here; the controller may be destroyed while git lists, so its
    // members are first used behind the `alive` check on the main thread.
    m_load = listingQueue().performBlock([this, alive, task, manager, commitHash, pattern] {
        QStringList paths;
        if (manager && !commitHash.isEmpty()) {
            ErrorPtr error;
            // Listed once per commit: the manager keeps the last listings.
            const std::optional<QList<VLGitTreeEntry>> entries =
                manager->loadFileEntriesForCommitHash(commitHash, &error);
            // A failed listing leaves the paths empty and so reads as no matches; its error is not
            // passed on.
            if (entries)
                paths = rankedPaths(*entries, pattern, MaximumNumberOfItems);
        }
        MainQueue::async([this, alive, task, paths] {
            if (alive.lock())
                didLoadPaths(paths, task);
        });
    });
}

void VLHistoryFileAutocompleteItemController::didLoadPaths(const QStringList& paths,
                                                           const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    // A superseded load leaves before m_loading is changed, since that flag now belongs to the
    // newer load.
    if (!m_backgroundSession->validateTask(task))
        return;
    m_backgroundSession->removeTask(task);
    m_loading = false;
    // Without a pattern the load ends quietly: the previous rows stay, and neither the delegate
    // nor the handler is called.
    if (m_searchPattern.isEmpty())
        return;
    m_items.clear();
    for (const QString& path : paths) {
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(path);
        item->setSourceFilterName(m_filterName);
        item->setRepresentedObject(path);
        m_items.append(std::move(item));
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    if (m_completionHandler)
        m_completionHandler(m_items);
}
