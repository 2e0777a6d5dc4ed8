/*
 * Runs the repository sidebar: builds the outline, creates the objects that belong to one
 * repository, and keeps rows, selection and expansion in step with it. Notifications and settings
 * add bits to m_reloadOptions, which reloadPendingSections() spends in one reload once the refs
 * are at hand. The reload comes back through the model's signals, where itemsWillChange() notes
 * the selection and itemsDidChange() or itemsDidReload() restores it. While rows change,
 * m_reloadingOutlineView keeps the outline's own selection signals from reaching the delegate.
 * Selections asked for before the first load wait in m_pendingSelection.
 */
#include "VLRepositorySidebarViewController.h"

#include "Assert.h"
#include "KDOutlineView.h"
#include "KDResponderChain.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLDeleteKeyFilter.h"
#include "VLGitNotificationManager.h"
#include "VLGitRef.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLMenuGenerator.h"
#include "VLRepositorySidebarCellView.h"
#include "VLRepositorySidebarContextMenuPresenter.h"
#include "VLRepositorySidebarDraggingController.h"
#include "VLRepositorySidebarDropHandler.h"
#include "VLRepositorySidebarExpansionController.h"
#include "VLRepositorySidebarFooterView.h"
#include "VLRepositorySidebarItemCommands.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRepositorySidebarRefsPrefetch.h"
#include "VLRepositorySidebarSelectionModel.h"
#include "VLRepositorySidebarViewControllerDelegate.h"
#include "VLSidebarActivityViewController.h"
#include "VLSidebarDefaults.h"
#include "VLTagSignaturePopoverPresenter.h"
#include "VLTagsSortSettingsController.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLViewSettingsObserver.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Type = VLRepositorySidebarItemType;
using SelectionType = VLRepositorySidebarSelectionType;
using Section = VLRepositorySidebarItemsController::Section;

// Names of the values updateViewState() stores; updateViewComponents() asks under the same names
// which of them changed.
const char InitialSidebarItemsLoadedKey[] = "initialSidebarItemsLoaded";
const char GroupsRefsKey[] = "groupsRefs";
const char ShowsReflogKey[] = "showsReflog";
const char TagsSortSettingsKey[] = "tagsSortSettings";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Types not listed have no selection type: indexForSelectionType() never matches them and
// selectionType() asserts on them.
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
    , m_contextMenuPresenter(std::make_unique<VLRepositorySidebarContextMenuPresenter>())
{
    registerCommands();
}

VLRepositorySidebarViewController::~VLRepositorySidebarViewController()
{
    // The model is a child object and is deleted after this class's members, the items controller
    // among them. Detached here, its destructor does not reach for a controller that is gone. The
    // model is null if the view was never loaded.
    if (m_model)
        m_model->setItemsController(nullptr);
}

QWidget* VLRepositorySidebarViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* outline = new KDOutlineView(view);
    // Return is the keyboard's double click: it checks the chosen branch or tag out.
    outline->setReturnAction([this](const QModelIndex& index) { doubleClickItem(index); });
    m_outlineView = outline;
    m_outlineView->setObjectName(QStringLiteral("repositorySidebar"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setUniformRowHeights(false);
    m_outlineView->setIndentation(14);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click checks a branch or tag out through eventFilter(), so it must not also fold
    // the row.
    m_outlineView->setExpandsOnDoubleClick(false);
    m_model = new VLRepositorySidebarOutlineModel(this);
    m_outlineView->setModel(m_model);
    // Comes after setModel(), which installs a selection model of its own, and before the
    // connection to selectionModel() below, which would otherwise listen to the replaced one.
    m_outlineView->setSelectionModel(new VLRepositorySidebarSelectionModel(m_model, m_outlineView));
    m_cellView = new VLRepositorySidebarCellView(m_outlineView);
    m_outlineView->setItemDelegate(m_cellView);
    layout->addWidget(m_outlineView);
    m_footerView = new VLRepositorySidebarFooterView([this] { return repository() != nullptr; }, view);
    layout->addWidget(m_footerView);
    // Both helpers keep working on the outline and the model passed in, so they are made once
    // these exist.
    m_expansionController =
        std::make_unique<VLRepositorySidebarExpansionController>(*m_outlineView, *m_model, userDefaults());
    m_dropHandler = std::make_unique<VLRepositorySidebarDropHandler>(*m_outlineView, *m_model, *m_cellView);

    connect(m_model, &VLRepositorySidebarOutlineModel::itemsDidReload, this, [this] { itemsDidReload(); });
    connect(m_model, &VLRepositorySidebarOutlineModel::itemsWillChange, this, [this] { itemsWillChange(); });
    connect(m_model, &VLRepositorySidebarOutlineModel::itemsDidChange, this, [this] { itemsDidChange(); });
    // Rows that arrive in an existing tree come in folded; this lets the expansion controller open
    // them.
    connect(
        m_model, &VLRepositorySidebarOutlineModel::itemsInserted, this,
        [this](const QList<QModelIndex>& indexes) { m_expansionController->expandInsertedItems(indexes); });
    // Selection changes made by the user and by selectItem() both arrive here. The ones that
    // happen while rows change are left to itemsDidChange().
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineSelectionDidChange(); });
    connect(m_outlineView, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { m_expansionController->itemExpansionDidChange(index, true); });
    connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        m_expansionController->itemExpansionDidChange(index, false);
    });
    // A click on History while it alone is selected leaves the history's sub-view; on it or on a ref,
    // the view shows that row's history again, whatever the list's own menu showed since.
    connect(m_outlineView, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Passes over a click that leaves several rows selected and one on a row that is not the
        // selected one, such as a group header.
        const QList<VLRepositorySidebarItem*> items = selectedItems();
        if (items.size() != 1 || m_model->itemForIndex(index) != items.first())
            return;
        const bool isHistory = items.first()->itemType() == Type::History;
        // The selection itself is the same, so Qt sends no signal and the delegate is told by
        // hand.
        if (isHistory)
            notifySelectionChange();
        if ((isHistory || items.first()->isRefItemType()) && delegate())
            delegate()->repositorySidebarViewControllerDidClickSelectedItem(*this);
    });
    m_outlineView->setDragEnabled(true);
    m_outlineView->setAcceptDrops(true);
    m_outlineView->setDragDropMode(QAbstractItemView::DragDrop);
    m_outlineView->setDropIndicatorShown(false);
    // Mouse and drag events go to the viewport and not to the outline itself, so the filter has to
    // sit there.
    m_outlineView->viewport()->installEventFilter(this);
    new VLDeleteKeyFilter(m_outlineView, [this] {
        if (selectedItems().isEmpty())
            return false;
        deleteSelectedItems();
        return true;
    });
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenuAtPosition(position); });
    return view;
}

QToolButton* VLRepositorySidebarViewController::addButton() const
{
    return m_footerView ? m_footerView->addButton() : nullptr;
}

QToolButton* VLRepositorySidebarViewController::activityButton() const
{
    return m_footerView ? m_footerView->activityButton() : nullptr;
}

bool VLRepositorySidebarViewController::isActivityViewExpanded() const
{
    // Counts as expanded before the view has been loaded.
    return !m_footerView || m_footerView->isActivityViewExpanded();
}

void VLRepositorySidebarViewController::toggleActivityView()
{
    // The command can come before the view was shown, when there is no footer yet.
    loadViewIfNeeded();
    m_footerView->toggleActivityView();
}

void VLRepositorySidebarViewController::viewDidLoad()
{
    VLAbstractRepositorySidebarViewController::viewDidLoad();
    // The fields need their real values before updateViewState() stores them. The keys are named
    // here, but observing runs from viewDidAppear() to viewWillDisappear().
    readViewSettings();
    userDefaultsObserver().setKeys(
        {key(VLUserDefaultsGroupsRefsInSidebar), key(VLUserDefaultsShowReflogInSidebar)});
}

void VLRepositorySidebarViewController::readViewSettings()
{
    m_groupsRefs = userDefaults().boolForKey(key(VLUserDefaultsGroupsRefsInSidebar));
    m_showsReflog = userDefaults().boolForKey(key(VLUserDefaultsShowReflogInSidebar));
    // The tag order comes from the shared settings controller, not from a key named above, and its
    // changes arrive in tagsSortSettingsDidChange().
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

// Copies the fields into the view state, which works out what changed. Code that changes one of
// these fields must call update() for the change to take effect.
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
        // The order of this teardown matters. The model lets go of the items controller first,
        // then the objects made with a reference to it go, and the controller goes last. With the
        // prefetch gone, a read still under way for the old repository ends without touching
        // anything.
        m_expansionController->reset();
        m_initialSidebarItemsLoaded = false;
        m_model->setItemsController(nullptr);
        m_draggingController.reset();
        m_activityViewController.reset();
        m_refsPrefetch.reset();
        m_sidebarItemsController.reset();
        // Without a repository the objects stay null, which is why the methods below test for the
        // items controller.
        if (repository()) {
            m_sidebarItemsController = std::make_unique<VLRepositorySidebarItemsController>(repository());
            // Set before the first reload, so that the first rows are already grouped and sorted
            // by the current settings.
            m_sidebarItemsController->setGroupsRefItems(m_groupsRefs);
            m_sidebarItemsController->setShowsReflog(m_showsReflog);
            m_sidebarItemsController->setTagsSortSettings(m_tagsSortSettings);
            m_model->setItemsController(m_sidebarItemsController.get());
            m_refsPrefetch = std::make_unique<VLRepositorySidebarRefsPrefetch>(*m_sidebarItemsController);
            m_draggingController = std::make_unique<VLRepositorySidebarDraggingController>(
                repository(), *m_sidebarItemsController);
            m_activityViewController = std::make_unique<VLSidebarActivityViewController>(
                repository(), VLSidebarActivityViewController::activityManager());
            m_footerView->setActivityView(m_activityViewController->view());
            // Work that runs shows with its Cancel button, even after the list was hidden; the list
            // folds away when its last run leaves, but stays open when its button opened it empty.
            connect(m_activityViewController.get(), &VLSidebarActivityViewController::activitiesDidReload,
                    this, [this, wasActive = false]() mutable {
                        // Opened by its button with nothing running, both flags are false and the
                        // list is left as it is. A run that starts makes isActive true and opens
                        // it; when the last one ends, isActive is false but wasActive true, and it
                        // folds once.
                        const bool isActive = m_activityViewController->isActive();
                        if (isActive || wasActive)
                            m_footerView->setActivityViewExpanded(isActive);
                        wasActive = isActive;
                    });
            m_activityViewController->reloadActivities();
            m_footerView->setActivityViewExpanded(m_activityViewController->isActive());
            // Just marks the sections. The reload itself follows in viewDidUpdate(), after the
            // components are in place.
            m_reloadOptions |= Section::AllSections;
        }
    }
    // Saving waits for the first rows, so the still empty outline of a repository just opened is
    // not recorded as its state.
    if (state.hasChangedValueForKey(key(InitialSidebarItemsLoadedKey)) && m_initialSidebarItemsLoaded &&
        repository())
        m_expansionController->startSavingForRepositoryUUID(repository()->uuid());
    // A new repository got its settings above and has a full reload pending, so the single changes
    // need no handling.
    if (!m_sidebarItemsController || repositoryChanged)
        return;
    // Grouping puts refs into folders, which changes the rows of the three groups that hold refs.
    // The reflog's row stands in the workspace, and the tag order touches the tags alone.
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

// Requests add up as bits: branches and tags asked for while the refs are still being read become
// one reload of both.
void VLRepositorySidebarViewController::reloadSection(int section)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_sidebarItemsController)
        return;
    m_reloadOptions |= section;
    reloadPendingSections();
}

// Called after each update as well as by reloadSection(), so having nothing to do is common. The
// prefetch is made right after the items controller and needs no check of its own.
void VLRepositorySidebarViewController::reloadPendingSections()
{
    if (m_reloadOptions == 0 || !m_sidebarItemsController)
        return;
    // On false the bits stay in m_reloadOptions, and the callback comes back here to spend them.
    // The guarded pointer covers a callback that arrives after this controller has gone.
    if (!m_refsPrefetch->hasRefsAtHand([self = QPointer<VLRepositorySidebarViewController>(this)] {
            if (self)
                self->reloadPendingSections();
        }))
        return;
    // The bits are zeroed before the reload starts, so a request made while it runs is kept for
    // the next one instead of being wiped afterwards.
    m_sidebarItemsController->reloadWithOptions(std::exchange(m_reloadOptions, 0));
}

void VLRepositorySidebarViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    reloadSection(Section::Workspace);
    // A rebase that started or ended in a terminal, or was stopped before the window opened, often
    // reaches the refs before the status that names the branch it rewrites.
    if (m_sidebarItemsController && !m_sidebarItemsController->isInitialReload() &&
        !m_sidebarItemsController->loader().namedRebaseIsCurrent())
        reloadSection(Section::Branches);
}

void VLRepositorySidebarViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VL_ASSERT_MAIN_THREAD();
    // What the update changed, when it says so, changes only those rows; anything else reloads the group.
    if (m_refsPrefetch)
        m_refsPrefetch->sectionsDidChange(Section::Branches);
    const std::optional<VLUpdateChangeset> changeset = VLGitNotificationManager::changeset(notification);
    // False means that the changeset could not be applied to the rows as they are, and the whole
    // group is read again.
    if (changeset && m_sidebarItemsController &&
        m_sidebarItemsController->updateBranchesWithChangeset(*changeset))
        return;
    reloadSection(Section::Branches);
}

void VLRepositorySidebarViewController::repositoryDidUpdateTags(const Notification&)
{
    // As for branches, the prefetch is told first: tags it is still reading are then read anew by
    // the fill.
    if (m_refsPrefetch)
        m_refsPrefetch->sectionsDidChange(Section::Tags);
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
    // The timer keeps the identifier and not the item, as a reload may replace the row while the
    // spinner turns.
    const QString identifier = m_sidebarItemsController->workingCopyItem()->identifier();
    m_cellView->addProgressIndicator(identifier);
    // The spinner turns while the row is repainted.
    auto* timer = new QTimer(m_outlineView);
    timer->setObjectName(QStringLiteral("workingCopyProgressTimer"));
    connect(timer, &QTimer::timeout, this, [this, timer, identifier] {
        // Stops once repositoryDidUpdateWorkingCopy() has removed the indicator. The last repaint
        // wipes the spinner off the row. If the row is gone, the index is invalid, its rectangle
        // empty and the repaint does nothing.
        if (!m_cellView->progressIndicatorEnabled(identifier)) {
            timer->deleteLater();
            m_outlineView->viewport()->update(m_outlineView->visualRect(indexForIdentifier(identifier)));
            return;
        }
        m_outlineView->viewport()->update(m_outlineView->visualRect(indexForIdentifier(identifier)));
    });
    // Every 50 milliseconds, about 20 repaints a second, each of one row.
    timer->start(50);
}

void VLRepositorySidebarViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    if (m_sidebarItemsController && m_sidebarItemsController->workingCopyItem())
        m_cellView->removeProgressIndicator(m_sidebarItemsController->workingCopyItem()->identifier());
}

void VLRepositorySidebarViewController::userDefaultsDidChangeKey(const QString&, const QVariantMap&)
{
    // The key is not looked at: the settings are read again as a whole, and the view state finds
    // the one that differs.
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
    // True from the first load on. The update lets updateViewComponents() start saving the
    // expansion, and selectItemFoundBy() stops queueing requests.
    if (!m_initialSidebarItemsLoaded) {
        m_initialSidebarItemsLoaded = true;
        update();
    }
    // Opening and folding rows can disturb the selection; the flag keeps that from being reported
    // as the user's choice.
    m_reloadingOutlineView = true;
    if (repository())
        m_expansionController->restoreExpandedItems(repository()->uuid(), *m_sidebarItemsController);
    m_reloadingOutlineView = false;
    // Comes after the saved state, as the default groups are opened just when nothing was
    // restored.
    m_expansionController->expandDefaultItemsUnlessRestored(*m_sidebarItemsController);
    // The request is taken out before it runs, because running it may select and queue again. A
    // finder that finds nothing leaves the choice to the default below.
    if (m_pendingSelection)
        selectItem(std::exchange(m_pendingSelection, nullptr)(*m_sidebarItemsController));
    if (m_outlineView->selectionModel()->selectedRows().isEmpty())
        selectDefaultItem();
}

// Notes what itemsDidChange() needs later: the identifiers selected, and the parent and row of the
// topmost selected item. They must be taken before rows change, since a removed row takes its
// selection with it.
void VLRepositorySidebarViewController::itemsWillChange()
{
    m_reloadingOutlineView = true;
    m_currentItemSelection = selectedItemIdentifiers();
    const QModelIndexList rows = m_outlineView->selectionModel()->selectedRows();
    // Compared by position on screen, as selectedRows() promises no order.
    const auto first =
        std::min_element(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
            return m_outlineView->visualRect(a).top() < m_outlineView->visualRect(b).top();
        });
    m_currentSelectionParent = first == rows.end() ? QModelIndex() : first->parent();
    // Without a selection the row is -1, which rowThatTookTheSelectionsPlace() takes as no place
    // to fill.
    m_currentSelectionRow = first == rows.end() ? -1 : first->row();
}

QModelIndex VLRepositorySidebarViewController::rowThatTookTheSelectionsPlace() const
{
    // Only a row under the same parent: a group or folder that went with the selection leaves none.
    if (m_currentSelectionRow < 0 || !m_currentSelectionParent.isValid())
        return {};
    const int count = m_model->rowCount(m_currentSelectionParent);
    // Of rows 0 to 4, losing row 2 tries 2 first, which is the former row 3, then 1. Losing row 4
    // leaves four rows, so the first try is 3. An empty parent gives -1 and thus no index. The
    // second try also covers a folder in the first place, which cannot be selected.
    for (const int row : {std::min(m_currentSelectionRow, count - 1), m_currentSelectionRow - 1}) {
        const QModelIndex index = m_model->index(row, 0, m_currentSelectionParent);
        if (index.isValid() && (m_model->flags(index) & Qt::ItemIsSelectable))
            return index;
    }
    return {};
}

// Settles the selection once the rows stand: a vanished row is followed to its new name or
// replaced by a neighbour, and otherwise a changed selection is reported once.
void VLRepositorySidebarViewController::itemsDidChange()
{
    // Lowered first, because the selections made below are meant to reach the delegate through
    // outlineSelectionDidChange().
    m_reloadingOutlineView = false;
    const QStringList selection = selectedItemIdentifiers();
    const auto& replaced = m_sidebarItemsController->replacedItemIdentifiers();
    const bool renamed = replaced && !replaced->second.isEmpty();
    // Taken out here, so the memory of a vanished row lasts for the next change only, unless it is
    // set again below.
    const QString goneItemIdentifier = std::exchange(m_goneItemIdentifier, QString());
    const QStringList selectionInPlaceOfGoneItem = std::exchange(m_selectionInPlaceOfGoneItem, {});
    if (selection.isEmpty() && !m_currentItemSelection.isEmpty()) {
        // A renamed branch or remote is followed under its new name; a row that went otherwise gives
        // its place to the row below it, or above, so that the keyboard goes on there.
        if (renamed && m_currentItemSelection == QStringList{replaced->first}) {
            selectItem(m_sidebarItemsController->itemForIdentifier(replaced->second));
            return;
        }
        if (const QModelIndex next = rowThatTookTheSelectionsPlace(); next.isValid()) {
            m_outlineView->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
            m_outlineView->scrollTo(next);
        } else {
            selectDefaultItem();
        }
        // Set after the new selection, not before: selecting calls outlineSelectionDidChange(),
        // which clears both fields. One row is remembered; of several, a rename could not say
        // which to follow.
        if (m_currentItemSelection.size() == 1) {
            m_goneItemIdentifier = m_currentItemSelection.first();
            m_selectionInPlaceOfGoneItem = selectedItemIdentifiers();
        }
        return;
    }
    // A rename can arrive as two changes. If "a" goes first, a neighbour is selected in its place;
    // when the next change reports "a" as now "b", the selection moves on to "b". A row the user
    // picks in between clears the memory, so that choice stays.
    if (renamed && replaced->first == goneItemIdentifier && selection == selectionInPlaceOfGoneItem) {
        selectItem(m_sidebarItemsController->itemForIdentifier(replaced->second));
        return;
    }
    // Signals were held back while rows changed, so a difference that remains is told here.
    if (selection != m_currentItemSelection)
        notifySelectionChange();
}

void VLRepositorySidebarViewController::outlineSelectionDidChange()
{
    if (m_reloadingOutlineView)
        return;
    // Reached by a selection outside a row change, which ends the wait for a renamed row.
    m_goneItemIdentifier.clear();
    m_selectionInPlaceOfGoneItem.clear();
    // The sidebar is not left without a selection. Selecting the default raises this signal again,
    // and the delegate is told then.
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

// The items are borrowed from the tree, so the pointers must not be kept past its next change.
// Empty before the view is loaded.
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

// Identifiers can be compared from before to after a change, when the items themselves may have
// been replaced.
QStringList VLRepositorySidebarViewController::selectedItemIdentifiers() const
{
    QStringList identifiers;
    for (const VLRepositorySidebarItem* item : selectedItems())
        identifiers.append(item->identifier());
    return identifiers;
}

VLRepositorySidebarSelectionType VLRepositorySidebarViewController::selectionType() const
{
    // Nothing, several rows and one row are told apart first; the type of the item matters for a
    // single row alone.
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
    // Reached by a single selected item whose type selectionTypeOfItemType() does not list.
    VL_ASSERT(false,
              QStringLiteral("Unknown selection type for items: %1").arg(items.first()->description()));
    return SelectionType::Unknown;
}

// Null and empty differ: an empty list means that nothing is selected, null that at least one
// selected row has no ref.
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
    // Answers for a single ref. Two selected branches give null, and so does a row such as the
    // working copy.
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
    // Null also when the row stands for an object of another kind.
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

// An unknown identifier gives an invalid index.
QModelIndex VLRepositorySidebarViewController::indexForIdentifier(const QString& identifier) const
{
    if (!m_sidebarItemsController)
        return {};
    return m_model->indexForItem(m_sidebarItemsController->itemForIdentifier(identifier));
}

// Searches depth first from the top and returns the first match, a parent before its children. For
// the type of local branches that is the topmost branch, inside a folder or not.
QModelIndex
VLRepositorySidebarViewController::indexForSelectionType(VLRepositorySidebarSelectionType type) const
{
    if (!m_sidebarItemsController)
        return {};
    std::function<QModelIndex(const QModelIndex&)> find = [&](const QModelIndex& parent) -> QModelIndex {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            const VLRepositorySidebarItem* item = m_model->itemForIndex(index);
            // An item without a selection type compares as unequal to any type.
            if (selectionTypeOfItemType(item->itemType()) == type)
                return index;
            if (const QModelIndex found = find(index); found.isValid())
                return found;
        }
        return {};
    };
    return find({});
}

// Null is a regular answer of the finders, for a row that does not exist, and leaves the selection
// as it is.
void VLRepositorySidebarViewController::selectItem(VLRepositorySidebarItem* item)
{
    loadViewIfNeeded();
    if (!item)
        return;
    // A row inside a folded group is opened up first, so that the new selection can be seen.
    m_expansionController->expandParentsOfItem(*item);
    const QModelIndex index = m_model->indexForItem(item);
    if (!index.isValid())
        return;
    // Goes through the selection model's rules, so an item that cannot be selected does not
    // replace the selection.
    m_outlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_outlineView->scrollToTop();
}

// The finder may be kept until the first load, so whatever it captures must still be good then. A
// later request replaces one that waits.
void VLRepositorySidebarViewController::selectItemFoundBy(ItemFinder find)
{
    // A window restored at a view asks for its row before the first load has made the rows: the
    // request waits for that load, which would otherwise select the working copy.
    if (!m_sidebarItemsController || !m_initialSidebarItemsLoaded) {
        m_pendingSelection = std::move(find);
        return;
    }
    // The rows are there, so an older request must not come back at the next reload and undo this
    // one.
    m_pendingSelection = nullptr;
    selectItem(find(*m_sidebarItemsController));
}

void VLRepositorySidebarViewController::selectDefaultItem()
{
    // A view asked for before the rows arrive stands: the default is what shows without one.
    if (m_pendingSelection && !m_initialSidebarItemsLoaded)
        return;
    // A bare repository has no working tree, so its default is the history.
    const bool isBare = repository() && repository()->isBare();
    // Before the first load this is queued like any other request, and a view asked for afterwards
    // takes its place.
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

// Differs from the other selections because its row may be hidden by a setting: the row is
// selected if present, otherwise shown first and selected on a second call.
void VLRepositorySidebarViewController::selectReflog()
{
    if (!m_sidebarItemsController || !m_initialSidebarItemsLoaded) {
        // Runs after the first load, so the inner call gets past this test. It selects the row or
        // shows it by itself, and the null return tells the caller that nothing is left to select.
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
    // The fields are read again at once instead of waiting for the defaults' observer. The changed
    // value makes the update ask for the workspace's reload, which brings the row.
    userDefaults().setValue(key(VLUserDefaultsShowReflogInSidebar), true);
    readViewSettings();
    update();
    // Tried once more from the queue, and just when the row exists by then. Without that test a
    // missing row would lead back here for nothing.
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
    // The name is captured by value, as the finder can wait in m_pendingSelection long after the
    // caller's string has gone. The finders below do the same.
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

// With three branches selected, a right-click on one of them affects all three; on a fourth it
// affects that one alone and leaves the selection as it is. A click beside the rows affects
// nothing.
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
    // The position is mapped from the viewport, whose coordinates indexAt() and the menu request
    // use. The handler holds a guarded pointer, as the entry can be chosen after the sidebar has
    // gone.
    return m_contextMenuPresenter->showMenuForItems(
        items, repository(), m_outlineView->window(), m_outlineView->viewport()->mapToGlobal(position),
        [self = QPointer<VLRepositorySidebarViewController>(this)](const std::shared_ptr<VLGitTag>& tag) {
            if (self)
                self->showSignatureOfTag(tag);
        });
}

void VLRepositorySidebarViewController::deleteSelectedItems()
{
    VLRepositorySidebarItemCommands::deleteItems(selectedItems(), repository());
}

void VLRepositorySidebarViewController::doubleClickItem(const QModelIndex& index)
{
    // Reached by a double click and by Return. A click on empty space has no item and does
    // nothing.
    if (const VLRepositorySidebarItem* item = m_model->itemForIndex(index))
        VLRepositorySidebarItemCommands::checkOutItem(*item, repository());
}

void VLRepositorySidebarViewController::showSignatureOfTag(const std::shared_ptr<VLGitTag>& tag)
{
    if (!tag || !m_outlineView || !repository() || !m_sidebarItemsController)
        return;
    // The row is looked up by name again, since rows may have changed between opening the menu and
    // choosing the entry. A tag whose row is gone shows nothing.
    const VLRepositorySidebarItem* item = m_sidebarItemsController->tagItemForRefName(tag->refName());
    const QModelIndex index = item ? indexForIdentifier(item->identifier()) : QModelIndex();
    if (!index.isValid())
        return;
    // Made at the first use and kept for later ones.
    if (!m_tagSignaturePresenter)
        m_tagSignaturePresenter = new VLTagSignaturePopoverPresenter(m_outlineView->viewport());
    // Scrolling comes before visualRect(), whose answer depends on the scroll position; the other
    // way round the signature would point at the row's old place.
    m_outlineView->scrollTo(index);
    m_tagSignaturePresenter->showSignatureOfTag(repository(), tag->refName(),
                                                m_outlineView->visualRect(index), *m_outlineView->viewport());
}

bool VLRepositorySidebarViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_outlineView && watched == m_outlineView->viewport()) {
        // Taken before the outline, whose own double-click report a selection change in
        // between can swallow.
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            doubleClickItem(m_outlineView->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        // The double click is acted on but not swallowed: like other events it goes on to the drop
        // handler and then to the base class. The dragging controller is null without a
        // repository.
        return m_dropHandler->handleDragEvent(*event, m_draggingController.get()) ||
               VLAbstractRepositorySidebarViewController::eventFilter(watched, event);
    }
    return VLAbstractRepositorySidebarViewController::eventFilter(watched, event);
}
