/*
 * Shows the open pull requests of one service repository as rows, with the selected one's text and
 * comments below, and keeps both in step with the stored records. A notification or a finished
 * load only calls setNeedsReload(); updateViewComponents() then fetches the records again and
 * rebuilds the rows. Selecting a row draws what is stored at once and starts a reload through
 * openPullRequest(), and later notifications redraw it. Completions hop to the main queue before
 * they touch the controller. m_pullRequests and the tree's top-level items must keep the same
 * order, since rows are looked up by index.
 */
#include "VLPullRequestsViewController.h"

#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLActionManager.h"
#include "VLGitCheckoutPullRequestActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLPullRequestsRepositoryCommands.h"
#include "VLServiceAccount.h"
#include "VLServiceFetchPullRequestForkDataAction.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestController.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceRepository.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString stateText(VLServicePullRequestState state)
{
    switch (state) {
    case VLServicePullRequestState::Open:
        return VLPullRequestsViewController::tr("Open");
    case VLServicePullRequestState::Closed:
        return VLPullRequestsViewController::tr("Closed");
    case VLServicePullRequestState::Merged:
        return VLPullRequestsViewController::tr("Merged");
    case VLServicePullRequestState::Other:
        break;
    }
    return VLPullRequestsViewController::tr("Other");
}

// A negative count stands for one that is not known and shows as a dash, while 0 is a real count
// and shows as "0".
QString countText(qint64 count)
{
    return count < 0 ? QStringLiteral("–") : QString::number(count);
}

// Both counts must be known, or the whole cell is a dash. 1 commit and 3 files with 10 additions
// and 2 deletions give "1 commit, 3 files, +10 −2"; a negative line count shows as 0.
QString statisticsText(const VLServicePullRequest& pullRequest)
{
    if (pullRequest.numberOfCommits() < 0 || pullRequest.numberOfChangedFiles() < 0)
        return QStringLiteral("–");
    const qint64 commits = pullRequest.numberOfCommits();
    const qint64 files = pullRequest.numberOfChangedFiles();
    return (commits == 1 ? VLPullRequestsViewController::tr("1 commit")
                         : VLPullRequestsViewController::tr("%1 commits").arg(commits)) +
           QStringLiteral(", ") +
           (files == 1 ? VLPullRequestsViewController::tr("1 file")
                       : VLPullRequestsViewController::tr("%1 files").arg(files)) +
           QStringLiteral(", +%1 −%2")
               .arg(qMax<qint64>(0, pullRequest.additions()))
               .arg(qMax<qint64>(0, pullRequest.deletions()));
}

// Service text shows on one line: line breaks and other control characters become spaces.
QString oneLine(QString text)
{
    for (QChar& character : text)
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char(' ');
    return text;
}

// Writes the comment and then its replies, one level deeper each time, into the same text. At
// depth 2 the indent is 8 spaces.
void appendThread(QString& text, const VLServicePullRequestComment& comment, int depth)
{
    const QString indent(depth * 4, QLatin1Char(' '));
    const auto author = comment.user();
    text += indent + (author ? author->username() : VLPullRequestsViewController::tr("Unknown author")) +
            QStringLiteral(" — ") +
            QLocale().toString(comment.createdAt().toLocalTime(), QLocale::ShortFormat) + QLatin1Char('\n');
    // The body is split so that each of its lines gets the indent; written in one piece, only the
    // first would. An empty body still gives one line holding just the indent.
    for (const QString& line : comment.body().split(QLatin1Char('\n')))
        text += indent + line + QLatin1Char('\n');
    text += QLatin1Char('\n');
    auto replies = comment.allChildComments();
    std::sort(replies.begin(), replies.end(),
              [](const auto& a, const auto& b) { return a->createdAt() < b->createdAt(); });
    for (const auto& reply : std::as_const(replies))
        appendThread(text, *reply, depth + 1);
}

} // namespace

VLPullRequestsViewController::VLPullRequestsViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLPullRequestsNavigationIdentifier), parent)
{
    // Updates of other service repositories arrive here too and are dropped by comparing IDs. The
    // shown repository is looked up when the notification comes, not when the observer is added,
    // so a remote linked later counts.
    m_pullRequestsObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServicePullRequestsDidUpdateNotification), nullptr,
        [this](const Notification& notification) {
            const auto shown = serviceRepository();
            if (shown && VLServiceNotificationManager::serviceRepositoryID(notification) == shown->objectID())
                setNeedsReload();
        });
    m_commentsObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServicePullRequestCommentsDidUpdateNotification), nullptr,
        [this](const Notification& notification) {
            const auto shown = serviceRepository();
            if (shown && VLServiceNotificationManager::serviceRepositoryID(notification) == shown->objectID())
                setNeedsReload();
        });
}

VLPullRequestsViewController::~VLPullRequestsViewController() = default;

void VLPullRequestsViewController::openPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    const auto linked = serviceRepository();
    const auto account = linked ? linked->configuredAccount() : nullptr;
    if (!account)
        return;
    if (pullRequest->needsUpdateInformation() && repository())
        VLServicePullRequestManager().updateMissingPullRequestInformation(pullRequest, repository());
    // The comments after the pull request, as its reload asks.
    QPointer<VLPullRequestsViewController> self(this);
    // Only the IDs go into the completion. The records are looked up again in the main context
    // once the reply is there, so one deleted in the meantime is not found and the work ends
    // quietly.
    const ObjectID pullRequestID = pullRequest->objectID();
    const ObjectID accountID = account->objectID();
    VLServicePullRequestManager().reloadPullRequest(
        *pullRequest, *account, [self, pullRequestID, accountID](const ErrorPtr&) {
            MainQueue::async([self, pullRequestID, accountID] {
                ManagedObjectContext* context = ManagedObjectContext::mainContext().get();
                if (!self || !context)
                    return;
                const auto reloaded =
                    VLServicePullRequest::servicePullRequestWithID(pullRequestID, *context, nullptr);
                const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
                    context->existingObjectWithID(accountID, nullptr));
                // The completion's error is not looked at: comments are asked for after a failed
                // reload too, as long as both records still exist.
                if (reloaded && account)
                    VLServicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*reloaded,
                                                                                              *account);
            });
        });
}

// Nothing is cached: each call walks the remotes again, so a changed link takes effect at the next
// call. Remotes without a linked service repository are passed over, and callers must expect null.
std::shared_ptr<VLServiceRepository> VLPullRequestsViewController::serviceRepository() const
{
    if (!repository())
        return nullptr;
    for (const auto& remote : repository()->allRemotesSortedByRelevance())
        if (auto linked = remote->serviceRepository())
            return linked;
    return nullptr;
}

void VLPullRequestsViewController::reloadPullRequests()
{
    const auto linked = serviceRepository();
    const auto account = linked ? linked->configuredAccount() : nullptr;
    if (!linked || !account || m_isLoading)
        return;
    // Both flags are set only once a load really starts. Without an account m_hasLoaded stays
    // false, and viewDidAppear() tries again at the next appearance. m_isLoading turns further
    // requests away until pullRequestsDidLoad() clears it, so it must be set before the call.
    m_isLoading = true;
    m_hasLoaded = true;
    setNeedsReload();
    QPointer<VLPullRequestsViewController> self(this);
    VLServicePullRequestManager().reloadWithServiceRepository(*linked, *account,
                                                              [self](const ErrorPtr& error) {
                                                                  MainQueue::async([self, error] {
                                                                      if (self)
                                                                          self->pullRequestsDidLoad(error);
                                                                  });
                                                              });
}

void VLPullRequestsViewController::pullRequestsDidLoad(const ErrorPtr& error)
{
    m_isLoading = false;
    m_lastError = error;
    setNeedsReload();
}

void VLPullRequestsViewController::repositoryDidUpdateRemotes(const Notification&)
{
    setNeedsReload();
}

// Raising the counter changes the value that updateViewState() writes into the view state, so new
// records or a finished load show as a change of state although no record is part of that state.
void VLPullRequestsViewController::setNeedsReload()
{
    ++m_contentGeneration;
    update();
}

void VLPullRequestsViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    viewState().setInteger(QStringLiteral("contentGeneration"), m_contentGeneration);
}

QWidget* VLPullRequestsViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsViewController"));
    auto* layout = new QVBoxLayout(view);
    auto* bar = new QHBoxLayout;
    m_statusLabel = new QLabel(view);
    m_statusLabel->setObjectName(QStringLiteral("pullRequestsStatus"));
    // The status can hold names and error messages that come from the service; plain text keeps
    // markup in them from being rendered.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_reloadButton = new QPushButton(tr("Reload"), view);
    m_reloadButton->setObjectName(QStringLiteral("reloadPullRequests"));
    connect(m_reloadButton, &QPushButton::clicked, this, [this] { reloadPullRequests(); });
    m_newPullRequestButton = new QPushButton(tr("New Pull Request…"), view);
    m_newPullRequestButton->setObjectName(QStringLiteral("newPullRequest"));
    connect(m_newPullRequestButton, &QPushButton::clicked, this, [this] {
        VLServicePullRequestController::sharedController().createPullRequest(
            serviceRepository(), repository(), {}, m_pullRequestsView);
    });
    bar->addWidget(m_statusLabel, 1);
    bar->addWidget(m_newPullRequestButton);
    bar->addWidget(m_reloadButton);
    layout->addLayout(bar);

    auto* splitter = new QSplitter(Qt::Vertical, view);
    m_pullRequestsView = new QTreeWidget(splitter);
    m_pullRequestsView->setObjectName(QStringLiteral("pullRequests"));
    m_pullRequestsView->setRootIsDecorated(false);
    m_pullRequestsView->setUniformRowHeights(true);
    // The order of these labels fixes the column numbers that reloadRows() writes to: 0 is the
    // number, 6 the statistics.
    m_pullRequestsView->setHeaderLabels({tr("Number"), tr("Title"), tr("State"), tr("Author"), tr("Branches"),
                                         tr("Comments"), tr("Statistics")});
    m_pullRequestsView->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_pullRequestsView->header()->setStretchLastSection(false);
    connect(m_pullRequestsView, &QTreeWidget::itemSelectionChanged, this,
            [this] { showSelectedPullRequest(); });
    m_pullRequestsView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pullRequestsView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // Below the last row itemAt() gives null, whose index is -1, and menuForRow() answers that
        // with no menu. exec() blocks until the menu closes, so the menu lives long enough for the
        // chosen action to run.
        if (const auto menu =
                menuForRow(m_pullRequestsView->indexOfTopLevelItem(m_pullRequestsView->itemAt(point))))
            menu->exec(m_pullRequestsView->viewport()->mapToGlobal(point));
    });
    m_detailView = new QPlainTextEdit(splitter);
    m_detailView->setObjectName(QStringLiteral("pullRequestDetail"));
    m_detailView->setReadOnly(true);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    return view;
}

void VLPullRequestsViewController::addCheckoutItemsToMenu(
    QMenu& menu, const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    const auto serviceRepository = pullRequest->repository();
    const auto account = serviceRepository ? serviceRepository->configuredAccount() : nullptr;
    menu.addSeparator();
    QAction* checkout = menu.addAction(tr("Check Out…"));
    // The tests run from left to right: the validator is built only when there is an account and a
    // repository. Its reason for refusing is not asked for; the item is just greyed.
    checkout->setEnabled(
        account && repository() &&
        VLGitCheckoutPullRequestActionValidator(pullRequest, repository()).validate(nullptr));
    // The handlers hold the repository weakly, so an open menu does not keep it alive, and they do
    // nothing when it is gone. The pull request and the account are held strongly until the menu
    // is deleted.
    const std::weak_ptr<VLGitRepository> weakRepository = repository();
    connect(checkout, &QAction::triggered, this, [weakRepository, pullRequest, account] {
        if (const auto repository = weakRepository.lock())
            VLPullRequestsRepositoryCommands::forRepository(repository)
                .checkoutPullRequest(pullRequest, account);
    });
    if (!pullRequest->isForkedRepository())
        return;
    QAction* fetch = menu.addAction(tr("Fetch Fork Data"));
    fetch->setEnabled(account && repository() && !pullRequest->forkDataRefName().isEmpty());
    connect(fetch, &QAction::triggered, this, [weakRepository, pullRequest, account] {
        const auto repository = weakRepository.lock();
        if (!repository)
            return;
        VLActionManager::sharedManager().performAction(
            std::make_shared<VLServiceFetchPullRequestForkDataAction>(pullRequest, account, repository),
            [weakRepository](const ErrorPtr& error) {
                if (const auto repository = weakRepository.lock(); repository && error)
                    VLGitRepositoryController::sharedControllerForRepository(repository)->presentError(error);
            });
    });
}

void VLPullRequestsViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    if (repository())
        VLPullRequestsRepositoryCommands::forRepository(repository()).removeUnusedPullRequestForkRefs();
    if (!m_hasLoaded)
        reloadPullRequests();
}

void VLPullRequestsViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    // State updates can come before loadView() has built the widgets, or after they are destroyed,
    // when the QPointer is null.
    if (!m_pullRequestsView)
        return;
    reloadRows();
    const auto linked = serviceRepository();
    QString status;
    // The first case that holds wins: a running load hides the error of the one before, which
    // stays in m_lastError until the load ends. The count in the last case needs the rows reloaded
    // above.
    if (!linked)
        status = tr("No remote of this repository is linked to a hosting service's repository.");
    else if (!linked->configuredAccount())
        status = tr("No account is set up for “%1”.").arg(linked->fullName());
    else if (m_isLoading)
        status = tr("Loading the pull requests of “%1”…").arg(linked->fullName());
    else if (m_lastError)
        status = tr("The pull requests of “%1” could not be loaded: %2")
                     .arg(linked->fullName(), oneLine(m_lastError->localizedDescription()));
    else
        status = m_pullRequests.size() == 1
                     ? tr("1 open pull request of “%1”").arg(linked->fullName())
                     : tr("%1 open pull requests of “%2”").arg(m_pullRequests.size()).arg(linked->fullName());
    m_statusLabel->setText(status);
    m_reloadButton->setEnabled(linked && linked->configuredAccount() && !m_isLoading);
    m_newPullRequestButton->setEnabled(linked && linked->configuredAccount());
}

void VLPullRequestsViewController::reloadRows()
{
    const auto linked = serviceRepository();
    QList<std::shared_ptr<VLServicePullRequest>> rows;
    if (linked && linked->managedObjectContext())
        if (const auto open = VLServicePullRequest::fetchAllServicePullRequestsWithState(
                VLServicePullRequestState::Open, linked, *linked->managedObjectContext(), nullptr))
            rows = *open;
    // Newest first. Equal creation times fall back to the identifier, so the order is the same at
    // each reload and rows do not swap.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->createdAt() != b->createdAt() ? a->createdAt() > b->createdAt()
                                                : a->identifier() < b->identifier();
    });
    // clear() deletes the items, so the selection is carried over by identifier rather than by
    // item or row: a new pull request at the top moves the selected one from row 2 to row 3, and
    // it is still found.
    const QString selected = m_pullRequestsView->currentItem()
                                 ? m_pullRequestsView->currentItem()->data(0, Qt::UserRole).toString()
                                 : QString();
    m_pullRequests = rows;
    // Without the blocker, clearing and reselecting would run showSelectedPullRequest() while
    // m_pullRequests already holds the new rows and the tree does not. The call at the end does it
    // once for the finished list.
    const QSignalBlocker blocker(m_pullRequestsView);
    m_pullRequestsView->clear();
    for (const auto& pullRequest : std::as_const(m_pullRequests)) {
        const auto author = pullRequest->user();
        const auto head = pullRequest->branch();
        const auto base = pullRequest->baseBranch();
        auto* item = new QTreeWidgetItem(m_pullRequestsView);
        item->setData(0, Qt::UserRole, pullRequest->identifier());
        item->setText(0, pullRequest->number() < 0 ? QString() : QString::number(pullRequest->number()));
        item->setText(1, oneLine(pullRequest->title()));
        item->setText(2, stateText(pullRequest->state()));
        item->setText(3, author ? author->username() : QString());
        item->setText(4, oneLine((head ? head->refName() : QString()) + QStringLiteral(" → ") +
                                 (base ? base->refName() : QString())));
        item->setText(5, countText(pullRequest->numberOfComments()));
        item->setText(6, statisticsText(*pullRequest));
        if (pullRequest->identifier() == selected)
            m_pullRequestsView->setCurrentItem(item);
    }
    showSelectedPullRequest();
}

void VLPullRequestsViewController::showSelectedPullRequest()
{
    const QTreeWidgetItem* item = m_pullRequestsView->currentItem();
    // Without a current item the row is -1, and the range test below clears the detail view; the
    // same happens when the selected pull request has left the list.
    const int row = item ? m_pullRequestsView->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    if (row < 0 || row >= m_pullRequests.size()) {
        m_detailView->clear();
        return;
    }
    const auto& pullRequest = m_pullRequests.at(row);
    const auto author = pullRequest->user();
    QString text = pullRequest->title() + QLatin1Char('\n') + (author ? author->username() : QString()) +
                   QLatin1Char('\n') + pullRequest->webURL().toString() + QStringLiteral("\n\n") +
                   pullRequest->body() + QStringLiteral("\n\n");
    auto threads = pullRequest->allMainComments();
    std::sort(threads.begin(), threads.end(),
              [](const auto& a, const auto& b) { return a->createdAt() < b->createdAt(); });
    for (const auto& thread : std::as_const(threads))
        appendThread(text, *thread, 0);
    m_detailView->setPlainText(text);
    // reloadRows() calls this method at each refresh, and opening a pull request can itself lead
    // to such refreshes. Comparing the identifier breaks that circle, and it is stored before
    // openPullRequest() so that a refresh arriving during the call does not start another load.
    if (pullRequest->identifier() != m_openedIdentifier) {
        m_openedIdentifier = pullRequest->identifier();
        openPullRequest(pullRequest);
    }
}

// Hands the menu to the caller, who must keep it until a choice is made. A row outside the list,
// such as -1, gives null.
std::unique_ptr<QMenu> VLPullRequestsViewController::menuForRow(int row)
{
    if (row < 0 || row >= m_pullRequests.size())
        return nullptr;
    auto menu = std::make_unique<QMenu>(m_pullRequestsView);
    VLServicePullRequestController::sharedController().addPullRequestCommandsToMenu(
        *menu, m_pullRequests.at(row), repository(), m_pullRequestsView);
    addCheckoutItemsToMenu(*menu, m_pullRequests.at(row));
    return menu;
}
