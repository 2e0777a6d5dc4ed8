#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class VLGitRepository;
class VLSearchController;
class VLSearchScopeConfiguration;

// The search of an activity page whose runs name their repository: by repository (a suggestion,
// shown as a bookmark, names one; a typed text keeps the repositories whose names hold its
// characters in order) or by a text of each run that the page chooses. The page's scope is
// registered with the window's search controller while the page has one; the page gives it none
// before it goes, as ending a search calls the page back.
class VLActivityRepositorySearch {
public:
    using ConfigurationMaker = std::function<std::shared_ptr<VLSearchScopeConfiguration>()>;

    VLActivityRepositorySearch(const char* repositoryFilterName, const char* textFilterName,
                               ConfigurationMaker makeConfiguration);

    // Not owned; the scope is made on first use.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLSearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration;
    }
    // Takes the first token of the active search; false when there is none. A token of another
    // filter changes nothing.
    bool takeActiveSearch();
    void clear();
    bool keepsRun(const std::shared_ptr<VLGitRepository>& repository, const QString& text) const;

private:
    const char* m_repositoryFilterName;
    const char* m_textFilterName;
    ConfigurationMaker m_makeConfiguration;
    QPointer<VLSearchController> m_searchController;
    std::shared_ptr<VLSearchScopeConfiguration> m_searchScopeConfiguration;
    QUrl m_repository;
    QString m_repositoryPattern;
    QString m_text;
};
