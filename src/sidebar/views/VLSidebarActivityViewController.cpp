/*
 * Lists one repository's remote runs and keeps the list in step with the activity manager through
 * two notifications. A change in the set of runs goes to reloadActivities, which throws the rows
 * away and builds them anew; a progress notice goes to updateProgress, which alters the existing
 * rows in place. Runs that end pass from active to lingering to dismissed, tracked by UUID because
 * the rows themselves do not survive a reload. A row's Cancel button also serves as its running
 * mark: disabled means the run has ended.
 */
#include "VLSidebarActivityViewController.h"

#include "ManagedObjectContext.h"
#include "VLActivityWindowController.h"
#include "VLElidingLabel.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLImages.h"
#include "VLProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every type other than push and pull takes the fetch icon.
QString imageNameForActivity(const VLGitRemoteActivity& activity)
{
    switch (activity.operationType()) {
    case VLGitRemoteOperationType::Push:
        return QStringLiteral("activity_icon_push");
    case VLGitRemoteOperationType::Pull:
        return QStringLiteral("activity_icon_pull");
    default:
        return QStringLiteral("activity_icon_fetch");
    }
}

// Returns the pointer by reference, so the setter can assign through the call. Null means that no
// manager is installed.
VLGitRemoteActivityManager*& installedActivityManager()
{
    static VLGitRemoteActivityManager* manager = nullptr;
    return manager;
}

} // namespace

VLGitRemoteActivityManager& VLSidebarActivityViewController::activityManager()
{
    return installedActivityManager() ? *installedActivityManager()
                                      : VLGitRemoteActivityManager::sharedManager();
}

// Null brings the shared manager back. A controller holds the manager it was constructed with, so
// a later change here does not alter which runs it lists.
void VLSidebarActivityViewController::setActivityManager(VLGitRemoteActivityManager* manager)
{
    installedActivityManager() = manager;
}

VLSidebarActivityViewController::VLSidebarActivityViewController(std::shared_ptr<VLGitRepository> repository,
                                                                 VLGitRemoteActivityManager& manager,
                                                                 QObject* parent)
    : VLViewController(parent)
    , m_repository(std::move(repository))
    , m_manager(manager)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The callbacks go through a guarded pointer, so a notification that arrives after this object
    // is gone does nothing.
    const auto self = QPointer<VLSidebarActivityViewController>(this);
    m_updateObserver = center.addObserver(QString::fromLatin1(VLGitRemoteActivitiesDidUpdateNotification),
                                          nullptr, [self](const Notification&) {
                                              if (self)
                                                  self->reloadActivities();
                                          });
    m_progressObserver =
        center.addObserver(QString::fromLatin1(VLGitRemoteActivitiesDidUpdateProgressNotification), nullptr,
                           [self](const Notification&) {
                               if (self)
                                   self->updateProgress();
                           });
}

VLSidebarActivityViewController::~VLSidebarActivityViewController() = default;

QWidget* VLSidebarActivityViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("sidebarActivityView"));
    m_layout = new QVBoxLayout(view);
    m_layout->setContentsMargins(6, 0, 6, 0);
    m_layout->setSpacing(0);
    // The same filter sits on each row, so a click on the empty label or on a row can be handled
    // in one place.
    view->installEventFilter(this);
    // Shown when the list is opened by its button with no run in it; a click opens the activity
    // window, where the past runs are.
    m_emptyLabel = new QLabel(tr("No Running Activities"), view);
    m_emptyLabel->setObjectName(QStringLiteral("sidebarActivityEmptyLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setToolTip(tr("Click to show past activities"));
    m_emptyLabel->setForegroundRole(QPalette::PlaceholderText);
    m_layout->addWidget(m_emptyLabel);
    return view;
}

// Grows with the rows up to the shown maximum: two rows give 130, five give 3 * 65 = 195.
int VLSidebarActivityViewController::currentHeight() const
{
    return rowHeight * int(std::min<qsizetype>(m_rows.size(), maximumNumberOfShownRows));
}

QStringList VLSidebarActivityViewController::shownTitles() const
{
    QStringList titles;
    for (const Row& row : m_rows)
        if (row.title)
            titles.append(row.title->text());
    return titles;
}

void VLSidebarActivityViewController::reloadActivities()
{
    // A notification can come before the view was ever asked for, and the code below needs the
    // layout and the empty label that loadView makes.
    loadViewIfNeeded();
    QList<std::shared_ptr<VLGitRemoteActivity>> shown;
    for (const auto& activity : m_manager.allRemoteActivities()) {
        const auto repository = activity->repository();
        // Compared by object ID, so two objects that stand for the same repository match. Runs
        // without a repository are left out.
        if (!repository || !m_repository || repository->objectID() != m_repository->objectID())
            continue;
        const QString uuid = activity->uuid();
        // Active and lingering runs skip this block and are listed. A lingering run thus gets no
        // second timer when other reloads happen before its timeout.
        if (activity->status() != qint64(VLGitRemoteActivityStatus::Active) &&
            !m_lingeringUUIDs.contains(uuid)) {
            // A run that ended while listed stays a moment, so that its end can be read.
            const bool wasListed = std::any_of(m_rows.begin(), m_rows.end(),
                                               [&uuid](const Row& row) { return row.uuid == uuid; });
            // A run that had already ended before it was ever listed, such as one from an earlier
            // session, does not appear.
            if (!wasListed || m_dismissedUUIDs.contains(uuid))
                continue;
            m_lingeringUUIDs.insert(uuid);
            // With this object as context, the timer is dropped if the controller is destroyed
            // first.
            QTimer::singleShot(finishedItemsTimeoutMilliseconds, this, [this, uuid] {
                m_lingeringUUIDs.remove(uuid);
                // Has to come before the reload. The run's row is still in m_rows then, so without
                // this mark it would count as listed, linger again and start another two seconds,
                // without end.
                m_dismissedUUIDs.insert(uuid);
                reloadActivities();
            });
        }
        shown.append(activity);
    }
    // The old rows are kept until here because the loop above looks in them for runs that were
    // listed. Deleting a row's widget takes its children with it and removes it from the layout.
    for (Row& row : m_rows)
        delete row.view;
    m_rows.clear();
    for (const auto& activity : shown) {
        Row row;
        row.uuid = activity->uuid();
        row.view = new QWidget(view());
        row.view->setFixedHeight(rowHeight);
        row.view->installEventFilter(this);
        auto* rowLayout = new QVBoxLayout(row.view);
        rowLayout->setContentsMargins(0, 6, 0, 6);
        auto* titleLayout = new QHBoxLayout;
        auto* icon = new QLabel(row.view);
        icon->setPixmap(VLImages::imageNamed(imageNameForActivity(*activity)).pixmap(16, 16));
        titleLayout->addWidget(icon);
        row.title = new VLElidingLabel(row.view);
        row.title->setText(VLGitViewHelpers::titleForRemoteActivity(
            *activity, activityManager().isPartlyPushedRemoteActivity(activity->uuid())));
        titleLayout->addWidget(row.title, 1);
        rowLayout->addLayout(titleLayout);
        auto* progressLayout = new QHBoxLayout;
        row.progress = new QProgressBar(row.view);
        row.progress->setTextVisible(false);
        row.progress->setMaximumHeight(8);
        progressLayout->addWidget(row.progress, 1);
        row.cancelButton = new QToolButton(row.view);
        row.cancelButton->setObjectName(QStringLiteral("cancelActivityButton"));
        row.cancelButton->setText(tr("Cancel"));
        row.cancelButton->setToolTip(tr("Cancel"));
        const bool active = activity->status() == qint64(VLGitRemoteActivityStatus::Active);
        // updateProgress reads this state to skip ended rows, so it matters beyond the click
        // itself.
        row.cancelButton->setEnabled(active);
        // The button knows its run: a reload in between never makes it cancel another.
        connect(row.cancelButton, &QToolButton::clicked, this,
                [this, uuid = row.uuid] { cancelActivity(uuid); });
        progressLayout->addWidget(row.cancelButton);
        rowLayout->addLayout(progressLayout);
        row.summary = new VLElidingLabel(row.view);
        row.summary->setObjectName(QStringLiteral("sidebarActivitySummaryLabel"));
        row.summary->setForegroundRole(QPalette::PlaceholderText);
        QFont summaryFont = row.summary->font();
        summaryFont.setPointSizeF(summaryFont.pointSizeF() * 0.9);
        row.summary->setFont(summaryFont);
        rowLayout->addWidget(row.summary);
        if (!active)
            showEnd(row, *activity);
        m_layout->addWidget(row.view);
        m_rows.append(row);
    }
    // Gives the new rows of active runs their current progress at once instead of leaving them
    // blank until the next notice. Rows filled by showEnd are skipped and keep their text.
    updateProgress();
    m_emptyLabel->setVisible(!isActive());
    // The height is fixed anew on each reload, since the number of rows may have changed; without
    // rows it follows the empty label's own height plus 12.
    view()->setFixedHeight(isActive() ? currentHeight() : m_emptyLabel->sizeHint().height() + 12);
    Q_EMIT activitiesDidReload();
}

// Only a run that finished fills its bar: one that failed or was cancelled, a bar drawn full read as done
// while its title, cut short by the sidebar's width, lost its "failed".
void VLSidebarActivityViewController::showEnd(const Row& row, const VLGitRemoteActivity& activity) const
{
    const auto status = VLGitRemoteActivityStatus(activity.status());
    const bool finished = status == VLGitRemoteActivityStatus::Finished;
    // Replaces the busy range of 0 to 0 that updateProgress may use, so the bar of an ended run
    // stands still, either full or empty.
    row.progress->setRange(0, 1);
    row.progress->setValue(finished ? 1 : 0);
    // There may be no progress kept for the run; a finished one then gets an empty line. Other end
    // states do not use it and show a fixed word, with "Failed" for whatever is neither cancelled
    // nor stopped.
    const std::optional<VLProgress> progress = m_manager.currentProgressForRemoteActivity(row.uuid);
    if (finished)
        row.summary->setText(progress ? progress->summary() : QString());
    else
        row.summary->setText(status == VLGitRemoteActivityStatus::Cancelled ? tr("Cancelled")
                             : status == VLGitRemoteActivityStatus::Stopped ? tr("Stopped on conflicts")
                                                                            : tr("Failed"));
}

void VLSidebarActivityViewController::updateProgress()
{
    const VLGitRemoteActivityManager& manager = m_manager;
    for (Row& row : m_rows) {
        // The pointers are checked first because the widgets can be destroyed with the view while
        // m_rows still lists them.
        if (!row.progress || !row.cancelButton || !row.cancelButton->isEnabled())
            continue;
        const std::optional<VLProgress> progress = manager.currentProgressForRemoteActivity(row.uuid);
        if (row.summary)
            row.summary->setText(progress ? progress->summary() : QString());
        // Also keeps a maximum of zero away from the division below. A range of 0 to 0 is how
        // QProgressBar is told to look busy.
        if (!progress || progress->maxValue() <= 0 || progress->isIndeterminate()) {
            // Git has said nothing measurable yet: a busy bar, where an empty one read as stalled.
            row.progress->setRange(0, 0);
            continue;
        }
        row.progress->setRange(0, 1000);
        // Scaled to thousandths, so the bar does not depend on the size of git's counts: 37 of 120
        // gives 308.
        row.progress->setValue(int(1000 * progress->value() / progress->maxValue()));
        if (!progress->output().isEmpty())
            row.progress->setToolTip(progress->output());
    }
}

void VLSidebarActivityViewController::cancelActivity(const QString& uuid)
{
    const auto activity = m_manager.remoteActivityWithIdentifier(uuid);
    // The run is looked up again at the click, as it may have ended since the button was made.
    if (!activity || activity->status() != qint64(VLGitRemoteActivityStatus::Active) || !m_repository)
        return;
    VLGitRemoteManager::managerWithRepository(m_repository)->cancelRemoteOperationWithUUID(uuid);
}

bool VLSidebarActivityViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A left release counts on the whole view or on a row's container. Presses and other buttons
    // go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && watched != nullptr &&
        qobject_cast<QWidget*>(watched) &&
        (watched == view() || std::any_of(m_rows.begin(), m_rows.end(),
                                          [watched](const Row& row) { return row.view == watched; }))) {
        VLActivityWindowController::sharedController().showRemoteActivities();
        // Stops the release here. Passed on from a row, it would reach the parent view, whose
        // filter would open the window a second time.
        return true;
    }
    return VLViewController::eventFilter(watched, event);
}
