/*
 * Feeds the runs of a repository activity manager to the shared activity list and builds the text
 * shown for a selected run. The constructor hands the base class the widget names, the column
 * titles and the two notification names, and the overrides supply the rows, the detail and the
 * clearing of ended runs. Both search callbacks lead to reloadActivities, so a changed filter in
 * m_search takes effect when listedRows next runs. Rows and detail are computed from the manager's
 * activities on every call, with nothing cached here.
 */
#include "VLRepositoryActivityViewController.h"

#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryActivity.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLRepositoryActivitySearchScopeConfiguration.h"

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
    , m_search(VLRepositoryActivitySearchFilterRepository, VLRepositoryActivitySearchFilterTitle, [this] {
        // The callback uses m_manager, which is declared before m_search and so is already bound
        // when m_search is constructed.
        return std::make_shared<VLRepositoryActivitySearchScopeConfiguration>(this, m_manager);
    })
{
}

VLRepositoryActivityViewController::~VLRepositoryActivityViewController()
{
    // Detaches while m_search and the base class still exist; the search controller is not owned
    // here.
    m_search.setSearchController(nullptr);
}

void VLRepositoryActivityViewController::setSearchController(VLSearchController* searchController)
{
    m_search.setSearchController(searchController);
}

void VLRepositoryActivityViewController::searchControllerDidUpdate()
{
    if (m_search.takeActiveSearch())
        reloadActivities();
}

void VLRepositoryActivityViewController::searchControllerDidEndSearching()
{
    // The filter goes before the reload, because listedRows asks m_search about each run.
    m_search.clear();
    reloadActivities();
}

QWidget* VLRepositoryActivityViewController::searchControllerKeyView()
{
    return activityList();
}

QList<VLActivityListViewController::Row> VLRepositoryActivityViewController::listedRows() const
{
    QList<std::shared_ptr<VLGitRepositoryActivity>> activities;
    for (const auto& activity : m_manager.activities())
        if (m_search.keepsRun(activity->repository(), activity->name()))
            activities.append(activity);
    // Groups follow the numeric order of the status enumerators, so reordering the enum reorders
    // the list. Runs equal in status and finish date keep the manager's order, as the sort is
    // stable.
    std::stable_sort(activities.begin(), activities.end(), [](const auto& a, const auto& b) {
        if (a->status() != b->status())
            return int(a->status()) < int(b->status());
        return a->dateFinished() > b->dateFinished();
    });
    QList<Row> rows;
    for (const auto& activity : std::as_const(activities)) {
        const auto repository = activity->repository();
        // A run with a null repository gets an empty cell; an elapsed time of 1.234 reads "1.23
        // sec".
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
    // A run without progress passes an empty output.
    return content + detailOfRun(activity.parameters(), activity.error(),
                                 activity.progress() ? activity.progress()->output() : QString());
}

QString VLRepositoryActivityViewController::detailOfActivity(const void* activity) const
{
    // The pointer must be to the type listedRows puts in its rows, since the cast checks nothing.
    return contentForRepositoryActivity(*static_cast<const VLGitRepositoryActivity*>(activity));
}

void VLRepositoryActivityViewController::removeFinishedActivities()
{
    m_manager.removeFinishedRepositoryActivities();
}
