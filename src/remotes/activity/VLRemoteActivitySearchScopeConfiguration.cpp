/*
 * Describes one search scope with two filters and hands out the suggestion source for one of them.
 * The base class gets the scope and the default filter; the item controller gets a closure that
 * walks the log whenever suggestions are reloaded, so runs recorded later are included.
 */
#include "VLRemoteActivitySearchScopeConfiguration.h"

#include "VLGitRemoteActivity.h"
#include "VLGitRemoteActivityManager.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLRemoteActivitySearchScopeConfiguration", source);
}

VLSearchScopeFilter repositoryFilter()
{
    return {QString::fromLatin1(VLRemoteActivitySearchFilterRepository), text("Repository"),
            text("Repositories"), text("Filter by Repository")};
}

VLSearchScope remoteActivityScope()
{
    VLSearchScope scope;
    scope.setName(text("Remote Activity"));
    scope.setFilters({repositoryFilter(),
                      {QString::fromLatin1(VLRemoteActivitySearchFilterOutput), text("Output"),
                       text("Outputs"), text("Search in Output")}});
    return scope;
}

} // namespace

VLRemoteActivitySearchScopeConfiguration::VLRemoteActivitySearchScopeConfiguration(
    VLSearchControllerDelegate* owner, VLGitRemoteActivityManager& manager)
    : VLSearchScopeConfiguration(remoteActivityScope(), repositoryFilter(), owner)
    , m_repositoryItemController(std::make_unique<VLRemoteActivityRepositoryAutocompleteItemController>(
          [&manager] {
              // The closure holds a reference to the manager, which therefore has to outlive its
              // use here. A repository is listed once for each of its runs; the item controller
              // drops the repeats.
              QList<std::shared_ptr<VLGitRepository>> repositories;
              for (const auto& activity : manager.allRemoteActivities())
                  if (auto repository = activity->repository())
                      repositories.append(std::move(repository));
              return repositories;
          },
          QString::fromLatin1(VLRemoteActivitySearchFilterRepository)))
{
}

// Defined here, where the item controller is a complete type, as the unique_ptr needs in order to
// delete it; the header only declares the class.
VLRemoteActivitySearchScopeConfiguration::~VLRemoteActivitySearchScopeConfiguration() = default;

VLAutocompleteItemController* VLRemoteActivitySearchScopeConfiguration::autocompleteItemControllerForFilter(
    const VLSearchScopeFilter& filter)
{
    if (filter.name() == QLatin1String(VLRemoteActivitySearchFilterRepository))
        return m_repositoryItemController.get();
    // The output filter gets no suggestions.
    return nullptr;
}
