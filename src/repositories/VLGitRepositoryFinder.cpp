/*
 * Searches folder trees for Git repositories in the background, along a chain of three queues.
 * start() copies the settings and puts a walk on the walk queue. The walker hands candidate paths
 * to processMetadataItems(), which splits them into operations for the processing queue.
 * Operations that found something pass their URLs to the callback queue, where
 * finderDidFindRepositoryURLs() stores them and tells the delegate. Settings, dates and results
 * are shared between these threads under m_mutex. Notifications are posted on the main thread,
 * where start() and stop() must be called too.
 */
#include "VLGitRepositoryFinder.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLGitRepositoryFinderConfig.h"
#include "VLGitRepositoryFinderDelegate.h"
#include "VLGitRepositoryFinderNotificationManager.h"
#include "VLGitRepositoryFinderProcessResultsOperation.h"
#include "VLGitRepositoryFolderWalker.h"
#include "VLHelpers.h"

#include <QFile>

// One run from start to stop; its flag ends the walk and makes late deliveries void.
struct VLGitRepositoryFinder::Search {
    std::atomic_bool cancelled = false;
};

VLGitRepositoryFinder& VLGitRepositoryFinder::sharedFinder()
{
    static VLGitRepositoryFinder finder;
    return finder;
}

VLGitRepositoryFinder::VLGitRepositoryFinder(QList<QUrl> searchDirectoryURLs)
    : m_walkQueue(OperationQueue::serialQueue(VLHelpers::makeQueueNameWithName(QStringLiteral("Git.RepositoryFinder.WalkQueue"))))
    , m_callbackQueue(
          OperationQueue::serialQueue(VLHelpers::makeQueueNameWithName(QStringLiteral("Git.RepositoryFinder.CallbackQueue"))))
    , m_processingQueue(std::make_unique<OperationQueue>(
          VLHelpers::makeQueueNameWithName(QStringLiteral("Git.RepositoryFinder.ProcessingQueue")), 2))
    , m_searchDirectoryURLs(std::move(searchDirectoryURLs))
{
}

// Blocks on all three queues hold a raw this, so they must have ended before the members go. The
// waits follow the flow of the work: the walk adds processing operations, and these add callbacks,
// so waiting in another order could miss work queued late.
VLGitRepositoryFinder::~VLGitRepositoryFinder()
{
    if (m_search)
        m_search->cancelled = true;
    m_processingQueue->cancelAllOperations();
    m_walkQueue->waitUntilAllOperationsAreFinished();
    m_processingQueue->waitUntilAllOperationsAreFinished();
    m_callbackQueue->waitUntilAllOperationsAreFinished();
}

void VLGitRepositoryFinder::setDelegate(std::weak_ptr<VLGitRepositoryFinderDelegate> delegate)
{
    const std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

// A running walk keeps the roots, exclusions and depth it started with. The exclusions are also
// read anew for each batch of candidates, so a change to them reaches the rest of a running search
// there.
void VLGitRepositoryFinder::updateConfig(const VLGitRepositoryFinderConfig& config)
{
    const std::lock_guard lock(m_mutex);
    m_searchDirectoryURLs = config.searchDirectoryURLs;
    m_excludedDirectoryURLs = config.excludedDirectoryURLs;
    m_searchDepth = config.searchDepth;
}

QList<QUrl> VLGitRepositoryFinder::searchDirectoryURLs() const
{
    const std::lock_guard lock(m_mutex);
    return m_searchDirectoryURLs;
}

QList<QUrl> VLGitRepositoryFinder::excludedDirectoryURLs() const
{
    const std::lock_guard lock(m_mutex);
    return m_excludedDirectoryURLs;
}

int VLGitRepositoryFinder::searchDepth() const
{
    const std::lock_guard lock(m_mutex);
    return m_searchDepth;
}

bool VLGitRepositoryFinder::isProcessing() const
{
    return m_processingQueue->operationCount() > 0;
}

QList<QUrl> VLGitRepositoryFinder::repositoryURLs() const
{
    const std::lock_guard lock(m_mutex);
    return m_repositoryURLs;
}

// Seconds from the start to the end of the walk: 2500 ms gives 2.5. It is 0 before a walk, during
// it, and after start() has cleared the dates.
double VLGitRepositoryFinder::initialGatheringTime() const
{
    const std::lock_guard lock(m_mutex);
    if (m_gathering || !m_gatheringStartDate.isValid() || !m_gatheringEndDate.isValid())
        return 0;
    return m_gatheringStartDate.msecsTo(m_gatheringEndDate) / 1000.0;
}

// Like the gathering time, but 0 as long as the processing queue holds operations.
double VLGitRepositoryFinder::initialProcessingTime() const
{
    const std::lock_guard lock(m_mutex);
    if (isProcessing() || !m_processingStartDate.isValid() || !m_processingEndDate.isValid())
        return 0;
    return m_processingStartDate.msecsTo(m_processingEndDate) / 1000.0;
}

void VLGitRepositoryFinder::start()
{
    VL_ASSERT_MAIN_THREAD();
    // The end of the walk doesn't reset this flag, so a new search needs stop() first, even when
    // the last one has run its course.
    if (m_searching)
        return;
    // Each run has its own flag. A walk cancelled by stop() keeps seeing its own flag set and
    // isn't revived by the next start().
    auto search = std::make_shared<Search>();
    QList<QByteArray> roots;
    QList<QByteArray> excluded;
    int depth = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_itemCount = 0;
        m_processedItemCount = 0;
        m_repositoryURLs.clear();
        m_gatheringStartDate = {};
        m_gatheringEndDate = {};
        m_processingStartDate = {};
        m_processingEndDate = {};
        m_search = search;
        // URLs that aren't local files are left out. The paths are turned into the byte form that
        // the file system uses, which is what the walker takes.
        for (const QUrl& url : std::as_const(m_searchDirectoryURLs))
            if (url.isLocalFile())
                roots.append(QFile::encodeName(url.toLocalFile()));
        for (const QUrl& url : std::as_const(m_excludedDirectoryURLs))
            if (url.isLocalFile())
                excluded.append(QFile::encodeName(url.toLocalFile()));
        depth = m_searchDepth;
    }
    m_searching = true;
    // The walker is built here from the copied settings and moves into the block, so the walk
    // needs no lock for them. As the queue is serial, this walk begins only after an earlier,
    // cancelled one has returned.
    m_walkQueue->performBlock([this, search, walker = VLGitRepositoryFolderWalker(roots, excluded, depth)] {
        if (search->cancelled)
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_gatheringStartDate = QDateTime::currentDateTimeUtc();
        }
        m_gathering = true;
        MainQueue::async([] { VLGitRepositoryFinderNotificationManager::postDidStartGatheringNotification(); });
        // The walker gets the flag itself to end early; the callback tests it again, so that
        // candidates delivered after a stop are dropped.
        walker.walk(search->cancelled, [this, search](const QList<QByteArray>& candidates) {
            if (!search->cancelled)
                processMetadataItems(candidates);
        });
        {
            const std::lock_guard lock(m_mutex);
            m_gatheringEndDate = QDateTime::currentDateTimeUtc();
        }
        // Cleared after the end date is set, so whoever sees the walk as over also finds its end
        // date.
        m_gathering = false;
        MainQueue::async([] { VLGitRepositoryFinderNotificationManager::postDidStopGatheringNotification(); });
    });
    VLGitRepositoryFinderNotificationManager::postDidStartSearchingNotification();
}

// Returns without waiting for the queues; waitUntilFinished() does that. Results found so far stay
// readable until the next start().
void VLGitRepositoryFinder::stop()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_searching)
        return;
    m_searching = false;
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock that finderDidFindRepositoryURLs() holds while it delivers. A
        // delivery under way is therefore completed first, and once stop() has returned the
        // delegate gets nothing more from this search.
        if (m_search)
            m_search->cancelled = true;
    }
    m_processingQueue->cancelAllOperations();
    VLGitRepositoryFinderNotificationManager::postDidStopSearchingNotification();
}

// Waits in the order in which the work moves on, as in the destructor.
void VLGitRepositoryFinder::waitUntilFinished() const
{
    m_walkQueue->waitUntilAllOperationsAreFinished();
    m_processingQueue->waitUntilAllOperationsAreFinished();
    m_callbackQueue->waitUntilAllOperationsAreFinished();
}

// Runs on the walk queue, once for each batch that the walker delivers, and returns without
// waiting for the operations it adds.
void VLGitRepositoryFinder::processMetadataItems(const QList<QByteArray>& candidatePaths)
{
    std::shared_ptr<Search> search;
    QList<QUrl> excluded;
    bool isFirstBatch = false;
    {
        const std::lock_guard lock(m_mutex);
        search = m_search;
        excluded = m_excludedDirectoryURLs;
        // start() clears this date, so only the first batch of a search finds it invalid, and the
        // notification goes out once. It is posted after the lock is released.
        if (!m_processingStartDate.isValid()) {
            m_processingStartDate = QDateTime::currentDateTimeUtc();
            isFirstBatch = true;
        }
    }
    if (isFirstBatch)
        MainQueue::async([] { VLGitRepositoryFinderNotificationManager::postDidStartProcessingNotification(); });
    m_itemCount += candidatePaths.size();
    // The last chunk may be smaller, since mid() stops at the end of the list: two and a half
    // chunks of paths make three operations. An empty batch makes none.
    for (qsizetype offset = 0; offset < candidatePaths.size(); offset += ProcessingChunkSize) {
        auto operation = std::make_shared<VLGitRepositoryFinderProcessResultsOperation>(
            candidatePaths.mid(offset, ProcessingChunkSize));
        operation->setExcludedDirectoryURLs(excluded);
        // The operation keeps its completion block, so a strong pointer captured in it would make
        // the operation own itself and never be freed.
        std::weak_ptr<VLGitRepositoryFinderProcessResultsOperation> weakOperation = operation;
        operation->setCompletionBlock([this, weakOperation, search] {
            const auto finished = weakOperation.lock();
            // Both flags count: the operation's own covers cancelAllOperations(), and the search's
            // covers an operation that ended just as stop() was called. Empty results cause no
            // callback.
            if (!finished || finished->isCancelled() || search->cancelled || finished->repositoryURLs().isEmpty())
                return;
            // Operations may complete on different threads; the serial callback queue delivers
            // their results one at a time. The URLs are copied, as the operation may be gone by
            // then.
            m_callbackQueue->performBlock(
                [this, search, urls = finished->repositoryURLs()] { finderDidFindRepositoryURLs(search, urls); });
        });
        m_processingQueue->addOperation(operation);
    }
    if (m_processingQueue->operationCount() > 0)
        m_processedItemCount += candidatePaths.size();
}

void VLGitRepositoryFinder::finderDidFindRepositoryURLs(const std::shared_ptr<Search>& search,
                                                        const QList<QUrl>& repositoryURLs)
{
    {
        const std::lock_guard lock(m_mutex);
        // Tested again under the lock, because the search may have been stopped while this call
        // waited in the queue.
        if (search->cancelled)
            return;
        m_repositoryURLs.append(repositoryURLs);
        // The delegate is held weakly; one that is gone is skipped, while the URLs are still
        // stored and announced.
        if (const auto delegate = m_delegate.lock())
            delegate->repositoryFinderDidFindRepositoryURLs(*this, repositoryURLs);
    }
    // Carries only this batch; repositoryURLs() has everything gathered since start().
    MainQueue::async([repositoryURLs] {
        VLGitRepositoryFinderNotificationManager::postDidUpdateResultsNotificationWithRepositoryURLs(repositoryURLs);
    });
    if (m_processingQueue->operationCount() == 0) {
        {
            const std::lock_guard lock(m_mutex);
            m_processingEndDate = QDateTime::currentDateTimeUtc();
        }
        MainQueue::async([] { VLGitRepositoryFinderNotificationManager::postDidStopProcessingNotification(); });
    }
}
