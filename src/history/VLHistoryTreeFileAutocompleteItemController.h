#pragma once

#include "VLAutocompleteItemController.h"
#include "VLGitTreeEntry.h"

#include <memory>

class KDOperation;
class VLBackgroundSession;
class VLBackgroundTask;
class VLGitHistoryManager;
class VLGitRepository;

// The commit tree's file suggestions: the files below the tree's folder in one commit whose name,
// else whose path, holds the typed characters in order, best first (as the History's file
// suggestions rank them), each standing for its tree entry. The listing is kept per commit and
// folder, so later keystrokes only match again; matching runs on the History's file listing queue
// and only the newest load delivers, on the main thread. An empty pattern keeps the last rows.
class VLHistoryTreeFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    VLHistoryTreeFileAutocompleteItemController();
    ~VLHistoryTreeFileAutocompleteItemController() override;

    // A resolved commit hash; anything else suggests nothing.
    void setRevision(const QString& revision) { m_revision = revision; }
    // The folder the tree shows; empty for the whole tree.
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    // The handler stays and runs after every later delivered load until replaced.
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override;

private:
    using Entries = QList<std::shared_ptr<const VLGitTreeEntry>>;
    void load();
    void didLoadEntries(const Entries& entries, const std::shared_ptr<VLBackgroundTask>& task);

    QString m_revision;
    QString m_filePath;
    std::shared_ptr<VLGitRepository> m_repository;
    // One per repository: its cache answers later keystrokes on the same commit and folder.
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    CompletionHandler m_completionHandler;
    std::weak_ptr<KDOperation> m_load;
    std::unique_ptr<VLBackgroundSession> m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
