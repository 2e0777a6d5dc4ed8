#include "VLPullRequestsCommitsViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLContributorsView.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLMenuItem.h"
#include "VLPopover.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsCommitsCellDelegate.h"
#include "VLPullRequestsCommitsContributionsController.h"
#include "VLPullRequestsCommitsItem.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsMenuGenerator.h"
#include "VLPullRequestsCommitsModel.h"
#include "VLPullRequestsCommitsSearchScopeConfiguration.h"
#include "VLRepositoryUIController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWindowObserver.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Item = VLPullRequestsCommitsItem;

constexpr char PullRequestKey[] = "kPullRequestsCommitsViewPullRequestKey";
constexpr char MergeDiffModeKey[] = "kPullRequestsCommitsViewMergeDiffModeKey";
constexpr char RepositoryKey[] = "kPullRequestsCommitsViewRepositoryKey";
constexpr char DateFormatDefault[] = "VLUserDefaultsDateFormat";
constexpr char MergeDiffModeDefault[] = "VLUserDefaultsHistoryMergeDiffMode";
constexpr char VerifiesSignaturesDefault[] = "VLUserDefaultsHistoryVerifiesGPGSignatures";
constexpr char ContextLinesDefault[] = "VLUserDefaultsDiffContextLines";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

VLPullRequestsCommitsViewController::VLPullRequestsCommitsViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_itemController(std::make_unique<VLPullRequestsCommitsItemController>(this))
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
    , m_searchScopeConfiguration(std::make_shared<VLPullRequestsCommitsSearchScopeConfiguration>(this))
    , m_menuGenerator(std::make_unique<VLPullRequestsCommitsMenuGenerator>(
          [this](const QString& command, QAction* sender) { performAction(command, sender); }))
{
    registerCommands();
}

VLPullRequestsCommitsViewController::~VLPullRequestsCommitsViewController()
{
    // The outline outlives the item controller: it shows no rows from here on.
    if (m_model)
        m_model->setRootNodesProvider({});
    m_servicesObserver->stopObserving();
    m_itemController->setDelegate(nullptr);
    if (m_contributionsController)
        m_contributionsController->setDelegate(nullptr);
}

QWidget* VLPullRequestsCommitsViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsCommitsView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 12, 6);
    m_numberOfCommitsLabel = new QLabel(view);
    m_numberOfCommitsLabel->setObjectName(QStringLiteral("numberOfCommits"));
    m_contributorsView = new VLContributorsView(view);
    m_contributorsView->setObjectName(QStringLiteral("contributors"));
    m_contributorsInfoLabel = new QLabel(view);
    m_contributorsInfoLabel->setObjectName(QStringLiteral("contributorsInfo"));
    header->addWidget(m_numberOfCommitsLabel);
    header->addStretch(1);
    header->addWidget(m_contributorsView);
    header->addWidget(m_contributorsInfoLabel);
    layout->addLayout(header);

    m_model = new VLPullRequestsCommitsModel(this);
    m_model->setRootNodesProvider([this]() -> const QList<KDTreeNode::Pointer>& { return m_itemController->items(); });
    m_outlineView = new QTreeView(view);
    m_outlineView->setObjectName(QStringLiteral("pullRequestCommits"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setModel(m_model);
    m_outlineView->setAnimated(false);
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setExpandsOnDoubleClick(false);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_cellDelegate = new VLPullRequestsCommitsCellDelegate(m_outlineView);
    m_outlineView->setItemDelegate(m_cellDelegate);
    layout->addWidget(m_outlineView, 1);
    connect(m_cellDelegate, &VLPullRequestsCommitsCellDelegate::signatureClicked, this,
            [this](const QModelIndex& index, const QRect& badge) { showSignature(index, badge); });
    connect(m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex& index) { itemWillExpand(index); });
    connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex& index) { itemDidCollapse(index); });
    connect(m_outlineView, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { outlineViewDoubleClicked(index); });
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { storeSelection(); });
    // A commit whose placeholder gave way to its files may have lost its expansion in between.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        const Item* commit = m_model->itemForIndex(parent);
        if (commit && !m_outlineView->isExpanded(parent) && !currentPullRequestKey().isEmpty() &&
            identifiers(m_expandedIdentifiers).contains(commit->identifier()) &&
            !identifiers(m_collapsedIdentifiers).contains(commit->identifier())) {
            m_isRestoring = true;
            m_outlineView->setExpanded(parent, true);
            m_isRestoring = false;
        }
    });
    connect(m_outlineView, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = contextMenu(); menu && !menu->isEmpty())
            menu->popup(m_outlineView->viewport()->mapToGlobal(point));
    });
    updateHeaderTexts();
    return view;
}

void VLPullRequestsCommitsViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    userDefaultsObserver().setKeys({key(DateFormatDefault), key(MergeDiffModeDefault), key(VerifiesSignaturesDefault)});
    userDefaultsObserver().startObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    update();
    reloadModel();
}

void VLPullRequestsCommitsViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    m_servicesObserver->stopObserving();
    userDefaultsObserver().stopObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
}

void VLPullRequestsCommitsViewController::windowDidChangeFirstResponder()
{
    const QWidget* focus = QApplication::focusWidget();
    if (m_searchController && isViewLoaded() && focus && view()->isAncestorOf(focus))
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLPullRequestsCommitsViewController::setSearchPattern(const QString& filterName, const QString& searchText)
{
    m_itemController->clearSearchPatterns();
    if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterMessage))
        m_itemController->setMessageSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterAuthor))
        m_itemController->setAuthorSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterCommitter))
        m_itemController->setCommitterSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterRevision))
        m_itemController->setRevisionSearchPattern(searchText);
    else if (filterName == QLatin1String(VLPullRequestsCommitsSearchFilterFile))
        m_itemController->setFileSearchPattern(searchText);
    reloadModel();
}

void VLPullRequestsCommitsViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    // Only the first token counts.
    if (search.isEmpty())
        setSearchPattern(QString(), QString());
    else
        setSearchPattern(search.first().filterName, search.first().searchText.trimmed());
}

void VLPullRequestsCommitsViewController::searchControllerDidEndSearching()
{
    setSearchPattern(QString(), QString());
}

QWidget* VLPullRequestsCommitsViewController::searchControllerKeyView()
{
    return m_outlineView;
}

QString VLPullRequestsCommitsViewController::currentPullRequestKey() const
{
    return m_pullRequest && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
               ? VLPullRequestKeys::pullRequestKey(*m_pullRequest)
               : QString();
}

QString VLPullRequestsCommitsViewController::pullRequestIdentifier() const
{
    if (!m_pullRequest || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return QString();
    const auto user = m_pullRequest->user();
    const auto service = user ? user->service() : nullptr;
    const VLPullRequestRevisions revisions = repository()
                                                 ? VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *repository())
                                                 : VLPullRequestRevisions();
    // Both commits are part of it: a fetch that moves the base and a pushed head both reload.
    return (service ? service->name() : QString()) + revisions.baseCommitHash + revisions.headCommitHash +
           m_pullRequest->identifier();
}

std::shared_ptr<VLGitDiffOptions> VLPullRequestsCommitsViewController::diffOptions()
{
    if (!m_diffOptions) {
        m_diffOptions = std::make_shared<VLGitDiffOptions>();
        m_diffOptions->contextLines = quint64(qMax<qint64>(0, userDefaults().integerForKey(key(ContextLinesDefault))));
        m_diffOptions->mergeDiffMode = userDefaults().integerForKey(key(MergeDiffModeDefault));
    }
    return m_diffOptions;
}

void VLPullRequestsCommitsViewController::prepareForUpdate()
{
    VLAbstractRepositoryViewController::prepareForUpdate();
    // Read from the settings again at every update.
    m_diffOptions.reset();
}

void VLPullRequestsCommitsViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(key(RepositoryKey), repository() ? repository()->uuid() : QString());
    viewState().setObject(key(PullRequestKey), pullRequestIdentifier());
    viewState().setInteger(key(MergeDiffModeKey), diffOptions()->mergeDiffMode);
}

void VLPullRequestsCommitsViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(key(RepositoryKey));
    const bool pullRequestChanged = state.hasChangedValueForKey(key(PullRequestKey));
    if (pullRequestChanged || repositoryChanged) {
        m_searchScopeConfiguration->setRepository(repository());
        m_searchScopeConfiguration->setServicePullRequest(m_pullRequest);
    }
    if (repositoryChanged) {
        m_itemController->setRepository(repository());
        m_contributionsController.reset();
        if (repository()) {
            m_contributionsController = std::make_unique<VLPullRequestsCommitsContributionsController>(repository());
            m_contributionsController->setDelegate(this);
        }
    }
    if (pullRequestChanged || repositoryChanged || state.hasChangedValueForKey(key(MergeDiffModeKey))) {
        m_itemController->setPullRequest(m_pullRequest);
        m_itemController->setDiffOptions(diffOptions());
        reloadModel();
    }
    if ((pullRequestChanged || repositoryChanged) && m_contributionsController) {
        m_contributionsController->setServicePullRequest(m_pullRequest);
        m_contributionsController->reload();
    }
}

void VLPullRequestsCommitsViewController::reloadModel()
{
    m_itemController->setVerifiesGPGSignatures(userDefaults().boolForKey(key(VerifiesSignaturesDefault)));
    if (m_model)
        m_model->setShowsSignatures(userDefaults().boolForKey(key(VerifiesSignaturesDefault)));
    m_itemController->reload();
}

void VLPullRequestsCommitsViewController::updateHeaderTexts()
{
    const quint64 count = m_itemController->totalNumberOfCommits();
    m_numberOfCommitsString = count == 0 ? QString() : tr("%1 commits").arg(count);
    if (m_contributions.isEmpty())
        m_contributorsInfoString = tr("No contributors yet.");
    else if (m_contributions.size() == 1)
        m_contributorsInfoString = tr("1 contributor");
    else
        m_contributorsInfoString = tr("%1 contributors").arg(m_contributions.size());
    if (!m_numberOfCommitsLabel)
        return;
    m_numberOfCommitsLabel->setText(m_numberOfCommitsString);
    m_contributorsInfoLabel->setText(m_contributorsInfoString);
    m_contributorsView->setContributions(m_contributions);
}

QSet<QString>& VLPullRequestsCommitsViewController::identifiers(QCache<QString, QSet<QString>>& cache)
{
    const QString pullRequestKey = currentPullRequestKey();
    if (!cache.contains(pullRequestKey))
        cache.insert(pullRequestKey, new QSet<QString>);
    return *cache.object(pullRequestKey);
}

void VLPullRequestsCommitsViewController::itemWillExpand(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item)
        return;
    identifiers(m_expandedIdentifiers).insert(item->identifier());
    identifiers(m_collapsedIdentifiers).remove(item->identifier());
    // The user's expansions load the commit's files again; one restored shows the kept files.
    const bool showsFiles = item->hasChildNodes() &&
                            static_cast<const Item&>(*item->childNodes().first()).kind() != Item::Kind::Loading;
    if (!m_isRestoring || !showsFiles)
        m_itemController->loadChangesetForItem(*item);
}

void VLPullRequestsCommitsViewController::itemDidCollapse(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || m_isRestoring)
        return;
    identifiers(m_expandedIdentifiers).remove(item->identifier());
    identifiers(m_collapsedIdentifiers).insert(item->identifier());
}

void VLPullRequestsCommitsViewController::expandItem(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || item->kind() != Item::Kind::Commit || !item->hasChildNodes() ||
        identifiers(m_collapsedIdentifiers).contains(item->identifier()))
        return;
    m_outlineView->setExpanded(index, true);
}

void VLPullRequestsCommitsViewController::restoreExpansionAndSelection()
{
    if (!m_outlineView || currentPullRequestKey().isEmpty())
        return;
    m_isRestoring = true;
    QSet<QString>& expanded = identifiers(m_expandedIdentifiers);
    const QSet<QString> collapsed = identifiers(m_collapsedIdentifiers);
    for (const QString& identifier : QSet<QString>(expanded)) {
        if (collapsed.contains(identifier))
            continue;
        if (const Item* item = m_itemController->itemForIdentifier(identifier))
            expandItem(m_model->indexForNode(item));
        else
            expanded.remove(identifier);
    }
    QItemSelection selection;
    if (const QStringList* selected = m_selectedIdentifiers.object(currentPullRequestKey()))
        for (const QString& identifier : *selected)
            if (const Item* item = m_itemController->itemForIdentifier(identifier)) {
                const QModelIndex index = m_model->indexForNode(item);
                selection.select(index, index);
            }
    m_outlineView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_isRestoring = false;
}

void VLPullRequestsCommitsViewController::storeSelection()
{
    if (m_isRestoring || currentPullRequestKey().isEmpty())
        return;
    QStringList selected;
    for (const QModelIndex& index : m_outlineView->selectionModel()->selectedIndexes())
        if (const Item* item = m_model->itemForIndex(index))
            selected.append(item->identifier());
    m_selectedIdentifiers.insert(currentPullRequestKey(), new QStringList(selected));
}

QList<VLPullRequestsCommitsItem*> VLPullRequestsCommitsViewController::affectedItems() const
{
    QList<Item*> items;
    if (!m_outlineView)
        return items;
    const QModelIndex clicked = m_outlineView->currentIndex();
    const QModelIndexList selected = m_outlineView->selectionModel()->selectedRows();
    if (clicked.isValid() && !m_outlineView->selectionModel()->isSelected(clicked)) {
        if (Item* item = m_model->itemForIndex(clicked))
            items.append(item);
        return items;
    }
    for (const QModelIndex& index : selected)
        if (Item* item = m_model->itemForIndex(index))
            items.append(item);
    return items;
}

QMenu* VLPullRequestsCommitsViewController::contextMenu()
{
    QList<const Item*> items;
    for (const Item* item : affectedItems())
        items.append(item);
    m_menuGenerator->setAffectedItems(items);
    m_menuGenerator->update();
    m_menuGenerator->setAffectedItems({});
    return m_menuGenerator->menu();
}

void VLPullRequestsCommitsViewController::outlineViewDoubleClicked(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || !repository())
        return;
    auto ui = VLRepositoryUIController::sharedControllerForRepository(repository());
    if (item->kind() == Item::Kind::Commit)
        ui->showCommitForRevision(item->commit().commitHash());
    else if (item->kind() == Item::Kind::ChangesetEntry)
        ui->showRawFileForFilePath(item->changesetEntry()->filePath, item->commit().commitHash());
}

void VLPullRequestsCommitsViewController::registerCommands()
{
    const auto payloadOf = [](QObject* sender) { return VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)); };
    const auto parentOf = [this](const QString& commitHash) {
        const Item* item = m_itemController->itemForIdentifier(commitHash + QStringLiteral("CommitItem"));
        return item && !item->commit().parentCommitHashes().isEmpty() ? item->commit().parentCommitHashes().first()
                                                                     : QString();
    };
    registerAction(QStringLiteral("showCommit:"), [this](QObject* sender) {
        const auto hash = VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
        if (hash && repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())->showCommitForRevision(*hash);
    });
    registerAction(QStringLiteral("showDiffForCommit:"), [this, parentOf](QObject* sender) {
        const auto hash = VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
        if (!hash || !repository())
            return;
        if (const QString parent = parentOf(*hash); !parent.isEmpty())
            VLDiffRepositoryCommands::forRepository(repository()).compareRevision(parent, *hash, {});
    });
    const auto fileCommand = [this, payloadOf](void (VLRepositoryUIController::*show)(const QString&, const QString&)) {
        return [this, payloadOf, show](QObject* sender) {
            const VLMenuItem::Payload payload = payloadOf(sender);
            if (!payload.filePath.isEmpty() && !payload.revision.isEmpty() && repository())
                (VLRepositoryUIController::sharedControllerForRepository(repository()).get()->*show)(payload.filePath,
                                                                                                    payload.revision);
        };
    };
    registerAction(QStringLiteral("showFileForCommitChangesetEntry:"),
                   fileCommand(&VLRepositoryUIController::showRawFileForFilePath));
    registerAction(QStringLiteral("blameAtRevision:"), fileCommand(&VLRepositoryUIController::showBlameForFilePath));
    registerAction(QStringLiteral("showFileHistoryForCommitChangesetEntry:"),
                   fileCommand(&VLRepositoryUIController::showFileHistoryForFilePath));
    registerAction(QStringLiteral("showDiffForCommitChangesetEntries:"), [this, payloadOf, parentOf](QObject* sender) {
        const VLMenuItem::Payload payload = payloadOf(sender);
        if (payload.filePaths.isEmpty() || !repository())
            return;
        if (const QString parent = parentOf(payload.revision); !parent.isEmpty())
            VLDiffRepositoryCommands::forRepository(repository()).compareRevision(parent, payload.revision,
                                                                                  payload.filePaths);
    });
    registerAction(QStringLiteral("copyRevisionsToClipboard:"), [](QObject* sender) {
        if (const auto hashes = VLMenuItem::revisionsValue(qobject_cast<QAction*>(sender)); hashes && !hashes->isEmpty())
            QApplication::clipboard()->setText(hashes->join(QLatin1Char('\n')));
    });
    registerAction(QStringLiteral("copyFilePathToClipboard:"), [payloadOf](QObject* sender) {
        if (const QString path = payloadOf(sender).filePath; !path.isEmpty())
            QApplication::clipboard()->setText(path);
    });
}

void VLPullRequestsCommitsViewController::showSignature(const QModelIndex& index, const QRect& badgeRect)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || !item->commit().gpgSignature())
        return;
    if (!m_signatureViewController)
        m_signatureViewController = std::make_unique<VLGPGSignaturePopoverViewController>();
    m_signatureViewController->setGpgSignature(item->commit().gpgSignature());
    m_signatureViewController->update();
    if (!m_signaturePopover)
        m_signaturePopover = std::make_unique<VLPopover>(*m_signatureViewController);
    m_signaturePopover->showRelativeToRect(badgeRect, *m_outlineView->viewport());
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsItemControllerDidReloadItems(
    VLPullRequestsCommitsItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    restoreExpansionAndSelection();
    updateHeaderTexts();
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsItemControllerWillReplaceItems(
    VLPullRequestsCommitsItemController&)
{
    if (m_model)
        m_model->beginReplacingNodes();
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsItemControllerDidReplaceItems(
    VLPullRequestsCommitsItemController&)
{
    if (!m_model)
        return;
    m_isRestoring = true;
    m_model->endReplacingNodes();
    m_isRestoring = false;
    // The kept list of a pull request shown before comes back as it was left.
    restoreExpansionAndSelection();
}

void VLPullRequestsCommitsViewController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                                 const QList<int>& indexes,
                                                                                 KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerWillDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsCommitsViewController::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                                const QList<int>& indexes,
                                                                                KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsCommitsViewController::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                                 const QList<int>& indexes,
                                                                                 KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerWillInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsCommitsViewController::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                                const QList<int>& indexes,
                                                                                KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsCommitsViewController::treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                         KDTreeNode* fromParent, int toIndex,
                                                                         KDTreeNode* toParent)
{
    if (m_model)
        m_model->treeManagerWillMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsCommitsViewController::treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                        KDTreeNode* fromParent, int toIndex,
                                                                        KDTreeNode* toParent)
{
    if (m_model)
        m_model->treeManagerDidMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsCommitsViewController::treeManagerDidUpdateItems(KDTreeManager& manager,
                                                                    const QList<KDTreeNode*>& items)
{
    if (m_model)
        m_model->treeManagerDidUpdateItems(manager, items);
}

void VLPullRequestsCommitsViewController::pullRequestsCommitsContributionControllerDidReload(
    VLPullRequestsCommitsContributionsController& controller)
{
    VL_ASSERT_MAIN_THREAD();
    m_contributions = controller.contributions();
    updateHeaderTexts();
}

void VLPullRequestsCommitsViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    const ObjectID linked = VLServiceNotificationManager::serviceRepositoryID(notification);
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    if ((head && head->repository() && head->repository()->objectID() == linked) ||
        (base && base->repository() && base->repository()->objectID() == linked))
        reloadModel();
}

void VLPullRequestsCommitsViewController::repositoryDidFinishRemoteOperation(const Notification&)
{
    update();
    reloadModel();
}

void VLPullRequestsCommitsViewController::userDefaultsDidChangeKey(const QString& changedKey, const QVariantMap&)
{
    if (changedKey == key(MergeDiffModeDefault)) {
        update();
        return;
    }
    // A new date format rebuilds the rows; the signature setting shows or hides the badges.
    if (m_outlineView)
        m_outlineView->viewport()->update();
    reloadModel();
}
