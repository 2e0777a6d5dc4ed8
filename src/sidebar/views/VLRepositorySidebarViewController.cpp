#include "VLRepositorySidebarViewController.h"

#include "Assert.h"
#include "KDResponderChain.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitNotificationManager.h"
#include "VLGitRef.h"
#include "VLGitRefSummary.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLMenuGenerator.h"
#include "VLPasteboardItem.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRemoteBranchMenuGenerator.h"
#include "VLRemoteMenuGenerator.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositoryDraggingActionManager.h"
#include "VLRepositorySidebarCellView.h"
#include "VLRepositorySidebarDraggingController.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarMenuController.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRepositorySidebarSelectionModel.h"
#include "VLRepositorySidebarViewControllerDelegate.h"
#include "VLSidebarActivityViewController.h"
#include "VLSidebarDefaults.h"
#include "VLSubmodulesRepositoryCommands.h"
#include "VLTagSignaturePopoverPresenter.h"
#include "VLTagsSortSettingsController.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLViewSettingsObserver.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Type = VLRepositorySidebarItemType;
using SelectionType = VLRepositorySidebarSelectionType;
using Section = VLRepositorySidebarItemsController::Section;

const char InitialSidebarItemsLoadedKey[] = "initialSidebarItemsLoaded";
const char GroupsRefsKey[] = "groupsRefs";
const char ShowsReflogKey[] = "showsReflog";
const char TagsSortSettingsKey[] = "tagsSortSettings";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

std::optional<SelectionType> selectionTypeOfItemType(Type type)
{
    switch (type) {
    case Type::WorkingCopy:
        return SelectionType::WorkingCopy;
    case Type::History:
        return SelectionType::History;
    case Type::Stashes:
        return SelectionType::Stashes;
    case Type::Reflog:
        return SelectionType::Reflog;
    case Type::PullRequests:
        return SelectionType::PullRequests;
    case Type::Settings:
        return SelectionType::RepositorySettings;
    case Type::Branch:
        return SelectionType::LocalBranch;
    case Type::Tag:
        return SelectionType::Tag;
    case Type::Remote:
        return SelectionType::Remote;
    case Type::RemoteBranch:
        return SelectionType::RemoteBranch;
    case Type::RefFolder:
        return SelectionType::RefsFolder;
    case Type::Submodule:
        return SelectionType::Submodule;
    default:
        return std::nullopt;
    }
}

} // namespace

VLRepositorySidebarViewController::VLRepositorySidebarViewController(QObject* parent)
    : VLAbstractRepositorySidebarViewController(parent)
{
    registerCommands();
}

VLRepositorySidebarViewController::~VLRepositorySidebarViewController()
{
    if (m_model)
        m_model->setItemsController(nullptr);
}

QString VLRepositorySidebarViewController::expandedItemsKeyForRepositoryUUID(const QString& uuid)
{
    return QStringLiteral("VLRepositorySidebarViewController.%1").arg(uuid);
}

QWidget* VLRepositorySidebarViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    m_layout = layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outlineView = new QTreeView(view);
    m_outlineView->setObjectName(QStringLiteral("repositorySidebar"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setIndentation(14);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outlineView->setExpandsOnDoubleClick(false);
    m_model = new VLRepositorySidebarOutlineModel(this);
    m_outlineView->setModel(m_model);
    m_outlineView->setSelectionModel(new VLRepositorySidebarSelectionModel(m_model, m_outlineView));
    m_cellView = new VLRepositorySidebarCellView(m_outlineView);
    m_outlineView->setItemDelegate(m_cellView);
    layout->addWidget(m_outlineView);
    m_activityContainer = new QWidget(view);
    auto* activityLayout = new QVBoxLayout(m_activityContainer);
    activityLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_activityContainer);
    layout->addWidget(makeActionBar(view));

    connect(m_model, &VLRepositorySidebarOutlineModel::itemsDidReload, this, [this] { itemsDidReload(); });
    connect(m_model, &VLRepositorySidebarOutlineModel::itemsWillChange, this, [this] { itemsWillChange(); });
    connect(m_model, &VLRepositorySidebarOutlineModel::itemsDidChange, this, [this] { itemsDidChange(); });
    connect(m_model, &VLRepositorySidebarOutlineModel::itemsInserted, this,
            [this](const QList<QModelIndex>& indexes) { itemsInserted(indexes); });
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineSelectionDidChange(); });
    connect(m_outlineView, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { itemExpansionDidChange(index, true); });
    connect(m_outlineView, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { itemExpansionDidChange(index, false); });
    // A click on History while it alone is selected leaves the history's sub-view.
    connect(m_outlineView, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const QList<VLRepositorySidebarItem*> items = selectedItems();
        if (items.size() == 1 && items.first()->itemType() == Type::History &&
            m_model->itemForIndex(index) == items.first())
            notifySelectionChange();
    });
    m_outlineView->setDragEnabled(true);
    m_outlineView->setAcceptDrops(true);
    m_outlineView->setDragDropMode(QAbstractItemView::DragDrop);
    m_outlineView->setDropIndicatorShown(false);
    m_outlineView->installEventFilter(this);
    m_outlineView->viewport()->installEventFilter(this);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenuAtPosition(position); });
    return view;
}

QWidget* VLRepositorySidebarViewController::makeActionBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("sidebarActionBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 2, 4, 2);
    m_addButton = new QToolButton(bar);
    m_addButton->setObjectName(QStringLiteral("sidebarAddButton"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(tr("Add a branch, a tag, a remote or a submodule"));
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    m_addButton->setAutoRaise(true);
    auto* menu = new QMenu(m_addButton);
    menu->setObjectName(QStringLiteral("sidebarAddMenu"));
    for (const auto& [title, action] : {std::pair{tr("Create New Branch…"), "createNewBranch:"},
                                        std::pair{tr("Create New Tag…"), "createNewTag:"},
                                        std::pair{tr("Add Remote…"), "addRemote:"},
                                        std::pair{tr("Add Submodule…"), "addSubmodule:"}}) {
        QAction* item = menu->addAction(title);
        item->setObjectName(QString::fromLatin1(action));
        // Answered by the areas of each, through the window's chain.
        connect(item, &QAction::triggered, this, [this, item] {
            if (m_outlineView)
                KDResponderChain::sendAction(item->objectName(), item, m_outlineView->window());
        });
    }
    connect(menu, &QMenu::aboutToShow, this, [this] { validateAddMenu(); });
    m_addButton->setMenu(menu);
    layout->addWidget(m_addButton);
    layout->addStretch();
    m_activityButton = new QToolButton(bar);
    m_activityButton->setObjectName(QStringLiteral("sidebarActivityButton"));
    m_activityButton->setText(tr("Activities"));
    m_activityButton->setToolTip(tr("Show or hide the remote activities"));
    m_activityButton->setCheckable(true);
    m_activityButton->setChecked(m_activityViewExpanded);
    m_activityButton->setAutoRaise(true);
    connect(m_activityButton, &QToolButton::clicked, this, [this] { toggleActivityView(); });
    layout->addWidget(m_activityButton);
    return bar;
}

void VLRepositorySidebarViewController::validateAddMenu()
{
    QWidget* window = m_outlineView ? m_outlineView->window() : nullptr;
    for (QAction* item : m_addButton->menu()->actions())
        item->setEnabled(repository() && window && KDResponderChain::validateItem(item, window));
}

void VLRepositorySidebarViewController::toggleActivityView()
{
    m_activityViewExpanded = !m_activityViewExpanded;
    if (m_activityContainer)
        m_activityContainer->setVisible(m_activityViewExpanded);
    if (m_activityButton)
        m_activityButton->setChecked(m_activityViewExpanded);
}

void VLRepositorySidebarViewController::viewDidLoad()
{
    VLAbstractRepositorySidebarViewController::viewDidLoad();
    readViewSettings();
    userDefaultsObserver().setKeys(
        {key(VLUserDefaultsGroupsRefsInSidebar), key(VLUserDefaultsShowReflogInSidebar)});
}

void VLRepositorySidebarViewController::readViewSettings()
{
    m_groupsRefs = userDefaults().boolForKey(key(VLUserDefaultsGroupsRefsInSidebar));
    m_showsReflog = userDefaults().boolForKey(key(VLUserDefaultsShowReflogInSidebar));
    m_tagsSortSettings = VLTagsSortSettingsController::sharedController().currentTagsSortSettings();
}

void VLRepositorySidebarViewController::viewDidAppear()
{
    VLAbstractRepositorySidebarViewController::viewDidAppear();
    userDefaultsObserver().startObserving();
    if (!m_viewSettingsObserver)
        m_viewSettingsObserver = std::make_unique<VLViewSettingsObserver>(this);
    m_viewSettingsObserver->startObserving();
    update();
    // Through the pending sections, so that a window shown before its refs were read (one restored at
    // launch) waits for them instead of reading every ref on this thread.
    reloadSection(Section::AllSections);
}

void VLRepositorySidebarViewController::viewWillDisappear()
{
    VLAbstractRepositorySidebarViewController::viewWillDisappear();
    userDefaultsObserver().stopObserving();
    if (m_viewSettingsObserver)
        m_viewSettingsObserver->stopObserving();
    update();
}

void VLRepositorySidebarViewController::updateViewState()
{
    VLAbstractRepositorySidebarViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setBool(key(InitialSidebarItemsLoadedKey), m_initialSidebarItemsLoaded);
    state.setBool(key(GroupsRefsKey), m_groupsRefs);
    state.setBool(key(ShowsReflogKey), m_showsReflog);
    state.setObject(key(TagsSortSettingsKey), m_tagsSortSettings.identifier());
}

void VLRepositorySidebarViewController::updateViewComponents()
{
    VLAbstractRepositorySidebarViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(key(VLViewStateRepositoryKey));
    if (repositoryChanged) {
        m_autosaveName.clear();
        m_initialSidebarItemsLoaded = false;
        m_hasAutoSavedExpandedItems = false;
        m_model->setItemsController(nullptr);
        m_draggingController.reset();
        m_activityViewController.reset();
        m_sidebarItemsController.reset();
        m_refsState = RefsState::NotAsked;
        if (repository()) {
            m_sidebarItemsController = std::make_unique<VLRepositorySidebarItemsController>(repository());
            m_sidebarItemsController->setGroupsRefItems(m_groupsRefs);
            m_sidebarItemsController->setShowsReflog(m_showsReflog);
            m_sidebarItemsController->setTagsSortSettings(m_tagsSortSettings);
            m_model->setItemsController(m_sidebarItemsController.get());
            m_draggingController = std::make_unique<VLRepositorySidebarDraggingController>(
                repository(), *m_sidebarItemsController);
            m_activityViewController = std::make_unique<VLSidebarActivityViewController>(
                repository(), VLSidebarActivityViewController::activityManager());
            m_activityContainer->layout()->addWidget(m_activityViewController->view());
            m_activityViewController->reloadActivities();
            m_reloadOptions |= Section::AllSections;
        }
    }
    if (state.hasChangedValueForKey(key(InitialSidebarItemsLoadedKey)) && m_initialSidebarItemsLoaded &&
        repository())
        m_autosaveName = expandedItemsKeyForRepositoryUUID(repository()->uuid());
    if (!m_sidebarItemsController || repositoryChanged)
        return;
    if (state.hasChangedValueForKey(key(GroupsRefsKey))) {
        m_sidebarItemsController->setGroupsRefItems(m_groupsRefs);
        m_reloadOptions |= Section::Branches | Section::Tags | Section::Remotes;
    }
    if (state.hasChangedValueForKey(key(ShowsReflogKey))) {
        m_sidebarItemsController->setShowsReflog(m_showsReflog);
        m_reloadOptions |= Section::Workspace;
    }
    if (state.hasChangedValueForKey(key(TagsSortSettingsKey))) {
        m_sidebarItemsController->setTagsSortSettings(m_tagsSortSettings);
        m_reloadOptions |= Section::Tags;
    }
}

void VLRepositorySidebarViewController::viewDidUpdate()
{
    VLAbstractRepositorySidebarViewController::viewDidUpdate();
    reloadPendingSections();
}

void VLRepositorySidebarViewController::reloadSection(int section)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_sidebarItemsController)
        return;
    m_reloadOptions |= section;
    reloadPendingSections();
}

void VLRepositorySidebarViewController::reloadPendingSections()
{
    if (m_reloadOptions == 0 || !m_sidebarItemsController || !hasRefsAtHand())
        return;
    m_sidebarItemsController->reloadWithOptions(std::exchange(m_reloadOptions, 0));
}

bool VLRepositorySidebarViewController::hasRefsAtHand()
{
    if (m_refsState == RefsState::AtHand || !m_sidebarItemsController->isInitialReload())
        return true;
    if (m_refsState == RefsState::NotAsked) {
        m_refsState = RefsState::Loading;
        m_sectionsChangedWhileLoading = 0;
        // Reloads asked for meanwhile wait: the first fill reads the refs as they are by then. The
        // branches and tags come as the store's values, never as records: there may be thousands.
        auto pending = std::make_shared<int>(2);
        auto summaries = std::make_shared<VLGitRefSummaries>();
        const auto loaded = [self = QPointer<VLRepositorySidebarViewController>(this),
                             items = m_sidebarItemsController.get(), pending, summaries] {
            if (--*pending > 0 || !self || self->m_sidebarItemsController.get() != items)
                return;
            // A group whose refs changed while they were read is read again by the fill.
            if (self->m_sectionsChangedWhileLoading & Section::Branches)
                summaries->branches.reset();
            if (self->m_sectionsChangedWhileLoading & Section::Tags)
                summaries->tags.reset();
            items->loader().setLoadedRefSummaries(std::move(*summaries));
            self->m_refsState = RefsState::AtHand;
            self->reloadPendingSections();
        };
        repository()->prefetchData(loaded);
        repository()->loadRefSummaries([summaries, loaded](const VLGitRefSummaries& read) {
            *summaries = read;
            loaded();
        });
    }
    return m_refsState == RefsState::AtHand;
}

void VLRepositorySidebarViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    reloadSection(Section::Workspace);
}

void VLRepositorySidebarViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VL_ASSERT_MAIN_THREAD();
    // What the update changed, when it says so, changes only those rows; anything else reloads the group.
    if (m_refsState == RefsState::Loading)
        m_sectionsChangedWhileLoading |= Section::Branches;
    const std::optional<VLUpdateChangeset> changeset = VLGitNotificationManager::changeset(notification);
    if (changeset && m_sidebarItemsController &&
        m_sidebarItemsController->updateBranchesWithChangeset(*changeset))
        return;
    reloadSection(Section::Branches);
}

void VLRepositorySidebarViewController::repositoryDidUpdateTags(const Notification&)
{
    if (m_refsState == RefsState::Loading)
        m_sectionsChangedWhileLoading |= Section::Tags;
    reloadSection(Section::Tags);
}

void VLRepositorySidebarViewController::repositoryDidUpdateRemotes(const Notification&)
{
    reloadSection(Section::Remotes);
}

void VLRepositorySidebarViewController::repositoryDidUpdateSubmodules(const Notification&)
{
    reloadSection(Section::Submodules);
}

void VLRepositorySidebarViewController::repositoryWillUpdateWorkingCopy(const Notification&)
{
    if (!m_sidebarItemsController || !m_sidebarItemsController->workingCopyItem())
        return;
    const QString identifier = m_sidebarItemsController->workingCopyItem()->identifier();
    m_cellView->addProgressIndicator(identifier);
    // The spinner turns while the row is repainted.
    auto* timer = new QTimer(m_outlineView);
    timer->setObjectName(QStringLiteral("workingCopyProgressTimer"));
    connect(timer, &QTimer::timeout, this, [this, timer, identifier] {
        if (!m_cellView->progressIndicatorEnabled(identifier)) {
            timer->deleteLater();
            m_outlineView->viewport()->update(m_outlineView->visualRect(indexForIdentifier(identifier)));
            return;
        }
        m_outlineView->viewport()->update(m_outlineView->visualRect(indexForIdentifier(identifier)));
    });
    timer->start(50);
}

void VLRepositorySidebarViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    if (m_sidebarItemsController && m_sidebarItemsController->workingCopyItem())
        m_cellView->removeProgressIndicator(m_sidebarItemsController->workingCopyItem()->identifier());
}

void VLRepositorySidebarViewController::userDefaultsDidChangeKey(const QString&, const QVariantMap&)
{
    readViewSettings();
    update();
}

void VLRepositorySidebarViewController::tagsSortSettingsDidChange(const Notification&)
{
    m_tagsSortSettings = VLTagsSortSettingsController::sharedController().currentTagsSortSettings();
    update();
}

void VLRepositorySidebarViewController::itemsDidReload()
{
    if (!m_initialSidebarItemsLoaded) {
        m_initialSidebarItemsLoaded = true;
        update();
    }
    m_reloadingOutlineView = true;
    restoreExpandedItems();
    m_reloadingOutlineView = false;
    if (!m_hasAutoSavedExpandedItems)
        expandDefaultItems();
    if (m_pendingSelection)
        selectItem(std::exchange(m_pendingSelection, nullptr)(*m_sidebarItemsController));
    if (m_outlineView->selectionModel()->selectedRows().isEmpty())
        selectDefaultItem();
}

void VLRepositorySidebarViewController::itemsWillChange()
{
    m_reloadingOutlineView = true;
    m_currentItemSelection = selectedItemIdentifiers();
}

void VLRepositorySidebarViewController::itemsDidChange()
{
    m_reloadingOutlineView = false;
    const QStringList selection = selectedItemIdentifiers();
    if (selection.isEmpty() && !m_currentItemSelection.isEmpty()) {
        // The selected rows went: the working copy stands in for them.
        selectDefaultItem();
        return;
    }
    if (selection != m_currentItemSelection)
        notifySelectionChange();
}

void VLRepositorySidebarViewController::itemsInserted(const QList<QModelIndex>& indexes)
{
    // Only rows with rows of their own: the view's expandRecursively marks every row below as
    // expanded, leaves too, and each mark is saved with the others.
    QList<QModelIndex> pending;
    for (const QModelIndex& index : indexes)
        if (m_model->hasChildren(index))
            pending.append(index);
    while (!pending.isEmpty()) {
        const QModelIndex index = pending.takeLast();
        m_outlineView->expand(index);
        for (int row = 0; row < m_model->rowCount(index); ++row)
            if (const QModelIndex child = m_model->index(row, 0, index); m_model->hasChildren(child))
                pending.append(child);
    }
}

void VLRepositorySidebarViewController::restoreExpandedItems()
{
    if (!repository())
        return;
    const QStringList saved =
        userDefaults().value(expandedItemsKeyForRepositoryUUID(repository()->uuid())).toStringList();
    m_expandedIdentifiers.clear();
    for (const QString& identifier : saved) {
        const QModelIndex index = indexForIdentifier(identifier);
        if (!index.isValid())
            continue;
        m_outlineView->expand(index);
        m_expandedIdentifiers.insert(identifier);
        m_hasAutoSavedExpandedItems = true;
    }
    saveExpandedItems();
}

void VLRepositorySidebarViewController::expandDefaultItems()
{
    for (VLRepositorySidebarItem* item :
         {m_sidebarItemsController->workspaceGroupItem(), m_sidebarItemsController->branchesGroupItem(),
          m_sidebarItemsController->remotesGroupItem(), m_sidebarItemsController->originRemoteItem()})
        if (item)
            m_outlineView->expand(m_model->indexForItem(item));
}

void VLRepositorySidebarViewController::itemExpansionDidChange(const QModelIndex& index, bool expanded)
{
    const QString identifier = index.data(VLRepositorySidebarOutlineModel::IdentifierRole).toString();
    if (expanded)
        m_expandedIdentifiers.insert(identifier);
    else
        m_expandedIdentifiers.remove(identifier);
    saveExpandedItems();
}

void VLRepositorySidebarViewController::saveExpandedItems()
{
    if (m_autosaveName.isEmpty())
        return;
    QStringList identifiers(m_expandedIdentifiers.begin(), m_expandedIdentifiers.end());
    identifiers.sort();
    userDefaults().setValue(m_autosaveName, identifiers);
}

void VLRepositorySidebarViewController::outlineSelectionDidChange()
{
    if (m_reloadingOutlineView)
        return;
    if (m_outlineView->selectionModel()->selectedRows().isEmpty()) {
        selectDefaultItem();
        return;
    }
    notifySelectionChange();
}

void VLRepositorySidebarViewController::notifySelectionChange()
{
    update();
    if (delegate())
        delegate()->repositorySidebarViewControllerDidChangeSelection(*this);
}

QList<VLRepositorySidebarItem*> VLRepositorySidebarViewController::selectedItems() const
{
    QList<VLRepositorySidebarItem*> items;
    if (!m_outlineView)
        return items;
    QModelIndexList rows = m_outlineView->selectionModel()->selectedRows();
    // In the order the rows stand, whatever order they were clicked in.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return m_outlineView->visualRect(a).top() < m_outlineView->visualRect(b).top();
    });
    for (const QModelIndex& index : rows)
        if (VLRepositorySidebarItem* item = m_model->itemForIndex(index))
            items.append(item);
    return items;
}

QStringList VLRepositorySidebarViewController::selectedItemIdentifiers() const
{
    QStringList identifiers;
    for (const VLRepositorySidebarItem* item : selectedItems())
        identifiers.append(item->identifier());
    return identifiers;
}

VLRepositorySidebarSelectionType VLRepositorySidebarViewController::selectionType() const
{
    const QList<VLRepositorySidebarItem*> items = selectedItems();
    if (items.isEmpty())
        return SelectionType::None;
    if (items.size() > 1) {
        const bool allRefs = std::all_of(items.begin(), items.end(), [](const VLRepositorySidebarItem* item) {
            return item->isRefItemType();
        });
        return allRefs ? SelectionType::SeveralRefs : SelectionType::SeveralItems;
    }
    if (const std::optional<SelectionType> type = selectionTypeOfItemType(items.first()->itemType()))
        return *type;
    VL_ASSERT(false,
              QStringLiteral("Unknown selection type for items: %1").arg(items.first()->description()));
    return SelectionType::Unknown;
}

std::optional<QList<std::shared_ptr<VLGitRef>>> VLRepositorySidebarViewController::selectedRefs() const
{
    QList<std::shared_ptr<VLGitRef>> refs;
    for (const VLRepositorySidebarItem* item : selectedItems()) {
        const std::shared_ptr<VLGitRef> ref = item->ref();
        if (!ref)
            return std::nullopt;
        refs.append(ref);
    }
    return refs;
}

std::optional<QString> VLRepositorySidebarViewController::selectedRevision() const
{
    const QList<VLRepositorySidebarItem*> items = selectedItems();
    const std::shared_ptr<VLGitRef> ref = items.size() == 1 ? items.first()->ref() : nullptr;
    if (!ref)
        return std::nullopt;
    return ref->refName();
}

std::optional<QString> VLRepositorySidebarViewController::selectedSubmoduleName() const
{
    const QList<VLRepositorySidebarItem*> items = selectedItems();
    if (items.size() != 1 || items.first()->itemType() != VLRepositorySidebarItemType::Submodule)
        return std::nullopt;
    const auto submodule = std::dynamic_pointer_cast<VLGitSubmodule>(items.first()->representedObject());
    return submodule ? std::optional(submodule->name()) : std::nullopt;
}

std::optional<QString> VLRepositorySidebarViewController::selectedRemoteName() const
{
    const QList<VLRepositorySidebarItem*> items = selectedItems();
    if (items.size() != 1 || items.first()->itemType() != VLRepositorySidebarItemType::Remote)
        return std::nullopt;
    const auto remote = std::dynamic_pointer_cast<VLGitRemote>(items.first()->representedObject());
    return remote ? std::optional(remote->name()) : std::nullopt;
}

QAbstractItemView* VLRepositorySidebarViewController::outlineView() const
{
    return m_outlineView;
}

QModelIndex VLRepositorySidebarViewController::indexForIdentifier(const QString& identifier) const
{
    if (!m_sidebarItemsController)
        return {};
    return m_model->indexForItem(m_sidebarItemsController->itemForIdentifier(identifier));
}

QModelIndex
VLRepositorySidebarViewController::indexForSelectionType(VLRepositorySidebarSelectionType type) const
{
    if (!m_sidebarItemsController)
        return {};
    std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) -> QModelIndex {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            const VLRepositorySidebarItem* item = m_model->itemForIndex(index);
            if (selectionTypeOfItemType(item->itemType()) == type)
                return index;
            if (const QModelIndex found = find(index); found.isValid())
                return found;
        }
        return {};
    };
    return find({});
}

void VLRepositorySidebarViewController::expandParentsOfItem(const VLRepositorySidebarItem& item)
{
    QList<VLRepositorySidebarItem*> parents;
    for (VLRepositorySidebarItem* parent = item.parentItem(); parent; parent = parent->parentItem())
        parents.prepend(parent);
    for (VLRepositorySidebarItem* parent : parents)
        m_outlineView->expand(m_model->indexForItem(parent));
}

void VLRepositorySidebarViewController::selectItem(VLRepositorySidebarItem* item)
{
    loadViewIfNeeded();
    if (!item)
        return;
    expandParentsOfItem(*item);
    const QModelIndex index = m_model->indexForItem(item);
    if (!index.isValid())
        return;
    m_outlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_outlineView->scrollToTop();
}

void VLRepositorySidebarViewController::selectItemFoundBy(ItemFinder find)
{
    // A window restored at a view asks for its row before the first load has made the rows: the
    // request waits for that load, which would otherwise select the working copy.
    if (!m_sidebarItemsController || !m_initialSidebarItemsLoaded) {
        m_pendingSelection = std::move(find);
        return;
    }
    m_pendingSelection = nullptr;
    selectItem(find(*m_sidebarItemsController));
}

void VLRepositorySidebarViewController::selectDefaultItem()
{
    // A view asked for before the rows arrive stands: the default is what shows without one.
    if (m_pendingSelection && !m_initialSidebarItemsLoaded)
        return;
    const bool isBare = repository() && repository()->isBare();
    selectItemFoundBy([isBare](VLRepositorySidebarItemsController& items) {
        return isBare ? items.historyItem() : items.workingCopyItem();
    });
}

void VLRepositorySidebarViewController::selectWorkingCopy()
{
    selectItemFoundBy([](VLRepositorySidebarItemsController& items) { return items.workingCopyItem(); });
}

void VLRepositorySidebarViewController::selectHistory()
{
    selectItemFoundBy([](VLRepositorySidebarItemsController& items) { return items.historyItem(); });
}

void VLRepositorySidebarViewController::selectHeadBranch()
{
    selectItemFoundBy([](VLRepositorySidebarItemsController& items) { return items.headBranchItem(); });
}

void VLRepositorySidebarViewController::selectStashes()
{
    selectItemFoundBy([](VLRepositorySidebarItemsController& items) { return items.stashesItem(); });
}

void VLRepositorySidebarViewController::selectReflog()
{
    if (!m_sidebarItemsController || !m_initialSidebarItemsLoaded) {
        m_pendingSelection = [this](VLRepositorySidebarItemsController&) {
            selectReflog();
            return static_cast<VLRepositorySidebarItem*>(nullptr);
        };
        return;
    }
    if (VLRepositorySidebarItem* reflog = m_sidebarItemsController->refLogItem()) {
        selectItem(reflog);
        return;
    }
    // The hidden reflog is shown first; its row comes with the workspace's reload.
    if (m_showsReflog)
        return;
    userDefaults().setValue(key(VLUserDefaultsShowReflogInSidebar), true);
    readViewSettings();
    update();
    MainQueue::async([self = QPointer<VLRepositorySidebarViewController>(this)] {
        if (self && self->m_sidebarItemsController && self->m_sidebarItemsController->refLogItem())
            self->selectReflog();
    });
}

void VLRepositorySidebarViewController::selectPullRequests()
{
    selectItemFoundBy([](VLRepositorySidebarItemsController& items) { return items.pullRequestsItem(); });
}

void VLRepositorySidebarViewController::selectRepositorySettings()
{
    selectItemFoundBy(
        [](VLRepositorySidebarItemsController& items) { return items.repositorySettingsItem(); });
}

void VLRepositorySidebarViewController::selectBranchWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    selectItemFoundBy(
        [refName](VLRepositorySidebarItemsController& items) { return items.branchItemForRefName(refName); });
}

void VLRepositorySidebarViewController::selectTagWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    selectItemFoundBy(
        [refName](VLRepositorySidebarItemsController& items) { return items.tagItemForRefName(refName); });
}

void VLRepositorySidebarViewController::selectRemoteSettingsForRemoteWithName(const QString& remoteName)
{
    VL_PARAMETER_ASSERT(!remoteName.isEmpty(), "remoteName");
    selectItemFoundBy([remoteName](VLRepositorySidebarItemsController& items) {
        return items.remoteItemForName(remoteName);
    });
}

void VLRepositorySidebarViewController::selectRemoteBranchWithRefName(const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    selectItemFoundBy([refName](VLRepositorySidebarItemsController& items) {
        return items.remoteBranchItemForRefName(refName);
    });
}

void VLRepositorySidebarViewController::selectSubmoduleSettingsForSubmoduleWithName(
    const QString& submoduleName)
{
    VL_PARAMETER_ASSERT(!submoduleName.isEmpty(), "submoduleName");
    selectItemFoundBy([submoduleName](VLRepositorySidebarItemsController& items) {
        return items.submoduleItemForName(submoduleName);
    });
}

QList<VLRepositorySidebarItem*>
VLRepositorySidebarViewController::affectedItemsForRow(const QModelIndex& index) const
{
    VLRepositorySidebarItem* clicked = m_model->itemForIndex(index);
    if (!clicked)
        return {};
    const QList<VLRepositorySidebarItem*> selected = selectedItems();
    return selected.contains(clicked) ? selected : QList<VLRepositorySidebarItem*>{clicked};
}

QMenu* VLRepositorySidebarViewController::showContextMenuAtPosition(const QPoint& position)
{
    if (!m_outlineView || !repository())
        return nullptr;
    const QList<VLRepositorySidebarItem*> items = affectedItemsForRow(m_outlineView->indexAt(position));
    if (items.isEmpty())
        return nullptr;
    // The previous menu may still be the one that sent its item.
    if (m_contextMenuGenerator)
        m_contextMenuGenerator.release()->deleteLater();
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    QMenu* menu = nullptr;
    const ContextMenuProvider* provider = items.size() == 1 && items.first()->itemType() == Type::WorkingCopy
                                              ? contextMenuProvider(SelectionType::WorkingCopy)
                                              : nullptr;
    const auto single = items.size() == 1 ? items.first()->representedObject() : nullptr;
    const auto remoteBranch = items.first()->itemType() == Type::RemoteBranch
                                  ? std::dynamic_pointer_cast<VLGitRemoteBranch>(single)
                                  : nullptr;
    const auto remote =
        items.first()->itemType() == Type::Remote ? std::dynamic_pointer_cast<VLGitRemote>(single) : nullptr;
    if (remoteBranch || remote) {
        // The remotes area's own menus, their items judged by the window's chain.
        std::unique_ptr<VLResponderMenuGenerator> generator;
        if (remoteBranch) {
            auto remoteBranchMenu = std::make_unique<VLRemoteBranchMenuGenerator>(m_outlineView->window());
            remoteBranchMenu->setRemoteBranch(remoteBranch);
            generator = std::move(remoteBranchMenu);
        } else {
            auto remoteMenu = std::make_unique<VLRemoteMenuGenerator>(m_outlineView->window());
            remoteMenu->setRemote(remote);
            generator = std::move(remoteMenu);
        }
        generator->update();
        generator->validateMenuItems();
        menu = generator->menu();
        m_contextMenuGenerator = std::move(generator);
    } else if (provider) {
        m_contextMenuGenerator = (*provider)(repository(), m_outlineView->window());
        if (!m_contextMenuGenerator)
            return nullptr;
        m_contextMenuGenerator->update();
        menu = m_contextMenuGenerator->menu();
        validateMenuItems(menu->actions(), m_outlineView->window());
    } else {
        menu = VLRepositorySidebarMenuController::makeMenuForItems(
            items, repository(), m_outlineView->window(),
            [self = QPointer<VLRepositorySidebarViewController>(this)](const std::shared_ptr<VLGitTag>& tag) {
                if (self)
                    self->showSignatureOfTag(tag);
            });
        m_contextMenu = menu;
    }
    if (!menu)
        return nullptr;
    menu->popup(m_outlineView->viewport()->mapToGlobal(position));
    return menu;
}

void VLRepositorySidebarViewController::deleteSelectedItems()
{
    const QList<VLRepositorySidebarItem*> items = selectedItems();
    if (items.isEmpty() || !repository())
        return;
    const Type type = items.first()->itemType();
    const bool identical =
        std::all_of(items.begin(), items.end(),
                    [type](const VLRepositorySidebarItem* item) { return item->itemType() == type; });
    const auto records = [&items]<class Record>(std::shared_ptr<Record>*) {
        QList<std::shared_ptr<Record>> list;
        for (const VLRepositorySidebarItem* item : items)
            if (const auto record = std::dynamic_pointer_cast<Record>(item->representedObject()))
                list.append(record);
        return list;
    };
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository());
    if (identical && type == Type::Branch)
        refs.deleteBranches(records(static_cast<std::shared_ptr<VLGitBranch>*>(nullptr)));
    else if (identical && type == Type::Tag)
        refs.deleteTags(records(static_cast<std::shared_ptr<VLGitTag>*>(nullptr)));
    else if (identical && type == Type::Remote)
        VLRemotesRepositoryCommands::forRepository(repository())
            .deleteRemotes(records(static_cast<std::shared_ptr<VLGitRemote>*>(nullptr)));
    else if (identical && type == Type::RemoteBranch)
        VLRemotesRepositoryCommands::forRepository(repository())
            .deleteRemoteBranches(records(static_cast<std::shared_ptr<VLGitRemoteBranch>*>(nullptr)));
    else if (identical && type == Type::Submodule)
        VLSubmodulesRepositoryCommands::forRepository(repository())
            .deleteSubmodules(records(static_cast<std::shared_ptr<VLGitSubmodule>*>(nullptr)));
    else
        QApplication::beep();
}

void VLRepositorySidebarViewController::doubleClickItem(const QModelIndex& index)
{
    const VLRepositorySidebarItem* item = m_model->itemForIndex(index);
    if (!item || !repository() || !item->isRefItemType())
        return;
    if (!VLGitCheckoutActionValidator(repository()).validateBefore(nullptr)) {
        QApplication::beep();
        return;
    }
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository());
    const std::shared_ptr<ManagedObject> object = item->representedObject();
    if (const auto branch = std::dynamic_pointer_cast<VLGitBranch>(object)) {
        // git checkout takes a branch's own name before a tag's, and checks out the branch itself.
        if (!branch->isHead() && !branch->isDetached())
            refs.checkoutRevision(branch->refName());
    } else if (const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(object)) {
        refs.checkoutRemoteBranch(remoteBranch);
    } else if (const auto tag = std::dynamic_pointer_cast<VLGitTag>(object)) {
        refs.checkoutRevision(tag->fullRefName());
    }
}

void VLRepositorySidebarViewController::showSignatureOfTag(const std::shared_ptr<VLGitTag>& tag)
{
    if (!tag || !m_outlineView || !repository() || !m_sidebarItemsController)
        return;
    const VLRepositorySidebarItem* item = m_sidebarItemsController->tagItemForRefName(tag->refName());
    const QModelIndex index = item ? indexForIdentifier(item->identifier()) : QModelIndex();
    if (!index.isValid())
        return;
    if (!m_tagSignaturePresenter)
        m_tagSignaturePresenter = new VLTagSignaturePopoverPresenter(m_outlineView->viewport());
    m_outlineView->scrollTo(index);
    m_tagSignaturePresenter->showSignatureOfTag(repository(), tag->refName(),
                                                m_outlineView->visualRect(index), *m_outlineView->viewport());
}

bool VLRepositorySidebarViewController::handleDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Patches and files go on to the window, which takes them anywhere.
        if (!drag->mimeData() || !VLPasteboardItem::partOfPasteboard(
                                     *drag->mimeData(), {QString::fromLatin1(VLSidebarPasteboardType),
                                                         QString::fromLatin1(VLGitRevisionPasteboardType),
                                                         QString::fromLatin1(VLGitStashPasteboardType)}))
            return false;
        const QModelIndex index = m_outlineView->indexAt(drag->position().toPoint());
        const VLRepositorySidebarItem* item = m_model->itemForIndex(index);
        // Shift stands for the alternate drop: Alt-dragging moves windows on the desktops.
        const bool alternate = drag->modifiers() & Qt::ShiftModifier;
        const std::optional<VLRepositoryDraggingAction> action =
            m_draggingController && drag->mimeData()
                ? m_draggingController->draggingActionForDrop(*drag->mimeData(), item, alternate)
                : std::nullopt;
        const QString title =
            action ? VLRepositoryDraggingActionManager::titleForDraggingType(action->action) : QString();
        m_cellView->setDropHint(
            item && action ? item->identifier() : QString(),
            action ? VLRepositoryDraggingActionManager::imageNameForDraggingType(action->action) : QString(),
            title);
        m_outlineView->viewport()->update();
        if (event->type() == QEvent::DragEnter) {
            // Entering is taken for anything of ours, so that moves over the rows are reported.
            drag->acceptProposedAction();
            return true;
        }
        if (!action) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        if (event->type() == QEvent::Drop) {
            m_cellView->setDropHint({}, {}, {});
            m_draggingController->acceptDrop(*drag->mimeData(), item, alternate);
        }
        return true;
    }
    case QEvent::DragLeave:
        m_cellView->setDropHint({}, {}, {});
        m_outlineView->viewport()->update();
        return false;
    default:
        return false;
    }
}

bool VLRepositorySidebarViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_outlineView && watched == m_outlineView->viewport()) {
        // Taken before the outline, whose own double-click report a selection change in
        // between can swallow.
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            doubleClickItem(m_outlineView->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        return handleDragEvent(event) ||
               VLAbstractRepositorySidebarViewController::eventFilter(watched, event);
    }
    if (m_outlineView && watched == m_outlineView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            deleteSelectedItems();
            return true;
        }
    }
    return VLAbstractRepositorySidebarViewController::eventFilter(watched, event);
}
