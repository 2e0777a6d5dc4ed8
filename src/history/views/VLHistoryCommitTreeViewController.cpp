/*
 * Shows the files of one commit as an outline filled folder by folder, or as the list of files a
 * search finds. The setters record a value and mark the view as out of date; updateViewComponents
 * later hands commit, path and pattern to the item controller and starts one reload. The
 * controller reports back through historyCommitTreeItemControllerDidFinishLoading, which rebuilds
 * the top level or one folder's rows. The maps m_items and m_treeItems tie rows to the
 * controller's items, so they have to change together with the rows. Opening, dragging and the
 * context menu all act on entries at m_commitHash.
 */
#include "VLHistoryCommitTreeViewController.h"

#include "KDAlert.h"
#include "VLCommitTreeEntryItem.h"
#include "VLCommitTreeLoadingItem.h"
#include "VLGitContextManager.h"
#include "VLGitExportTreeEntriesOperation.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRevisionFilePasteboardItem.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryTreeSearchScopeConfiguration.h"
#include "VLLazyStandardIconEngine.h"
#include "VLOpenFileController.h"
#include "VLRevisionFilesOpener.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"
#include "VLSingleLineText.h"
#include "VLTreeEntryMenuGenerator.h"
#include "VLWindowObserver.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The loading row shows only when the top level takes longer than this.
constexpr int LoadingRowDelay = 300; // milliseconds

} // namespace

VLHistoryCommitTreeViewController::VLHistoryCommitTreeViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLHistoryCommitTreeViewController::~VLHistoryCommitTreeViewController()
{
    // The item controller reports to this object, so it is detached first and nothing it still
    // does while being torn down reaches a half-destroyed delegate.
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
}

void VLHistoryCommitTreeViewController::setCommitHash(const QString& commitHash)
{
    if (commitHash == m_commitHash)
        return;
    m_commitHash = commitHash;
    // The search scope is made on first use. Until then the value only needs to be kept here, as
    // searchScopeConfiguration() passes it on when it makes the scope.
    if (m_searchScopeConfiguration)
        m_searchScopeConfiguration->setCommitHash(commitHash);
    setNeedsUpdate(true);
}

void VLHistoryCommitTreeViewController::setFilePath(const QString& filePath)
{
    if (filePath == m_filePath)
        return;
    m_filePath = filePath;
    if (m_searchScopeConfiguration)
        m_searchScopeConfiguration->setFilePath(filePath);
    setNeedsUpdate(true);
}

// Makes one attempt now and keeps the path for later ones: each finished load tries again, so the
// file may lie in folders not listed yet. An empty path cancels a pending reveal.
void VLHistoryCommitTreeViewController::revealFilePath(const QString& filePath)
{
    m_filePathToReveal = filePath;
    continueRevealingFilePath();
}

// Walks the path from the top on each call and stops where rows are still missing. For
// "src/ui/a.cpp" with only the top level listed, the first call expands src and returns; once its
// children arrive the next call expands ui, and the one after that selects a.cpp.
void VLHistoryCommitTreeViewController::continueRevealingFilePath()
{
    if (m_filePathToReveal.isEmpty() || !m_outlineView)
        return;
    // The deepest folder on the way that is listed: open it, or select the entry once it is there.
    const QStringList components = m_filePathToReveal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (qsizetype index = 0; index < components.size(); ++index) {
        path += (index ? QStringLiteral("/") : QString()) + components[index];
        const auto item = itemController().itemForFilePath(path);
        QTreeWidgetItem* treeItem = item ? treeItemForItem(item) : nullptr;
        if (!treeItem) {
            // Not listed (yet): the load of its folder is under way, or the tree lacks it.
            if (!itemController().isLoading())
                m_filePathToReveal.clear();
            return;
        }
        if (index + 1 == components.size()) {
            m_filePathToReveal.clear();
            m_outlineView->setCurrentItem(treeItem);
            m_outlineView->scrollToItem(treeItem);
            return;
        }
        // Expanding emits itemExpanded, whose handler asks for the folder's children. If they were
        // loaded before, the walk goes on in this pass; otherwise the finished load resumes it.
        if (!treeItem->isExpanded()) {
            treeItem->setExpanded(true);
            if (!itemController().hasLoadedChildItemsOfItem(item))
                return;
        }
    }
}

void VLHistoryCommitTreeViewController::setSearchPattern(const QString& pattern)
{
    if (pattern == m_searchPattern)
        return;
    m_searchPattern = pattern;
    setNeedsUpdate(true);
}

VLHistoryCommitTreeItemController& VLHistoryCommitTreeViewController::itemController()
{
    // The delegate is set before the controller is handed out, so no load can start that this
    // object is not told about.
    if (!m_itemController) {
        m_itemController = std::make_unique<VLHistoryCommitTreeItemController>(repository());
        m_itemController->setDelegate(this);
    }
    return *m_itemController;
}

// The outline is created in loadView, so the view is loaded first; a caller may ask before the
// view was ever shown.
VLHistoryCommitTreeOutlineView* VLHistoryCommitTreeViewController::outlineView()
{
    loadViewIfNeeded();
    return m_outlineView;
}

VLHistoryTreeSearchScopeConfiguration& VLHistoryCommitTreeViewController::searchScopeConfiguration()
{
    // A new scope takes the commit and path known by now; from then on the setters keep it
    // current. The repository has no such setter here and is handed over at each call instead.
    if (!m_searchScopeConfiguration) {
        m_searchScopeConfiguration = std::make_shared<VLHistoryTreeSearchScopeConfiguration>(this);
        m_searchScopeConfiguration->setCommitHash(m_commitHash);
        m_searchScopeConfiguration->setFilePath(m_filePath);
    }
    m_searchScopeConfiguration->setRepository(repository());
    return *m_searchScopeConfiguration;
}

void VLHistoryCommitTreeViewController::searchControllerDidUpdate()
{
    // Only the first active token filters the tree. Its text is trimmed, so a search for blanks
    // alone counts as no search.
    const QList<VLSearchToken> search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    setSearchPattern(search.isEmpty() ? QString() : search.first().searchText.trimmed());
    // Needed because setSearchPattern only marks the view as out of date.
    update();
}

void VLHistoryCommitTreeViewController::searchControllerDidEndSearching()
{
    setSearchPattern(QString());
    update();
}

void VLHistoryCommitTreeViewController::searchControllerDidDeactivateSearchScopeConfiguration()
{
    // What was typed here filters while the pane has the keyboard: once the list has the field,
    // nothing would show it, and it would go on hiding files of every commit chosen next.
    if (m_searchScopeConfiguration)
        VLSearchManager::sharedManager().removeAllSearchTokensForSearchScope(
            m_searchScopeConfiguration->searchScope());
    // The pattern that filters the tree is a copy held here, so dropping the tokens is followed by
    // clearing it.
    searchControllerDidEndSearching();
}

QWidget* VLHistoryCommitTreeViewController::searchControllerKeyView()
{
    return m_outlineView;
}

// Switches the search field to this tree's scope when the focus lands inside the view.
// m_searchController is set only between appearing and disappearing, so a hidden view never takes
// the field over. A dialog or menu is a window of its own and does not count as inside.
void VLHistoryCommitTreeViewController::windowDidChangeFirstResponder()
{
    const QWidget* focus = QApplication::focusWidget();
    if (m_searchController && isViewLoaded() && focus && view()->isAncestorOf(focus))
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

QWidget* VLHistoryCommitTreeViewController::loadView()
{
    auto* view = new QWidget;
    // Read at the size drawn, when a commit's files first show: the History makes this view whether
    // or not a commit is selected, and the style's own icons decode every size as they are made.
    m_folderIcon = VLLazyStandardIconEngine::icon(QStyle::SP_DirIcon);
    m_fileIcon = VLLazyStandardIconEngine::icon(QStyle::SP_FileIcon);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outlineView = new VLHistoryCommitTreeOutlineView(view);
    m_outlineView->setObjectName(QStringLiteral("commitTree"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setColumnCount(1);
    // Lets Qt measure one row for all of them, which keeps large folders quick to lay out. It
    // relies on each row being a single line of the same height.
    m_outlineView->setUniformRowHeights(true);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_outlineView, 1);
    // Owned by the view, as the outline is, so it cannot fire once the rows it would rebuild are
    // gone.
    m_loadingRowTimer = new QTimer(view);
    m_loadingRowTimer->setSingleShot(true);
    m_loadingRowTimer->setInterval(LoadingRowDelay);
    return view;
}

void VLHistoryCommitTreeViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    // Runs for a folder opened by the user and for one opened by continueRevealingFilePath alike;
    // the new rows come later, through the delegate call.
    connect(m_outlineView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* treeItem) {
        if (const auto item = itemOfTreeItem(treeItem); item && item->isDirectory())
            itemController().loadChildItemsOfItem(item);
    });
    connect(m_outlineView, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* treeItem) { openItem(treeItem); });
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    // A finished load stops the timer, so at a timeout the controller still holds its loading
    // item, and rebuilding the top level is what puts that row on screen.
    connect(m_loadingRowTimer, &QTimer::timeout, this, [this] { reloadTopLevel(); });
    // Runs as a drag starts. Selected rows that stand for no tree entry are left out.
    m_outlineView->setDragDataProvider([this](const QList<QTreeWidgetItem*>& treeItems) -> QMimeData* {
        QList<VLGitTreeEntry> entries;
        for (const QTreeWidgetItem* treeItem : treeItems)
            if (const auto* entryItem =
                    dynamic_cast<const VLCommitTreeEntryItem*>(itemOfTreeItem(treeItem).get()))
                entries.append(entryItem->treeEntry());
        ErrorPtr error;
        QMimeData* data = makeDragDataForTreeEntries(entries, &error);
        // No data and no error means there was nothing to drag, which is no reason for an alert.
        if (!data && error)
            KDAlert::presentError(error, view()->window());
        return data;
    });
}

void VLHistoryCommitTreeViewController::viewWillAppear()
{
    VLAbstractRepositoryViewController::viewWillAppear();
    updateIfNeeded();
}

void VLHistoryCommitTreeViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    // The search controller belongs to the window, so it is looked up at each appearance: the view
    // may have been put into another window since the last one.
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        // Called for its effect: it makes m_searchScopeConfiguration, which the next line
        // registers, and brings its repository up to date.
        searchScopeConfiguration();
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        if (m_activatesSearchScopeWhenShown)
            m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
}

void VLHistoryCommitTreeViewController::viewWillDisappear()
{
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    // Has to come before the pointer is dropped, so that the scope leaves the same controller
    // viewDidAppear registered it with.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    VLAbstractRepositoryViewController::viewWillDisappear();
}

// Puts the three inputs of a load into the view state, whose changed keys tell
// updateViewComponents whether the tree has to be read again.
void VLHistoryCommitTreeViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLHistoryCommitTreeViewControllerFilePathKey), m_filePath);
    viewState().setObject(QString::fromLatin1(VLHistoryCommitTreeViewControllerRevisionKey), m_commitHash);
    viewState().setObject(QString::fromLatin1(VLHistoryCommitTreeViewControllerSearchPatternKey),
                          m_searchPattern);
}

void VLHistoryCommitTreeViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    if (!repository())
        return;
    // An update for another reason ends here, so it costs no load and leaves the rows, their
    // selection and the open folders as they are.
    if (!viewState().hasChangedValuesForKeys(
            {QString::fromLatin1(VLHistoryCommitTreeViewControllerFilePathKey),
             QString::fromLatin1(VLHistoryCommitTreeViewControllerRevisionKey),
             QString::fromLatin1(VLHistoryCommitTreeViewControllerSearchPatternKey),
             QString::fromLatin1(VLViewStateRepositoryKey)}))
        return;
    // All three values are set before the single reload; reloading after each would read the tree
    // for mixtures such as the new commit with the old pattern.
    VLHistoryCommitTreeItemController& controller = itemController();
    controller.setFilePath(m_filePath);
    controller.setCommitHash(m_commitHash);
    controller.setSearchPattern(m_searchPattern);
    controller.reload();
}

// `parent` is the folder whose children arrived, or null for the top level.
void VLHistoryCommitTreeViewController::historyCommitTreeItemControllerDidFinishLoading(
    VLHistoryCommitTreeItemController& controller, const std::shared_ptr<VLCommitTreeItem>& parent)
{
    if (!m_outlineView)
        return;
    if (parent) {
        // A folder that no longer has a row, because the list was rebuilt meanwhile, is passed
        // over.
        if (QTreeWidgetItem* treeItem = treeItemForItem(parent))
            setChildren(treeItem, parent->childItems());
        continueRevealingFilePath();
        return;
    }
    // Stopped whatever has arrived: a timeout left pending would rebuild the rows once more after
    // the real ones are in place. If this is the start of another load, the timer begins anew
    // below.
    m_loadingRowTimer->stop();
    const QList<std::shared_ptr<VLCommitTreeItem>>& items = controller.items();
    // A lone loading item that has not failed means the load has only begun. A failed one goes on
    // to reloadTopLevel and so shows without delay.
    const bool isOnlyLoading = items.size() == 1 &&
                               dynamic_cast<const VLCommitTreeLoadingItem*>(items.first().get()) &&
                               !static_cast<const VLCommitTreeLoadingItem*>(items.first().get())->hasFailed();
    if (isOnlyLoading) {
        // The former rows go at once; the loading row only if the load is slow.
        m_outlineView->clear();
        // Clearing the outline deletes its rows, so the maps must not keep their addresses.
        m_items.clear();
        m_treeItems.clear();
        m_loadingRowTimer->start();
        return;
    }
    reloadTopLevel();
    continueRevealingFilePath();
}

void VLHistoryCommitTreeViewController::reloadTopLevel()
{
    // Taken before clear() deletes the rows, as entries rather than rows, so that the selection
    // can be found again by path.
    const QList<VLGitTreeEntry> selected = selectedTreeEntries();
    m_outlineView->clear();
    m_items.clear();
    m_treeItems.clear();
    // The invisible root lets the top level be filled by the same code as any folder.
    setChildren(m_outlineView->invisibleRootItem(), itemController().items());
    // A search that finds no file says so, as the other lists do: a blank pane read as a tree that
    // did not load.
    if (itemController().items().isEmpty() && !m_searchPattern.isEmpty() &&
        VLGitHelpers::isValidCommitHash(m_commitHash)) {
        // This row is in neither map, so it yields no entry to open, drag or build a menu for. It
        // needs a valid commit hash, so a pane without a commit stays blank even while a pattern
        // is set.
        auto* noMatch = new QTreeWidgetItem(m_outlineView, {tr("No file matches")});
        noMatch->setFlags(Qt::ItemIsEnabled);
        noMatch->setForeground(0, m_outlineView->palette().brush(QPalette::PlaceholderText));
    }
    // Paths that the new list does not hold give a null item, then a null row, and are skipped.
    for (const VLGitTreeEntry& entry : selected)
        if (QTreeWidgetItem* treeItem = treeItemForItem(itemController().itemForFilePath(entry.filePath())))
            treeItem->setSelected(true);
}

void VLHistoryCommitTreeViewController::setChildren(QTreeWidgetItem* parent,
                                                    const QList<std::shared_ptr<VLCommitTreeItem>>& items)
{
    for (QTreeWidgetItem* child : parent->takeChildren()) {
        // Both directions are dropped before the row is deleted: taking the row's entry yields the
        // item, whose address is the key in the other map.
        m_treeItems.remove(m_items.take(child).get());
        delete child;
    }
    // The rows are built detached and added in one call, so the outline handles one insertion
    // instead of one for each file.
    QList<QTreeWidgetItem*> children;
    children.reserve(items.size());
    for (const auto& item : items) {
        auto* treeItem = new QTreeWidgetItem;
        fillTreeItem(treeItem, item);
        children.append(treeItem);
    }
    parent->addChildren(children);
}

void VLHistoryCommitTreeViewController::fillTreeItem(QTreeWidgetItem* treeItem,
                                                     const std::shared_ptr<VLCommitTreeItem>& item)
{
    // m_items shares ownership of the item, which keeps the raw address used as the key in
    // m_treeItems valid for as long as the row is registered.
    m_items.insert(treeItem, item);
    m_treeItems.insert(item.get(), treeItem);
    if (const auto* entryItem = dynamic_cast<const VLCommitTreeEntryItem*>(item.get())) {
        const VLGitTreeEntry& entry = entryItem->treeEntry();
        // A search lists paths at any depth, so each row names its whole path.
        treeItem->setText(0, VLSingleLineText::fromPath(m_searchPattern.isEmpty() ? item->displayTitle()
                                                                                  : entry.filePath()));
        treeItem->setToolTip(0, entry.filePath());
        // A submodule is a folder of its own, which the tree does not open.
        treeItem->setIcon(0, item->isDirectory() || entry.isSubmoduleFileType() ? m_folderIcon : m_fileIcon);
        // Only entry rows can be selected and dragged; the other kind, such as the loading row, is
        // merely enabled and drawn in the placeholder colour.
        treeItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        if (item->isDirectory()) {
            // A folder's children are loaded when it is expanded, so at first its row has none. By
            // default Qt draws no arrow on a childless row, and there would be nothing to click to
            // open it.
            treeItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            // A folder whose children the controller already holds gets its rows at once. Through
            // setChildren this repeats for each loaded level below it.
            if (!item->childItems().isEmpty())
                setChildren(treeItem, item->childItems());
        }
    } else {
        treeItem->setText(0, item->displayTitle());
        treeItem->setFlags(Qt::ItemIsEnabled);
        treeItem->setForeground(0, m_outlineView->palette().brush(QPalette::PlaceholderText));
    }
}

std::shared_ptr<VLCommitTreeItem>
VLHistoryCommitTreeViewController::itemOfTreeItem(const QTreeWidgetItem* treeItem) const
{
    return m_items.value(treeItem);
}

// Null for a null item and for one without a row, so callers can pass on a failed lookup
// unchecked.
QTreeWidgetItem*
VLHistoryCommitTreeViewController::treeItemForItem(const std::shared_ptr<VLCommitTreeItem>& item) const
{
    return item ? m_treeItems.value(item.get()) : nullptr;
}

QList<VLGitTreeEntry> VLHistoryCommitTreeViewController::selectedTreeEntries() const
{
    QList<VLGitTreeEntry> entries;
    if (!m_outlineView)
        return entries;
    // Goes through the rows from top to bottom, so the entries come in the order shown, not in the
    // order they were selected.
    for (QTreeWidgetItemIterator it(m_outlineView, QTreeWidgetItemIterator::Selected); *it; ++it)
        if (const auto* entryItem = dynamic_cast<const VLCommitTreeEntryItem*>(itemOfTreeItem(*it).get()))
            entries.append(entryItem->treeEntry());
    return entries;
}

// Exports the entry as it was at the shown commit and opens the exported file. The error and the
// paths are read right after runOperation, so this counts on the operation being finished when
// that returns.
bool VLHistoryCommitTreeViewController::openTreeEntry(const VLGitTreeEntry& entry, ErrorPtr* error)
{
    const auto operation = std::make_shared<VLGitExportTreeEntriesOperation>(
        VLGitContextManager::sharedManager().backgroundContext(), repository(), m_commitHash, QList{entry});
    // Asked for here but not for a drag: this file goes straight to its default application.
    operation->setRefusesRunnableFiles(true);
    VLGitHistoryManager::managerWithRepository(repository())->runOperation(operation, nullptr);
    // An export may end without an error and still give no file. The result is then false with a
    // null error, which is why openItem tests both before it shows an alert.
    if (operation->error() || operation->exportedFilePaths().isEmpty()) {
        setError(error, operation->error());
        return false;
    }
    VLOpenFileController::sharedController().openFilesInDefaultApplication(
        {QUrl::fromLocalFile(operation->exportedFilePaths().first())});
    return true;
}

// The caller takes ownership of the result. Null comes with an untouched error when there are no
// entries or no repository, and with the operation's error when the export gave no file.
QMimeData* VLHistoryCommitTreeViewController::makeDragDataForTreeEntries(const QList<VLGitTreeEntry>& entries,
                                                                         ErrorPtr* error)
{
    if (entries.isEmpty() || !repository())
        return nullptr;
    // A drop needs the files as the drag starts: Qt has no promise to fill in later.
    const auto operation = std::make_shared<VLGitExportTreeEntriesOperation>(
        VLGitContextManager::sharedManager().backgroundContext(), repository(), m_commitHash, entries);
    // On the repository's queue: the main thread waits with its event loop turning.
    VLGitHistoryManager::managerWithRepository(repository())->runOperation(operation, nullptr);
    if (operation->error() || operation->exportedFilePaths().isEmpty()) {
        setError(error, operation->error());
        return nullptr;
    }
    QList<QUrl> urls;
    for (const QString& path : operation->exportedFilePaths())
        urls.append(QUrl::fromLocalFile(path));
    // setUrls stores the files as text/uri-list, the one type the outline declares in mimeTypes().
    auto* data = new QMimeData;
    data->setUrls(urls);
    // One file travels as itself too, for the views that take a file at a revision.
    if (const VLGitTreeEntry& entry = entries.first();
        entries.size() == 1 && !entry.isDirectoryFileType() && !entry.isSubmoduleFileType())
        VLGitRevisionFilePasteboardItem(m_commitHash, entry.filePath()).writeToPasteboard(*data);
    return data;
}

// Without an application the default one is used. The entries are those the menu was prepared for,
// not the current selection: a right click on an unselected row makes a menu for that row alone.
void VLHistoryCommitTreeViewController::openMenuEntries(const std::optional<QString>& application)
{
    VLRevisionFilesOpener::openTreeEntries(repository(), m_commitHash, menuGenerator().treeEntries(), application,
                                           view()->window());
}

void VLHistoryCommitTreeViewController::openItem(QTreeWidgetItem* treeItem)
{
    const auto* entryItem = dynamic_cast<const VLCommitTreeEntryItem*>(itemOfTreeItem(treeItem).get());
    // Folders are left to the outline, which expands them on a double click. Rows such as the
    // loading one have no entry to open.
    if (!entryItem || entryItem->isDirectory())
        return;
    ErrorPtr error;
    if (!openTreeEntry(entryItem->treeEntry(), &error) && error)
        KDAlert::presentError(error, view()->window());
}

VLTreeEntryMenuGenerator& VLHistoryCommitTreeViewController::menuGenerator()
{
    // The generator is kept between menus, so its handlers are connected once, while the revision
    // and the entries are set anew in prepareMenuForEntries.
    if (!m_menuGenerator) {
        m_menuGenerator = std::make_unique<VLTreeEntryMenuGenerator>(view());
        m_menuGenerator->setOpenHandler([this] { openMenuEntries(std::nullopt); });
        m_menuGenerator->setOpenWithHandler([this](const QString& application) { openMenuEntries(application); });
    }
    return *m_menuGenerator;
}

bool VLHistoryCommitTreeViewController::prepareMenuForSelectedEntries()
{
    return prepareMenuForEntries(selectedTreeEntries());
}

// Returns false for an empty list, and the caller then opens no menu. The revision and entries are
// set before the items are updated and validated, so the items fit this click and not the last
// one.
bool VLHistoryCommitTreeViewController::prepareMenuForEntries(const QList<VLGitTreeEntry>& entries)
{
    if (entries.isEmpty())
        return false;
    VLTreeEntryMenuGenerator& generator = menuGenerator();
    generator.setRevision(m_commitHash);
    generator.setTreeEntries(entries);
    generator.update();
    generator.validateMenuItems();
    return true;
}

void VLHistoryCommitTreeViewController::showContextMenu(const QPoint& position)
{
    // The clicked row alone, or the selection when the row is part of it.
    QList<VLGitTreeEntry> entries;
    const QTreeWidgetItem* clicked = m_outlineView->itemFromIndex(m_outlineView->clickedIndex());
    // With a and b selected, a click on b acts on both, while a click on c acts on c alone and
    // leaves the selection as it was. A click on no row acts on the selection.
    if (!clicked || clicked->isSelected())
        entries = selectedTreeEntries();
    else if (const auto* entryItem = dynamic_cast<const VLCommitTreeEntryItem*>(itemOfTreeItem(clicked).get()))
        entries = {entryItem->treeEntry()};
    // Stops here for a click on a loading or "No file matches" row, which gives no entries.
    if (!prepareMenuForEntries(entries))
        return;
    QMenu menu(m_outlineView);
    // A title cut short shows whole in its tool tip.
    menu.setToolTipsVisible(true);
    // Adding actions to a QMenu does not hand over their ownership, so the generator's items
    // outlive this local menu and serve the next one.
    menu.addActions(menuGenerator().menuItems());
    // The position of a context menu request on a scroll area is in viewport coordinates, so the
    // viewport maps it. exec returns only when the menu has closed, which keeps the local menu
    // alive long enough.
    menu.exec(m_outlineView->viewport()->mapToGlobal(position));
}
