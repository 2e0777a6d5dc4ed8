#pragma once

#include "VLAutocompleteItemController.h"

#include <memory>

class OperationQueue;
class VLBackgroundSession;
class VLBackgroundTask;
class VLGitChangeset;

// File suggestions of the standalone commit view's changeset, matched and ranked as the History's
// changeset suggestions are, on a serial queue of its own so that a commit of many files never
// holds up typing; only the newest load delivers, on the main thread. An empty pattern delivers
// nothing and keeps the last rows.
class VLCommitFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    VLCommitFileAutocompleteItemController();
    ~VLCommitFileAutocompleteItemController() override;

    void setChangeset(const std::shared_ptr<const VLGitChangeset>& changeset) { m_changeset = changeset; }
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

private:
    void load();
    void didLoadItems(const QList<VLAutocompleteItemPtr>& items, const std::shared_ptr<VLBackgroundTask>& task);

    std::weak_ptr<const VLGitChangeset> m_changeset;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    bool m_loading = false;
    CompletionHandler m_completionHandler;
    std::unique_ptr<OperationQueue> m_queue;
    std::unique_ptr<VLBackgroundSession> m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
