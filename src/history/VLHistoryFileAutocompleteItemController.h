#pragma once

#include "VLAutocompleteItemController.h"
#include "VLGitTreeEntry.h"

#include <memory>

class KDOperation;
class OperationQueue;
class VLBackgroundSession;
class VLBackgroundTask;
class VLGitHistoryManager;
class VLGitRepository;

// The History's file suggestions: the files of the current branch's tip whose name, else whose
// path, holds the typed characters in order, best first (a shorter match before a longer one, so
// a name match before a path match), each a row whose suggestion is its path. The tree is listed
// once per commit (the history manager keeps it); matching runs on the listing queue and only the
// newest load delivers, on the main thread. A detached or unborn head has no files.
class VLHistoryFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    VLHistoryFileAutocompleteItemController();
    ~VLHistoryFileAutocompleteItemController() override;

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    // The handler stays and runs after every later delivered load until replaced.
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_loading; }

    // Rows offered at most; the toolbar shows eight of them.
    static constexpr qsizetype MaximumNumberOfItems = 100;

    // The best `limit` paths that match the pattern, best first: the score of the fuzzy match on
    // the file name, else on the path, less the matched text's length.
    static QStringList rankedPaths(const QList<VLGitTreeEntry>& entries, const QString& pattern,
                                   qsizetype limit);
    // The serial queue every file suggestion of the History lists and matches on.
    static OperationQueue& listingQueue();

private:
    void load();
    void didLoadPaths(const QStringList& paths, const std::shared_ptr<VLBackgroundTask>& task);

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    bool m_loading = false;
    CompletionHandler m_completionHandler;
    std::weak_ptr<KDOperation> m_load;
    std::unique_ptr<VLBackgroundSession> m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
