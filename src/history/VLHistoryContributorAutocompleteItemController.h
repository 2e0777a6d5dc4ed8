#pragma once

#include "VLAutocompleteItemController.h"

#include <memory>

class VLGitRepository;

// The History's author or committer suggestions: the repository's contributors in that role whose
// name or e-mail holds the typed characters in order, as "Name <e-mail>", and the bare name once
// more when the name goes with several addresses; in descending order of the text, so a bare name
// follows its addresses. Made from the records in memory, at once. Main thread.
class VLHistoryContributorAutocompleteItemController : public VLAutocompleteItemController {
public:
    enum class Role { Author, Committer };

    explicit VLHistoryContributorAutocompleteItemController(Role role)
        : m_role(role)
    {
    }

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override {}
    // The rows stay until the next load.
    void reset() override { m_searchPattern.clear(); }
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }

private:
    const Role m_role;
    std::shared_ptr<VLGitRepository> m_repository;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
};
