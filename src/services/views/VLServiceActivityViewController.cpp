/*
 * Turns the manager's activities into filtered, sorted rows and into the text shown for one of
 * them. listedRows reads the manager afresh on each call, so no list of runs is kept here. A
 * search works through m_serviceAccountFilter: the search callbacks change it and call
 * reloadActivities, and listedRows applies it. The manager is held by reference and must outlive
 * the controller.
 */
#include "VLServiceActivityViewController.h"

#include "VLSearchController.h"
#include "VLServiceActivity.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivitySearchScopeConfiguration.h"
#include "VLServiceNotificationManager.h"

#include <QTreeWidget>
#include <algorithm>

namespace {

QString statusText(VLServiceActivityStatus status)
{
    switch (status) {
    case VLServiceActivityStatus::Running:
        return VLServiceActivityViewController::tr("Running");
    case VLServiceActivityStatus::Failed:
        return VLServiceActivityViewController::tr("Failed");
    case VLServiceActivityStatus::Succeeded:
        return VLServiceActivityViewController::tr("Succeeded");
    case VLServiceActivityStatus::Cancelled:
        return VLServiceActivityViewController::tr("Cancelled");
    // Leaves the switch, so a run with no status yet reads "Waiting".
    case VLServiceActivityStatus::NotSet:
        break;
    }
    return VLServiceActivityViewController::tr("Waiting");
}

// Not yet started runs come after the running ones: they wait behind them.
int order(VLServiceActivityStatus status)
{
    // Doubling leaves the odd numbers free: statuses of value 0, 1 and 2 get 0, 2 and 4, so the 1
    // of NotSet falls between the first two.
    return status == VLServiceActivityStatus::NotSet ? 1 : int(status) * 2;
}

} // namespace

VLServiceActivityViewController::VLServiceActivityViewController(VLServiceActivityManager& manager,
                                                                 QObject* parent)
    : VLActivityListViewController({"serviceActivityList",
                                    "serviceActivityDetail",
                                    "clearServiceActivitiesButton",
                                    {tr("Activity"), tr("Account"), tr("Status"), tr("Time")},
                                    VLServiceActivitiesDidUpdateNotification,
                                    VLServiceActivitiesDidUpdateProgressNotification},
                                   parent)
    , m_manager(manager)
{
}

VLServiceActivityViewController::~VLServiceActivityViewController()
{
    // The configuration was made with this object as its owner, so it is withdrawn before the
    // object goes. The QPointer is null if the search controller went first.
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLServiceActivityViewController::setSearchController(VLSearchController* searchController)
{
    // The old controller gives up the scope while the pointer still leads to it; a null argument
    // then ends the matter there.
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = searchController;
    if (!searchController)
        return;
    // Made once and registered again with each later controller, so searchScopeConfiguration()
    // keeps returning the same object.
    if (!m_searchScopeConfiguration)
        m_searchScopeConfiguration = std::make_shared<VLServiceActivitySearchScopeConfiguration>(this);
    searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLServiceActivityViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    // An empty search leaves the filter as it was; clearing it is left to
    // searchControllerDidEndSearching.
    if (search.isEmpty())
        return;
    // Only the first token counts. Blanks around the text are dropped, and text of blanks alone
    // becomes an empty filter, which lets every run through.
    if (search.first().filterName == QLatin1String(VLServiceActivitySearchFilterServiceAccount))
        m_serviceAccountFilter = search.first().searchText.trimmed();
    reloadActivities();
}

void VLServiceActivityViewController::searchControllerDidEndSearching()
{
    m_serviceAccountFilter.clear();
    reloadActivities();
}

QWidget* VLServiceActivityViewController::searchControllerKeyView()
{
    return activityList();
}

QList<VLActivityListViewController::Row> VLServiceActivityViewController::listedRows() const
{
    const QString& filter = m_serviceAccountFilter;
    QList<std::shared_ptr<VLServiceActivity>> activities;
    // The text may stand anywhere in the user name, in either case: "ann" keeps "Joanna".
    for (const auto& activity : m_manager.activities())
        if (filter.isEmpty() || activity->serviceAccountUsername().contains(filter, Qt::CaseInsensitive))
            activities.append(activity);
    std::stable_sort(activities.begin(), activities.end(), [](const auto& a, const auto& b) {
        // Equal statuses are ordered by finish date, latest first; where the dates are equal too,
        // the stable sort keeps the manager's order.
        if (a->status() != b->status())
            return order(a->status()) < order(b->status());
        return a->dateFinished() > b->dateFinished();
    });
    QList<Row> rows;
    for (const auto& activity : std::as_const(activities))
        rows.append({activity,
                     {activity->name(), activity->serviceAccountUsername(), statusText(activity->status()),
                      tr("%1 sec").arg(activity->timeElapsed(), 0, 'f', 2)},
                     activity->isRunning()});
    return rows;
}

QString VLServiceActivityViewController::contentForServiceActivity(const VLServiceActivity& activity)
{
    QString content = tr("Name: %1\n").arg(activity.name());
    if (!activity.serviceAccountUsername().isEmpty())
        content += tr("Account: %1\n").arg(activity.serviceAccountUsername());
    if (!activity.serviceName().isEmpty())
        content += tr("Service: %1\n").arg(activity.serviceName());
    content += tr("Time Elapsed: %1 sec\n").arg(activity.timeElapsed(), 0, 'f', 2);
    content += detailOfRun(activity.parameters(), nullptr, QString());
    if (const ErrorPtr& error = activity.error()) {
        content += u'\n' + errorBlock(*error);
        // Goes one level down: an error beneath the underlying one is not listed.
        if (const ErrorPtr underlying = error->underlyingError())
            content += tr("\n\n--- Underlying Error ---\n") + errorBlock(*underlying);
        content += u'\n';
    }
    if (activity.progress() && !activity.progress()->output().isEmpty())
        content += u'\n' + activity.progress()->output();
    return content;
}

QString VLServiceActivityViewController::errorBlock(const Error& error)
{
    // One arg() call: a description holding "%1" must not take the code's place.
    return tr("%1\nError Code: %2\nError Reason: %3")
        .arg(error.localizedDescription(), QString::number(error.code()), error.localizedFailureReason());
}

QString VLServiceActivityViewController::detailOfActivity(const void* activity) const
{
    // The cast holds only for a pointer to a VLServiceActivity, which is what listedRows puts in
    // its rows.
    return contentForServiceActivity(*static_cast<const VLServiceActivity*>(activity));
}

void VLServiceActivityViewController::removeFinishedActivities()
{
    m_manager.removeFinishedServiceActivities();
}
