/*
 * Feeds a progress panel from the store's record of one clone. Loading sets the parts that stay
 * the same (title, icon, range); appearing subscribes to the overall-progress notification;
 * disappearing ends that. Notifications serve as a signal alone: updateProgressView reads the
 * current figures from the activity manager, so it can run at any time after loading. The activity
 * is looked up through the repository on each use and may be null, which every path here allows
 * for.
 */
#include "VLRepositoryCloneProgressViewController.h"

#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneManager.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLImages.h"
#include "VLProgressViewController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

VLRepositoryCloneProgressViewController::VLRepositoryCloneProgressViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLRepositoryBaseViewController(std::move(repository), parent)
    , m_progressViewController(new VLProgressViewController(this))
{
    m_progressViewController->setDelegate(this);
}

VLRepositoryCloneProgressViewController::~VLRepositoryCloneProgressViewController() = default;

std::shared_ptr<VLGitCloneActivity> VLRepositoryCloneProgressViewController::cloneActivity() const
{
    return repository()->cloneActivity();
}

QWidget* VLRepositoryCloneProgressViewController::loadView()
{
    auto* view = new QWidget;
    // A panel of its natural height in the middle of the repository's place, not spread over it.
    auto* layout = new QVBoxLayout(view);
    // The stretches above and below share the spare height equally, which centres the row; the
    // panel's Maximum vertical policy keeps it from taking any of that height itself.
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QWidget* panel = m_progressViewController->view();
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    panel->setMaximumWidth(720);
    panel->setMinimumWidth(480);
    // Stretch 1:4:1 within the limits: of 1200 pixels, margins aside, the panel's share would be
    // 800, so it stops at 720; of 600 its share would be 400, so it gets its minimum of 480.
    row->addWidget(panel, 4);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return view;
}

void VLRepositoryCloneProgressViewController::viewDidLoad()
{
    VLRepositoryBaseViewController::viewDidLoad();
    const auto activity = cloneActivity();
    m_progressViewController->setTitleText(
        QApplication::translate("VLRepositoryCloneProgressViewController", "Cloning “%1”…")
            .arg(activity ? activity->remoteURLString() : QString()));
    m_progressViewController->setIconImage(
        VLImages::imageNamed(QStringLiteral("empty_view_icon_dropfolder")));
    // updateProgressView passes the progress value on unscaled, so this range has to match the
    // scale of that value.
    m_progressViewController->setMinProgressValue(0);
    m_progressViewController->setMaxProgressValue(1);
    updateProgressView();
}

void VLRepositoryCloneProgressViewController::viewDidAppear()
{
    VLRepositoryBaseViewController::viewDidAppear();
    m_cloneObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneOverallProgressDidUpdateNotification), nullptr,
        [this](const Notification& notification) {
            const auto activity = cloneActivity();
            const auto changeset =
                notification.userInfo.value(QLatin1String(VLGitNotificationUserInfoChangesetKey))
                    .value<VLUpdateChangeset>();
            // The notification covers whichever clones moved; without this test another clone's
            // progress would redraw this panel too.
            if (activity && changeset.updatedObjectIDs().contains(activity->objectID()))
                updateProgressView();
        });
    // Progress made between loading and subscribing sent nothing here, so the panel catches up
    // once by hand.
    updateProgressView();
}

void VLRepositoryCloneProgressViewController::viewWillDisappear()
{
    // Giving up the token ends the subscription, whose lambda holds a bare this; viewDidAppear
    // takes a new one.
    m_cloneObserver = ObserverToken();
    VLRepositoryBaseViewController::viewWillDisappear();
}

void VLRepositoryCloneProgressViewController::updateProgressView()
{
    const auto activity = cloneActivity();
    const auto progress =
        activity ? VLGitCloneActivityManager::mainManager().currentProgress(activity->uuid()) : std::nullopt;
    // Without an activity or without progress for it yet, the bar stands at 0 with no message.
    m_progressViewController->setProgressValue(progress ? progress->value() : 0);
    m_progressViewController->setProgressMessage(progress ? progress->summary() : QString());
}

void VLRepositoryCloneProgressViewController::progressViewControllerDidCancelAction(VLProgressViewController&)
{
    if (const auto activity = cloneActivity())
        VLGitCloneManager().cancelCloneWithUUID(activity->uuid());
}
