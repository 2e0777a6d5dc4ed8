#pragma once

#include "VLAutocompleteItemController.h"
#include "VLCloneRepositoryGitHubRepositoriesLoader.h"

// The suggestions under the clone dialogue's URL field: public repositories matching the typed
// words, searched once the user paused typing. A cancel (the field's editing ended, Escape) drops
// whatever the search still answers until the next reload. Main thread.
class VLCloneRepositoryAutocompleteItemController : public VLAutocompleteItemController {
public:
    VLCloneRepositoryAutocompleteItemController();

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    void performRemoteSearches() override;

    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_loader.isLoading(); }

private:
    void loadItems();
    void loaderDidLoadItems();
    void takeItemsOfLoader();

    VLCloneRepositoryGitHubRepositoriesLoader m_loader;
    QList<VLAutocompleteItemPtr> m_items;
    QString m_searchPattern;
    bool m_cancelled = false;
    CompletionHandler m_completionHandler;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
