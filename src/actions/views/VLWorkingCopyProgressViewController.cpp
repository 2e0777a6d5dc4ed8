/*
 * Renders the current working-copy activity of one repository and passes a click on Cancel to the
 * action behind it. The activity itself is not stored: the activity manager is asked for it at
 * each refresh and again on a cancel, and its identifier leads to the action. A full refresh when
 * the view appears sets title, icon and progress; later progress notifications refresh the rest
 * but leave title and icon alone.
 */
#include "VLWorkingCopyProgressViewController.h"

#include "Assert.h"
#include "VLActionManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingCopyAction.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLImages.h"

#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Resolution of the bar: progress values are doubles with their own limits, while QProgressBar
// counts in integers.
constexpr int ProgressSteps = 1000;
constexpr int IconSize = 64;

} // namespace

VLWorkingCopyProgressViewController::VLWorkingCopyProgressViewController(
    const std::shared_ptr<VLGitRepository>& repository, QObject* parent)
    : VLViewController(parent)
    , m_repository(repository)
{
    // Must not be null: the later steps dereference it without a check.
    VL_PARAMETER_ASSERT(repository, "repository");
}

VLWorkingCopyProgressViewController::~VLWorkingCopyProgressViewController() = default;

QString
VLWorkingCopyProgressViewController::titleForWorkingCopyActivity(const VLGitWorkingCopyActivity* activity)
{
    // Null comes from showActivity when the panel appears while nothing runs.
    if (!activity)
        return {};
    using Action = VLGitWorkingCopyUpdateAction;
    switch (Action(activity->updateAction())) {
    case Action::Checkout:
        return tr("Checking Out Revision “%1”…")
            .arg(activity->userInfo()
                     .value(QStringLiteral("VLGitUpdateStatusUserInfoRevisionKey"))
                     .toString());
    case Action::Merge:
        return tr("Merging…");
    case Action::Rebase:
        return tr("Rebasing…");
    case Action::Pull:
        return tr("Pulling…");
    case Action::CherryPick:
        return tr("Cherry-Picking…");
    case Action::Revert:
        return tr("Reverting…");
    case Action::AbortMerge:
        return tr("Aborting Merge…");
    case Action::Reset:
        return tr("Resetting…");
    case Action::AddSubmodule:
        return tr("Adding Submodule…");
    // Continuing a merge is titled by the merge mode, which the working-tree model will provide.
    case Action::ContinueMerge:
    case Action::None:
        break;
    }
    return {};
}

QString
VLWorkingCopyProgressViewController::imageNameForWorkingCopyActivity(const VLGitWorkingCopyActivity* activity)
{
    using Action = VLGitWorkingCopyUpdateAction;
    // No activity counts as None and gets the generic image, which also serves the kinds not named
    // here, such as Checkout and Reset.
    switch (activity ? Action(activity->updateAction()) : Action::None) {
    case Action::Merge:
        return QStringLiteral("empty_view_icon_working_copy_merge");
    case Action::Rebase:
        return QStringLiteral("empty_view_icon_working_copy_rebase");
    case Action::Pull:
        return QStringLiteral("empty_view_icon_working_copy_pull");
    case Action::CherryPick:
        return QStringLiteral("empty_view_icon_working_copy_cherrypick");
    case Action::Revert:
        return QStringLiteral("empty_view_icon_working_copy_revert");
    case Action::AbortMerge:
        return QStringLiteral("empty_view_icon_working_copy_abort");
    default:
        return QStringLiteral("empty_view_icon_working_copy_generic");
    }
}

QWidget* VLWorkingCopyProgressViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->addStretch();
    m_iconLabel = new QLabel(view);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel = new QLabel(view);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_progressBar = new QProgressBar(view);
    m_progressBar->setTextVisible(false);
    m_messageLabel = new QLabel(view);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    m_cancelButton = new QPushButton(tr("Cancel"), view);
    // The casts give the braced list a single element type; without them its type could not be
    // deduced from labels and a progress bar.
    for (QWidget* widget : {static_cast<QWidget*>(m_iconLabel), static_cast<QWidget*>(m_titleLabel),
                            static_cast<QWidget*>(m_progressBar), static_cast<QWidget*>(m_messageLabel)})
        layout->addWidget(widget);
    // The alignment keeps the button at its own width instead of stretching it across the panel.
    layout->addWidget(m_cancelButton, 0, Qt::AlignCenter);
    layout->addStretch();
    connect(m_cancelButton, &QPushButton::clicked, this, &VLWorkingCopyProgressViewController::cancelAction);
    return view;
}

void VLWorkingCopyProgressViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    const ObjectID repositoryID = m_repository->objectID();
    m_progressToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitWorkingCopyActivityDidUpdateProgressNotification), nullptr,
        [this, repositoryID](const Notification& notification) {
            // Notifications for other repositories arrive here too, so the ID decides which ones
            // count.
            if (VLGitNotificationManager::repositoryID(notification) == repositoryID)
                showActivity(false);
        });
}

void VLWorkingCopyProgressViewController::viewWillAppear()
{
    VLViewController::viewWillAppear();
    showActivity(true);
}

void VLWorkingCopyProgressViewController::showActivity(bool includingTitle)
{
    const auto activity =
        VLGitWorkingCopyActivityManager::sharedManager().currentActivityForRepository(*m_repository);
    // A progress notification that finds no current activity leaves the last state on screen. An
    // appearing view goes on instead and clears what an earlier activity left: no title, the
    // generic icon, no message.
    if (!activity && !includingTitle)
        return;
    if (includingTitle) {
        m_titleLabel->setText(titleForWorkingCopyActivity(activity.get()));
        m_iconLabel->setPixmap(
            VLImages::imageNamed(imageNameForWorkingCopyActivity(activity.get())).pixmap(IconSize));
    }
    const VLProgress* progress = activity ? activity->progress().get() : nullptr;
    // A missing minimum counts as 0. Without any progress all three values are 0, which makes the
    // bar indeterminate below.
    const double minimum = progress ? progress->minValue().value_or(0.0) : 0.0;
    const double maximum = progress ? progress->maxValue() : 0.0;
    const double value = progress ? progress->value() : 0.0;
    // A value of 0 shows the indicator as indeterminate.
    const bool determinate = value > 0.0 && maximum > minimum;
    // Qt shows a bar whose range is 0 to 0 as busy.
    m_progressBar->setRange(0, determinate ? ProgressSteps : 0);
    // Scales the value into the bar's range: 150 between 100 and 300 is a quarter of the way, so
    // 250 of 1000. The division is safe from zero because determinate requires maximum above
    // minimum. QProgressBar ignores a result outside its range and keeps its old value.
    if (determinate)
        m_progressBar->setValue(int((value - minimum) / (maximum - minimum) * ProgressSteps));
    m_messageLabel->setText(progress ? progress->output() : QString());
    const auto action =
        activity ? VLActionManager::sharedManager().actionForIdentifier(activity->identifier()) : nullptr;
    const auto workingCopyAction = std::dynamic_pointer_cast<VLGitWorkingCopyAction>(action);
    // Only a working-copy action that says it cannot be cancelled disables the button. When none
    // is found it stays enabled, and a click then does nothing.
    m_cancelButton->setEnabled(!workingCopyAction || workingCopyAction->isCancellable());
}

void VLWorkingCopyProgressViewController::cancelAction()
{
    // Looked up afresh, since the activity last drawn may have ended or been replaced by the time
    // of the click.
    const auto activity =
        VLGitWorkingCopyActivityManager::sharedManager().currentActivityForRepository(*m_repository);
    if (!activity)
        return;
    if (const auto action = std::dynamic_pointer_cast<VLGitWorkingCopyAction>(
            VLActionManager::sharedManager().actionForIdentifier(activity->identifier())))
        action->cancel();
}

QString VLWorkingCopyProgressViewController::titleText() const
{
    // The labels are null until loadView has run, so the text is empty before that.
    return m_titleLabel ? m_titleLabel->text() : QString();
}

QString VLWorkingCopyProgressViewController::progressMessage() const
{
    return m_messageLabel ? m_messageLabel->text() : QString();
}

int VLWorkingCopyProgressViewController::progressPercent() const
{
    // A maximum of 0 is the indeterminate state; it reads as 0 percent and must not reach the
    // division below.
    if (!m_progressBar || m_progressBar->maximum() == 0)
        return 0;
    // Integer division rounds down: 250 of 1000 gives 25, and 999 still gives 99.
    return m_progressBar->value() * 100 / m_progressBar->maximum();
}
