/*
 * Shows one pull request: a header with tabs, a warning, the page of the chosen tab and a bar of
 * commands. Changes end in update(), where updateViewState records what should be shown and
 * updateViewComponents redoes the parts whose recorded values changed. The status controller
 * judges the pull request against the local repository and reports back, which leads to another
 * update; its state chooses the warning, the page and whether merging is offered. Timers and
 * finished remote operations reload the record and its comments from the service, one run at a
 * time. Callbacks guard this controller with a QPointer, since it can be gone before they run.
 */
#include "VLPullRequestsDetailViewController.h"

#include "Assert.h"
#include "KDMarkdown.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutPullRequestActionValidator.h"
#include "VLPullRequestsActionValidator.h"
#include "VLGitRemote.h"
#include "KDNetworkReachability.h"
#include "VLGitRemoteURL.h"
#include "VLActionManager.h"
#include "VLActionBarView.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsRepositoryCommands.h"
#include "VLServicePullRequestController.h"
#include "VLPullRequestReportController.h"
#include "VLServiceFetchPullRequestForkDataAction.h"
#include "VLServicePullRequestForkSource.h"
#include "VLPullRequestStatusController.h"
#include "VLGitRemoteBranch.h"
#include "VLMergeRepositoryCommands.h"
#include "VLRefsRepositoryCommands.h"
#include "VLTransferRepositoryCommands.h"
#include "VLWarningAction.h"
#include "VLLog.h"
#include "VLPullRequestsChangesetViewController.h"
#include "VLPullRequestsCommitsViewController.h"
#include "VLPullRequestsConversationViewController.h"
#include "VLPullRequestsDetailViewControllerDelegate.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsValidationErrorViewController.h"
#include "VLRepositoryUICommandObserver.h"
#include "VLRepositoryHeaderView.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"
#include "VLWarningView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Keys of the view state. updateViewState stores a value under each of them, and
// updateViewComponents asks which ones changed.
constexpr char RepositoryKey[] = "kPullRequestsDetailViewRepositoryKey";
constexpr char SelectedContentViewTypeKey[] = "kPullRequestsDetailViewSelectedContentViewTypeKey";
constexpr char PullRequestKey[] = "kPullRequestsDetailViewPullRequestKey";
constexpr char StateIdentifierKey[] = "kPullRequestsDetailViewStateIdentifierKey";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// A shared pointer keeps the object but not its record: the record may have been destroyed while
// this controller still holds it. Code that is about to use the service therefore asks here and
// not just for null.
bool isLive(const std::shared_ptr<ManagedObject>& record)
{
    return record && !VLPullRequestKeys::isDestroyed(*record);
}

} // namespace

// The services observer is only created here. It starts in viewDidAppear, so a controller that has
// never been shown receives no service notifications.
VLPullRequestsDetailViewController::VLPullRequestsDetailViewController(QObject* parent)
    : VLBaseRepositoryViewController(parent)
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
}

VLPullRequestsDetailViewController::~VLPullRequestsDetailViewController()
{
    m_servicesObserver->stopObserving();
}

// Made on first demand and null without a repository, so callers test the result.
// updateViewComponents drops it when the repository or the pull request changes. The delegate is
// set before the pull request, so that a state found while setting the latter can already be
// reported.
VLPullRequestStatusController* VLPullRequestsDetailViewController::pullRequestStatusController()
{
    if (!m_pullRequestStatusController && repository()) {
        m_pullRequestStatusController = std::make_unique<VLPullRequestStatusController>(repository());
        m_pullRequestStatusController->setDelegate(this);
        m_pullRequestStatusController->setServicePullRequest(m_pullRequest);
    }
    return m_pullRequestStatusController.get();
}

// Condenses what the warning and the action bar depend on into one string, so that a plain
// comparison tells whether they must be redone.
QString VLPullRequestsDetailViewController::statusIdentifier() const
{
    const auto& state = m_pullRequestStatusController ? m_pullRequestStatusController->state() : std::nullopt;
    // The warning's remedy and Check Out… also follow the head branch here: checked out, tracked or not.
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto local = head && repository() ? repository()->branchForRefName(head->refName()) : nullptr;
    // No local branch gives "-", the checked-out one "H", another local one "L". With no fetch
    // tried, a local head branch that is not checked out and a permitted checkout, the text ends
    // in "0LC". Checking the branch out turns the L into H, so the warning is redone even though
    // the state itself is the same.
    const QChar headBranch = !local ? QLatin1Char('-') : local->isHead() ? QLatin1Char('H') : QLatin1Char('L');
    return (state ? state->description() : QString()) + (m_didTryAutoFetchForkData ? QLatin1Char('1') : QLatin1Char('0')) +
           headBranch + (canCheckOutPullRequestBranch() ? QLatin1Char('C') : QLatin1Char('-'));
}

// Called when the status controller has a new state. If the data of a fork is missing, it starts
// one automatic fetch. m_fetchingForkData bars a second one while the first runs, and
// m_didTryAutoFetchForkData bars another after it ended, which would otherwise repeat for as long
// as the data stays missing.
void VLPullRequestsDetailViewController::pullRequestStatusControllerDidUpdateState(VLPullRequestStatusController&)
{
    VL_ASSERT_MAIN_THREAD();
    const auto& state = m_pullRequestStatusController->state();
    const bool dataMissing = state && state->type == VLPullRequestStatusControllerState::DataMissing;
    if (m_pullRequest && m_pullRequest->repository() && m_pullRequest->isForkedRepository() && dataMissing &&
        !m_didTryAutoFetchForkData && !m_fetchingForkData) {
        ErrorPtr error;
        const auto connection =
            VLServicePullRequestForkSource::remoteConnectionForPullRequest(*m_pullRequest, &error);
        if (!connection) {
            // Nothing to fetch from counts as tried, so that the warning offers the fetch.
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("Error. Cannot autofetch fork data: %1")
                             .arg(error ? error->localizedFailureReason() : QStringLiteral("no head branch")));
            m_didTryAutoFetchForkData = true;
        } else {
            // Set before the reachability check and not just before the fetch, because another
            // state may be reported while the check is still waiting.
            m_fetchingForkData = true;
            QPointer<VLPullRequestsDetailViewController> self(this);
            KDNetworkReachability::checkNetworkReachabilityForHost(
                VLGitRemoteURL::gitRemoteURLWithString(connection->remoteURL).host(), [self](bool reachable) {
                    // The answer is taken to the main queue before anything of the controller is
                    // touched, and the guard is tested there.
                    MainQueue::async([self, reachable] {
                        if (!self)
                            return;
                        if (reachable) {
                            self->autoFetchForkData();
                            return;
                        }
                        // An unreachable host counts as a try. The warning can then offer the
                        // fetch to the user, and the next state report does not ask the network
                        // again.
                        self->m_fetchingForkData = false;
                        self->m_didTryAutoFetchForkData = true;
                        self->setNeedsUpdate(true);
                    });
                });
        }
    }
    // The missing details are requested only when the state does not report missing data. A state
    // that is not known yet does not hold the request back.
    if (m_pullRequest && m_pullRequest->needsUpdateInformation() && repository() && !dataMissing)
        VLServicePullRequestController::sharedController().updateMissingPullRequestInformation(m_pullRequest,
                                                                                              repository());
    // The checks that need no git answer at once, from inside this controller's own update; that
    // update is then followed by one more.
    update();
}

// Both callers have set m_fetchingForkData before they come here, and each way out that still
// concerns this pull request clears it and marks the fetch as tried. Without a configured account
// or a repository, the attempt ends at once with the same marks.
void VLPullRequestsDetailViewController::autoFetchForkData()
{
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    const auto account = linked ? linked->configuredAccount() : nullptr;
    if (!account || !repository()) {
        m_fetchingForkData = false;
        m_didTryAutoFetchForkData = true;
        update();
        return;
    }
    QPointer<VLPullRequestsDetailViewController> self(this);
    // Remembers which pull request the fetch is for. If the user has moved to another by the end,
    // the two flags belong to that one, and a late answer must not change them.
    const QString identifier = pullRequestIdentifier();
    // The fetch's end also arrives as a finished remote operation, which reloads the status; a
    // fork that cannot be fetched from ends here only.
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLServiceFetchPullRequestForkDataAction>(m_pullRequest, account, repository()),
        [self, identifier](const ErrorPtr& error) {
            // The failure is logged before the guard, so it reaches the log even when the
            // controller has gone or shows something else.
            if (error)
                VLLog::write(VLLog::Category::Default, QStringLiteral("Error. Cannot autofetch fork data: %1")
                                                           .arg(error->localizedFailureReason()));
            if (!self || self->pullRequestIdentifier() != identifier)
                return;
            self->m_fetchingForkData = false;
            self->m_didTryAutoFetchForkData = true;
            self->update();
        });
}

// The fetch the user asks for from the warning. It goes straight to the fetch without the
// reachability check, and clearing the tried mark lets the end of this attempt set it afresh.
void VLPullRequestsDetailViewController::fetchForkData()
{
    m_didTryAutoFetchForkData = false;
    m_fetchingForkData = true;
    autoFetchForkData();
}

// Each page controller is made at its first use and then kept. That use may be loadView or an
// earlier update that passes on the repository, so neither has to come first.
VLPullRequestsConversationViewController& VLPullRequestsDetailViewController::conversationViewController()
{
    if (!m_conversationViewController)
        m_conversationViewController = std::make_unique<VLPullRequestsConversationViewController>();
    return *m_conversationViewController;
}

VLPullRequestsCommitsViewController& VLPullRequestsDetailViewController::commitsViewController()
{
    if (!m_commitsViewController)
        m_commitsViewController = std::make_unique<VLPullRequestsCommitsViewController>();
    return *m_commitsViewController;
}

VLPullRequestsValidationErrorViewController& VLPullRequestsDetailViewController::validationErrorViewController()
{
    if (!m_validationErrorViewController)
        m_validationErrorViewController = std::make_unique<VLPullRequestsValidationErrorViewController>();
    return *m_validationErrorViewController;
}

VLPullRequestsChangesetViewController& VLPullRequestsDetailViewController::changesetViewController()
{
    if (!m_changesetViewController)
        m_changesetViewController = std::make_unique<VLPullRequestsChangesetViewController>();
    return *m_changesetViewController;
}

QString VLPullRequestsDetailViewController::pullRequestNumber() const
{
    // A number of -1 stands for a pull request without one, and the title then does without it.
    // Number 42 gives "Pull Request #42".
    if (!m_pullRequest || m_pullRequest->number() == -1)
        return tr("Pull Request");
    return tr("Pull Request #%1").arg(m_pullRequest->number());
}

void VLPullRequestsDetailViewController::setReloadIntervals(int delayedMilliseconds, int periodicMilliseconds)
{
    m_delayedReloadInterval = delayedMilliseconds;
    m_periodicReloadInterval = periodicMilliseconds;
    // A running timer keeps its old interval until it is started again. The delayed interval needs
    // no such step, since it is read each time the delay begins.
    if (m_pullRequestUpdateTimer && m_pullRequestUpdateTimer->isActive())
        m_pullRequestUpdateTimer->start(m_periodicReloadInterval);
}

QWidget* VLPullRequestsDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsDetailView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_headerView = new VLRepositoryHeaderView(view);
    m_headerView->setObjectName(QStringLiteral("pullRequestHeader"));
    auto* header = new QHBoxLayout(m_headerView);
    header->setContentsMargins(12, 6, 12, 6);
    m_titleLabel = new QLabel(view);
    m_titleLabel->setObjectName(QStringLiteral("pullRequestNumber"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_contentViewSwitch = new QTabBar(view);
    m_contentViewSwitch->setObjectName(QStringLiteral("contentViewSwitch"));
    // Three tabs are a switch, not a strip to scroll: the header keeps room for all of them.
    m_contentViewSwitch->setUsesScrollButtons(false);
    m_contentViewSwitch->setExpanding(false);
    m_contentViewSwitch->addTab(tr("Conversation"));
    // The tab carries its type as data for clicks, while showContentView uses the type as the tab
    // index. Both work only while the tabs are added in the order of the types.
    m_contentViewSwitch->setTabData(0, int(Conversation));
    m_contentViewSwitch->addTab(tr("Commits"));
    m_contentViewSwitch->setTabData(1, int(Commits));
    m_contentViewSwitch->addTab(tr("Changeset"));
    m_contentViewSwitch->setTabData(2, int(Changeset));
    // Listens for clicks and not for a changed index. A tab chosen by showContentView therefore
    // does not come back through contentViewSelectionDidChange, and the delegate hears only of the
    // user's own clicks.
    connect(m_contentViewSwitch, &QTabBar::tabBarClicked, this,
            [this](int index) { contentViewSelectionDidChange(index); });
    m_browserButton = new QPushButton(tr("View in Browser"), view);
    m_browserButton->setObjectName(QStringLiteral("viewPullRequestInBrowser"));
    connect(m_browserButton, &QPushButton::clicked, this, [this] { viewPullRequestInBrowser(); });
    header->addWidget(m_titleLabel);
    header->addStretch(1);
    header->addWidget(m_contentViewSwitch);
    header->addStretch(1);
    header->addWidget(m_browserButton);
    m_headerActionBarView = new VLActionBarView(m_headerView);
    m_headerActionBarView->setObjectName(QStringLiteral("pullRequestHeaderActionBar"));
    m_headerActionBarView->setAlignment(VLActionBarView::Trailing);
    QPointer<VLPullRequestsDetailViewController> self(this);
    m_headerActionBarView->updateWithItems({VLActionBarAction::actionWithTitle(tr("Diff Tool"), [self](VLActionBarAction&) {
        if (self)
            self->openDiffTool();
    })});
    // The bar shows over the changeset only, but its room stays on every tab: switching tabs never
    // moves the tabs under the pointer.
    auto* headerActionBarRoom = new QWidget(m_headerView);
    auto* roomLayout = new QHBoxLayout(headerActionBarRoom);
    roomLayout->setContentsMargins(0, 0, 0, 0);
    roomLayout->addWidget(m_headerActionBarView);
    // The size hint is read after the bar has received its item, so that it includes the button.
    // Measured earlier, the reserved room would not account for it.
    headerActionBarRoom->setFixedSize(m_headerActionBarView->sizeHint());
    header->addWidget(headerActionBarRoom);
    m_headerView->setActionBarView(m_headerActionBarView);
    layout->addWidget(m_headerView);
    m_warningView = new VLWarningView(view);
    m_warningView->setObjectName(QStringLiteral("pullRequestWarning"));
    m_warningView->setDrawsTopBorder(true);
    layout->addWidget(m_warningView);
    m_contentView = new QStackedWidget(view);
    // All four pages join the stack now, because setCurrentWidget can only choose a widget that is
    // already in it. updateContentView decides which one shows.
    m_contentView->addWidget(conversationViewController().view());
    m_contentView->addWidget(commitsViewController().view());
    m_contentView->addWidget(changesetViewController().view());
    m_contentView->addWidget(validationErrorViewController().view());
    layout->addWidget(m_contentView, 1);
    m_actionBarView = new VLActionBarView(view);
    m_actionBarView->setObjectName(QStringLiteral("pullRequestActionBar"));
    m_actionBarView->setAlignment(VLActionBarView::Trailing);
    m_actionBarView->setFixedHeight(40);
    layout->addWidget(m_actionBarView);

    // Both timers are made with the view, and neither starts here. The periodic one starts when
    // the view appears, the single-shot one when another pull request is shown.
    m_pullRequestUpdateTimer = new QTimer(this);
    connect(m_pullRequestUpdateTimer, &QTimer::timeout, this, [this] { performUpdatePullRequest(); });
    m_pullRequestUpdateDelayTimer = new QTimer(this);
    m_pullRequestUpdateDelayTimer->setSingleShot(true);
    connect(m_pullRequestUpdateDelayTimer, &QTimer::timeout, this, [this] { performUpdatePullRequest(); });
    return view;
}

// Starts what viewWillDisappear stops: the two observers and the periodic reload. The closing
// update catches up with changes that came while nothing was observed.
void VLPullRequestsDetailViewController::viewDidAppear()
{
    VLBaseRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    if (auto* observer = repositoryUICommandObserver())
        observer->startObserving();
    if (!m_pullRequestUpdateTimer->isActive())
        m_pullRequestUpdateTimer->start(m_periodicReloadInterval);
    update();
}

void VLPullRequestsDetailViewController::viewWillDisappear()
{
    VLBaseRepositoryViewController::viewWillDisappear();
    // Stops reloads that have not begun. One that is already under way still runs to its end and
    // clears its own flag.
    m_pullRequestUpdateDelayTimer->stop();
    m_pullRequestUpdateTimer->stop();
    m_servicesObserver->stopObserving();
    // Uses the member and not the accessor, which would create an observer just to stop it.
    if (m_repositoryUICommandObserver)
        m_repositoryUICommandObserver->stopObserving();
}

VLRepositoryUICommandObserver* VLPullRequestsDetailViewController::repositoryUICommandObserver()
{
    if (!m_repositoryUICommandObserver && repository())
        m_repositoryUICommandObserver = std::make_unique<VLRepositoryUICommandObserver>(repository(), this);
    return m_repositoryUICommandObserver.get();
}

void VLPullRequestsDetailViewController::repositoryDidChange()
{
    VLBaseRepositoryViewController::repositoryDidChange();
    // The observer was made for the old repository, so it is dropped and not reused. The new one
    // starts here only if the view is showing; otherwise viewDidAppear starts it.
    m_repositoryUICommandObserver.reset();
    if (auto* observer = isViewAppeared() ? repositoryUICommandObserver() : nullptr)
        observer->startObserving();
    update();
}

// The service name stands in front because two services can use the same identifier, and moving
// from one to the other must count as a change. Without a pull request the result is empty;
// without a user or service it is the bare identifier.
QString VLPullRequestsDetailViewController::pullRequestIdentifier() const
{
    if (!m_pullRequest)
        return QString();
    const auto user = m_pullRequest->user();
    const auto service = user ? user->service() : nullptr;
    return (service ? service->name() : QString()) + m_pullRequest->identifier();
}

void VLPullRequestsDetailViewController::prepareForUpdate()
{
    VLBaseRepositoryViewController::prepareForUpdate();
    // Taken once for the whole update, so that updateViewState compares and stores the same value.
    m_currentPullRequestIdentifier = pullRequestIdentifier();
}

void VLPullRequestsDetailViewController::updateViewState()
{
    VLBaseRepositoryViewController::updateViewState();
    viewState().setObject(key(RepositoryKey), repository() ? repository()->uuid() : QString());
    viewState().setInteger(key(SelectedContentViewTypeKey), m_selectedContentViewType);
    // Until the components update, the status controller still judges the pull request shown before:
    // its state is no state of this one, which gets its own once its status has been read.
    const bool showsAnotherPullRequest =
        viewState().objectForKey(key(PullRequestKey)).toString() != m_currentPullRequestIdentifier;
    // Stored after the comparison above, which needs the value left by the previous update.
    viewState().setObject(key(PullRequestKey), m_currentPullRequestIdentifier);
    viewState().setObject(QStringLiteral("title"), pullRequestNumber());
    // The empty text between two pull requests also makes the next state count as a change. If the
    // old and the new one both end in the same status text, the recorded values run from that text
    // to empty and back, and the warning and action bar are still redone.
    viewState().setObject(key(StateIdentifierKey), showsAnotherPullRequest ? QString() : statusIdentifier());
}

// Handles the repository first, then the pull request, then what follows from the status. The page
// controllers thus have the new repository before they receive a pull request from it.
void VLPullRequestsDetailViewController::updateViewComponents()
{
    VLBaseRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    if (state.hasChangedValueForKey(key(RepositoryKey))) {
        // The status controller is tied to the repository it was made with, so it cannot be kept.
        // The next call of the accessor makes one for the new repository.
        m_pullRequestStatusController.reset();
        conversationViewController().setRepository(repository());
        conversationViewController().update();
        commitsViewController().setRepository(repository());
        commitsViewController().update();
        changesetViewController().setRepository(repository());
        changesetViewController().update();
        validationErrorViewController().setRepository(repository());
        validationErrorViewController().update();
        if (m_warningView) {
            m_warningView->reset();
            m_warningView->update();
        }
    }
    if (state.hasChangedValueForKey(key(PullRequestKey))) {
        // The service is asked only after a delay, while the pages below show what is already
        // stored.
        performDelayedPullRequestUpdate();
        conversationViewController().setPullRequest(m_pullRequest);
        conversationViewController().update();
        commitsViewController().setPullRequest(m_pullRequest);
        commitsViewController().update();
        changesetViewController().setPullRequest(m_pullRequest);
        changesetViewController().update();
        validationErrorViewController().setPullRequest(m_pullRequest);
        validationErrorViewController().update();
        if (m_warningView) {
            m_warningView->reset();
            m_warningView->update();
        }
        // The old controller goes first, so that the accessor builds one for the new pull request.
        // The fork flags are cleared before reload(), because that can report a state at once and
        // the handler reads them to decide on an automatic fetch.
        m_pullRequestStatusController.reset();
        m_fetchingForkData = false;
        m_didTryAutoFetchForkData = false;
        if (auto* status = pullRequestStatusController())
            status->reload();
    }
    if (isViewLoaded() && state.hasChangedValuesForKeys({key(PullRequestKey), key(StateIdentifierKey)})) {
        const auto& status = m_pullRequestStatusController ? m_pullRequestStatusController->state() : std::nullopt;
        // Set before updateActionBar, which reads it to enable Merge. An unknown state counts as
        // not mergeable.
        m_pullRequestMergeable = status && status->type == VLPullRequestStatusControllerState::Fine;
        updateWarningView();
        updateActionBar();
    }
    if (!isViewLoaded())
        return;
    m_titleLabel->setText(pullRequestNumber());
    // The status matters here as well as the tab: when it starts or stops reporting missing data,
    // the Commits and Changeset tabs must change their page without a click.
    if (state.hasChangedValuesForKeys({key(SelectedContentViewTypeKey), key(StateIdentifierKey)})) {
        updateContentView();
        // Only the changeset compares in the diff tool.
        m_headerView->setCanShowActionBar(m_selectedContentViewType == Changeset);
    }
}

void VLPullRequestsDetailViewController::updateContentView()
{
    if (m_selectedContentViewType == Conversation) {
        m_warningView->setVisible(true);
        // The commands on the pull request go with its conversation.
        m_actionBarView->setVisible(true);
        m_contentView->setCurrentWidget(conversationViewController().view());
        return;
    }
    // A type that is none of the three leaves the page and both bars as they are.
    if (m_selectedContentViewType != Commits && m_selectedContentViewType != Changeset)
        return;
    m_warningView->setVisible(false);
    m_actionBarView->setVisible(false);
    const auto& status = m_pullRequestStatusController ? m_pullRequestStatusController->state() : std::nullopt;
    // Commits and Changeset give way to the error page while data is missing. The Conversation tab
    // returned earlier and shows its page in any state, with the warning above it.
    if (status && status->type == VLPullRequestStatusControllerState::DataMissing)
        m_contentView->setCurrentWidget(validationErrorViewController().view());
    else if (m_selectedContentViewType == Commits)
        m_contentView->setCurrentWidget(commitsViewController().view());
    else
        m_contentView->setCurrentWidget(changesetViewController().view());
}

void VLPullRequestsDetailViewController::contentViewSelectionDidChange(int index)
{
    // Qt reports -1 for a click on the bar that hits no tab.
    if (index < 0)
        return;
    m_selectedContentViewType = m_contentViewSwitch->tabData(index).toInt();
    update();
    // Told after the update, so the delegate finds the new section already in place.
    if (m_delegate)
        m_delegate->pullRequestsDetailViewControllerDidChangeSection(*this);
}

void VLPullRequestsDetailViewController::showConversationView()
{
    showContentView(Conversation);
}

void VLPullRequestsDetailViewController::showCommitsView()
{
    showContentView(Commits);
}

void VLPullRequestsDetailViewController::showChangesetView()
{
    showContentView(Changeset);
}

void VLPullRequestsDetailViewController::showContentView(ContentViewType type)
{
    // The tab bar exists only once the view is loaded, and this can be called before the view was
    // ever shown.
    loadViewIfNeeded();
    // The tabs stand in the order of the types.
    m_contentViewSwitch->setCurrentIndex(int(type));
    m_selectedContentViewType = type;
    update();
}

void VLPullRequestsDetailViewController::openDiffTool()
{
    // The base branch's commit must be here, and the head's hash one git can take.
    const VLPullRequestRevisions revisions = m_pullRequest && repository()
                                                 ? VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *repository())
                                                 : VLPullRequestRevisions();
    if (!revisions.isValid()) {
        QApplication::beep();
        return;
    }
    changesetViewController().showDiffForFilePaths({});
}

void VLPullRequestsDetailViewController::repositoryUICommandInvokeDiffTool(const Notification&)
{
    // The request comes as a notification and not from a button in this view, so it is ignored
    // while the view is not on screen.
    if (isViewLoaded() && view()->isVisible())
        openDiffTool();
}

// Starting a running single-shot timer begins its wait again. Stepping through three pull requests
// within one interval therefore gives one reload, for the last of them. Before the view is loaded
// there is no timer and nothing is scheduled.
void VLPullRequestsDetailViewController::performDelayedPullRequestUpdate()
{
    if (!m_pullRequestUpdateDelayTimer)
        return;
    m_pullRequestUpdateDelayTimer->start(m_delayedReloadInterval);
}

// Reloads the pull request from the service, then its comments. Both timers, finished remote
// operations and the user's reload all end up here, so it must cope with being called while an
// earlier run is still waiting for an answer.
void VLPullRequestsDetailViewController::performUpdatePullRequest()
{
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    const auto account = linked ? linked->configuredAccount() : nullptr;
    // A record may have been destroyed since it was selected, and the account may be about to go.
    // In either case nothing is sent and no flag is set.
    if (!isLive(m_pullRequest) || !isLive(linked) || !isLive(account) || account->isMarkedForDeletion())
        return;
    // Calls during a run are merged: three of them set the same flag and lead to one further run
    // when the current one finishes.
    if (m_isUpdatingPullRequest) {
        m_needsPullRequestUpdate = true;
        return;
    }
    m_isUpdatingPullRequest = true;
    QPointer<VLPullRequestsDetailViewController> self(this);
    // Records stay on the main thread: the handlers carry their IDs and look them up there.
    const ObjectID pullRequestID = m_pullRequest->objectID();
    const ObjectID accountID = account->objectID();
    // The comments after the pull request, so that a new comment count is already stored.
    VLServicePullRequestManager().reloadPullRequest(*m_pullRequest, *account, [self, pullRequestID,
                                                                               accountID](const ErrorPtr&) {
        // The error of the first step is not looked at, so the comments are requested even when
        // the pull request itself could not be reloaded.
        MainQueue::async([self, pullRequestID, accountID] {
            if (!self)
                return;
            ManagedObjectContext* context = ManagedObjectContext::mainContext().get();
            const auto pullRequest =
                context ? VLServicePullRequest::servicePullRequestWithID(pullRequestID, *context, nullptr) : nullptr;
            const auto account = context ? std::dynamic_pointer_cast<VLServiceAccount>(
                                               context->existingObjectWithID(accountID, nullptr))
                                         : nullptr;
            // Either record may have disappeared while the service was answering. The run must
            // still be closed through pullRequestUpdateDidFinish; otherwise the busy flag would
            // stay set and later calls would do no more than ask for a further run.
            if (!isLive(pullRequest) || !isLive(account)) {
                self->pullRequestUpdateDidFinish();
                return;
            }
            VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(
                *pullRequest, *account, [self](const ErrorPtr&) {
                    MainQueue::async([self] {
                        if (self)
                            self->pullRequestUpdateDidFinish();
                    });
                });
        });
    });
}

void VLPullRequestsDetailViewController::pullRequestUpdateDidFinish()
{
    // Both flags are cleared before the next run starts, or that run would see itself as busy and
    // merely set the flag again. It reads m_pullRequest anew, so if the user changed from one pull
    // request to another meanwhile, the second is the one loaded.
    m_isUpdatingPullRequest = false;
    if (m_needsPullRequestUpdate) {
        m_needsPullRequestUpdate = false;
        performUpdatePullRequest();
    }
}

void VLPullRequestsDetailViewController::reloadPullRequest()
{
    if (!isLive(m_pullRequest))
        return;
    // A reload by the user gives a fork another automatic fetch, should its data turn out to be
    // missing still.
    m_fetchingForkData = false;
    m_didTryAutoFetchForkData = false;
    // Statistics cleared first, so that the clone computes them anew for what the reload brings.
    QPointer<VLPullRequestsDetailViewController> self(this);
    VLServicePullRequestController::sharedController().resetComputedPullRequestInformation(m_pullRequest, [self] {
        if (self)
            self->performUpdatePullRequest();
    });
}

void VLPullRequestsDetailViewController::createDiagnoseReport()
{
    if (isLive(m_pullRequest) && repository())
        VLPullRequestReportController::shared().createReportFor(m_pullRequest, repository());
}

void VLPullRequestsDetailViewController::viewPullRequestInBrowser()
{
    // The address comes from the stored record, so it reaches the desktop only if it passes the
    // link check. Otherwise the click does nothing.
    if (m_pullRequest && KDMarkdown::isOpenableLinkURL(m_pullRequest->webURL()))
        QDesktopServices::openUrl(m_pullRequest->webURL());
}

// Without a title the warning has no button and the action is dropped, which is how the messages
// without a remedy are shown.
void VLPullRequestsDetailViewController::showWarning(const QString& message, const QString& actionTitle,
                                                     std::function<void()> action)
{
    QList<std::shared_ptr<VLWarningAction>> actions;
    if (!actionTitle.isEmpty())
        actions.append(VLWarningAction::actionWithTitle(actionTitle, std::move(action)));
    m_warningView->updateWithMessage(message, actions);
}

// Turns the status into a message and, where something can be done, a button that does it. Cases
// that return without a call to the warning view leave the current message standing.
void VLPullRequestsDetailViewController::updateWarningView()
{
    const auto& state = m_pullRequestStatusController ? m_pullRequestStatusController->state() : std::nullopt;
    // Without a state there is nothing to say yet. The warning of the previous pull request has
    // already been reset by updateViewComponents.
    if (!state || !m_pullRequest)
        return;
    QPointer<VLPullRequestsDetailViewController> self(this);
    // Wraps a command of this class for a button. The warning may keep the closure for a long
    // time, so it holds a guard and does nothing once the controller is gone.
    auto perform = [self](void (VLPullRequestsDetailViewController::*command)()) {
        return [self, command] {
            if (self)
                (self->*command)();
        };
    };
    const QString missing = tr("Required data is not available.");
    switch (state->type) {
    case VLPullRequestStatusControllerState::Fine:
        m_warningView->reset();
        m_warningView->update();
        return;
    case VLPullRequestStatusControllerState::DataMissing: {
        // Each remedy comes with the report that helps find out why the data is missing.
        auto showMissing = [&](const QString& message, const QString& remedyTitle, std::function<void()> remedy) {
            m_warningView->updateWithMessage(
                message, {VLWarningAction::actionWithTitle(remedyTitle, std::move(remedy)),
                          VLWarningAction::actionWithTitle(
                              tr("Create Diagnose Report"),
                              perform(&VLPullRequestsDetailViewController::createDiagnoseReport))});
        };
        const bool fromFork = m_pullRequest->isForkedRepository();
        // The order of the tests picks the remedy. A missing base branch, or a missing head commit
        // outside a fork, is fetched from the remotes. A fork's head commit is offered for
        // fetching only after an automatic try; before that the warning stays as it is, since that
        // try may still bring the data. When neither is reported missing, Update fetches and also
        // reloads the record.
        if (state->baseBranchMissing || (state->headCommitObjectNotFound && !fromFork))
            showMissing(missing, tr("Fetch"), perform(&VLPullRequestsDetailViewController::fetchRemotes));
        else if (state->headCommitObjectNotFound && m_didTryAutoFetchForkData)
            showMissing(tr("Data of forked repository is not available."), tr("Fetch"),
                        perform(&VLPullRequestsDetailViewController::fetchForkData));
        else if (state->headCommitObjectNotFound)
            return;
        else
            showMissing(missing, tr("Update"), [self, fromFork] {
                if (!self)
                    return;
                if (fromFork)
                    self->fetchForkData();
                else
                    self->fetchRemotes();
                self->performUpdatePullRequest();
            });
        return;
    }
    case VLPullRequestStatusControllerState::UnpushedCommits:
        showWarning(tr("This branch has unpushed commits."), QStringLiteral("Push Branch"),
                    perform(&VLPullRequestsDetailViewController::pushHeadBranch));
        return;
    case VLPullRequestStatusControllerState::Conflict: {
        const bool fromFork = m_pullRequest->isForkedRepository();
        const QString conflicts = tr("This branch has conflicts that must be resolved.");
        const QString forkConflicts = tr("The branch of the forked repository has conflicts that must be resolved.");
        const QString trackToResolve =
            tr("This branch has conflicts that must be resolved. Track the head branch to enable conflict resolution.");
        const auto head = m_pullRequest->branch();
        const auto base = m_pullRequest->baseBranch();
        // With a local head branch there is something to merge into, so the choice is whether to
        // offer it. A fork gets the message only, and so does a branch that is not checked out or
        // whose base has no matching ref here. The cases further down deal with a head branch that
        // is not local.
        if (const auto branch = head ? repository()->branchForRefName(head->refName()) : nullptr) {
            if (fromFork) {
                showWarning(forkConflicts);
            } else if (branch->isHead() && base && !base->matchingRefNameInRepository(*repository()).isEmpty()) {
                // git merges into the checked-out branch only; another branch is checked out first.
                showWarning(conflicts, tr("Resolve"), perform(&VLPullRequestsDetailViewController::resolveMergeConflict));
            } else {
                showWarning(conflicts);
            }
            return;
        }
        const auto linked = m_pullRequest->repository();
        std::shared_ptr<VLGitRemote> linkedRemote;
        // The remotes come in order of relevance, and the first one linked to the pull request's
        // own service repository is kept. The test for an empty linkedRemote stops later matches
        // from replacing it.
        for (const auto& remote : repository()->allRemotesSortedByRelevance())
            if (const auto remoteLinked = remote->serviceRepository();
                !linkedRemote && linked && remoteLinked && remoteLinked->objectID() == linked->objectID())
                linkedRemote = remote;
        // Without such a remote, tracking is mentioned in the text but no button is offered.
        if (!linkedRemote) {
            showWarning(trackToResolve);
            return;
        }
        const auto remoteBranch = head ? head->remoteBranchInRepository(*repository()) : nullptr;
        if (fromFork) {
            showWarning(forkConflicts);
        } else if (remoteBranch) {
            // Held weakly because the warning can outlast the branch object. If the branch has
            // gone by the time of the click, nothing is tracked.
            const std::weak_ptr<VLGitRemoteBranch> weakRemoteBranch = remoteBranch;
            showWarning(trackToResolve, tr("Track"), [self, weakRemoteBranch] {
                if (const auto remoteBranch = weakRemoteBranch.lock(); self && self->repository() && remoteBranch)
                    VLRefsRepositoryCommands::forRepository(self->repository()).trackRemoteBranch(remoteBranch);
            });
        } else {
            // The head branch is neither local nor on a remote, so there is nothing to track and
            // the message stands alone.
            showWarning(conflicts);
        }
        return;
    }
    default:
        return;
    }
}

bool VLPullRequestsDetailViewController::canCheckOutPullRequestBranch() const
{
    // The row menu's item answers with the same validator, so the two never disagree.
    if (!m_pullRequest || !m_pullRequest->branch() || !repository())
        return false;
    return VLGitCheckoutPullRequestActionValidator(m_pullRequest, repository()).validateBefore(nullptr);
}

// Rebuilds the whole bar from conditions that each include the one before: live, writable, open,
// mergeable. An open draft with a configured account can thus be commented on and closed but not
// merged. Check Out branches off after the first condition and asks its own validator.
void VLPullRequestsDetailViewController::updateActionBar()
{
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    const auto account = linked ? linked->configuredAccount() : nullptr;
    const bool live = isLive(m_pullRequest) && repository() && account && !account->isMarkedForDeletion();
    // Git checks the branch out without the service, whatever it thinks of the token or its reach.
    const bool writable = live && VLPullRequestsActionValidator::isConfiguredAccount(account);
    const bool open = writable && m_pullRequest->state() == VLServicePullRequestState::Open;
    // The services merge no draft.
    const bool mergeable = open && !m_pullRequest->isDraft() && m_pullRequestMergeable;
    QPointer<VLPullRequestsDetailViewController> self(this);
    // Each command is a group of its own, so that it can be disabled alone.
    const auto command = [&](const QString& title, bool enabled, std::function<void(VLPullRequestsDetailViewController&)> run) {
        auto group = VLActionBarGroup::groupWithActions({VLActionBarAction::actionWithTitle(title, [self, run](VLActionBarAction&) {
            // The pull request is read at the click and not when the bar was built, so it may have
            // changed or gone in between. Each command then receives a controller that still has a
            // pull request and a repository.
            if (self && self->m_pullRequest && self->repository())
                run(*self);
        })});
        group->setEnabled(enabled);
        // The list passed to the bar holds items, so the group is converted to that base type to
        // let all the results share one type.
        return std::static_pointer_cast<VLActionBarItem>(group);
    };
    m_actionBarView->updateWithItems({
        command(tr("Add Comment…"), writable, [](VLPullRequestsDetailViewController& detail) {
            VLServicePullRequestController::sharedController().createPullRequestComment(detail.m_pullRequest, QString(),
                                                                                       detail.m_actionBarView);
        }),
        command(tr("Check Out…"), live && canCheckOutPullRequestBranch(), [](VLPullRequestsDetailViewController& detail) {
            const auto linked = detail.m_pullRequest->repository();
            VLPullRequestsRepositoryCommands::forRepository(detail.repository())
                .checkoutPullRequest(detail.m_pullRequest, linked ? linked->configuredAccount() : nullptr);
        }),
        command(tr("Close…"), open, [](VLPullRequestsDetailViewController& detail) {
            VLServicePullRequestController::sharedController().closePullRequest(detail.m_pullRequest, detail.m_actionBarView);
        }),
        command(tr("Merge…"), mergeable, [](VLPullRequestsDetailViewController& detail) {
            VLServicePullRequestController::sharedController().mergePullRequest(detail.m_pullRequest, detail.repository(),
                                                                                detail.m_actionBarView);
        }),
    });
}

void VLPullRequestsDetailViewController::fetchRemotes()
{
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    if (!linked || !repository())
        return;
    // There is no stop at the first match: two remotes that are linked to the same service
    // repository are both fetched.
    for (const auto& remote : repository()->allRemotesSortedByRelevance())
        if (const auto remoteLinked = remote->serviceRepository(); remoteLinked && remoteLinked->objectID() == linked->objectID())
            VLTransferRepositoryCommands::forRepository(repository()).fetchRemote(remote, 0);
    // A head branch that left the server comes back from no remote; the service's ref of the pull
    // request's head brings it into the pull request's own ref, as a fork's data comes.
    const auto head = m_pullRequest->branch();
    // Runs right after the fetches were requested, with the remote branches as they are known now.
    // It is limited to pull requests that are not from a fork, have no remote head branch and for
    // which the service names a head ref.
    if (!m_pullRequest->isForkedRepository() && head && !head->remoteBranchInRepository(*repository()) &&
        !VLServicePullRequestForkSource::pullRequestHeadRefName(*m_pullRequest).isEmpty())
        fetchForkData();
}

// Merges the base into whatever branch is checked out and does not check that this is the head
// branch. updateWarningView keeps that rule by offering Resolve only when it is. An empty base ref
// name means there is nothing to merge.
void VLPullRequestsDetailViewController::resolveMergeConflict()
{
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    const QString baseRefName = base && repository() ? base->matchingRefNameInRepository(*repository()) : QString();
    if (!baseRefName.isEmpty())
        VLMergeRepositoryCommands::forRepository(repository()).mergeWithRevision(baseRefName, 0);
}

void VLPullRequestsDetailViewController::pushHeadBranch()
{
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto branch = head && repository() ? repository()->branchForRefName(head->refName()) : nullptr;
    // The head branch may have been deleted locally since the warning appeared, in which case
    // nothing is pushed.
    if (branch)
        VLTransferRepositoryCommands::forRepository(repository()).pushBranch(branch);
}

void VLPullRequestsDetailViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    // The notification names the service repository that changed. Head and base are compared
    // separately because for a fork they lie in different repositories, and a change in either can
    // alter the status. Other repositories cause only the plain update.
    const ObjectID linked = VLServiceNotificationManager::serviceRepositoryID(notification);
    if ((head && head->repository() && head->repository()->objectID() == linked) ||
        (base && base->repository() && base->repository()->objectID() == linked))
        if (auto* status = pullRequestStatusController())
            status->reload();
    update();
}

void VLPullRequestsDetailViewController::serviceAccountsDidUpdate(const Notification&)
{
    // A refused token or an unanswered update takes the writes away, an answered one brings them back.
    if (isViewLoaded())
        updateActionBar();
}

void VLPullRequestsDetailViewController::repositoryDidFinishRemoteOperation(const Notification&)
{
    // The fork fetch ends here too, whether it worked or not.
    if (m_fetchingForkData) {
        // The marks change before the reload at the end. The state handler then sees a finished
        // try, so it starts no second fetch, and the warning can offer one if the commit is still
        // missing.
        m_fetchingForkData = false;
        m_didTryAutoFetchForkData = true;
    }
    // Asks the service again, since the operation may have been a push that changed the pull
    // request there. If a reload is already running, this one is put after it.
    performUpdatePullRequest();
    if (auto* status = pullRequestStatusController())
        status->reload();
}

void VLPullRequestsDetailViewController::repositoryDidUpdateRemotes(const Notification&)
{
    update();
}

void VLPullRequestsDetailViewController::repositoryDidUpdateBranches(const Notification&)
{
    // The first update already notices a changed head branch through statusIdentifier, for example
    // after a checkout. The reload then judges the commits anew and reports through the delegate.
    update();
    if (auto* status = pullRequestStatusController())
        status->reload();
}
