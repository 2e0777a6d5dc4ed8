#include "VLActivityRepositorySearch.h"

#include "VLGitRepository.h"
#include "VLImages.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"
#include "VLSearchController.h"
#include "VLSearchScopeConfiguration.h"

VLActivityRepositorySearch::VLActivityRepositorySearch(const char* repositoryFilterName,
                                                       const char* textFilterName,
                                                       ConfigurationMaker makeConfiguration)
    : m_repositoryFilterName(repositoryFilterName)
    , m_textFilterName(textFilterName)
    , m_makeConfiguration(std::move(makeConfiguration))
{
}

void VLActivityRepositorySearch::setSearchController(VLSearchController* searchController)
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = searchController;
    if (!searchController)
        return;
    if (!m_searchScopeConfiguration) {
        m_searchScopeConfiguration = m_makeConfiguration();
        // A repository the log names shows as a bookmark.
        m_searchScopeConfiguration->setImageProvider(
            [filterName = QString::fromLatin1(m_repositoryFilterName)](const VLAutocompleteItem& item) {
                return item.representedObject().isValid() && item.sourceFilterName() == filterName
                           ? VLImages::imageNamed(QStringLiteral("sidebar_bookmark"))
                           : QIcon();
            });
    }
    searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
}

bool VLActivityRepositorySearch::takeActiveSearch()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        return false;
    const VLSearchToken& token = search.first();
    if (token.filterName == QLatin1String(m_repositoryFilterName)) {
        // A suggestion names its repository; a text typed without one matches repositories as
        // the suggestions do.
        m_repository = token.representedObject.toUrl();
        m_repositoryPattern = m_repository.isEmpty() ? token.searchText.trimmed() : QString();
        m_text.clear();
    } else if (token.filterName == QLatin1String(m_textFilterName)) {
        m_repository.clear();
        m_repositoryPattern.clear();
        m_text = token.searchText.trimmed();
    }
    return true;
}

void VLActivityRepositorySearch::clear()
{
    m_repository.clear();
    m_repositoryPattern.clear();
    m_text.clear();
}

bool VLActivityRepositorySearch::keepsRun(const std::shared_ptr<VLGitRepository>& repository,
                                          const QString& text) const
{
    if (!m_repository.isEmpty() &&
        (!repository || repository->objectID().uriRepresentation() != m_repository))
        return false;
    if (!m_repositoryPattern.isEmpty() &&
        (!repository || !VLRemoteActivityRepositoryAutocompleteItemController::repositoryMatchesSearchPattern(
                            *repository, m_repositoryPattern)))
        return false;
    return m_text.isEmpty() || text.contains(m_text, Qt::CaseInsensitive);
}
