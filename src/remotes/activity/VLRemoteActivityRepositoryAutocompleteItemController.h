#pragma once

#include "VLAutocompleteItemController.h"

#include <functional>
#include <memory>

class VLGitRepository;

// The repository suggestions of an activity page's search: the repositories of the log's runs whose
// bookmark name, name or folder name holds the typed characters in order, each once, by the name
// the repository list shows; a row stands for its repository's record. Main thread.
class VLRemoteActivityRepositoryAutocompleteItemController : public VLAutocompleteItemController {
public:
    using RepositoriesSource = std::function<QList<std::shared_ptr<VLGitRepository>>()>;

    VLRemoteActivityRepositoryAutocompleteItemController(RepositoriesSource repositories, QString filterName);

    // An empty pattern matches every repository.
    static bool repositoryMatchesSearchPattern(const VLGitRepository& repository,
                                               const QString& searchPattern);
    // The bookmark's name, else the repository's.
    static QString displayNameOfRepository(const VLGitRepository& repository);

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { m_loading = false; }
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_loading; }

private:
    const RepositoriesSource m_repositories;
    const QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    bool m_loading = false;
};
