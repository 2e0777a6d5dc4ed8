/*
 * Sets up search by repository or by title over the in-memory log of repository runs. The scope's
 * first filter and the default filter both come from repositoryFilter, so the two agree.
 * Repository suggestions are produced on demand by the item controller, whose closure reads the
 * runs the log holds at that moment.
 */
#include "VLRepositoryActivitySearchScopeConfiguration.h"

#include "VLGitRepositoryActivity.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLRepositoryActivitySearchScopeConfiguration", source);
}

VLSearchScopeFilter repositoryFilter()
{
    return {QString::fromLatin1(VLRepositoryActivitySearchFilterRepository), text("Repository"),
            text("Repositories"), text("Filter by Repository")};
}

VLSearchScope repositoryActivityScope()
{
    VLSearchScope scope;
    scope.setName(text("Repository Activity"));
    scope.setFilters({repositoryFilter(),
                      {QString::fromLatin1(VLRepositoryActivitySearchFilterTitle), text("Title"),
                       text("Titles"), text("Filter by Title")}});
    return scope;
}

} // namespace

VLRepositoryActivitySearchScopeConfiguration::VLRepositoryActivitySearchScopeConfiguration(
    VLSearchControllerDelegate* owner, VLGitRepositoryActivityManager& manager)
    : VLSearchScopeConfiguration(repositoryActivityScope(), repositoryFilter(), owner)
    , m_repositoryItemController(std::make_unique<VLRemoteActivityRepositoryAutocompleteItemController>(
          [&manager] {
              QList<std::shared_ptr<VLGitRepository>> repositories;
              // The list is returned by value, so the loop walks its own copy. A run whose
              // repository record is gone adds nothing, and several runs of one repository add it
              // several times until the item controller drops the repeats.
              for (const auto& activity : manager.activities())
                  if (auto repository = activity->repository())
                      repositories.append(std::move(repository));
              return repositories;
          },
          QString::fromLatin1(VLRepositoryActivitySearchFilterRepository)))
{
}

// Out of line because deleting the item controller needs its full type, which the header does not
// include.
VLRepositoryActivitySearchScopeConfiguration::~VLRepositoryActivitySearchScopeConfiguration() = default;

VLAutocompleteItemController*
VLRepositoryActivitySearchScopeConfiguration::autocompleteItemControllerForFilter(
    const VLSearchScopeFilter& filter)
{
    if (filter.name() == QLatin1String(VLRepositoryActivitySearchFilterRepository))
        return m_repositoryItemController.get();
    // The title filter gets no suggestions.
    return nullptr;
}
