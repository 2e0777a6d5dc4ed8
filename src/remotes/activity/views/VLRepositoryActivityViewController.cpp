#include "VLRepositoryActivityViewController.h"

#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryActivity.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLImages.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"
#include "VLRepositoryActivitySearchScopeConfiguration.h"
#include "VLSearchController.h"

#include <QTreeWidget>
#include <algorithm>

namespace {

QString statusText(VLGitRepositoryActivityStatus status)
{
    switch (status) {
    case VLGitRepositoryActivityStatus::Running:
        return VLRepositoryActivityViewController::tr("Running");
    case VLGitRepositoryActivityStatus::Failed:
        return VLRepositoryActivityViewController::tr("Failed");
    case VLGitRepositoryActivityStatus::Finished:
        return VLRepositoryActivityViewController::tr("Finished");
    case VLGitRepositoryActivityStatus::Cancelled:
        return VLRepositoryActivityViewController::tr("Cancelled");
    }
    return {};
}

} // namespace

VLRepositoryActivityViewController::VLRepositoryActivityViewController(
    VLGitRepositoryActivityManager& manager, QObject* parent)
    : VLActivityListViewController({"repositoryActivityList",
                                    "repositoryActivityDetail",
                                    "clearRepositoryActivitiesButton",
                                    {tr("Activity"), tr("Repository"), tr("Status"), tr("Time")},
                                    VLGitRepositoryActivitiesDidUpdateNotification,
                                    VLGitRepositoryActivitiesDidUpdateProgressNotification},
                                   parent)
    , m_manager(manager)
{
}

VLRepositoryActivityViewController::~VLRepositoryActivityViewController()
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLRepositoryActivityViewController::setSearchController(VLSearchController* searchController)
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = searchController;
    if (!searchController)
        return;
    if (!m_searchScopeConfiguration)
        m_searchScopeConfiguration =
            std::make_shared<VLRepositoryActivitySearchScopeConfiguration>(this, m_manager);
    // A repository the log names shows as a bookmark.
    m_searchScopeConfiguration->setImageProvider([](const VLAutocompleteItem& item) {
        return item.representedObject().isValid() &&
                       item.sourceFilterName() == QLatin1String(VLRepositoryActivitySearchFilterRepository)
                   ? VLImages::imageNamed(QStringLiteral("sidebar_bookmark"))
                   : QIcon();
    });
    searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLRepositoryActivityViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        return;
    const VLSearchToken& token = search.first();
    if (token.filterName == QLatin1String(VLRepositoryActivitySearchFilterRepository)) {
        m_repositoryFilter = token.representedObject.toUrl();
        m_repositoryPattern = m_repositoryFilter.isEmpty() ? token.searchText.trimmed() : QString();
        m_titleFilter.clear();
    } else if (token.filterName == QLatin1String(VLRepositoryActivitySearchFilterTitle)) {
        m_repositoryFilter.clear();
        m_repositoryPattern.clear();
        m_titleFilter = token.searchText.trimmed();
    }
    reloadActivities();
}

void VLRepositoryActivityViewController::searchControllerDidEndSearching()
{
    m_repositoryFilter.clear();
    m_repositoryPattern.clear();
    m_titleFilter.clear();
    reloadActivities();
}

QWidget* VLRepositoryActivityViewController::searchControllerKeyView()
{
    return activityList();
}

QList<VLActivityListViewController::Row> VLRepositoryActivityViewController::listedRows() const
{
    QList<std::shared_ptr<VLGitRepositoryActivity>> activities;
    for (const auto& activity : m_manager.activities()) {
        const auto repository = activity->repository();
        if (!m_repositoryFilter.isEmpty() &&
            (!repository || repository->objectID().uriRepresentation() != m_repositoryFilter))
            continue;
        if (!m_repositoryPattern.isEmpty() &&
            (!repository ||
             !VLRemoteActivityRepositoryAutocompleteItemController::repositoryMatchesSearchPattern(
                 *repository, m_repositoryPattern)))
            continue;
        if (m_titleFilter.isEmpty() || activity->name().contains(m_titleFilter, Qt::CaseInsensitive))
            activities.append(activity);
    }
    std::stable_sort(activities.begin(), activities.end(), [](const auto& a, const auto& b) {
        if (a->status() != b->status())
            return int(a->status()) < int(b->status());
        return a->dateFinished() > b->dateFinished();
    });
    QList<Row> rows;
    for (const auto& activity : std::as_const(activities)) {
        const auto repository = activity->repository();
        rows.append({activity,
                     {activity->name(), repository ? repository->name() : QString(),
                      statusText(activity->status()), tr("%1 sec").arg(activity->timeElapsed(), 0, 'f', 2)},
                     activity->status() == VLGitRepositoryActivityStatus::Running});
    }
    return rows;
}

QString
VLRepositoryActivityViewController::contentForRepositoryActivity(const VLGitRepositoryActivity& activity)
{
    QString content = tr("Name: %1\n").arg(activity.name());
    content += tr("Time Elapsed: %1 sec\n").arg(activity.timeElapsed(), 0, 'f', 2);
    return content + detailOfRun(activity.parameters(), activity.error(),
                                 activity.progress() ? activity.progress()->output() : QString());
}

QString VLRepositoryActivityViewController::detailOfActivity(const void* activity) const
{
    return contentForRepositoryActivity(*static_cast<const VLGitRepositoryActivity*>(activity));
}

void VLRepositoryActivityViewController::removeFinishedActivities()
{
    m_manager.removeFinishedRepositoryActivities();
}
