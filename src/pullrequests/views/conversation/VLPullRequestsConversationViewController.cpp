/*
 * Shows one pull request's timeline in a tree view and turns row clicks, keys and context menus
 * into commands. Items go from the item controller to the model, whose itemsDidReload signal then
 * has folds and selection restored by row identifier. A pull request set from outside reaches the
 * timeline only at the next update() or reload(). Notifications about pull requests, comments,
 * branches and remote operations, searches and the view's appearance lead to reload() as well. Row
 * buttons, the Return key and the context menu all take their actions from menuForIndex().
 */
#include "VLPullRequestsConversationViewController.h"

#include "UserDefaults.h"
#include "VLGitRepository.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsConversationCellDelegate.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationItemController.h"
#include "VLPullRequestsConversationModel.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "KDMenu.h"
#include "VLGitViewHelpers.h"
#include "VLMenuTitle.h"
#include "VLMenuItem.h"
#include "VLPopover.h"
#include "VLRepositoryUIController.h"
#include "VLPullRequestActionSenderValidator.h"
#include "VLPullRequestsActionValidator.h"
#include "VLPullRequestsConversationSearchScopeConfiguration.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"
#include "VLUserDefaultsKeyObserver.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Entries of the view state: updateViewState() writes both, and updateViewComponents() goes on
// only when one of them has changed.
constexpr char PullRequestKey[] = "kPullRequestsConversationViewPullRequestKey";
constexpr char RepositoryKey[] = "kPullRequestsConversationViewRepositoryKey";

} // namespace

// Nothing is observed or shown yet. The outline, model and cell delegate stay null until
// loadView() runs, which is why methods that can be called earlier test them first.
VLPullRequestsConversationViewController::VLPullRequestsConversationViewController(QObject* parent)
    : VLBaseRepositoryViewController(parent)
    , m_itemController(std::make_unique<VLPullRequestsConversationItemController>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
}

// The model is a QObject child, deleted by the base destructor after this class's members are
// gone. Clearing the delegate first keeps the item controller from reporting to the model, and
// through its signal to this half-destroyed object, while it is torn down.
VLPullRequestsConversationViewController::~VLPullRequestsConversationViewController()
{
    m_servicesObserver->stopObserving();
    m_itemController->setDelegate(nullptr);
}

QWidget* VLPullRequestsConversationViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsConversationView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new VLPullRequestsConversationModel(this);
    // The two are wired both ways: the model gets the controller, and the controller reports to
    // the model as its delegate. This class hears of new items through the model's signal, not
    // from the controller directly.
    m_model->setItemController(m_itemController.get());
    m_itemController->setDelegate(m_model);
    connect(m_model, &VLPullRequestsConversationModel::itemsDidReload, this, [this] { itemsDidReload(); });
    m_outlineView = new QTreeView(view);
    m_outlineView->setObjectName(QStringLiteral("conversation"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setModel(m_model);
    m_cellDelegate = new VLPullRequestsConversationCellDelegate(m_outlineView);
    m_outlineView->setItemDelegate(m_cellDelegate);
    connect(m_cellDelegate, &VLPullRequestsConversationCellDelegate::rowActionClicked, this,
            [this](const QModelIndex& index, const QString& command) { performRowAction(index, command); });
    connect(m_cellDelegate, &VLPullRequestsConversationCellDelegate::signatureClicked, this,
            [this](const QModelIndex& index, const QRect& markRect) { showSignaturePopover(index, markRect); });
    // Row heights follow their text, so a long comment can be taller than the viewport; scrolling
    // row by row would jump over parts of it.
    m_outlineView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_outlineView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outlineView->setAnimated(false);
    // Two filters are needed because a scroll area's viewport receives the resize that matters
    // here, while focus and key events go to the tree view itself.
    m_outlineView->viewport()->installEventFilter(this);
    m_outlineView->installEventFilter(this);
    layout->addWidget(m_outlineView);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outlineView, &QTreeView::customContextMenuRequested, this, [this](const QPoint& point) {
        // A scroll area reports this point in viewport coordinates, so both indexAt() and the
        // mapping to the screen must go by the viewport.
        if (const auto menu = menuForIndex(m_outlineView->indexAt(point)); menu && !menu->isEmpty())
            menu->exec(m_outlineView->viewport()->mapToGlobal(point));
    });
    connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        // itemsDidReload() folds and unfolds rows itself from this very set; the flag keeps those
        // changes from being recorded as the user's. The next handler does the reverse, so the set
        // holds only rows that are folded now.
        if (!m_isReloading)
            m_collapsedIdentifiers[pullRequestKey()].insert(
                index.data(VLPullRequestsConversationModel::IdentifierRole).toString());
    });
    connect(m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!m_isReloading)
            m_collapsedIdentifiers[pullRequestKey()].remove(
                index.data(VLPullRequestsConversationModel::IdentifierRole).toString());
    });
    // setModel() gives the view a new selection model, so this must come after it. Setting another
    // model later would leave the connection on the old selection model. An invalid current index
    // stores an empty string, which itemsDidReload() reads as no selection.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_isReloading)
                    m_selectedIdentifiers[pullRequestKey()] =
                        current.data(VLPullRequestsConversationModel::IdentifierRole).toString();
            });
    // Row titles write their dates in the style chosen in the preferences.
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsDateFormat)});
    userDefaultsObserver().startObserving();
    // Each resize starts the single-shot timer afresh: with resizes at 0, 40 and 90 ms, the rows
    // are laid out once, at about 190 ms.
    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(ResizeCoalescingInterval);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] { m_outlineView->doItemsLayout(); });
    return view;
}

bool VLPullRequestsConversationViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Heights follow the width: one new layout after the last of a burst of resizes.
    if (m_outlineView && watched == m_outlineView->viewport() && event->type() == QEvent::Resize)
        m_resizeTimer->start();
    // The search field searches what has the focus.
    if (m_outlineView && watched == m_outlineView && event->type() == QEvent::FocusIn && m_searchController &&
        m_searchScopeConfiguration)
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    // Return on the add-comment row starts the comment, as a click on it does.
    if (m_outlineView && watched == m_outlineView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_outlineView->currentIndex();
        const auto* item = m_model ? m_model->itemForIndex(current) : nullptr;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item &&
            item->kind() == VLPullRequestsConversationItem::Kind::AddComment) {
            // The key counts as handled even when the command is disabled and nothing runs, so the
            // tree view does not act on it as well.
            performRowAction(current, QStringLiteral("addComment:"));
            return true;
        }
    }
    return VLBaseRepositoryViewController::eventFilter(watched, event);
}

void VLPullRequestsConversationViewController::viewDidAppear()
{
    VLBaseRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    // Looked up on each appearance because the view's window is known only once it is shown. The
    // scope configuration, by contrast, is created once and registered again, so its author lists
    // survive a change of tab.
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLPullRequestsConversationSearchScopeConfiguration>(this);
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    update();
    // Needed even when update() finds no changed key, because viewWillDisappear() may have
    // cancelled the last load halfway.
    reload();
}

void VLPullRequestsConversationViewController::viewWillDisappear()
{
    VLBaseRepositoryViewController::viewWillDisappear();
    // A hidden timeline is not built: the next appearance loads it again, and its commits would
    // hold up the tab shown instead.
    m_itemController->cancelLoading();
    m_servicesObserver->stopObserving();
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    // Not owned here, and looked up again at the next appearance. While it is null, eventFilter()
    // activates no search scope and searchControllerDidUpdate() applies an empty search.
    m_searchController = nullptr;
}

// Returns null for a row without commands, such as one of a kind the switch does not name, and
// when the repository or pull request is missing; callers must test the result. The caller owns
// the menu, and the menu its actions.
std::unique_ptr<QMenu> VLPullRequestsConversationViewController::menuForIndex(const QModelIndex& index)
{
    const auto* item = m_model ? m_model->itemForIndex(index) : nullptr;
    if (!item || !repository() || !m_pullRequest)
        return nullptr;
    auto menu = std::make_unique<QMenu>(m_outlineView);
    const auto validator = VLPullRequestActionSenderValidator::validatorWithRepository(repository());
    QPointer<QWidget> sender(m_outlineView);
    // The command becomes the action's object name, by which performRowAction() finds it, and the
    // represented object becomes its data. Both must be set before the validator is asked, since
    // it is given nothing but the action.
    const auto add = [&](const QString& title, const char* command, const QVariant& representedObject,
                         std::function<void()> perform) {
        QAction* action = menu->addAction(title);
        action->setObjectName(QString::fromLatin1(command));
        action->setData(representedObject);
        // An empty command, as for Copy Commit Hash, skips the validator and leaves the action
        // enabled; so does a command the validator does not cover.
        if (command[0] && validator->canValidateMenuItem(action))
            action->setEnabled(validator->validateMenuItem(action));
        // Commands hold their own shared pointers to the comment and pull request, so a timeline
        // rebuilt while the menu is open does not take these records away. If the outline has been
        // deleted meanwhile, the command does nothing.
        connect(action, &QAction::triggered, this, [sender, perform = std::move(perform)] {
            if (sender)
                perform();
        });
    };
    auto& coordinator = VLServicePullRequestController::sharedController();
    const auto pullRequest = m_pullRequest;
    const auto repository = this->repository();
    switch (item->kind()) {
    case VLPullRequestsConversationItem::Kind::Comment: {
        const auto comment = item->servicePullRequestComment();
        if (!comment)
            return nullptr;
        // QVariant stores the exact type it is given. Casting to the base pointer gives comments
        // and pull requests one common type, so a reader of the action's data can ask for that
        // alone.
        const QVariant record = QVariant::fromValue(std::static_pointer_cast<ManagedObject>(comment));
        add(tr("Edit Comment…"), "editComment:", record, [&coordinator, comment, pullRequest, sender] {
            coordinator.editPullRequestComment(comment, pullRequest, comment->body(), sender);
        });
        add(tr("Delete Comment…"), "deleteComment:", record, [&coordinator, comment, pullRequest, sender] {
            coordinator.deletePullRequestComment(comment, pullRequest, sender);
        });
        add(tr("Reply…"), "replyToComment:", record, [&coordinator, comment, pullRequest, sender] {
            coordinator.replyToPullRequestComment(comment, pullRequest, QString(), sender);
        });
        addLinkItemsToMenu(*menu, index);
        break;
    }
    case VLPullRequestsConversationItem::Kind::Body:
        // The description alone: the title and branches are the Edit Pull Request form's.
        add(tr("Edit Description…"), "editPullRequestBody:",
            QVariant::fromValue(std::static_pointer_cast<ManagedObject>(pullRequest)), [&coordinator, pullRequest, sender] {
            coordinator.editPullRequestDescription(pullRequest, std::nullopt, sender);
        });
        addLinkItemsToMenu(*menu, index);
        break;
    case VLPullRequestsConversationItem::Kind::AddComment:
        // Whatever state add() gives this item is overwritten just below, so the account check
        // alone decides whether it is enabled.
        add(tr("Add Comment…"), "addComment:", QVariant(), [&coordinator, pullRequest, sender] {
            coordinator.createPullRequestComment(pullRequest, QString(), sender);
        });
        // Not with a refused token or while offline; the row's link goes by this item too.
        menu->actions().last()->setEnabled(VLPullRequestsActionValidator::isConfiguredAccount(
            pullRequest->repository() ? pullRequest->repository()->configuredAccount() : nullptr));
        break;
    case VLPullRequestsConversationItem::Kind::Commit: {
        // Copied out because the item belongs to the timeline, which may be rebuilt before the
        // command runs; the lambdas must not hold the item pointer.
        const QString hash = item->commitHash();
        add(tr("Copy Commit Hash"), "", QVariant(), [hash] { QGuiApplication::clipboard()->setText(hash); });
        menu->addSeparator();
        add(tr("%1 “%2”").arg(tr("Show Commit"), VLGitViewHelpers::shortCommitHashFromCommitHash(hash)), "showCommit:",
            hash, [repository, hash] {
                if (repository)
                    VLRepositoryUIController::sharedControllerForRepository(repository)->showCommitForRevision(hash);
            });
        break;
    }
    default:
        return nullptr;
    }
    return menu;
}

void VLPullRequestsConversationViewController::addLinkItemsToMenu(QMenu& menu, const QModelIndex& index) const
{
    // The text is painted, so its links are reached from the keyboard through the row's menu.
    const QList<QUrl> links = m_cellDelegate->openableLinksForIndex(index);
    // Leaving before the separator keeps a row without links from ending its menu in a stray line.
    if (links.isEmpty())
        return;
    menu.addSeparator();
    for (const QUrl& link : links) {
        // Link actions get no object name and do not pass through the validator: they stay
        // enabled, and performRowAction() cannot find them by a command name.
        QAction* item = menu.addAction(KDMenuItemTitle(tr("Open Link “%1”").arg(link.toDisplayString())));
        connect(item, &QAction::triggered, this, [link] { QDesktopServices::openUrl(link); });
    }
    VLMenuTitle::fitItemTitlesOfMenu(menu);
}

// Builds the row's menu without showing it, triggers the action whose object name equals the
// command, and discards the menu. For "addComment:" on the add-comment row that is the menu's only
// action. A command that the row lacks, or that is disabled, does nothing.
void VLPullRequestsConversationViewController::performRowAction(const QModelIndex& index, const QString& command)
{
    // The row's buttons are its menu's commands, enabled alike.
    const auto menu = menuForIndex(index);
    if (!menu)
        return;
    for (QAction* action : menu->actions())
        if (action->objectName() == command && action->isEnabled()) {
            action->trigger();
            return;
        }
}

void VLPullRequestsConversationViewController::showSignaturePopover(const QModelIndex& index, const QRect& markRect)
{
    const auto* item = m_model ? m_model->itemForIndex(index) : nullptr;
    if (!item || !item->commit() || !item->commit()->gpgSignature())
        return;
    // Both the view controller and the popover are created at first use and then reused, so each
    // call must set the signature and update before showing, or the previous commit's details
    // would appear.
    if (!m_signatureViewController)
        m_signatureViewController = std::make_unique<VLGPGSignaturePopoverViewController>();
    m_signatureViewController->setGpgSignature(item->commit()->gpgSignature());
    m_signatureViewController->update();
    // The popover is built on a reference to the view controller, which must outlive it. The
    // member order in the header ensures this: the popover is declared later and so destroyed
    // first.
    if (!m_signaturePopover)
        m_signaturePopover = std::make_unique<VLPopover>(*m_signatureViewController);
    // The rectangle is taken relative to the viewport, so callers must pass it in viewport
    // coordinates.
    m_signaturePopover->showRelativeToRect(markRect, *m_outlineView->viewport());
}

// Only the first token of the search counts. A comment-author token with " ada " gives
// applySearch() that filter and "ada"; no tokens, or no search controller, clears the search.
void VLPullRequestsConversationViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        applySearch(QString(), QString());
    else
        applySearch(search.first().filterName, search.first().searchText.trimmed());
}

void VLPullRequestsConversationViewController::searchControllerDidEndSearching()
{
    applySearch(QString(), QString());
}

QWidget* VLPullRequestsConversationViewController::searchControllerKeyView()
{
    return m_outlineView;
}

// Sets all three search texts each time, so changing the filter also clears the previous one.
// Comment author with "ada" gives an empty text search, "ada" for comment authors and an empty
// commit-author search.
void VLPullRequestsConversationViewController::applySearch(const QString& filterName, const QString& searchText)
{
    const auto textFor = [&](const char* name) {
        return filterName == QLatin1String(name) ? searchText : QString();
    };
    m_itemController->setSearchText(textFor(VLPullRequestsConversationSearchFilterText));
    m_itemController->setCommentAuthorSearchText(textFor(VLPullRequestsConversationSearchFilterCommentAuthor));
    m_itemController->setCommitAuthorSearchText(textFor(VLPullRequestsConversationSearchFilterCommitAuthor));
    // Must be set before reload(), because collectAuthors() reads it when the new items arrive.
    m_isSearching = !searchText.isEmpty();
    reload();
}

void VLPullRequestsConversationViewController::collectAuthors()
{
    // During a search the items are only the matches; collecting from them would shrink the
    // suggestions to the authors already found. The lists from the last unfiltered timeline are
    // kept instead.
    if (m_isSearching || !m_searchScopeConfiguration)
        return;
    QList<VLPullRequestsConversationAuthor> commentAuthors;
    QList<VLPullRequestsConversationAuthor> commitAuthors;
    // A std::function rather than a plain lambda, because it calls itself by name to reach the
    // child rows. Authors keep the order of their first appearance: comments by ada, ben and ada
    // give ada, ben.
    std::function<void(const QList<KDTreeNode::Pointer>&)> walk = [&](const QList<KDTreeNode::Pointer>& nodes) {
        for (const KDTreeNode::Pointer& node : nodes) {
            const auto* item = dynamic_cast<const VLPullRequestsConversationItem*>(node.get());
            if (!item)
                continue;
            if (item->kind() == VLPullRequestsConversationItem::Kind::Comment) {
                // A comment supplies only a user name, so the second field stays empty, whereas a
                // commit supplies name and email. Entries without a name are left out of either
                // list.
                const VLPullRequestsConversationAuthor author{item->username(), QString()};
                if (!author.name.isEmpty() && !commentAuthors.contains(author))
                    commentAuthors.append(author);
            } else if (item->kind() == VLPullRequestsConversationItem::Kind::Commit) {
                const VLPullRequestsConversationAuthor author{item->authorName(), item->authorEmail()};
                if (!author.name.isEmpty() && !commitAuthors.contains(author))
                    commitAuthors.append(author);
            }
            walk(node->childNodes());
        }
    };
    walk(m_itemController->items());
    m_searchScopeConfiguration->setCommentAuthors(commentAuthors);
    m_searchScopeConfiguration->setCommitAuthors(commitAuthors);
}

// Keys the remembered folds and selection, and begins the view state's key. It is empty without a
// pull request.
QString VLPullRequestsConversationViewController::pullRequestKey() const
{
    return m_pullRequest ? VLPullRequestKeys::pullRequestKey(*m_pullRequest) : QString();
}

void VLPullRequestsConversationViewController::repositoryDidChange()
{
    VLBaseRepositoryViewController::repositoryDidChange();
    update();
}

void VLPullRequestsConversationViewController::updateViewState()
{
    VLBaseRepositoryViewController::updateViewState();
    // The comment count and the head are part of the key: a new comment or a pushed head builds
    // the timeline again.
    QString key;
    if (m_pullRequest) {
        const auto head = m_pullRequest->branch();
        // With pull request key K, 3 comments, head ab12 and a record that is not destroyed, the
        // result is "K3ab120". Destroying the record turns the last character into 1, which counts
        // as a change too.
        key = pullRequestKey() + QString::number(m_pullRequest->numberOfComments()) +
              (head ? head->commitHash() : QString()) +
              (VLPullRequestKeys::isDestroyed(*m_pullRequest) ? QLatin1Char('1') : QLatin1Char('0'));
    }
    viewState().setObject(QString::fromLatin1(PullRequestKey), key);
    viewState().setObject(QString::fromLatin1(RepositoryKey), repository() ? repository()->uuid() : QString());
}

void VLPullRequestsConversationViewController::updateViewComponents()
{
    VLBaseRepositoryViewController::updateViewComponents();
    if (!viewState().hasChangedValuesForKeys({QString::fromLatin1(PullRequestKey), QString::fromLatin1(RepositoryKey)}))
        return;
    // Compared before the new pull request is handed over, since afterwards the two would be
    // equal. Another pull request drops the old items and the cell delegate's documents; the same
    // one with a changed key keeps them until the reload.
    if (m_itemController->pullRequest() != m_pullRequest) {
        m_itemController->reset();
        if (m_cellDelegate)
            m_cellDelegate->clearDocuments();
    }
    m_itemController->setPullRequest(m_pullRequest);
    m_itemController->setRepository(repository());
    // A hidden view only passes the values on; viewDidAppear() does the loading later.
    if (isViewLoaded() && isViewAppeared())
        reload();
}

void VLPullRequestsConversationViewController::reload()
{
    // Callable before the view exists: loading it connects the model that receives the items. The
    // pull request and repository are passed again because many callers come here without
    // update(). The signature preference is read each time, so a change to it applies from the
    // next reload.
    loadViewIfNeeded();
    m_itemController->setPullRequest(m_pullRequest);
    m_itemController->setRepository(repository());
    m_itemController->reload(userDefaults().boolForKey(QStringLiteral("VLUserDefaultsHistoryVerifiesGPGSignatures")));
}

void VLPullRequestsConversationViewController::itemsDidReload()
{
    collectAuthors();
    // Raised until the end, so that the expanding, collapsing and selecting below does not
    // overwrite what is remembered.
    m_isReloading = true;
    const QString key = pullRequestKey();
    const QSet<QString> collapsed = m_collapsedIdentifiers.value(key);
    std::function<void(const QModelIndex&)> expand = [&](const QModelIndex& parent) {
        // Goes through all levels, below folded rows too. If only row "a" is remembered as folded,
        // "a" is closed while its children are set open, so unfolding it shows them expanded. Rows
        // without children have no fold to set.
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (m_model->rowCount(index) == 0)
                continue;
            m_outlineView->setExpanded(
                index, !collapsed.contains(index.data(VLPullRequestsConversationModel::IdentifierRole).toString()));
            expand(index);
        }
    };
    expand({});
    // A remembered row that is absent now, for instance filtered out by a search, is not selected,
    // but its identifier stays stored. It is selected again once a later reload brings it back,
    // unless another row has become current meanwhile.
    const QString selected = m_selectedIdentifiers.value(key);
    if (!selected.isEmpty())
        if (const auto* item = m_itemController->itemForIdentifier(selected))
            m_outlineView->setCurrentIndex(m_model->indexForNode(item));
    m_isReloading = false;
}

// Compares the service repository, not the single pull request: an update to another pull request
// of the same repository also returns true. Without a pull request, or one without a repository,
// it returns false.
bool VLPullRequestsConversationViewController::isShownPullRequest(const Notification& notification) const
{
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    return linked && VLServiceNotificationManager::serviceRepositoryID(notification) == linked->objectID();
}

void VLPullRequestsConversationViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    if (isShownPullRequest(notification)) {
        update();
        reload();
    }
}

void VLPullRequestsConversationViewController::servicePullRequestCommentsDidUpdate(const Notification& notification)
{
    if (isShownPullRequest(notification)) {
        update();
        // update() alone would miss an edited comment: the count and the head stay the same, so
        // the key does not change. The explicit reload covers this.
        reload();
    }
}

void VLPullRequestsConversationViewController::serviceAccountsDidUpdate(const Notification&)
{
    // The rows' buttons follow whether the account may write.
    if (m_outlineView)
        m_outlineView->viewport()->update();
}

// Reloads directly, as the next method does: the view state's key is made from the service's
// record and the repository's identity, so a change to local branches alone would not show in it.
void VLPullRequestsConversationViewController::repositoryDidUpdateBranches(const Notification&)
{
    reload();
}

void VLPullRequestsConversationViewController::repositoryDidFinishRemoteOperation(const Notification&)
{
    reload();
}

void VLPullRequestsConversationViewController::userDefaultsDidChangeKey(const QString& key,
                                                                        const QVariantMap&)
{
    // Only repaints: no items are loaded again, so folds and selection stay untouched.
    if (key == QLatin1String(VLUserDefaultsDateFormat) && m_outlineView)
        m_outlineView->viewport()->update();
}
