#include "VLRemoteActivityViewController.h"

#include "VLBookmarkNotificationManager.h"
#include "VLDeleteKeyFilter.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"
#include "VLRemoteActivitySearchScopeConfiguration.h"

#include "ManagedObjectContext.h"

#include <algorithm>
#include <QHeaderView>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

const VLGitRemoteActivity& remoteActivityOf(const void* activity)
{
    return *static_cast<const VLGitRemoteActivity*>(activity);
}

// What an ended run's row says of it, in the words of the repository activity page.
QString statusText(VLGitRemoteActivityStatus status)
{
    switch (status) {
    case VLGitRemoteActivityStatus::Active:
        break;
    case VLGitRemoteActivityStatus::Finished:
        return VLRemoteActivityViewController::tr("Finished");
    case VLGitRemoteActivityStatus::Failed:
        return VLRemoteActivityViewController::tr("Failed");
    case VLGitRemoteActivityStatus::Cancelled:
        return VLRemoteActivityViewController::tr("Cancelled");
    case VLGitRemoteActivityStatus::Stopped:
        return VLRemoteActivityViewController::tr("Stopped");
    }
    return {};
}

// A failure that automatic runs met again says how often, not only that it happened; a push the
// remote took in part did not fail whole.
QString statusTextOfActivity(const VLGitRemoteActivity& activity, bool wentPartlyThrough)
{
    const auto status = VLGitRemoteActivityStatus(activity.status());
    if (status == VLGitRemoteActivityStatus::Failed && wentPartlyThrough)
        return VLRemoteActivityViewController::tr("Partly Refused");
    if (status == VLGitRemoteActivityStatus::Failed && activity.repeatCount() > 0)
        return VLRemoteActivityViewController::tr("Failed %1 times").arg(activity.repeatCount() + 1);
    if (status == VLGitRemoteActivityStatus::Cancelled && activity.isInterrupted())
        return VLRemoteActivityViewController::tr("Interrupted");
    return statusText(status);
}

// Nobody cancelled a run Velto stopped in the middle of, and its git may have gone on to the end:
// a push the remote may have taken is not to be sent again blind.
QString interruptionText(VLGitRemoteOperationType type)
{
    switch (type) {
    case VLGitRemoteOperationType::Push:
    case VLGitRemoteOperationType::LFSPush:
        return VLRemoteActivityViewController::tr(
            "Velto stopped while this push was running, so how it ended is not known. The remote may have "
            "taken the push: fetch to see what it has before pushing again.");
    case VLGitRemoteOperationType::Pull:
    case VLGitRemoteOperationType::LFSPull:
        return VLRemoteActivityViewController::tr(
            "Velto stopped while this pull was running, so how it ended is not known. Look at the branch "
            "and the working copy before pulling again.");
    case VLGitRemoteOperationType::Fetch:
    case VLGitRemoteOperationType::LFSFetch:
        break;
    }
    return VLRemoteActivityViewController::tr(
        "Velto stopped while this fetch was running, so how it ended is not known. Fetch again to bring "
        "whatever is missing.");
}

bool isActive(const VLGitRemoteActivity& activity)
{
    return activity.status() == qint64(VLGitRemoteActivityStatus::Active);
}

} // namespace

VLRemoteActivityViewController::VLRemoteActivityViewController(VLGitRemoteActivityManager& manager,
                                                               QObject* parent)
    : VLActivityListViewController(
          {"remoteActivityList",
           "remoteActivityDetail",
           "clearActivitiesButton",
           {tr("Activity"), tr("Repository"), tr("Started"), tr("Progress"), tr("Status")},
           VLGitRemoteActivitiesDidUpdateNotification,
           VLGitRemoteActivitiesDidUpdateProgressNotification,
           true,
           true},
          parent)
    , m_manager(manager)
    , m_search(VLRemoteActivitySearchFilterRepository, VLRemoteActivitySearchFilterOutput,
               [this] { return std::make_shared<VLRemoteActivitySearchScopeConfiguration>(this, m_manager); })
{
}

VLRemoteActivityViewController::~VLRemoteActivityViewController()
{
    m_search.setSearchController(nullptr);
}

void VLRemoteActivityViewController::setSearchController(VLSearchController* searchController)
{
    m_search.setSearchController(searchController);
}

void VLRemoteActivityViewController::searchControllerDidUpdate()
{
    if (m_search.takeActiveSearch())
        reloadActivities();
}

void VLRemoteActivityViewController::searchControllerDidEndSearching()
{
    m_search.clear();
    reloadActivities();
}

QWidget* VLRemoteActivityViewController::searchControllerKeyView()
{
    return activityList();
}

QWidget* VLRemoteActivityViewController::loadView()
{
    QWidget* view = VLActivityListViewController::loadView();
    QTreeWidget* list = activityList();
    // Wide enough for a date of the locale's short format, measured once rather than over every row.
    const QString longestDate =
        QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    const int margins = 4 * list->style()->pixelMetric(QStyle::PM_HeaderMargin);
    QHeaderView* header = list->header();
    header->resizeSection(StartedColumn, list->fontMetrics().horizontalAdvance(longestDate) + margins);
    // The title takes what the others leave: at the window's first size a usual one ("Pulling origin
    // main stopped on conflicts") reads whole. The widths hold while rows update; a cut cell's tool
    // tip has all of it.
    const int character = list->fontMetrics().averageCharWidth();
    header->setStretchLastSection(false);
    header->resizeSection(RepositoryColumn, 12 * character + margins);
    header->resizeSection(ProgressColumn, 8 * character + margins);
    header->resizeSection(StatusColumn, 16 * character + margins);
    m_cancelButton = addButton(tr("Cancel"), "cancelActivityButton");
    m_removeButton = addButton(tr("Remove"), "removeActivitiesButton");
    new VLDeleteKeyFilter(list, [this] {
        if (selectedRows().isEmpty())
            return false;
        deleteSelectedActivities();
        return true;
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelSelectedActivities(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removeSelectedActivities(); });
    // The Repository column reads the bookmarks' names: a rename shows at once, not at the next run.
    // A hidden page reloads when it is shown again anyway.
    m_bookmarksObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLBookmarksDidUpdateNotification), nullptr, [this](const Notification&) {
            if (activityList()->isVisible())
                reloadActivities();
        });
    return view;
}

QList<VLActivityListViewController::Row> VLRemoteActivityViewController::listedRows() const
{
    const QLocale locale;
    QList<Row> rows;
    // The log orders its runs by status; the page is one list, newest first: a failed run stands
    // out by its colour, never by standing above the runs that came after it.
    auto activities = m_manager.allRemoteActivities();
    std::stable_sort(activities.begin(), activities.end(), [](const auto& left, const auto& right) {
        return left->creationDate() > right->creationDate();
    });
    for (const auto& activity : activities) {
        const auto repository = activity->repository();
        if (!m_search.keepsRun(repository, activity->progressOutput()))
            continue;
        const auto status = VLGitRemoteActivityStatus(activity->status());
        const bool wentPartlyThrough = m_manager.isPartlyPushedRemoteActivity(activity->uuid());
        // The user knows a repository by its bookmark's name, not by its folder's.
        const QString repositoryName =
            repository
                ? VLRemoteActivityRepositoryAutocompleteItemController::displayNameOfRepository(*repository)
                : QString();
        // A running row's bar and status follow its progress (updateRunningRows).
        rows.append({activity,
                     {VLGitViewHelpers::titleForRemoteActivity(*activity, wentPartlyThrough), repositoryName,
                      status == VLGitRemoteActivityStatus::Active
                          ? tr("In Progress…")
                          : locale.toString(activity->creationDate().toLocalTime(), QLocale::ShortFormat),
                      QString(), statusTextOfActivity(*activity, wentPartlyThrough)},
                     status == VLGitRemoteActivityStatus::Active,
                     status == VLGitRemoteActivityStatus::Failed,
                     VLGitViewHelpers::fullTitleForRemoteActivity(*activity, wentPartlyThrough)});
    }
    return rows;
}

void VLRemoteActivityViewController::rowsDidLoad()
{
    QTreeWidget* list = activityList();
    // Repositories of one name read apart only by their folders' ends, "project (work/project)": the
    // column grows to the widest name listed, within bounds, and never takes back a width.
    const int character = list->fontMetrics().averageCharWidth();
    int widest = 0;
    for (const Row& row : rows())
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(row.texts.value(RepositoryColumn)));
    const int wanted =
        std::min(widest, 32 * character) + 4 * list->style()->pixelMetric(QStyle::PM_HeaderMargin);
    if (wanted > list->header()->sectionSize(RepositoryColumn))
        list->header()->resizeSection(RepositoryColumn, wanted);
    for (int row = 0; row < rows().size(); ++row) {
        if (!rows().at(row).isRunning)
            continue;
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("remoteActivityProgress"));
        bar->setMaximumHeight(list->fontMetrics().height());
        list->setItemWidget(list->topLevelItem(row), ProgressColumn, bar);
    }
    updateRunningRows();
}

void VLRemoteActivityViewController::activitiesDidProgress()
{
    updateRunningRows();
    updateDetail();
}

QString VLRemoteActivityViewController::detailOfActivity(const void* record) const
{
    const VLGitRemoteActivity& activity = remoteActivityOf(record);
    const auto progress = m_manager.currentProgressForRemoteActivity(activity.uuid());
    QString output =
        progress && !progress->output().isEmpty() ? progress->output() : activity.progressOutput();
    switch (VLGitRemoteActivityStatus(activity.status())) {
    case VLGitRemoteActivityStatus::Active:
        return output.isEmpty() ? tr("Loading...") : output;
    case VLGitRemoteActivityStatus::Finished:
        return output.isEmpty() ? tr("Finished") : output;
    case VLGitRemoteActivityStatus::Cancelled:
        return activity.isInterrupted() ? interruptionText(activity.operationType())
                                        : VLGitViewHelpers::titleForRemoteActivity(activity);
    case VLGitRemoteActivityStatus::Failed:
    case VLGitRemoteActivityStatus::Stopped:
        // What went wrong, or where it stopped, beneath git's output, and what to do, as its alert
        // did ("The remote may have taken the push…").
        if (const QString failure = activity.failureText(); !failure.isEmpty())
            output += (output.isEmpty() ? QString() : QStringLiteral("\n")) + failure;
        if (activity.repeatCount() > 0) {
            const QLocale locale;
            output.prepend(
                tr("Automatic runs failed this way %1 times, from %2 to %3. The last one said:\n")
                    .arg(activity.repeatCount() + 1)
                    .arg(locale.toString(activity.creationDate().toLocalTime(), QLocale::ShortFormat),
                         locale.toString(activity.finishedDate().toLocalTime(), QLocale::ShortFormat)));
        }
        return output.isEmpty() ? tr("Error") : output;
    }
    return tr("Loading...");
}

void VLRemoteActivityViewController::updateRunningRows()
{
    QTreeWidget* list = activityList();
    for (int row = 0; row < rows().size() && row < list->topLevelItemCount(); ++row) {
        auto* bar = qobject_cast<QProgressBar*>(list->itemWidget(list->topLevelItem(row), ProgressColumn));
        if (!bar)
            continue;
        const auto progress = m_manager.currentProgressForRemoteActivity(
            remoteActivityOf(rows().at(row).activity.get()).uuid());
        const bool indeterminate = !progress || progress->isIndeterminate();
        bar->setRange(0, indeterminate ? 0 : ProgressBarSteps);
        if (!indeterminate)
            bar->setValue(int(progress->value() / std::max(progress->maxValue(), 1e-9) * ProgressBarSteps));
        const QString status = progress ? progress->summary() : QString();
        list->topLevelItem(row)->setText(StatusColumn, status);
        list->topLevelItem(row)->setToolTip(StatusColumn, status);
    }
}

void VLRemoteActivityViewController::updateButtons()
{
    VLActivityListViewController::updateButtons();
    bool hasActive = false;
    bool hasEnded = false;
    for (const Row& row : selectedRows()) {
        hasActive |= row.isRunning;
        hasEnded |= !row.isRunning;
    }
    if (m_cancelButton)
        m_cancelButton->setEnabled(hasActive);
    if (m_removeButton)
        m_removeButton->setEnabled(hasEnded);
}

void VLRemoteActivityViewController::cancelSelectedActivities()
{
    for (const Row& row : selectedRows()) {
        const VLGitRemoteActivity& activity = remoteActivityOf(row.activity.get());
        const auto repository = activity.repository();
        if (!isActive(activity) || !repository)
            continue;
        const auto mainRepository = VLGitRepository::repositoryWithID(
            repository->objectID(), *ManagedObjectContext::mainContext(), nullptr);
        if (mainRepository)
            VLGitRemoteManager::managerWithRepository(mainRepository)
                ->cancelRemoteOperationWithUUID(activity.uuid());
    }
}

// A running run keeps its record until it ends: removing it would hide a git still at work.
void VLRemoteActivityViewController::removeSelectedActivities()
{
    QList<ObjectID> ended;
    for (const Row& row : selectedRows())
        if (!isActive(remoteActivityOf(row.activity.get())))
            ended.append(remoteActivityOf(row.activity.get()).objectID());
    if (!ended.isEmpty())
        m_manager.removeRemoteActivitiesWithIDs(ended);
}

void VLRemoteActivityViewController::deleteSelectedActivities()
{
    cancelSelectedActivities();
    removeSelectedActivities();
}

void VLRemoteActivityViewController::removeFinishedActivities()
{
    m_manager.removeAllInactiveRemoteActivities();
}
