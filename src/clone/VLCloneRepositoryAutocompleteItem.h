#pragma once

#include "VLAutocompleteItem.h"

#include <QUrl>
#include <memory>

struct GitHubAPIRepository;

// A row of the clone dialogue's suggestions: a public repository, whose clone URL accepting the
// row puts into the URL field, or a line of information ("Searching GitHub Repositories" with a
// spinner, no results, a failed search). Repository rows are the same row exactly when they name
// the same repository.
class VLCloneRepositoryAutocompleteItem : public VLAutocompleteItem {
public:
    enum class RepositoryType { None = 0, ServiceRepository = 1, GitHubRepository = 2 };

    static std::shared_ptr<VLCloneRepositoryAutocompleteItem>
    gitHubRepositoryItemWithGitHubRepository(const GitHubAPIRepository& repository);
    static std::shared_ptr<VLCloneRepositoryAutocompleteItem> infoItemWithText(const QString& text,
                                                                               bool showsProgress);

    RepositoryType repositoryType() const { return m_repositoryType; }
    const QUrl& repositoryURL() const { return m_repositoryURL; }
    bool isProgressInfo() const { return m_progressInfo; }

private:
    using VLAutocompleteItem::VLAutocompleteItem;

    RepositoryType m_repositoryType = RepositoryType::None;
    QUrl m_repositoryURL;
    bool m_progressInfo = false;
};
