#pragma once

#include "VLAutocompleteItemController.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class OperationQueue;
class VLBackgroundSession;
class VLBackgroundTask;
class VLGitRepository;

// Suggests working-copy files for typed text: entries whose file name, else whose path, holds the
// text's characters in order (case-insensitively), best match first, each a row whose suggestion
// is its path and which stands for that path. Matching runs on a serial queue of its own; only the
// newest load delivers, on the main thread.
class VLWorkingCopyFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    VLWorkingCopyFileAutocompleteItemController();
    ~VLWorkingCopyFileAutocompleteItemController() override;

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // The filter whose rows these are.
    void setFilterName(const QString& filterName) { m_filterName = filterName; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& pattern) override { m_searchPattern = pattern; }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    // The entries of the rows, in their order.
    const QList<VLGitWorkingTreeEntry>& entries() const { return m_entries; }
    bool isLoading() const override { return m_loading; }

    void reload() override;
    // The handler stays and runs after every later delivered load until replaced.
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;

    // Whether the pattern's characters appear in the string in order, and how well: higher is
    // better, consecutive and word-starting matches count more. None when they do not appear.
    static std::optional<double> similarityScore(const QString& string, const QString& pattern);
    static QList<VLGitWorkingTreeEntry> matchingEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                        const QString& pattern);

private:
    void loadItems();
    void didLoadEntries(const QList<VLGitWorkingTreeEntry>& entries,
                        const std::shared_ptr<VLBackgroundTask>& task);

    std::shared_ptr<VLGitRepository> m_repository;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLGitWorkingTreeEntry> m_entries;
    QList<VLAutocompleteItemPtr> m_items;
    bool m_loading = false;
    CompletionHandler m_completionHandler;
    std::unique_ptr<OperationQueue> m_queue;
    std::unique_ptr<VLBackgroundSession> m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
