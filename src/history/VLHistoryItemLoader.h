#pragma once

#include "VLHistoryCommitItem.h"
#include "VLHistoryItemLoadingConfiguration.h"

#include <QList>
#include <functional>
#include <memory>

class VLGitRepository;
class VLHistoryCommitStream;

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
    // Starts the query again and loads its first `count` commits.
    void reloadItems(qsizetype count, ItemsHandler completionHandler);
    // The next `limit` commits after those loaded; answers at once with no items while a load
    // runs or once the history has ended.
    void loadAdditionalItems(qsizetype limit, ItemsHandler completionHandler);
    // Ends the query and drops the running load; only a reload loads again.
    void cancel();

    bool isLoading() const { return static_cast<bool>(m_completionHandler); }
    bool hasAdditionalItems() const { return m_hasAdditionalItems; }

private:
    struct Load;
    void startLoad(qsizetype count);
    void startStream(qsizetype count);
    void deliver(const QList<VLHistoryCommitItem>& items, bool isAtEnd, const ErrorPtr& error);

    const std::shared_ptr<VLGitRepository> m_repository;
    VLHistoryItemLoadingConfiguration m_configuration;
    std::shared_ptr<Load> m_load;
    std::unique_ptr<VLHistoryCommitStream> m_stream;
    ItemsHandler m_completionHandler;
    bool m_hasAdditionalItems = false;
};
