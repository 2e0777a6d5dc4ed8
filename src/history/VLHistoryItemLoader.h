#pragma once

#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitStream.h"
#include "VLHistoryItemLoadingConfiguration.h"

#include <QList>
#include <functional>
#include <memory>

class VLGitRepository;

// Pages the commits of one history query for a history list: one commit stream per query, the
// graph continued from page to page and signatures verified page by page when the options ask;
// the ahead and behind marks of a tracking pair are loaded once per reload and mark every page.
// Main thread; handlers are called on the main thread, never for a load that was cancelled or
// superseded.
class VLHistoryItemLoader {
public:
    using ItemsHandler = std::function<void(const QList<VLHistoryCommitItem>& items, const ErrorPtr& error)>;

    explicit VLHistoryItemLoader(std::shared_ptr<VLGitRepository> repository);
    ~VLHistoryItemLoader();

    const VLHistoryItemLoadingConfiguration& configuration() const { return m_configuration; }
    void setConfiguration(const VLHistoryItemLoadingConfiguration& configuration)
    {
        m_configuration = configuration;
    }
    // Starts the query again and loads its first `count` commits. With a walk handler, when git
    // must read the whole history before the first commit of the order asked for (date order in a
    // repository without a commit-graph file), the first `count` commits of git's own newest-first
    // walk, which streams from the start, load beside them and reach the walk handler if they come
    // before the sorted ones; the completion handler still follows.
    void reloadItems(qsizetype count, ItemsHandler completionHandler, ItemsHandler walkHandler = nullptr);
    // The next `limit` commits after those loaded; answers at once with no items while a load
    // runs or once the history has ended.
    void loadAdditionalItems(qsizetype limit, ItemsHandler completionHandler);
    // Every commit read past those loaded, at least `minimum` unless the history ends first, as
    // loadAdditionalItems; from then on git reads on whatever is asked, and the next such page
    // takes all that came meanwhile.
    void loadReadItems(qsizetype minimum, ItemsHandler completionHandler);
    // Ends the query and drops the running load; only a reload loads again.
    void cancel();

    bool isLoading() const { return static_cast<bool>(m_completionHandler); }
    bool hasAdditionalItems() const { return m_hasAdditionalItems; }
    // The revisions the last reload lists: the configuration's, a searched hash's replaced by its
    // commits' full hashes once they are known (none when no commit has such a hash).
    const QStringList& revisions() const { return m_revisions; }

private:
    struct Load;
    void startLoadWithinBaseRevisions(qsizetype count);
    void startLoad(qsizetype count);
    void startStream(qsizetype count);
    void startWalk(qsizetype count);
    // A stream of the query in that order, with its own graph.
    std::unique_ptr<VLHistoryCommitStream> makeStream(unsigned sortOptions, qsizetype readAhead,
                                                      VLHistoryCommitStream::PageHandler pageHandler);
    bool sortedOrderWaitsForWholeWalk() const;
    void deliver(const QList<VLHistoryCommitItem>& items, bool isAtEnd, const ErrorPtr& error);
    void requestItems(qsizetype count, bool takesAllRead, ItemsHandler completionHandler);

    const std::shared_ptr<VLGitRepository> m_repository;
    VLHistoryItemLoadingConfiguration m_configuration;
    std::shared_ptr<Load> m_load;
    std::unique_ptr<VLHistoryCommitStream> m_stream;
    std::unique_ptr<VLHistoryCommitStream> m_walkStream;
    ItemsHandler m_completionHandler;
    ItemsHandler m_walkHandler;
    QStringList m_revisions;
    bool m_hasAdditionalItems = false;
};
