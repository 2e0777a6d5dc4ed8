#pragma once

#include "VLCloneRepositoryAutocompleteItem.h"
#include "VLGitHubRepositoryFinder.h"

#include <QList>
#include <functional>
#include <memory>

// The clone dialogue's rows from the public repository search: "Searching GitHub Repositories"
// from a reload until the search answers, then one row per repository in the service's order (at
// most 25), "No GitHub repositories found", or what went wrong. Main thread.
class VLCloneRepositoryGitHubRepositoriesLoader {
public:
    static constexpr quint64 GitHubSearchResultsLimit = 25;

    VLCloneRepositoryGitHubRepositoriesLoader();

    // Called after a search's rows replaced the searching row.
    void setItemsHandler(std::function<void()> handler) { m_itemsHandler = std::move(handler); }
    const QList<std::shared_ptr<VLCloneRepositoryAutocompleteItem>>& items() const { return m_items; }
    // Forgets earlier results and shows the searching row.
    void reload();
    void startSearchWithTerms(const QString& terms);
    void cancel();
    bool isLoading() const { return m_finder.isLoading(); }

private:
    void finderDidUpdateResults(const QList<GitHubAPIRepository>& results, const ErrorPtr& error);

    VLGitHubRepositoryFinder m_finder{GitHubSearchResultsLimit};
    QList<std::shared_ptr<VLCloneRepositoryAutocompleteItem>> m_items;
    std::function<void()> m_itemsHandler;
};
