#pragma once

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>

class OperationQueue;
class VLGitRepositoryFinderConfig;
class VLGitRepositoryFinderDelegate;

// Finds Git repositories on the local disk in the background: a walk of the search folders
// (VLGitRepositoryFolderWalker) hands its candidate folders on in batches, operations on the
// processing queue test them in chunks, and each chunk's repositories go to the delegate and to
// the observers of the finder's notifications. A start begins a fresh walk with empty results;
// stop ends the walk at its next folder entry and cancels the queued tests, after which nothing
// more is delivered. start, stop and updateConfig run on the main thread.
class VLGitRepositoryFinder {
public:
    static constexpr qsizetype ProcessingChunkSize = 5000;

    static VLGitRepositoryFinder& sharedFinder();
    explicit VLGitRepositoryFinder(QList<QUrl> searchDirectoryURLs = {});
    ~VLGitRepositoryFinder();

    void setDelegate(std::weak_ptr<VLGitRepositoryFinderDelegate> delegate);
    // New search folders take effect at the next start, excluded folders with the next batch.
    void updateConfig(const VLGitRepositoryFinderConfig& config);
    QList<QUrl> searchDirectoryURLs() const;
    QList<QUrl> excludedDirectoryURLs() const;
    int searchDepth() const;

    void start();
    void stop();
    bool isSearching() const { return m_searching; }
    // The walk is running.
    bool isGathering() const { return m_gathering; }
    bool isProcessing() const;
    qint64 itemCount() const { return m_itemCount; }
    qint64 processedItemCount() const { return m_processedItemCount; }
    // Every repository found since the search started, in order of discovery.
    QList<QUrl> repositoryURLs() const;
    // Zero while the phase runs.
    double initialGatheringTime() const;
    double initialProcessingTime() const;

    // Blocks until the walk and the tests of the current search have ended (tests and benchmarks).
    void waitUntilFinished() const;

    // A batch of candidate folders from the walk: tested in chunks on the processing queue.
    void processMetadataItems(const QList<QByteArray>& candidatePaths);

private:
    struct Search;
    void finderDidFindRepositoryURLs(const std::shared_ptr<Search>& search, const QList<QUrl>& repositoryURLs);

    std::unique_ptr<OperationQueue> m_walkQueue;
    std::unique_ptr<OperationQueue> m_callbackQueue;
    std::unique_ptr<OperationQueue> m_processingQueue;
    mutable std::mutex m_mutex;
    std::weak_ptr<VLGitRepositoryFinderDelegate> m_delegate;
    QList<QUrl> m_searchDirectoryURLs;
    QList<QUrl> m_excludedDirectoryURLs;
    int m_searchDepth = 0;
    QList<QUrl> m_repositoryURLs;
    QDateTime m_gatheringStartDate;
    QDateTime m_gatheringEndDate;
    QDateTime m_processingStartDate;
    QDateTime m_processingEndDate;
    std::shared_ptr<Search> m_search;
    std::atomic_bool m_searching = false;
    std::atomic_bool m_gathering = false;
    std::atomic<qint64> m_itemCount = 0;
    std::atomic<qint64> m_processedItemCount = 0;
};
