/*
 * Keeps one chosen remote for the head of the pull-request list and derives from it the selector's
 * text, the create button's state and the busy indicator. Notifications, a change of repository
 * and the user's choice all lead to update(), whose hooks build on one another: prepareForUpdate
 * settles the remote and the flags, updateViewState records them under keys, and
 * updateViewComponents carries them to the widgets. The delegate hears of a remote from
 * selectRemote, when the user picks it, and from prepareForUpdate, when the header picks it. The
 * widgets and the menu exist once loadView has run.
 */
#include "VLPullRequestsListHeaderViewController.h"

#include "KDMenu.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLPullRequestAvailability.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsListHeaderViewControllerDelegate.h"
#include "VLRemoteSelectorViewController.h"
#include "VLServiceActivityManager.h"
#include "VLServicePullRequestController.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr char RepositoryKey[] = "kPullRequestsListHeaderViewRepositoryKey";
constexpr char SelectedRemoteKey[] = "kPullRequestsListHeaderViewSelectedRemoteKey";
constexpr char LoadingKey[] = "kPullRequestsListLoadingKey";

} // namespace

VLPullRequestsListHeaderViewController::VLPullRequestsListHeaderViewController(QObject* parent)
    : VLBaseRepositoryViewController(parent)
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
}

VLPullRequestsListHeaderViewController::~VLPullRequestsListHeaderViewController()
{
    // Covers a header destroyed while it is still on screen, when viewWillDisappear has not run;
    // after an ordinary disappearance this is a second stop.
    m_servicesObserver->stopObserving();
}

QWidget* VLPullRequestsListHeaderViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsListHeaderView"));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(8, 4, 8, 4);
    m_remoteImageView = new QLabel(view);
    m_remoteImageView->setPixmap(QIcon::fromTheme(QStringLiteral("network-workgroup")).pixmap(16, 16));
    m_remoteSelectorButton = new QToolButton(view);
    m_remoteSelectorButton->setObjectName(QStringLiteral("remoteSelectorButton"));
    m_remoteSelectorButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_remoteSelectorButton->setPopupMode(QToolButton::InstantPopup);
    // The button owns the menu as its parent, because setMenu below does not take ownership.
    m_remoteMenu = new QMenu(m_remoteSelectorButton);
    m_remoteMenu->setObjectName(QStringLiteral("remoteMenu"));
    // The items are built as the menu opens, so the remotes and the check mark are those of that
    // moment and no update has to touch the menu.
    connect(m_remoteMenu, &QMenu::aboutToShow, this, [this] { rebuildRemoteMenu(); });
    m_remoteSelectorButton->setMenu(m_remoteMenu);
    m_progressIndicator = new QProgressBar(view);
    m_progressIndicator->setObjectName(QStringLiteral("pullRequestsLoadingIndicator"));
    // Qt shows a bar whose minimum and maximum are both 0 as busy, without a percentage.
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setFixedWidth(48);
    m_progressIndicator->setVisible(false);
    m_createPullRequestButton = new QPushButton(tr("Create Pull Request"), view);
    m_createPullRequestButton->setObjectName(QStringLiteral("createPullRequestButton"));
    m_createPullRequestButton->setEnabled(false);
    connect(m_createPullRequestButton, &QPushButton::clicked, this, [this] { createServicePullRequest(); });
    layout->addWidget(m_remoteImageView);
    layout->addWidget(m_remoteSelectorButton, 1);
    layout->addWidget(m_progressIndicator);
    layout->addWidget(m_createPullRequestButton);
    return view;
}

void VLPullRequestsListHeaderViewController::viewDidAppear()
{
    VLBaseRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    // What changed while the header was off screen was not observed, so a full update catches up
    // with it; observing starts first so that nothing falls between the two.
    update();
}

void VLPullRequestsListHeaderViewController::viewWillDisappear()
{
    VLBaseRepositoryViewController::viewWillDisappear();
    m_servicesObserver->stopObserving();
}

QMenu* VLPullRequestsListHeaderViewController::remoteMenu()
{
    // loadView creates the menu, so a caller may ask for it before the header has been shown.
    loadViewIfNeeded();
    rebuildRemoteMenu();
    return m_remoteMenu;
}

void VLPullRequestsListHeaderViewController::rebuildRemoteMenu()
{
    // Clearing deletes the menu's own actions and their connections with them. Without a
    // repository the menu then stays empty. The menu must already exist here, so the public
    // callers load the view first.
    m_remoteMenu->clear();
    if (!repository())
        return;
    for (const auto& remote : repository()->allRemotesSortedByRelevance()) {
        QAction* item = m_remoteMenu->addAction(KDMenuItemTitle(remote->name()));
        item->setCheckable(true);
        // Remotes are matched by name, not by pointer, so the mark holds even when the list has
        // another object for the same remote.
        item->setChecked(m_remote && m_remote->name() == remote->name());
        // The item holds its remote weakly: an open menu does not keep a removed remote alive, and
        // choosing an item whose remote is gone does nothing.
        connect(item, &QAction::triggered, this, [this, weak = std::weak_ptr<VLGitRemote>(remote)] {
            if (const auto chosen = weak.lock())
                selectRemote(chosen);
        });
    }
}

void VLPullRequestsListHeaderViewController::showRemoteSelector()
{
    loadViewIfNeeded();
    const auto remotes = repository() ? repository()->allRemotes() : QList<std::shared_ptr<VLGitRemote>>();
    // One linked remote is enough to open the selector; with none linked, or without a repository,
    // the method falls through to the plain menu.
    if (std::ranges::any_of(remotes, [](const auto& remote) { return remote->serviceRepository() != nullptr; })) {
        if (!m_remoteSelector) {
            m_remoteSelector = new VLRemoteSelectorViewController(this);
            m_remoteSelector->setDidSelectRemoteHandler([this](const auto& remote) { selectRemote(remote); });
        }
        // The selector is made once and kept, while the header's repository may change between
        // calls, so it is handed over each time.
        m_remoteSelector->setRepository(repository());
        m_remoteSelector->showSelectorForView(m_remoteSelectorButton);
        return;
    }
    rebuildRemoteMenu();
    // The point (0, height) is the button's lower left corner, so the menu opens right under it.
    m_remoteMenu->popup(m_remoteSelectorButton->mapToGlobal(QPoint(0, m_remoteSelectorButton->height())));
}

void VLPullRequestsListHeaderViewController::selectRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    // The remote is stored before update() because prepareForUpdate derives the flags from it, and
    // would pick the first remote itself if none were set. The delegate is told last, when the
    // header's own flags already fit the new choice.
    m_remote = remote;
    update();
    if (m_delegate)
        m_delegate->pullRequestsListHeaderViewControllerDidSelectRemote(*this, remote);
}

bool VLPullRequestsListHeaderViewController::computeLoadingPullRequests() const
{
    const auto linked = m_remote ? m_remote->serviceRepository() : nullptr;
    // The activity is looked up by the service's repositoryID, not by the record's objectID.
    // Without a remote, or with one not linked to a service repository, the answer is false.
    return linked && VLServiceActivityManager::sharedManager().hasActiveUpdatePullRequestsActivityForServiceRepository(
                         linked->repositoryID());
}

void VLPullRequestsListHeaderViewController::repositoryDidUpdateRemotes(const Notification&)
{
    update();
}

void VLPullRequestsListHeaderViewController::repositoryDidUpdateRemotesServiceRepository(const Notification&)
{
    update();
}

void VLPullRequestsListHeaderViewController::serviceAccountsDidUpdate(const Notification&)
{
    update();
}

void VLPullRequestsListHeaderViewController::serviceActivitiesDidUpdate(const Notification&)
{
    update();
}

void VLPullRequestsListHeaderViewController::repositoryDidChange()
{
    VLBaseRepositoryViewController::repositoryDidChange();
    update();
}

void VLPullRequestsListHeaderViewController::prepareForUpdate()
{
    VLBaseRepositoryViewController::prepareForUpdate();
    const auto remotes = repository() ? repository()->allRemotesSortedByRelevance() : QList<std::shared_ptr<VLGitRemote>>();
    // A remote deleted from the repository is no choice any longer.
    if (m_remote && VLPullRequestKeys::isDestroyed(*m_remote))
        m_remote.reset();
    m_remoteSelectorEnabled = !remotes.isEmpty();
    m_createPullRequestButtonEnabled =
        m_remote && VLPullRequestAvailability::pullRequestAvailability(*m_remote) ==
                        VLPullRequestAvailabilityStatus::Configured;
    m_loadingPullRequests = computeLoadingPullRequests();
    if (!repository())
        return;
    // With no remotes left the choice is dropped; with remotes but no choice the first by
    // relevance is taken. For origin and upstream in that order and no choice, origin becomes the
    // remote, while an existing choice of upstream stays.
    if (!m_remoteSelectorEnabled) {
        m_remote.reset();
    } else if (!m_remote) {
        m_remote = remotes.first();
        // The value taken above was for no remote and hence false, so it is computed again for the
        // one just chosen.
        m_loadingPullRequests = computeLoadingPullRequests();
        if (m_delegate)
            m_delegate->pullRequestsListHeaderViewControllerDidSelectRemote(*this, m_remote);
    }
}

void VLPullRequestsListHeaderViewController::updateViewState()
{
    VLBaseRepositoryViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(RepositoryKey),
                          repository() ? repository()->uuid() : QString());
    // The remote is recorded by its object ID, so choosing another remote changes the value even
    // if both have the same name.
    viewState().setObject(QString::fromLatin1(SelectedRemoteKey),
                          m_remote ? m_remote->objectID().uriRepresentation().toString() : QString());
    viewState().setBool(QString::fromLatin1(LoadingKey), m_loadingPullRequests);
    viewState().setBool(QStringLiteral("remoteSelectorEnabled"), m_remoteSelectorEnabled);
    viewState().setBool(QStringLiteral("createPullRequestButtonEnabled"), m_createPullRequestButtonEnabled);
}

void VLPullRequestsListHeaderViewController::updateViewComponents()
{
    VLBaseRepositoryViewController::updateViewComponents();
    // The state is recorded even before the view is loaded, but the widget pointers are null until
    // then.
    if (!isViewLoaded())
        return;
    m_remoteSelectorButton->setEnabled(m_remoteSelectorEnabled);
    if (viewState().hasChangedValueForKey(QString::fromLatin1(SelectedRemoteKey))) {
        // A remote named "r&d" shows its ampersand, as the menu does.
        m_remoteSelectorButton->setText(m_remote ? KDMenuItemTitle(m_remote->name()) : tr("No Remote"));
        m_remoteSelectorButton->setToolTip(m_remote ? m_remote->name() : QString());
    }
    if (viewState().hasChangedValueForKey(QString::fromLatin1(LoadingKey)))
        m_progressIndicator->setVisible(m_loadingPullRequests);
    m_createPullRequestButton->setEnabled(m_createPullRequestButtonEnabled);
}

void VLPullRequestsListHeaderViewController::createServicePullRequest()
{
    // The method is public and can be called without the button, so it checks the flag too; the
    // flag dates from the last update.
    if (m_remote && m_createPullRequestButtonEnabled)
        VLServicePullRequestController::sharedController().createPullRequest(m_remote->serviceRepository(), repository(),
                                                                             {}, m_createPullRequestButton);
}
