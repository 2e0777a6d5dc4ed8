#pragma once

#include "VLRefLogItem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLBackgroundSession;
class VLBackgroundTask;
class VLGitRefLogEntryManager;
class VLGitRepository;
class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The rows of a reflog list, loaded a page at a time: entry rows, then a loading row while more may
// follow; a single empty row when nothing was found; an error row with the reason when a load
// failed. A new ref or search starts from the first page; a refresh asks once for all rows shown.
// Results of loads that a newer one superseded are dropped. Main thread only.
class VLRefLogItemController {
public:
    explicit VLRefLogItemController(std::shared_ptr<VLGitRepository> repository = nullptr);
    ~VLRefLogItemController();

    void setRepository(std::shared_ptr<VLGitRepository> repository);
    // A full ref name; empty for HEAD.
    void setRefName(const QString& fullRefName) { m_refName = fullRefName; }
    const QString& refName() const { return m_refName; }
    // An extended regular expression on the messages; empty for none.
    void setSearchPattern(const QString& searchPattern) { m_searchPattern = searchPattern; }
    void setInitialEntryLimit(unsigned limit) { m_initialEntryLimit = limit; }
    void setLoadMoreEntriesLimit(unsigned limit) { m_loadMoreEntriesLimit = limit; }
    // Told each time the rows were replaced.
    void setDidFinishLoadingHandler(std::function<void()> handler) { m_didFinishLoading = std::move(handler); }

    const QList<VLRefLogItem>& items() const { return m_items; }
    bool hasAdditionalEntries() const { return m_hasAdditionalEntries; }
    bool isLoading() const;
    unsigned currentOffset() const { return m_currentOffset; }

    // A full load of the ref and search when they changed, else a refresh of the rows shown.
    void reload();
    // The next page, appended; one request per page however often it is asked for.
    void loadAdditionalEntries();
    // Every running load is dropped when it ends.
    void cancel();
    // No rows and nothing loaded; the ref and search in force stay.
    void reset();

private:
    struct Request {
        unsigned limit = 0;
        unsigned offset = 0;
        bool replacesRows = true;
    };
    bool needsFullReload() const;
    void load(const Request& request, const std::shared_ptr<VLBackgroundTask>& task);
    void loadDidFinish(const Request& request, const std::shared_ptr<VLBackgroundTask>& task,
                       const std::optional<QList<VLGitRefLogEntry>>& entries, const ErrorPtr& error);
    void publishItems();

    std::shared_ptr<VLGitRepository> m_repository;
    QString m_refName;
    QString m_searchPattern;
    std::optional<QString> m_currentRefName;
    std::optional<QString> m_currentSearchPattern;
    unsigned m_initialEntryLimit = 30;
    unsigned m_loadMoreEntriesLimit = 30;
    bool m_hasAdditionalEntries = false;
    unsigned m_currentOffset = 0;
    QList<VLRefLogItem> m_items;
    QList<VLRefLogItem> m_currentItems;
    // The offsets of the additional pages asked for in this session run.
    QSet<unsigned> m_requestedOffsets;
    std::function<void()> m_didFinishLoading;
    std::shared_ptr<VLGitRefLogEntryManager> m_refLogEntryManager;
    std::shared_ptr<VLBackgroundSession> m_backgroundSession;
};
