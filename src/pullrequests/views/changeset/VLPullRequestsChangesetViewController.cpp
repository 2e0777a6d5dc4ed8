#include "VLPullRequestsChangesetViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "KDResponderChain.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageCellView.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsChangesetCellDelegate.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetItemController.h"
#include "VLPullRequestsChangesetMenuGenerator.h"
#include "VLPullRequestsChangesetModel.h"
#include "VLPullRequestsChangesetSearchScopeConfiguration.h"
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
#include "VLViewStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Item = VLPullRequestsChangesetItem;

constexpr char RepositoryKey[] = "kPullRequestsChangesetViewRepositoryKey";
constexpr char PullRequestKey[] = "kPullRequestsChangesetViewPullRequestKey";
constexpr char ContextLinesKey[] = "kPullRequestsChangesetViewContextLinesKey";
constexpr char ContextLinesDefault[] = "VLUserDefaultsDiffContextLines";
constexpr char MergeDiffModeDefault[] = "VLUserDefaultsHistoryMergeDiffMode";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

VLPullRequestsChangesetViewController::VLPullRequestsChangesetViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_itemController(std::make_unique<VLPullRequestsChangesetItemController>(this))
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
    , m_searchScopeConfiguration(std::make_shared<VLPullRequestsChangesetSearchScopeConfiguration>(this))
    , m_menuGenerator(std::make_unique<VLPullRequestsChangesetMenuGenerator>([this](const QString& command,
                                                                                    QAction* sender) {
        // What the tab does not carry out itself (export) goes up the chain.
        if (!performAction(command, sender) && isViewLoaded())
            KDResponderChain::sendAction(command, sender, view()->window());
    }))
{
    m_itemController->setAutomaticallyLoadsChangeset(true);
    registerCommands();
}

VLPullRequestsChangesetViewController::~VLPullRequestsChangesetViewController()
{
    // The outline outlives the item controller: it shows no rows from here on.
    if (m_model)
        m_model->setRootNodesProvider({});
    m_servicesObserver->stopObserving();
    m_itemController->setDelegate(nullptr);
}

QWidget* VLPullRequestsChangesetViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsChangesetView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 12, 6);
    m_numberOfChangedFilesLabel = new QLabel(view);
    m_numberOfChangedFilesLabel->setObjectName(QStringLiteral("numberOfChangedFiles"));
    m_additionsDeletionsLabel = new QLabel(view);
    m_additionsDeletionsLabel->setObjectName(QStringLiteral("additionsDeletions"));
    m_expansionButton = new QPushButton(tr("Expand All"), view);
    m_expansionButton->setObjectName(QStringLiteral("toggleItemExpansionState"));
    connect(m_expansionButton, &QPushButton::clicked, this, [this] { toggleItemExpansionState(); });
    header->setSpacing(12);
    header->addWidget(m_numberOfChangedFilesLabel);
    header->addWidget(m_additionsDeletionsLabel);
    header->addStretch(1);
    header->addWidget(m_expansionButton);
    layout->addLayout(header);

    m_model = new VLPullRequestsChangesetModel(this);
    m_model->setRootNodesProvider([this]() -> const QList<KDTreeNode::Pointer>& { return m_itemController->items(); });
    m_outlineView = new QTreeView(view);
    m_outlineView->setObjectName(QStringLiteral("pullRequestChangeset"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setModel(m_model);
    m_outlineView->setAnimated(false);
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setIndentation(16);
    m_outlineView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_outlineView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setExpandsOnDoubleClick(false);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_cellDelegate = new VLPullRequestsChangesetCellDelegate(m_rowHeightCache, m_outlineView);
    m_outlineView->setItemDelegate(m_cellDelegate);
    m_outlineView->viewport()->installEventFilter(this);
    layout->addWidget(m_outlineView, 1);
    connect(m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex& index) { itemDidExpand(index); });
    connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex& index) { itemDidCollapse(index); });
    connect(m_outlineView, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const Item* item = m_model->itemForIndex(index);
        if (item && item->kind() == Item::Kind::File && repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showRawFileForFilePath(item->changesetEntry()->filePath, item->revision());
    });
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { storeSelection(); });
    connect(m_outlineView, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (QMenu* menu = contextMenu(); menu && !menu->isEmpty())
            menu->popup(m_outlineView->viewport()->mapToGlobal(point));
    });
    // Diff rows that come in under an expanded file get their cells; rows updated in place anew.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            return;
        // A file whose placeholder gave way to its diff may have lost its expansion in between.
        if (const Item* file = m_model->itemForIndex(parent);
            file && !m_outlineView->isExpanded(parent) && expandedIdentifiers().contains(file->identifier()))
            m_outlineView->setExpanded(parent, true);
        else if (m_outlineView->isExpanded(parent))
            makeCellsOfChildren(parent, first, last);
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            if (const QModelIndex index = topLeft.siblingAtRow(row); m_outlineView->indexWidget(index))
                makeCell(index);
    });
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            // A theme's font changes the diff lines' heights; its colours need a repaint.
            m_rowHeightCache.clear();
            m_outlineView->doItemsLayout();
            m_outlineView->viewport()->update();
        });
    updateSummaryTexts();
    return view;
}

bool VLPullRequestsChangesetViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Diff rows are as tall as their text at the outline's width.
    if (m_outlineView && watched == m_outlineView->viewport() && event->type() == QEvent::Resize &&
        m_outlineView->viewport()->width() != m_laidOutWidth) {
        m_laidOutWidth = m_outlineView->viewport()->width();
        m_outlineView->doItemsLayout();
    }
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLPullRequestsChangesetViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    userDefaultsObserver().setKeys({key(ContextLinesDefault)});
    userDefaultsObserver().startObserving();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    update();
    m_itemController->reload();
}

void VLPullRequestsChangesetViewController::viewWillDisappear()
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

void VLPullRequestsChangesetViewController::windowDidChangeFirstResponder()
{
    const QWidget* focus = QApplication::focusWidget();
    if (m_searchController && isViewLoaded() && focus && view()->isAncestorOf(focus))
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLPullRequestsChangesetViewController::setSearchFilePattern(const QString& pattern)
{
    m_itemController->setSearchFilePattern(pattern);
    m_itemController->reload();
}

void VLPullRequestsChangesetViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    setSearchFilePattern(search.isEmpty() ? QString() : search.first().searchText.trimmed());
}

void VLPullRequestsChangesetViewController::searchControllerDidEndSearching()
{
    setSearchFilePattern(QString());
}

QWidget* VLPullRequestsChangesetViewController::searchControllerKeyView()
{
    return m_outlineView;
}

QString VLPullRequestsChangesetViewController::currentPullRequestKey() const
{
    return m_pullRequest && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
               ? VLPullRequestKeys::pullRequestKey(*m_pullRequest)
               : QString();
}

QString VLPullRequestsChangesetViewController::pullRequestIdentifier() const
{
    if (!m_pullRequest || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return QString();
    const auto user = m_pullRequest->user();
    const auto service = user ? user->service() : nullptr;
    const VLPullRequestRevisions revisions = repository()
                                                 ? VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *repository())
                                                 : VLPullRequestRevisions();
    return (service ? service->name() : QString()) + revisions.baseCommitHash + revisions.headCommitHash +
           m_pullRequest->identifier();
}

std::shared_ptr<VLGitDiffOptions> VLPullRequestsChangesetViewController::diffOptions()
{
    if (!m_diffOptions) {
        m_diffOptions = std::make_shared<VLGitDiffOptions>();
        m_diffOptions->contextLines = quint64(qMax<qint64>(0, userDefaults().integerForKey(key(ContextLinesDefault))));
        m_diffOptions->mergeDiffMode = userDefaults().integerForKey(key(MergeDiffModeDefault));
    }
    return m_diffOptions;
}

void VLPullRequestsChangesetViewController::prepareForUpdate()
{
    VLAbstractRepositoryViewController::prepareForUpdate();
    m_diffOptions.reset();
}

void VLPullRequestsChangesetViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(key(RepositoryKey), repository() ? repository()->uuid() : QString());
    viewState().setObject(key(PullRequestKey), pullRequestIdentifier());
    viewState().setInteger(key(ContextLinesKey), qint64(diffOptions()->contextLines));
}

void VLPullRequestsChangesetViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    if (!state.hasChangedValuesForKeys({key(RepositoryKey), key(PullRequestKey), key(ContextLinesKey)}))
        return;
    if (state.hasChangedValueForKey(key(ContextLinesKey))) {
        // Every diff loaded so far has the former context.
        m_expandedIdentifiers.clear();
        m_itemController->reset();
    }
    m_itemController->setDiffOptions(diffOptions());
    m_itemController->setPullRequest(m_pullRequest);
    m_itemController->setRepository(repository());
    m_itemController->reload();
}

QSet<QString>& VLPullRequestsChangesetViewController::expandedIdentifiers()
{
    const QString pullRequestKey = currentPullRequestKey();
    if (!m_expandedIdentifiers.contains(pullRequestKey))
        m_expandedIdentifiers.insert(pullRequestKey, new QSet<QString>);
    return *m_expandedIdentifiers.object(pullRequestKey);
}

void VLPullRequestsChangesetViewController::itemDidExpand(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || item->kind() != Item::Kind::File)
        return;
    expandedIdentifiers().insert(item->identifier());
    m_itemController->loadDiffForItem(*item);
    makeCellsOfChildren(index, 0, m_model->rowCount(index) - 1);
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::itemDidCollapse(const QModelIndex& index)
{
    if (const Item* item = m_model->itemForIndex(index); item && !m_isRestoring)
        expandedIdentifiers().remove(item->identifier());
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::makeCellsOfChildren(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        makeCell(m_model->index(row, 0, parent));
}

void VLPullRequestsChangesetViewController::makeCell(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item)
        return;
    QWidget* cell = nullptr;
    switch (item->kind()) {
    case Item::Kind::DiffHeader: {
        auto* header = new VLDiffHeaderCellView;
        if (item->diff())
            header->setDiff(*item->diff());
        cell = header;
        break;
    }
    case Item::Kind::ChunkHeader: {
        auto* header = new VLDiffChunkHeaderCellView;
        if (item->diffChunk())
            header->setDiffChunk(*item->diffChunk());
        // No stage, unstage or discard here.
        header->setEditable(false);
        header->reloadView();
        cell = header;
        break;
    }
    case Item::Kind::Chunk: {
        auto* content = new VLDiffChunkContentCellView;
        content->setEditable(false);
        content->setDiffChunk(item->diffChunk());
        content->reloadView();
        cell = content;
        break;
    }
    case Item::Kind::Image: {
        auto* image = new VLDiffImageCellView;
        image->setDiffImageData(item->diffImageData());
        cell = image;
        break;
    }
    case Item::Kind::File:
    case Item::Kind::DiffLoading:
    case Item::Kind::Error:
        return;
    }
    m_outlineView->setIndexWidget(index, cell);
}

bool VLPullRequestsChangesetViewController::allItemsExpanded() const
{
    for (const Item* file : m_itemController->allChangesetEntryItems())
        if (!m_outlineView || !m_outlineView->isExpanded(m_model->indexForNode(file)))
            return false;
    return true;
}

bool VLPullRequestsChangesetViewController::hasChangesetItems() const
{
    return !m_itemController->allChangesetEntryItems().isEmpty();
}

void VLPullRequestsChangesetViewController::expandAllItems()
{
    loadViewIfNeeded();
    for (const Item* file : m_itemController->allChangesetEntryItems())
        m_outlineView->setExpanded(m_model->indexForNode(file), true);
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::collapseAllItems()
{
    loadViewIfNeeded();
    for (const Item* file : m_itemController->allChangesetEntryItems())
        m_outlineView->setExpanded(m_model->indexForNode(file), false);
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::toggleItemExpansionState()
{
    if (allItemsExpanded())
        collapseAllItems();
    else
        expandAllItems();
}

void VLPullRequestsChangesetViewController::updateExpansionButton()
{
    if (!m_expansionButton)
        return;
    m_expansionButton->setEnabled(hasChangesetItems());
    m_expansionButton->setText(hasChangesetItems() && allItemsExpanded() ? tr("Collapse All") : tr("Expand All"));
}

void VLPullRequestsChangesetViewController::updateSummaryTexts()
{
    if (!m_numberOfChangedFilesLabel)
        return;
    const auto& summary = m_itemController->loadedChangesetSummary();
    const unsigned files = summary ? summary->numberOfChangedFiles : 0;
    m_numberOfChangedFilesLabel->setText(files == 0   ? QString()
                                         : files == 1 ? tr("1 changed file")
                                                      : tr("%1 changed files").arg(files));
    m_additionsDeletionsLabel->setText(tr("%1 additions, %2 deletions")
                                           .arg(summary ? summary->numberOfLinesAdded : 0)
                                           .arg(summary ? summary->numberOfLinesDeleted : 0));
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::reloadOutlineView()
{
    if (!m_outlineView)
        return;
    m_isRestoring = true;
    const QString pullRequestKey = currentPullRequestKey();
    if (!pullRequestKey.isEmpty()) {
        QSet<QString>& expanded = expandedIdentifiers();
        for (const QString& identifier : QSet<QString>(expanded)) {
            if (const Item* item = m_itemController->itemForIdentifier(identifier); item && item->kind() == Item::Kind::File)
                m_outlineView->setExpanded(m_model->indexForNode(item), true);
            else
                expanded.remove(identifier);
        }
        QItemSelection selection;
        if (const QStringList* selected = m_selectedIdentifiers.object(pullRequestKey))
            for (const QString& identifier : *selected)
                if (const Item* item = m_itemController->itemForIdentifier(identifier)) {
                    const QModelIndex index = m_model->indexForNode(item);
                    selection.select(index, index);
                }
        m_outlineView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    m_isRestoring = false;
    updateSummaryTexts();
}

void VLPullRequestsChangesetViewController::storeSelection()
{
    if (m_isRestoring || currentPullRequestKey().isEmpty())
        return;
    QStringList selected;
    for (const QModelIndex& index : m_outlineView->selectionModel()->selectedIndexes())
        if (const Item* item = m_model->itemForIndex(index))
            selected.append(item->identifier());
    m_selectedIdentifiers.insert(currentPullRequestKey(), new QStringList(selected));
}

QList<VLPullRequestsChangesetItem*> VLPullRequestsChangesetViewController::affectedItems() const
{
    QList<Item*> items;
    if (!m_outlineView)
        return items;
    const QModelIndex clicked = m_outlineView->currentIndex();
    if (clicked.isValid() && !m_outlineView->selectionModel()->isSelected(clicked)) {
        if (Item* item = m_model->itemForIndex(clicked))
            items.append(item);
        return items;
    }
    for (const QModelIndex& index : m_outlineView->selectionModel()->selectedRows())
        if (Item* item = m_model->itemForIndex(index))
            items.append(item);
    return items;
}

QMenu* VLPullRequestsChangesetViewController::contextMenu()
{
    QList<const Item*> items;
    for (const Item* item : affectedItems())
        items.append(item);
    m_menuGenerator->setAffectedItems(items);
    m_menuGenerator->update();
    m_menuGenerator->setAffectedItems({});
    return m_menuGenerator->menu();
}

void VLPullRequestsChangesetViewController::showDiffForFilePaths(const QStringList& filePaths)
{
    if (!m_pullRequest || !repository())
        return;
    const VLPullRequestRevisions revisions = VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *repository());
    if (!revisions.isValid())
        return;
    VLDiffRepositoryCommands::forRepository(repository())
        .compareRevisionRange(revisions.baseCommitHash + QStringLiteral("...") + revisions.headCommitHash, filePaths);
}

void VLPullRequestsChangesetViewController::registerCommands()
{
    const auto fileCommand = [this](void (VLRepositoryUIController::*show)(const QString&, const QString&)) {
        return [this, show](QObject* sender) {
            const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
            if (!payload.filePath.isEmpty() && !payload.revision.isEmpty() && repository())
                (VLRepositoryUIController::sharedControllerForRepository(repository()).get()->*show)(payload.filePath,
                                                                                                    payload.revision);
        };
    };
    registerAction(QStringLiteral("showFileForPullRequestChangesetEntry:"),
                   fileCommand(&VLRepositoryUIController::showRawFileForFilePath));
    registerAction(QStringLiteral("blameAtRevision:"), fileCommand(&VLRepositoryUIController::showBlameForFilePath));
    registerAction(QStringLiteral("showFileHistoryForPullRequestChangesetEntry:"),
                   fileCommand(&VLRepositoryUIController::showFileHistoryForFilePath));
    registerAction(QStringLiteral("showDiffForPullRequestChangesetEntries:"), [this](QObject* sender) {
        showDiffForFilePaths(VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePaths);
    });
    registerAction(QStringLiteral("copyFilePathToClipboard:"), [](QObject* sender) {
        if (const QString path = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePath; !path.isEmpty())
            QApplication::clipboard()->setText(path);
    });
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerDidReloadItems(
    VLPullRequestsChangesetItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    m_searchScopeConfiguration->setChangeset(m_itemController->loadedChangeset());
    reloadOutlineView();
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerWillReplaceItems(
    VLPullRequestsChangesetItemController&)
{
    if (m_model)
        m_model->beginReplacingNodes();
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerDidReplaceItems(
    VLPullRequestsChangesetItemController&)
{
    if (!m_model)
        return;
    m_isRestoring = true;
    m_model->endReplacingNodes();
    m_isRestoring = false;
    reloadOutlineView();
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerDidChangeItems(
    VLPullRequestsChangesetItemController&)
{
    updateSummaryTexts();
}

void VLPullRequestsChangesetViewController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                                   const QList<int>& indexes,
                                                                                   KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerWillDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsChangesetViewController::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                                  const QList<int>& indexes,
                                                                                  KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsChangesetViewController::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                                   const QList<int>& indexes,
                                                                                   KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerWillInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsChangesetViewController::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                                  const QList<int>& indexes,
                                                                                  KDTreeNode* parent)
{
    if (m_model)
        m_model->treeManagerDidInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsChangesetViewController::treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                           KDTreeNode* fromParent, int toIndex,
                                                                           KDTreeNode* toParent)
{
    if (m_model)
        m_model->treeManagerWillMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsChangesetViewController::treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                          KDTreeNode* fromParent, int toIndex,
                                                                          KDTreeNode* toParent)
{
    if (m_model)
        m_model->treeManagerDidMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsChangesetViewController::treeManagerDidUpdateItems(KDTreeManager& manager,
                                                                      const QList<KDTreeNode*>& items)
{
    if (m_model)
        m_model->treeManagerDidUpdateItems(manager, items);
}

void VLPullRequestsChangesetViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    const ObjectID linked = VLServiceNotificationManager::serviceRepositoryID(notification);
    const auto head = m_pullRequest ? m_pullRequest->branch() : nullptr;
    const auto base = m_pullRequest ? m_pullRequest->baseBranch() : nullptr;
    if ((head && head->repository() && head->repository()->objectID() == linked) ||
        (base && base->repository() && base->repository()->objectID() == linked)) {
        update();
        m_itemController->reload();
    }
}

void VLPullRequestsChangesetViewController::repositoryDidFinishRemoteOperation(const Notification&)
{
    update();
    m_itemController->reload();
}

void VLPullRequestsChangesetViewController::userDefaultsDidChangeKey(const QString& changedKey, const QVariantMap&)
{
    if (changedKey == key(ContextLinesDefault))
        update();
}
