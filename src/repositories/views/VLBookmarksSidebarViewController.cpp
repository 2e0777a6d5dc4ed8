/*
 * Turns the stored tree of repositories and groups into rows of an outline, and the user's clicks,
 * menus, edits and drops into commands on the bookmarks controller. The item controller reads the
 * store and reports what changed through delegate calls, which build, move or delete rows and keep
 * m_rows, the map from item identifier to row, in step. Edits do not write into the rows: they go
 * to the store, whose notification reloads the items. While rows change by code, m_reloading is
 * set, so that the outline's signals are not taken for the user's selection, rename or opening of
 * a row. Rows are remembered across reloads by identifier, since a reload may delete the row
 * objects.
 */
#include "VLBookmarksSidebarViewController.h"

#include "KDMenu.h"
#include "KDResponderChain.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLBookmark.h"
#include "VLBookmarkActionsValidator.h"
#include "VLBookmarkHelpers.h"
#include "VLBookmarkNotificationManager.h"
#include "VLBookmarksController.h"
#include "VLBookmarksSearchScopeConfiguration.h"
#include "VLBookmarksSidebarDraggingValidator.h"
#include "VLBookmarksSidebarItem.h"
#include "VLBookmarksSidebarItemController.h"
#include "VLBookmarksSidebarOutlineView.h"
#include "VLDeleteKeyFilter.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLImages.h"
#include "VLRepositoryActionsValidator.h"
#include "VLRepositoryFoldersWatcher.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSingleLineText.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

// Keeps the order of the items, which decides the order in which dragged rows are moved.
QList<std::shared_ptr<VLBookmark>> bookmarksOf(const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items)
{
    QList<std::shared_ptr<VLBookmark>> bookmarks;
    for (const auto& item : items)
        bookmarks.append(item->bookmark());
    return bookmarks;
}

} // namespace

// Runs before there is a view, so what is connected here has to cope with a missing outline:
// configureRepositoryRows, revealBookmarks and the focus handler each check for it.
VLBookmarksSidebarViewController::VLBookmarksSidebarViewController(QObject* parent)
    : VLViewController(parent)
    , m_bookmarkController(std::make_unique<VLBookmarksController>())
    , m_expandedRows(QString::fromLatin1(VLBookmarksSidebarAutosaveName),
                     VLBookmarksSidebarOutlineView::IdentifierRole)
    , m_missingFoldersWatcher(new VLRepositoryFoldersWatcher(this))
{
    // The watcher closes a loop: a change of a watched folder validates the bookmarks, the
    // validation restyles the rows, and restyling them hands the watcher its new list of missing
    // folders.
    connect(m_missingFoldersWatcher, &VLRepositoryFoldersWatcher::repositoryFoldersDidChange, this,
            [this] { m_bookmarkController->validateBookmarks(); });
    connect(m_bookmarkController.get(), &VLBookmarksController::repositoriesDidValidate, this,
            [this] { configureRepositoryRows(); });
    connect(m_bookmarkController.get(), &VLBookmarksController::shouldRevealBookmarks, this,
            [this](const QList<std::shared_ptr<VLBookmark>>& bookmarks) { revealBookmarks(bookmarks); });
    // A folder moved or deleted outside shows dimmed when the user comes back to the list: the
    // folders are checked in the background as its window becomes active.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        // Focus moving to another window, or out of the application (null), checks nothing. The
        // view is asked for only once it is loaded.
        if (focused && isViewLoaded() && view()->isVisible() && view()->window()->windowHandle() == focused)
            m_bookmarkController->validateBookmarks();
    });
    // Done here rather than with the view: addCommand asks respondsToAction to tell this
    // controller's commands from the window's.
    registerCommands();
}

// Defined here, where the types held by unique pointers are complete.
VLBookmarksSidebarViewController::~VLBookmarksSidebarViewController() = default;

// Looked up at the first call and kept. A null icon is not remembered as an answer, so a failed
// lookup is tried again for the next folder row.
const QIcon& VLBookmarksSidebarViewController::folderIcon()
{
    if (m_folderIcon.isNull())
        m_folderIcon = VLImages::folderIcon();
    return m_folderIcon;
}

// Builds the widgets and nothing more: the outline above, a bar with two menu buttons below.
// Signals are connected in viewDidLoad, and the rows come with its first reload.
QWidget* VLBookmarksSidebarViewController::loadView()
{
    // Made once: each icon read from its file is parsed anew. The folder icon comes with the first
    // folder row: finding it reads the icon theme's index, which a list without folders never needs.
    m_bookmarkIcon = VLImages::imageNamed(QStringLiteral("sidebar_bookmark"));
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLBookmarksSidebarView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_outlineView = new VLBookmarksSidebarOutlineView(view);
    m_outlineView->setObjectName(QStringLiteral("bookmarksOutlineView"));
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The stretch of 1 gives the outline the height the bar leaves.
    layout->addWidget(m_outlineView, 1);

    auto* bar = new QWidget(view);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    m_addButton = new QToolButton(bar);
    m_addButton->setObjectName(QStringLiteral("bookmarksAddButton"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(tr("Add Repository"));
    // The button shows a bare symbol, so its tool tip doubles as the name read out by assistive
    // tools.
    m_addButton->setAccessibleName(m_addButton->toolTip());
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    // Left empty here: viewDidLoad fills the menu each time it is about to show. The button owns
    // it.
    m_addButton->setMenu(new QMenu(m_addButton));
    m_actionButton = new QToolButton(bar);
    m_actionButton->setObjectName(QStringLiteral("bookmarksActionButton"));
    m_actionButton->setText(QStringLiteral("⋯"));
    m_actionButton->setToolTip(tr("Actions"));
    m_actionButton->setAccessibleName(m_actionButton->toolTip());
    m_actionButton->setPopupMode(QToolButton::InstantPopup);
    m_actionButton->setMenu(new QMenu(m_actionButton));
    barLayout->addWidget(m_addButton);
    barLayout->addWidget(m_actionButton);
    barLayout->addStretch(1);
    layout->addWidget(bar);
    return view;
}

// The order matters: the drop callbacks, signal handlers, item controller and observers are in
// place before the reload at the end, which creates the rows through the delegate calls.
void VLBookmarksSidebarViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    m_outlineView->setDropValidator([this](const QMimeData& data, QTreeWidgetItem* parent, qsizetype index) {
        return validateDrop(data, parent, index);
    });
    m_outlineView->setDropHandler([this](const QMimeData& data, QTreeWidgetItem* parent, qsizetype index) {
        acceptDrop(data, parent, index);
    });
    // Selection changes made by code are skipped. They would otherwise overwrite
    // m_chosenIdentifiers, the very list from which changeRows restores the selection.
    connect(m_outlineView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_reloading)
            return;
        // Kept as identifiers, so that the choice outlives the deletion and rebuilding of its
        // rows.
        m_chosenIdentifiers = selectedRowIdentifiers();
        // The folder of a row the user picks may have gone since the list was last checked.
        m_bookmarkController->validateBookmarks();
        Q_EMIT selectionDidChange();
    });
    // A double click and Return both open the selected repository.
    connect(m_outlineView, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem*) { openRepository(false); });
    // Qt sends this signal for a change of a row's tool tip, colour or own roles too, not for
    // edited text alone. Code that sets data on a row already in the outline therefore has to hold
    // m_reloading, or the change would be committed as a rename.
    connect(m_outlineView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int) {
        if (!m_reloading)
            commitRename(row, row->text(0));
    });
    // Answers false when nothing is selected and true once the delete command was performed. No
    // row counts as clicked outside a menu, so the command acts on the selection.
    new VLDeleteKeyFilter(m_outlineView, [this] {
        if (selectedObjects().isEmpty())
            return false;
        performAction(QStringLiteral("delete:"), this);
        return true;
    });
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { showContextMenu(point); });
    // Refilled at each opening, because whether a command is enabled is worked out once, as it is
    // added.
    connect(m_addButton->menu(), &QMenu::aboutToShow, this, [this] {
        m_addButton->menu()->clear();
        fillAddMenu(*m_addButton->menu());
    });
    // Works on the selection, unlike the context menu, which starts from the clicked row.
    connect(m_actionButton->menu(), &QMenu::aboutToShow, this, [this] {
        m_actionButton->menu()->clear();
        fillMenuForBookmarks(*m_actionButton->menu(), selectedObjects());
    });
    // Without a main context there is no item controller; changeRows then returns before it
    // touches the outline.
    if (const auto context = ManagedObjectContext::mainContext()) {
        m_itemController = std::make_unique<VLBookmarksSidebarItemController>(*context);
        m_itemController->setDelegate(this);
    }
    // True during a reload or a search, when rows open and close for reasons other than the user's
    // choice and their state should not be stored.
    m_expandedRows.follow(*m_outlineView,
                          [this] { return m_reloading || !m_itemController->filter().isEmpty(); });
    m_bookmarksObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLBookmarksDidUpdateNotification), nullptr,
        [this](const Notification&) { reloadBookmarks(); });
    // These notifications concern repositories, not the tree, so the rows are restyled in place
    // instead of being reloaded.
    for (const char* name : {VLGitRepositoryDidUpdateNotification, VLGitRepositoryDidChangeNotification,
                             VLGitRepositoriesDidUpdateNotification})
        m_repositoryObservers.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr, [this](const Notification&) { configureRepositoryRows(); }));
    // Comes last: the rows are made by the delegate calls this triggers, and their open state is
    // read from m_expandedRows.
    reloadBookmarks();
}

VLBookmarksSidebarOutlineView* VLBookmarksSidebarViewController::outlineView() const
{
    return m_outlineView;
}

// Brings the repository rows up to date with their repositories without adding, moving or removing
// one, so selection and open groups stay as they are. Group rows are skipped. Runs after a
// validation and on the repository notifications.
void VLBookmarksSidebarViewController::configureRepositoryRows()
{
    // Rows went with their outline.
    if (!m_outlineView) {
        // The map holds plain pointers, which dangle once the outline has deleted its rows.
        m_rows.clear();
        return;
    }
    // Only a row whose repository changed its validity changes: configureRow sets what differs.
    // A row dimmed or shown again is no edit of its title, which would rename the bookmark.
    const QScopedValueRollback reloading(m_reloading, true);
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row)
        if (const auto item = itemForIdentifier(row.key()); item && !item->isFolderItem())
            configureRow(row.value(), *item);
    // Both follow from the rows just restyled: a repository that became invalid may need watching,
    // one that is valid again drops out of the list.
    showDistinguishingFolders();
    watchMissingRepositoryFolders();
}

// Works out the list anew from the rows in the outline, after each change of the rows and each
// restyling.
void VLBookmarksSidebarViewController::watchMissingRepositoryFolders()
{
    // Only the dimmed rows whose folders are gone: one that is there but no repository comes back
    // by no folder's return. In path order, so that the same rows keep the same watches.
    QList<std::shared_ptr<VLGitRepository>> missing;
    // Two rows may share one repository object, which is then listed once.
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        const auto item = itemForIdentifier(row.key());
        const auto repository = item && !item->isFolderItem() ? item->repository() : nullptr;
        if (repository && !repository->isValid() && !missing.contains(repository) &&
            !VLRepositoryFoldersWatcher::repositoryFoldersExist(*repository))
            missing.append(repository);
    }
    std::sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) {
        return a->fileURL().toLocalFile() < b->fileURL().toLocalFile();
    });
    // Handed over even when empty, so that repositories found again do not stay on the watcher's
    // list.
    m_missingFoldersWatcher->setRepositories(missing);
}

// Ties the sidebar to the window it is now in: the window is given to the bookmarks controller
// before the folders are checked, and the search is connected last. viewWillDisappear undoes this.
void VLBookmarksSidebarViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_bookmarkController->setWindow(view()->window());
    m_bookmarkController->validateBookmarks();
    m_outlineView->setFocus();
    // Looked up at each appearance, as it belongs to the window. It may be null, and the list is
    // then shown unfiltered.
    m_searchController =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        // Made once and registered again at later appearances.
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLBookmarksSearchScopeConfiguration>(this);
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
        // Takes over a search that is already active, instead of waiting for its next change.
        searchControllerDidUpdate();
    }
}

// Unregisters while the search controller is still known, then drops the pointer, the filter and
// the window.
void VLBookmarksSidebarViewController::viewWillDisappear()
{
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    // The filter is cleared through changeRows, so that rows the search had hidden return and the
    // chosen ones among them are selected again.
    if (!m_itemController->filter().isEmpty())
        changeRows([this] { m_itemController->setFilter({}); });
    m_bookmarkController->setWindow(nullptr);
    VLViewController::viewWillDisappear();
}

// Makes the trimmed text of the first search token the filter; further tokens are not read. No
// token, or one of spaces alone, gives an empty filter, which stands for the whole tree.
void VLBookmarksSidebarViewController::searchControllerDidUpdate()
{
    const QList<VLSearchToken> search =
        m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    const QString filter = search.isEmpty() ? QString() : search.first().searchText.trimmed();
    // Typing a space after “lib” still trims to “lib” and leaves the rows alone. A null and an
    // empty QString compare equal, so starting with no search changes nothing either.
    if (filter != m_itemController->filter())
        changeRows([this, filter] { m_itemController->setFilter(filter); });
}

// Reads the search again rather than assuming it is empty, so what the controller still reports as
// active decides.
void VLBookmarksSidebarViewController::searchControllerDidEndSearching()
{
    searchControllerDidUpdate();
}

// Safe to call before the view is loaded, as changeRows then does nothing.
void VLBookmarksSidebarViewController::reloadBookmarks()
{
    changeRows([this] { m_itemController->reload(); });
}

// The way through which reloads and filter changes reach the rows. The change makes the item
// controller call the delegate methods below; around it, signals are silenced and the selection is
// restored. Say A and B are chosen and a search hides B: A is selected, but both stay in
// m_chosenIdentifiers, so clearing the search selects both again. A selection the user makes
// during the search replaces that list.
void VLBookmarksSidebarViewController::changeRows(const std::function<void()>& change)
{
    if (!m_outlineView || !m_itemController)
        return;
    // The delegate methods that set the flag themselves restore its earlier value, here true, so
    // it holds until it is cleared below.
    m_reloading = true;
    // One repaint for the whole change, however many rows it touches.
    m_outlineView->setUpdatesEnabled(false);
    // The delegate calls are expected to arrive before this returns, while the flag is set and
    // repainting is off.
    change();
    // A row moved to another place is taken out and put back, which drops its selection; one a
    // search hid comes back unselected.
    if (selectedRowIdentifiers() != m_chosenIdentifiers)
        selectRows(m_chosenIdentifiers);
    // Without a search every row is in the outline: a chosen row not there is gone for good.
    if (m_itemController->filter().isEmpty())
        m_chosenIdentifiers = selectedRowIdentifiers();
    m_outlineView->setUpdatesEnabled(true);
    // Cleared after the selection is restored; earlier, the steps of selectRows would count as
    // picks by the user.
    m_reloading = false;
    // Rows may have come or gone, and with them repositories whose folders are missing.
    watchMissingRepositoryFolders();
    // Sent once for the whole change, in place of the signals held back, and also when the same
    // rows are selected as before, since what they show may have changed.
    Q_EMIT selectionDidChange();
}

// Replaces the whole outline. Clearing it loses the selection and the open rows: the open ones are
// restored here from m_expandedRows, the selection afterwards by changeRows.
void VLBookmarksSidebarViewController::bookmarksSidebarItemControllerDidReloadItems(
    VLBookmarksSidebarItemController& controller)
{
    // Emptied together with the outline, whose clear() deletes the rows the map points to. makeRow
    // registers the new ones.
    m_rows.clear();
    m_outlineView->clear();
    for (const auto& item : controller.items())
        m_outlineView->addTopLevelItem(makeRow(item));
    // Rows stored open of which none is here are an earlier store's: one rebuilt from the backup
    // gives every row a new identifier.
    if (std::none_of(m_expandedRows.identifiers().cbegin(), m_expandedRows.identifiers().cend(),
                     [this](const QString& identifier) { return m_rows.contains(identifier); }))
        m_expandedRows.forgetAll();
    // Done once the rows are in the outline, since a row outside a tree widget cannot be expanded.
    for (int i = 0; i < m_outlineView->topLevelItemCount(); ++i)
        m_expandedRows.openKeptRows(m_outlineView->topLevelItem(i));
    // The first start shows the root open and nothing else.
    if (!m_expandedRows.isStored())
        for (const auto& item : controller.items())
            if (item->isFolderItem())
                openRow(m_rows.value(item->identifier()));
    // Needs the complete map: which names collide shows only when the rows are all there.
    showDistinguishingFolders();
}

// Removes the rows whose items are no longer among the parent's children. The indexes are not
// used; the item tree is read as it stands after the change, so the item controller has to have
// updated it before calling.
void VLBookmarksSidebarViewController::bookmarksSidebarItemControllerDidDeleteItems(
    VLBookmarksSidebarItemController&, const QList<qsizetype>&,
    const std::shared_ptr<VLBookmarksSidebarItem>& parent)
{
    // A null parent stands for the top level. A parent without a row has no child rows to remove.
    QTreeWidgetItem* parentRow = rowForParentItem(parent);
    if (!parentRow)
        return;
    // By identity: a row moved into another parent earlier in this reload is already gone.
    QSet<QString> kept;
    for (const auto& item : childItemsOfParent(parent))
        kept.insert(item->identifier());
    // With no child left, the rows are taken out in one change of the model instead of one for
    // each.
    if (kept.isEmpty()) {
        const QList<QTreeWidgetItem*> rows = parentRow->takeChildren();
        for (QTreeWidgetItem* row : rows) {
            // Before the deletion, as it reads the identifiers of the row and of the rows below
            // it, which are deleted along with it.
            forgetRows(row);
            delete row;
        }
        showDistinguishingFolders();
        return;
    }
    // Runs from the end, so that removing a row does not shift those still to be looked at. With
    // rows 1 and 2 of four gone, 2 is taken first and 1 keeps its place.
    for (int i = parentRow->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = parentRow->child(i);
        if (kept.contains(row->data(0, VLBookmarksSidebarOutlineView::IdentifierRole).toString()))
            continue;
        forgetRows(row);
        delete parentRow->takeChild(i);
    }
    showDistinguishingFolders();
}

// Puts rows at the given places of the parent's new child list. An item that still has a row was
// moved, and its row is reused; the others get new rows, inserted in runs. Indexes 2, 3 and 6 with
// new items make two runs: two rows go in at 2, then one at 6.
void VLBookmarksSidebarViewController::bookmarksSidebarItemControllerDidInsertItems(
    VLBookmarksSidebarItemController&, const QList<qsizetype>& indexes,
    const std::shared_ptr<VLBookmarksSidebarItem>& parent)
{
    QTreeWidgetItem* parentRow = rowForParentItem(parent);
    if (!parentRow)
        return;
    // A copy that shares ownership of the items, which keeps the plain item pointers collected in
    // the inserted list valid to the end of the method.
    const auto children = childItemsOfParent(parent);
    // New rows at consecutive places go in together, each run one change of the outline's model.
    QList<QTreeWidgetItem*> run;
    qsizetype runStart = 0;
    QList<std::pair<QTreeWidgetItem*, const VLBookmarksSidebarItem*>> inserted;
    const auto insertRun = [&] {
        if (run.isEmpty())
            return;
        // The place is capped at the number of rows present, so one past the end appends.
        // Inserting hands the rows over to the parent row.
        parentRow->insertChildren(int(std::min<qsizetype>(runStart, parentRow->childCount())), run);
        run.clear();
    };
    for (const qsizetype index : indexes) {
        const auto& item = children.at(index);
        QTreeWidgetItem* row = m_rows.value(item->identifier());
        // A row moved from another parent keeps its own rows and their state.
        if (row) {
            // The waiting run goes in first, because the index of the moved row counts the rows
            // before it.
            insertRun();
            // A row has to leave its old place before it can be inserted elsewhere. Qt gives null
            // as the parent of a top-level row, which is taken from the outline itself.
            if (QTreeWidgetItem* oldParent = row->parent())
                oldParent->removeChild(row);
            else
                m_outlineView->takeTopLevelItem(m_outlineView->indexOfTopLevelItem(row));
            parentRow->insertChild(int(std::min<qsizetype>(index, parentRow->childCount())), row);
        } else {
            // The run goes on only while the index follows directly on its last row: after 2 and 3
            // the next expected is 2 + 2 = 4, so 6 starts a new one.
            if (run.isEmpty() || runStart + run.size() != index) {
                insertRun();
                runStart = index;
            }
            row = makeRow(item);
            run.append(row);
        }
        // Repositories have no rows below them to open.
        if (item->isFolderItem())
            inserted.append({row, item.get()});
    }
    // The last run has no following index to push it in.
    insertRun();
    // Rows expand once they are in the outline.
    for (const auto& [row, item] : std::as_const(inserted)) {
        // A group that arrives with children is opened; an empty one only if it was kept open
        // before.
        if (!item->childItems().isEmpty() || m_expandedRows.contains(item->identifier()))
            openRow(row);
        // Also restores the open groups further down in the inserted rows.
        m_expandedRows.openKeptRows(row);
    }
    // Opens the group that received the rows, so that they can be seen. The invisible root is no
    // row to open.
    if (parent && parent->isFolderItem() && parentRow != m_outlineView->invisibleRootItem())
        openRow(parentRow);
    showDistinguishingFolders();
}

// Changes the contents of rows and leaves their places alone. Items without a row are passed over.
void VLBookmarksSidebarViewController::bookmarksSidebarItemControllerDidUpdateItems(
    VLBookmarksSidebarItemController&, const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items)
{
    // A new title set on a row would otherwise come back through itemChanged and be committed as a
    // rename.
    const QScopedValueRollback reloading(m_reloading, true);
    for (const auto& item : items)
        if (QTreeWidgetItem* row = m_rows.value(item->identifier()))
            configureRow(row, *item);
    // A changed title can start or end a collision of names, which affects rows other than the
    // updated ones.
    showDistinguishingFolders();
}

void VLBookmarksSidebarViewController::showDistinguishingFolders()
{
    // Repositories listed under one name each show the end of their folder's path that tells them
    // apart; only what differs is set, as a change of a row's data is a change of the model.
    const QScopedValueRollback reloading(m_reloading, true);
    // Grouping by title first means that a folder is compared with those of its namesakes alone.
    // “app” in /work/app and in /home/app form one group of two, and each is compared with the
    // other.
    QHash<QString, QList<QPair<QTreeWidgetItem*, QString>>> rowsByTitle;
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        const auto item = itemForIdentifier(row.key());
        if (item && !item->isFolderItem() && item->repository())
            rowsByTitle[item->title()].append({row.value(), item->repository()->fileURL().toLocalFile()});
    }
    // A title listed once goes through as well, with no other folders, so that a row whose
    // namesake has gone has its value worked out anew.
    for (const auto& rows : std::as_const(rowsByTitle))
        for (const auto& [row, folder] : rows) {
            // Rows are told apart by pointer, not by path: two rows for one folder each count the
            // other.
            QStringList otherFolders;
            for (const auto& other : rows)
                if (other.first != row)
                    otherFolders.append(other.second);
            const QString distinguishingFolder = VLGitViewHelpers::distinguishingFolder(folder, otherFolders);
            // A role that is not set reads as an empty string, so a row that needs no folder is
            // left untouched. An empty result clears the role instead of storing an empty text.
            if (row->data(0, VLBookmarksSidebarOutlineView::DistinguishingFolderRole).toString() !=
                distinguishingFolder)
                row->setData(0, VLBookmarksSidebarOutlineView::DistinguishingFolderRole,
                             distinguishingFolder.isEmpty() ? QVariant() : QVariant(distinguishingFolder));
        }
}

// Null stands for the top level, as in the delegate calls. The result is null for a parent that
// has no row, which callers have to check.
QTreeWidgetItem* VLBookmarksSidebarViewController::rowForParentItem(
    const std::shared_ptr<VLBookmarksSidebarItem>& parent) const
{
    return parent ? m_rows.value(parent->identifier()) : m_outlineView->invisibleRootItem();
}

// Follows the same convention as rowForParentItem, so the two together give the rows and the items
// of one level.
QList<std::shared_ptr<VLBookmarksSidebarItem>> VLBookmarksSidebarViewController::childItemsOfParent(
    const std::shared_ptr<VLBookmarksSidebarItem>& parent) const
{
    return parent ? parent->childItems() : m_itemController->items();
}

// Builds the row with its whole subtree and registers them by identifier. The row is outside the
// outline when returned and belongs to the caller until it is inserted; opening it has to wait
// until then.
QTreeWidgetItem*
VLBookmarksSidebarViewController::makeRow(const std::shared_ptr<VLBookmarksSidebarItem>& item)
{
    auto* row = new QTreeWidgetItem;
    // Replaces an entry already stored under the identifier. forgetRows relies on this to tell an
    // outdated row from the registered one.
    m_rows.insert(item->identifier(), row);
    row->setData(0, VLBookmarksSidebarOutlineView::IdentifierRole, item->identifier());
    // The flags carry rules that other methods read. The root can take drops but cannot be
    // selected, renamed or dragged, and revealBookmarks, selectBookmarkWithID and editRow refuse
    // it by these flags. Other groups allow all of it, and a repository all but a drop onto
    // itself.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (item->isBookmarkRootFolderType()) {
        QFont font = row->font(0);
        font.setBold(true);
        row->setFont(0, font);
        flags |= Qt::ItemIsDropEnabled;
    } else {
        flags |= Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    }
    if (item->isFolderItem()) {
        flags |= Qt::ItemIsDropEnabled;
        // Shows the expander even while the group is empty.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    row->setFlags(flags);
    if (!item->isBookmarkRootFolderType())
        row->setIcon(0, item->isFolderItem() ? folderIcon() : m_bookmarkIcon);
    // The row is in no outline yet, so the values set here send no itemChanged signal.
    configureRow(row, *item);
    for (const auto& child : item->childItems())
        row->addChild(makeRow(child));
    return row;
}

// Shared by new rows and rows already shown. For the latter the caller holds m_reloading, since
// each value set sends itemChanged.
void VLBookmarksSidebarViewController::configureRow(QTreeWidgetItem* row,
                                                    const VLBookmarksSidebarItem& item) const
{
    // Only what differs is set: each value set on a row in the outline is a change of its model.
    const QString title = item.title();
    if (row->text(0) != title)
        row->setText(0, title);
    // Tool tip and dimming belong to repositories.
    if (item.isFolderItem())
        return;
    // A bookmark without a repository gets an empty tool tip and is not dimmed.
    const auto& repository = item.repository();
    const QString toolTip = repository ? repository->fileURL().toLocalFile() : QString();
    if (row->toolTip(0) != toolTip)
        row->setToolTip(0, toolTip);
    // A repository whose folder is gone or no longer a repository shows dimmed; the others keep the
    // outline's own colour, so that a row made or kept valid sets nothing.
    const bool isDimmed = repository && !repository->isValid();
    // A colour set on the row is itself the record that the row is dimmed. When that agrees with
    // the repository's state nothing is done; otherwise the colour is set or taken away.
    if (isDimmed == row->data(0, Qt::ForegroundRole).isValid())
        return;
    if (isDimmed)
        row->setForeground(0, m_outlineView->palette().color(QPalette::Disabled, QPalette::Text));
    else
        row->setData(0, Qt::ForegroundRole, QVariant());
}

// Removes a row and the rows below it from the map and deletes nothing. Has to run before the row
// is deleted.
void VLBookmarksSidebarViewController::forgetRows(QTreeWidgetItem* row)
{
    // A row moved elsewhere in this reload is no longer the one registered under its identifier.
    const QString identifier = row->data(0, VLBookmarksSidebarOutlineView::IdentifierRole).toString();
    if (m_rows.value(identifier) == row)
        m_rows.remove(identifier);
    for (int i = 0; i < row->childCount(); ++i)
        forgetRows(row->child(i));
}

// The row has to be in the outline, or expanding it has no effect. During a search the row opens
// without being stored as open.
void VLBookmarksSidebarViewController::openRow(QTreeWidgetItem* row)
{
    row->setExpanded(true);
    // A row opened here, not by the user (the root at the first start, a group as rows go into it),
    // is open at the next start too: it is what the user saw at quitting.
    if (m_itemController->filter().isEmpty())
        m_expandedRows.keepOpen(*row);
}

// Empty before the view is loaded. A selected row whose item is gone is left out.
QList<std::shared_ptr<VLBookmarksSidebarItem>> VLBookmarksSidebarViewController::selectedItems() const
{
    QList<std::shared_ptr<VLBookmarksSidebarItem>> items;
    if (!m_outlineView)
        return items;
    // In outline order, whatever order the rows were selected in.
    for (QTreeWidgetItemIterator it(m_outlineView, QTreeWidgetItemIterator::Selected); *it; ++it) {
        if (auto item = itemForRow(*it))
            items.append(std::move(item));
    }
    return items;
}

// Needs the outline. Reads the rows from top to bottom, as the remembered list was read, so
// changeRows can compare the two; a changed order at worst selects the same rows again.
QStringList VLBookmarksSidebarViewController::selectedRowIdentifiers() const
{
    QStringList identifiers;
    for (QTreeWidgetItemIterator it(m_outlineView, QTreeWidgetItemIterator::Selected); *it; ++it)
        identifiers.append((*it)->data(0, VLBookmarksSidebarOutlineView::IdentifierRole).toString());
    return identifiers;
}

// The caller has to hold m_reloading. The list passed in is m_chosenIdentifiers itself, and the
// selection handler would replace it at clearSelection, before the loop has read it.
void VLBookmarksSidebarViewController::selectRows(const QStringList& identifiers)
{
    m_outlineView->clearSelection();
    bool isFirst = true;
    for (const QString& identifier : identifiers) {
        QTreeWidgetItem* row = m_rows.value(identifier);
        // Hidden by a search or deleted: the identifier is skipped, and changeRows decides whether
        // to keep it.
        if (!row)
            continue;
        // The first row found becomes the current one for the keyboard. NoUpdate keeps this from
        // touching the selection.
        if (isFirst)
            m_outlineView->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        row->setSelected(true);
        isFirst = false;
    }
}

// Selects the rows of the bookmarks and opens the groups around them. m_reloading is not set here,
// so the new selection is remembered and announced like one made by the user.
void VLBookmarksSidebarViewController::revealBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks)
{
    if (!m_outlineView)
        return;
    QList<QTreeWidgetItem*> rows;
    // Bookmarks without a row, and the root, which cannot be selected, are left out.
    for (const auto& bookmark : bookmarks)
        if (QTreeWidgetItem* row = rowForBookmark(bookmark); row && (row->flags() & Qt::ItemIsSelectable))
            rows.append(row);
    // With nothing to show, the present selection stays.
    if (rows.isEmpty())
        return;
    m_outlineView->clearSelection();
    m_outlineView->setCurrentItem(rows.first(), 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* row : std::as_const(rows)) {
        // Groups are opened around each row, not just around the first, to which the outline
        // scrolls.
        for (QTreeWidgetItem* group = row->parent(); group; group = group->parent())
            openRow(group);
        row->setSelected(true);
    }
    m_outlineView->scrollToItem(rows.first());
}

QList<std::shared_ptr<VLBookmark>> VLBookmarksSidebarViewController::selectedObjects() const
{
    return bookmarksOf(selectedItems());
}

// Null for no selection and for several rows alike. Ignores the clicked row, unlike
// singleAffectedBookmark.
std::shared_ptr<VLBookmark> VLBookmarksSidebarViewController::selectedBookmark() const
{
    const auto selected = selectedObjects();
    return selected.size() == 1 ? selected.first() : nullptr;
}

// Replaces the selection and returns true, or changes nothing and returns false where the bookmark
// has no row or its row cannot be selected.
bool VLBookmarksSidebarViewController::selectBookmarkWithID(const QString& bookmarkIdentifier)
{
    const auto item =
        m_itemController ? m_itemController->itemForBookmarkWithID(bookmarkIdentifier) : nullptr;
    QTreeWidgetItem* row = item ? m_rows.value(item->identifier()) : nullptr;
    if (!row || !(row->flags() & Qt::ItemIsSelectable))
        return false;
    m_outlineView->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    return true;
}

// Takes an empty identifier, as a click on empty space leaves it, and a missing item controller;
// both give null.
std::shared_ptr<VLBookmarksSidebarItem>
VLBookmarksSidebarViewController::itemForIdentifier(const QString& identifier) const
{
    return m_itemController && !identifier.isEmpty() ? m_itemController->itemForIdentifier(identifier)
                                                     : nullptr;
}

// A null row gives a null item, which the drop methods read as the top level.
std::shared_ptr<VLBookmarksSidebarItem>
VLBookmarksSidebarViewController::itemForRow(const QTreeWidgetItem* row) const
{
    return row ? itemForIdentifier(row->data(0, VLBookmarksSidebarOutlineView::IdentifierRole).toString())
               : nullptr;
}

// Walks the outline and compares object IDs instead of pointers, so a bookmark object other than
// the one the item holds still finds its row.
QTreeWidgetItem*
VLBookmarksSidebarViewController::rowForBookmark(const std::shared_ptr<VLBookmark>& bookmark) const
{
    if (!bookmark || !m_outlineView)
        return nullptr;
    const auto objectID = bookmark->objectID();
    for (QTreeWidgetItemIterator it(m_outlineView); *it; ++it) {
        const auto item = itemForRow(*it);
        if (item && item->bookmark()->objectID() == objectID)
            return *it;
    }
    return nullptr;
}

// Decides what a command acts on. With A and B selected, a menu opened on C affects C alone, while
// one opened on A affects both. Without a clicked row, or if its item has gone meanwhile, it is
// the selection.
QList<std::shared_ptr<VLBookmark>> VLBookmarksSidebarViewController::affectedObjects() const
{
    if (const auto clicked = itemForIdentifier(m_clickedIdentifier)) {
        const QTreeWidgetItem* row = rowForBookmark(clicked->bookmark());
        if (row && !row->isSelected())
            return {clicked->bookmark()};
    }
    return selectedObjects();
}

// For commands that make sense for one bookmark: none and several both give null, and the command
// does nothing.
std::shared_ptr<VLBookmark> VLBookmarksSidebarViewController::singleAffectedBookmark() const
{
    const auto affected = affectedObjects();
    return affected.size() == 1 ? affected.first() : nullptr;
}

// The names are the link between menu and command: addCommand stores the same string as the
// action's object name and performs it by that name.
void VLBookmarksSidebarViewController::registerCommands()
{
    registerAction(QStringLiteral("openBookmark:"), [this](QObject*) { openRepository(false); });
    registerAction(QStringLiteral("openRepository:"), [this](QObject*) { openRepository(false); });
    registerAction(QStringLiteral("openRepositoryInNewWindow:"), [this](QObject*) { openRepository(true); });
    // The captured pointer leads to a string literal, which lasts as long as the program. The name
    // is passed on to tell the two commands apart.
    for (const char* command : {"openInFinder:", "openInTerminal:"}) {
        registerAction(QString::fromLatin1(command), [this, command](QObject*) {
            if (const auto bookmark = singleAffectedBookmark())
                m_bookmarkController->openBookmarkFolder(bookmark, QString::fromLatin1(command));
        });
    }
    // A selected group becomes the parent. With a repository, several rows or none selected, a
    // null parent is passed.
    registerAction(QStringLiteral("addBookmark:"), [this](QObject*) {
        const auto selected = selectedBookmark();
        m_bookmarkController->addBookmarkToParentBookmark(selected && selected->isBookmarkFolder() ? selected
                                                                                                   : nullptr);
    });
    registerAction(QStringLiteral("addBookmarkFolder:"), [this](QObject*) { addBookmarkFolder(); });
    registerAction(QStringLiteral("searchLocalHardDrive:"),
                   [this](QObject*) { m_bookmarkController->searchLocalHardDrive(); });
    registerAction(QStringLiteral("createRepository:"),
                   [this](QObject*) { m_bookmarkController->createRepository(); });
    registerAction(QStringLiteral("locateBookmark:"), [this](QObject*) {
        if (const auto bookmark = singleAffectedBookmark())
            m_bookmarkController->locateBookmark(bookmark);
    });
    // Starts the editor in the row and returns; the new name arrives later through itemChanged and
    // commitRename.
    registerAction(QStringLiteral("renameBookmark:"), [this](QObject*) {
        if (const auto bookmark = singleAffectedBookmark())
            editRow(rowForBookmark(bookmark));
    });
    // Takes exactly one bookmark, whereas the two commands below take as many as are affected.
    registerAction(QStringLiteral("deleteBookmark:"), [this](QObject*) {
        if (const auto bookmark = singleAffectedBookmark())
            m_bookmarkController->deleteBookmarks({bookmark});
    });
    const auto deleteAffected = [this](QObject*) {
        const auto affected = affectedObjects();
        if (!affected.isEmpty())
            m_bookmarkController->deleteBookmarks(affected);
    };
    registerAction(QStringLiteral("deleteBookmarks:"), deleteAffected);
    registerAction(QStringLiteral("delete:"), deleteAffected);
    registerAction(QStringLiteral("sortChildBookmarksByName:"), [this](QObject*) {
        if (const auto bookmark = singleAffectedBookmark())
            m_bookmarkController->sortChildBookmarksByNameOfParentBookmark(bookmark);
    });
    // The root has no parent, so the command does nothing there.
    registerAction(QStringLiteral("sortBookmarksInParentFolderByName:"), [this](QObject*) {
        if (const auto bookmark = singleAffectedBookmark(); bookmark && bookmark->parent())
            m_bookmarkController->sortChildBookmarksByNameOfParentBookmark(bookmark->parent());
    });
}

// Identifies the command by the action's object name, which has to be set before the call. The
// bookmark validator is asked before the repository one, and a command neither knows is disabled.
bool VLBookmarksSidebarViewController::validateUserInterfaceItem(QAction* item)
{
    // Looks at the selection alone, not at a clicked row.
    if (item->objectName() == QLatin1String("delete:"))
        return !selectedObjects().isEmpty();
    if (item->objectName() == QLatin1String("searchLocalHardDrive:"))
        return true;
    VLBookmarkActionsValidator bookmarkValidator;
    // In a context menu this depends on m_clickedIdentifier, which has to be set before the menu
    // is filled.
    bookmarkValidator.setBookmarks(affectedObjects());
    if (bookmarkValidator.canValidateUserInterfaceItem(item))
        return bookmarkValidator.validateUserInterfaceItem(item);
    VLRepositoryActionsValidator repositoryValidator;
    if (repositoryValidator.canValidateUserInterfaceItem(item))
        return repositoryValidator.validateUserInterfaceItem(item);
    return false;
}

// Adds a command that is either this controller's own or sent to the window's responder chain, and
// settles at once whether it is enabled.
QAction* VLBookmarksSidebarViewController::addCommand(QMenu& menu, const QString& title, const char* command)
{
    QAction* action = menu.addAction(title);
    const QString name = QString::fromLatin1(command);
    // Set before the validation below, which reads the command from it.
    action->setObjectName(name);
    // Cloning is the window's, which this sidebar asks and hands the command to.
    if (!respondsToAction(name)) {
        action->setEnabled(KDResponderChain::validateItem(action, m_outlineView->window()));
        connect(action, &QAction::triggered, this, [this, name] {
            KDResponderChain::sendAction(name, nullptr, m_outlineView->window());
        });
        return action;
    }
    action->setEnabled(validateUserInterfaceItem(action));
    // The menu's rows stay the affected ones until the command has run.
    connect(action, &QAction::triggered, this, [this, name, clicked = m_clickedIdentifier] {
        m_clickedIdentifier = clicked;
        performAction(name, this);
        m_clickedIdentifier.clear();
    });
    return action;
}

// Shared by the context menu and the action button. Commands that do not apply are still added and
// show disabled, except that several bookmarks offer deletion alone and “Locate” appears for a
// repository only.
void VLBookmarksSidebarViewController::fillMenuForBookmarks(
    QMenu& menu, const QList<std::shared_ptr<VLBookmark>>& bookmarks)
{
    if (bookmarks.size() > 1) {
        addCommand(menu, tr("Delete %1 items…").arg(bookmarks.size()), "deleteBookmarks:");
        return;
    }
    // Null for an empty list; the titles then name no bookmark.
    const auto bookmark = bookmarks.value(0);
    const bool isRepository = bookmark && bookmark->isBookmark();
    // The title comes from a temporary item, so the menu names the repository as its row does, on
    // a single line.
    const QString name =
        isRepository ? KDMenuItemTitle(VLSingleLineText::fromText(VLBookmarksSidebarItem(bookmark).title()))
                     : QString();
    addCommand(menu, isRepository ? tr("Open “%1”").arg(name) : tr("Open Repository"), "openRepository:");
    addCommand(menu,
               isRepository ? tr("Open “%1” in New Window").arg(name) : tr("Open Repository in New Window"),
               "openRepositoryInNewWindow:");
    if (isRepository)
        addCommand(menu, tr("Locate “%1”…").arg(name), "locateBookmark:");
    menu.addSeparator();
    addCommand(menu, tr("Show in File Manager"), "openInFinder:");
    addCommand(menu, tr("Open in Terminal"), "openInTerminal:");
    menu.addSeparator();
    addCommand(menu, tr("Rename"), "renameBookmark:");
    // Groups are named here too, unlike in the titles above. The root and an empty selection get
    // the plain title.
    addCommand(
        menu,
        !bookmark || bookmark->isRootBookmark()
            ? tr("Delete…")
            : tr("Delete “%1”…")
                  .arg(KDMenuItemTitle(VLSingleLineText::fromText(VLBookmarksSidebarItem(bookmark).title()))),
        "deleteBookmark:");
    menu.addSeparator();
    addCommand(menu, tr("Sort Child Items by Name"), "sortChildBookmarksByName:");
    addCommand(menu, tr("Sort Parent Folder by Name"), "sortBookmarksInParentFolderByName:");
}

void VLBookmarksSidebarViewController::fillAddMenu(QMenu& menu)
{
    addCommand(menu, tr("New Group"), "addBookmarkFolder:");
    menu.addSeparator();
    addCommand(menu, tr("Add Repository…"), "addBookmark:");
    addCommand(menu, tr("Create New Local Repository…"), "createRepository:");
    menu.addSeparator();
    // Not among the commands registered here, so addCommand routes both clone commands to the
    // window.
    addCommand(menu, tr("Clone Git Repository…"), "cloneGitRepository:");
    addCommand(menu, tr("Clone SVN Repository…"), "cloneSVNRepository:");
    menu.addSeparator();
    addCommand(menu, tr("Search Local Hard Drive…"), "searchLocalHardDrive:");
}

// The point is in the coordinates of the viewport, as itemAt and mapToGlobal below expect.
void VLBookmarksSidebarViewController::showContextMenu(const QPoint& point)
{
    const QTreeWidgetItem* row = m_outlineView->itemAt(point);
    // Set before the menu is filled, because both affectedObjects and addCommand read it. An
    // identifier is kept rather than the row, which a reload could delete while the menu is open.
    m_clickedIdentifier =
        row ? row->data(0, VLBookmarksSidebarOutlineView::IdentifierRole).toString() : QString();
    QMenu menu(m_outlineView);
    menu.setObjectName(QStringLiteral("bookmarksContextMenu"));
    // A click on empty space shows an empty menu.
    if (row)
        fillMenuForBookmarks(menu, affectedObjects());
    // Returns once the menu has closed.
    menu.exec(m_outlineView->viewport()->mapToGlobal(point));
    // Otherwise later commands from the keyboard would still act on the row clicked here.
    m_clickedIdentifier.clear();
}

// Beeps unless exactly one bookmark is affected and the validator lets it be opened. Double click,
// Return and the menu commands all come through here.
void VLBookmarksSidebarViewController::openRepository(bool inNewWindow)
{
    const auto bookmark = singleAffectedBookmark();
    VLBookmarkActionsValidator validator;
    validator.setBookmarks({bookmark});
    if (!bookmark || !validator.validateOpenBookmark()) {
        QApplication::beep();
        return;
    }
    m_bookmarkController->openBookmark(bookmark, inNewWindow);
}

// Creates a group near the selection, or at the start of the root when nothing is selected, and
// opens its name for editing.
void VLBookmarksSidebarViewController::addBookmarkFolder()
{
    ErrorPtr ignored;
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return;
    auto reference = VLBookmarkHelpers::firstTopLevelBookmarkFromBookmarks(selectedObjects());
    qsizetype index = 0;
    // A selected repository with sorting order 3 gives index 4, the place right after it.
    if (reference)
        index = reference->sortingOrder() + 1;
    else
        reference = VLBookmark::fetchRootBookmarkWithManagedObjectContext(*context, &ignored);
    if (!reference)
        return;
    // A repository holds no children, so the group goes into the repository's parent.
    const auto parent = reference->isBookmark() ? reference->parent() : reference;
    // The callback may run after this controller is gone; the guarded pointer is then null and
    // nothing is done.
    QPointer<VLBookmarksSidebarViewController> self = this;
    m_bookmarkController->createNewBookmarkFolderInParentBookmark(
        parent, index, [self](const std::shared_ptr<VLBookmark>& folder, const ErrorPtr& error) {
            if (!self || error || !folder)
                return;
            // The folder is shown once the store's change has arrived; then its name is edited.
            self->reloadBookmarks();
            // Null when the group has no row, as under a search that does not match its name; it
            // then keeps its name without being edited.
            if (QTreeWidgetItem* row = self->rowForBookmark(folder))
                self->editRow(row);
        });
}

// Accepts null and rows that cannot be edited, the root among them, and does nothing for them. The
// row is selected alone before its editor opens.
void VLBookmarksSidebarViewController::editRow(QTreeWidgetItem* row)
{
    if (!row || !(row->flags() & Qt::ItemIsEditable))
        return;
    m_outlineView->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    m_outlineView->editItem(row, 0);
}

// Passes an edited name on to the store and returns whether it did. “ velto ” is handed over as
// “velto”. A name of spaces alone is refused, and the editor opens again over the stored name.
bool VLBookmarksSidebarViewController::commitRename(QTreeWidgetItem* row, const QString& text)
{
    const auto item = itemForRow(row);
    if (!item)
        return false;
    const QString title = text.trimmed();
    // The row shows the stored name until the rename arrives through the store.
    m_reloading = true;
    // Silenced, as setting the text sends itemChanged again and would lead straight back here.
    row->setText(0, item->title());
    m_reloading = false;
    if (title.isEmpty()) {
        // Waits for the next turn of the event loop, so that the editor now closing is done before
        // another opens. The row is found again by identifier, as a reload in between may have
        // replaced it.
        QTimer::singleShot(0, this, [self = QPointer(this), identifier = item->identifier()] {
            if (self)
                self->editRow(self->m_rows.value(identifier));
        });
        return false;
    }
    m_bookmarkController->renameBookmark(item->bookmark(), title);
    return true;
}

// Reads the dragged identifiers, one to a line, and keeps their order. Those without an item are
// skipped, as is the single empty string that splitting empty data gives.
QList<std::shared_ptr<VLBookmarksSidebarItem>>
VLBookmarksSidebarViewController::itemsFromPasteboard(const QMimeData& data) const
{
    QList<std::shared_ptr<VLBookmarksSidebarItem>> items;
    const auto identifiers =
        QString::fromUtf8(data.data(QString::fromLatin1(VLBookmarkPasteboardType))).split(QLatin1Char('\n'));
    for (const QString& identifier : identifiers) {
        if (auto item = itemForIdentifier(identifier))
            items.append(std::move(item));
    }
    return items;
}

// Answers for a possible drop and changes nothing. Rows of this outline are looked for before file
// URLs, so data that carries both is treated as rows: those move, files are copied in as new
// bookmarks.
Qt::DropAction VLBookmarksSidebarViewController::validateDrop(const QMimeData& data, QTreeWidgetItem* parent,
                                                              qsizetype childIndex) const
{
    const auto proposed = itemForRow(parent);
    if (data.hasFormat(QString::fromLatin1(VLBookmarkPasteboardType))) {
        // A search shows its matches as one flat list: its places are none of the tree's.
        if (!m_itemController->filter().isEmpty())
            return Qt::IgnoreAction;
        return VLBookmarksSidebarDraggingValidator::validateDragOperationForDraggedItems(
                   itemsFromPasteboard(data), proposed, childIndex)
                   ? Qt::MoveAction
                   : Qt::IgnoreAction;
    }
    if (data.hasUrls())
        return VLBookmarksSidebarDraggingValidator::validateDragOperationForDraggedFileURLs(
                   data.urls(), proposed, childIndex)
                   ? Qt::CopyAction
                   : Qt::IgnoreAction;
    return Qt::IgnoreAction;
}

// Carries out a drop without judging it again, and tests the formats in the same order as
// validateDrop, so both treat the data alike.
void VLBookmarksSidebarViewController::acceptDrop(const QMimeData& data, QTreeWidgetItem* parent,
                                                  qsizetype childIndex)
{
    const auto proposed = itemForRow(parent);
    const auto parentBookmark = proposed ? proposed->bookmark() : nullptr;
    // A drop onto a row itself comes with a negative index, such as -1, and becomes 0: the start
    // of that row's children.
    const qsizetype index = std::max<qsizetype>(childIndex, 0);
    if (data.hasFormat(QString::fromLatin1(VLBookmarkPasteboardType))) {
        // Rows are moved only into an existing parent; at the top level nothing happens. Files are
        // passed on even with a null parent.
        if (parentBookmark)
            m_bookmarkController->moveBookmarks(bookmarksOf(itemsFromPasteboard(data)), parentBookmark,
                                                index);
    } else if (data.hasUrls()) {
        m_bookmarkController->addBookmarksWithFileURLs(data.urls(), parentBookmark, index);
    }
}
