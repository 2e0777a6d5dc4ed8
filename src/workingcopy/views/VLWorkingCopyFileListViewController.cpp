/*
 * Runs the working copy's file list: it builds the outline view and its model, keeps both in step
 * with the view settings and the repository's status, and turns clicks and keys into staging,
 * opening and preview commands. loadView creates the widgets and viewDidLoad then connects them.
 * Settings changes and status updates meet in reloadItems, which reloads the model, reopens
 * folders, finds the selection again by path and reports it once. While it runs,
 * m_restoringSelection keeps the selection and collapse handlers from taking its changes for the
 * user's. Staging marks the boxes ahead of git, and a later reload shows the real state.
 */
#include "VLWorkingCopyFileListViewController.h"

#include "Assert.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLGitWorkingTree.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewControllerDelegate.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyPreviewPanel.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyStagingItemDelegate.h"
#include "VLWorkingTreeActionSenderValidator.h"
#include "VLWorkingTreeItem.h"
#include "VLWorkingTreeItemController.h"
#include "VLWorkingTreeMenuGenerator.h"
#include "VLWorkingTreeViewSettingsController.h"
#include "VLWorkingTreeViewSettingsMenuGenerator.h"

#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLGitRepositoryManager.h"
#include "VLGitSubmodule.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWorkingCopyDefaults.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

VLWorkingCopyFileListViewController::VLWorkingCopyFileListViewController(
    const std::shared_ptr<VLGitRepository>& repository, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_viewSettings(VLWorkingTreeViewSettings::currentViewSettings())
{
    setRepository(repository);
    registerCommands();
}

VLWorkingCopyFileListViewController::~VLWorkingCopyFileListViewController()
{
    // The handler set in viewDidLoad captures this controller, while the model is a child of the
    // outline view and may live on after it.
    if (m_model)
        m_model->setStagingHandler({});
}

std::shared_ptr<VLWorkingCopyRepositoryCommands>
VLWorkingCopyFileListViewController::repositoryCommands() const
{
    if (!repository())
        return nullptr;
    const auto controller = VLGitRepositoryController::sharedControllerForRepository(repository());
    // An aliasing shared_ptr: it points at the commands but counts as an owner of the controller,
    // which therefore lives at least as long as the caller holds the result.
    return std::shared_ptr<VLWorkingCopyRepositoryCommands>(
        controller, &VLWorkingCopyRepositoryCommands::forController(*controller));
}

QWidget* VLWorkingCopyFileListViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outlineView = new VLWorkingCopyOutlineView(view);
    m_outlineView->setObjectName(QStringLiteral("workingCopyOutlineView"));
    m_model = new VLWorkingCopyFileListModel(repository(), m_outlineView);
    m_outlineView->setModel(m_model);
    m_outlineView->setItemDelegateForColumn(VLWorkingCopyFileListModel::StatusColumn,
                                            new VLWorkingCopyStagingItemDelegate(m_outlineView));
    // Status first, conflicts at the top; a click on a header sorts by its column instead.
    m_outlineView->header()->setSortIndicator(VLWorkingCopyFileListModel::StatusColumn, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's current indicator, so the indicator has to
    // be set before this.
    m_outlineView->setSortingEnabled(true);
    m_outlineView->header()->setSectionsMovable(false);
    m_outlineView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outlineView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets the view measure one row instead of all of them; it holds only while every row has the
    // same height.
    m_outlineView->setUniformRowHeights(true);
    m_outlineView->setDragEnabled(true);
    m_outlineView->setDragDropMode(QAbstractItemView::DragOnly);
    m_outlineView->setDefaultDropAction(Qt::CopyAction);
    // Indentation and branch arrows go into the file name column, so the check boxes of the status
    // column stay in one line at any depth.
    m_outlineView->setTreePosition(VLWorkingCopyFileListModel::FileNameColumn);
    m_outlineView->header()->setStretchLastSection(true);
    m_outlineView->header()->setSectionResizeMode(VLWorkingCopyFileListModel::StatusColumn,
                                                  QHeaderView::Fixed);
    m_outlineView->header()->resizeSection(VLWorkingCopyFileListModel::StatusColumn, 72);
    m_outlineView->installEventFilter(this);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outlineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenuAtPosition(position); });
    m_viewSettingsMenuGenerator = new VLWorkingTreeViewSettingsMenuGenerator;
    m_viewSettingsMenuGenerator->setParent(view);
    auto* viewButton = new QToolButton(view);
    viewButton->setObjectName(QStringLiteral("viewSettingsButton"));
    viewButton->setText(tr("View"));
    viewButton->setPopupMode(QToolButton::InstantPopup);
    viewButton->setMenu(m_viewSettingsMenuGenerator->menu());
    // The settings can change elsewhere, so the menu's check marks are brought up to date each
    // time it opens.
    connect(m_viewSettingsMenuGenerator->menu(), &QMenu::aboutToShow, m_viewSettingsMenuGenerator,
            &VLWorkingTreeViewSettingsMenuGenerator::updateWithCurrentViewSettings);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addStretch(1);
    bar->addWidget(viewButton);
    layout->addLayout(bar);
    layout->addWidget(m_outlineView, 1);
    updateFilePathAppearance();
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsWorkingCopyLineBreakMode),
                                    QString::fromLatin1(VLUserDefaultsWorkingCopyFilePathFontSize)});
    // Started only now that the outline view exists, since a change of either key runs
    // updateFilePathAppearance, which works on that view.
    userDefaultsObserver().startObserving();
    return view;
}

void VLWorkingCopyFileListViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    m_model->setStagingHandler(
        [this](const QModelIndex& index, bool stage) { stagingCheckboxClicked(index, stage); });
    // Any selection change outside reloadItems is a new choice, so files remembered from a
    // vanished selection no longer come back. Changes made by the reload itself leave that memory
    // alone.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_restoringSelection)
            m_pathsOfVanishedSelection.clear();
        selectionDidChange();
    });
    // A folder's rows load when it opens and go when it closes; a closed folder stays closed
    // through the reloads that would open it for its changes.
    connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        // A collapse during a reload is not the user closing the folder, so its rows stay loaded.
        if (!m_restoringSelection)
            m_model->unloadChildrenOfIndex(index);
    });
    connect(m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // expandOpenFolders also lands here through expand(). Returning for rows already loaded is
        // what ends that mutual recursion.
        if (m_model->hasLoadedChildrenOfIndex(index))
            return;
        m_model->loadChildrenOfIndex(index);
        // The new rows can include subfolders that are held open themselves, so these are opened
        // in turn.
        expandOpenFolders();
    });
    // A rebuild of every row (a new sort order) brings back the open folders and the selection.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Paths are kept rather than indexes, because a reset invalidates every index of the
        // model.
        m_pathsSelectedBeforeReset.clear();
        for (const VLGitWorkingTreeEntry& entry : selectedObjects())
            m_pathsSelectedBeforeReset.append(entry.path());
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // This was connected after setModel in loadView, so the view has already dropped its own
        // state when the slot runs, and what is restored here stays. Folders come first, so that
        // the rows inside them exist to be selected.
        expandOpenFolders();
        for (const QString& path : std::exchange(m_pathsSelectedBeforeReset, {}))
            selectEntryWithPath(path, QItemSelectionModel::Select);
    });
    connect(m_outlineView, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { tableRowDoubleClicked(index); });
    // Focus in the list makes the working copy the field's scope again, after another view took it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { activateSearchScopeOnFocus(now); });
    updateViewSettings();
}

void VLWorkingCopyFileListViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    registerSearchScope();
    // The filter is brought up to date before the settings below reload the rows.
    searchDidChange();
    update();
    m_viewSettingsToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLWorkingTreeViewSettingsDidChangeNotification), nullptr,
        [this](const Notification&) { updateViewSettings(); });
    // No settings notification reaches the list while it is hidden, so a change made in the
    // meantime is picked up here. Subscribing first leaves no gap between the two.
    updateViewSettings();
    // Asks for the present state, because an update that began before the view appeared has
    // already sent its start notification.
    m_locked =
        repository() && VLGitWorkingCopyActivityManager::sharedManager().isUpdatingRepository(*repository());
}

void VLWorkingCopyFileListViewController::viewWillDisappear()
{
    // Ends the observation begun in viewDidAppear, which begins a new one the next time the list
    // shows.
    m_viewSettingsToken.reset();
    unregisterSearchScope();
    VLAbstractRepositoryViewController::viewWillDisappear();
    update();
}

void VLWorkingCopyFileListViewController::updateViewSettings()
{
    m_viewSettings = VLWorkingTreeViewSettings::currentViewSettings();
    if (!m_model)
        return;
    // The rows of the list and of the tree are not the same objects: the files selected in one
    // are found again by their paths in the other, once its rows show (the tree's come with the
    // status read for it).
    const bool changesMode = (m_model->itemController().viewMode() != 0) != m_viewSettings.isTreeMode();
    // The comparison above has to come before setViewMode, which changes the controller's mode.
    // For example, a controller at mode 0 with tree settings gives false != true, a change of
    // mode. With nothing selected, paths still waiting from an earlier switch are kept.
    if (const QList<VLGitWorkingTreeEntry> selected = selectedObjects(); changesMode && !selected.isEmpty()) {
        m_pathsToSelectOnceShown.clear();
        for (const VLGitWorkingTreeEntry& entry : selected)
            m_pathsToSelectOnceShown.append(entry.path());
    }
    m_model->setViewMode(m_viewSettings.viewMode);
    // Without unchanged files the folders holding changes open by themselves.
    m_model->setAutoExpandsItems(!m_viewSettings.showsNonModifiedFiles);
    if (m_viewSettings.isTreeMode())
        m_outlineView->enableIndentation();
    else
        m_outlineView->disableIndentation();
    reloadItems();
}

void VLWorkingCopyFileListViewController::reloadItems()
{
    if (!m_model)
        return;
    // Taken before the reload, since a row that goes away takes its selection with it and its path
    // could not be read afterwards.
    QStringList selectedPaths;
    for (const VLGitWorkingTreeEntry& entry : selectedObjects())
        selectedPaths.append(entry.path());
    // Rows that stay keep their objects, and with them their selection and expansion.
    m_restoringSelection = true;
    m_model->reload();
    expandOpenFolders();
    // With no rows yet, the paths keep waiting for a later reload; std::exchange empties the list
    // as soon as they are tried. They are added with Select, so several files can be selected
    // together.
    if (m_model->rowCount() > 0)
        for (const QString& path : std::exchange(m_pathsToSelectOnceShown, {}))
            selectEntryWithPath(path, QItemSelectionModel::Select);
    if (!m_outlineView->selectionModel()->hasSelection()) {
        // An empty selection does not overwrite the remembered one, so several reloads in a row
        // with nothing selected still leave the paths to be found.
        if (!selectedPaths.isEmpty())
            m_pathsOfVanishedSelection = selectedPaths;
        // Each is looked for once it is changed again: in the tree that opens its folders.
        const VLGitWorkingTree& workingTree = repository()->workingTree();
        // The predicate does the work as well as the test: a path the working tree reports again
        // has its row looked up and leaves the list, while one still missing stays for the next
        // reload.
        m_pathsOfVanishedSelection.removeIf([&](const QString& path) {
            if (!workingTree.workingTreeEntryForPath(path.toUtf8()))
                return false;
            selectEntryWithPath(path, QItemSelectionModel::Select);
            return true;
        });
    }
    // Once anything is selected the rest is forgotten. If a.txt and b.txt vanished together and
    // only a.txt returns, a.txt is selected and b.txt is not selected when it returns later.
    if (m_outlineView->selectionModel()->hasSelection())
        m_pathsOfVanishedSelection.clear();
    // Has to be cleared before selectionDidChange below, which returns at once while it is set.
    // The delegate and the preview thus hear of a reload once, not once for each path restored.
    m_restoringSelection = false;
    // A clean working tree says so; a search that finds nothing, or a status not yet read, leaves
    // the list blank.
    const bool isClean = m_model->filterString().isEmpty() && repository()->workingTree().hasLoadedStatus();
    m_outlineView->setEmptyListText(isClean ? tr("No Changes") : QString());
    selectionDidChange();
}

void VLWorkingCopyFileListViewController::expandOpenFolders()
{
    if (!m_model->isTree())
        return;
    VLWorkingTreeItemController& items = m_model->itemController();
    // A copy: opening a folder may load rows and add to the open paths.
    const QSet<QByteArray> paths = items.expandedPaths();
    // The set has no order, so a nested folder may come before its parent. QTreeView remembers the
    // expansion of a row that is not showing yet and applies it when the parent opens.
    for (const QByteArray& path : paths) {
        const VLWorkingTreeItem* folder = items.directoryItemForFilePath(path);
        // A held path may no longer name a folder, or name one without child nodes. It is passed
        // over here but not taken out of the set.
        if (!folder || !folder->hasChildNodes())
            continue;
        const QModelIndex index = m_model->indexForNode(folder);
        if (!m_outlineView->isExpanded(index))
            m_outlineView->expand(index);
    }
}

QList<QModelIndex> VLWorkingCopyFileListViewController::selectedRowIndexes() const
{
    if (!m_outlineView)
        return {};
    // Asking for one column gives a single index per row, however many columns the row has. Only
    // fully selected rows count, which is why selections made in code add the Rows flag.
    QList<QModelIndex> rows =
        m_outlineView->selectionModel()->selectedRows(VLWorkingCopyFileListModel::StatusColumn);
    // In the order the rows are shown.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        // The tops are relative to the viewport, so rows scrolled off above it have negative ones
        // and still sort first.
        return m_outlineView->visualRect(a).top() < m_outlineView->visualRect(b).top();
    });
    return rows;
}

QList<VLGitWorkingTreeEntry> VLWorkingCopyFileListViewController::selectedObjects() const
{
    QList<VLGitWorkingTreeEntry> entries;
    for (const QModelIndex& index : selectedRowIndexes()) {
        // Rows without an entry are left out, so this list can be shorter than selectedRowIndexes,
        // and positions in the two need not match.
        if (const auto entry = m_model->entryForIndex(index))
            entries.append(*entry);
    }
    return entries;
}

void VLWorkingCopyFileListViewController::selectEntryWithPath(const QString& path)
{
    selectEntryWithPath(path, QItemSelectionModel::ClearAndSelect);
}

void VLWorkingCopyFileListViewController::selectEntryWithPath(const QString& path,
                                                              QItemSelectionModel::SelectionFlags flags)
{
    // Called for its effect, not its result: the model and the outline view used below are created
    // in loadView.
    view();
    const QByteArray filePath = path.toUtf8();
    VLWorkingTreeItemController& items = m_model->itemController();
    // In the tree the folders around it open first, loading their rows.
    if (m_model->isTree()) {
        // Works from the outermost folder inwards, because opening one loads the rows the next is
        // found among: src/ui/a.cpp opens src, then src/ui. A path without a slash opens nothing.
        for (qsizetype slash = filePath.indexOf('/'); slash > 0; slash = filePath.indexOf('/', slash + 1)) {
            const QModelIndex folder =
                m_model->indexForNode(items.directoryItemForFilePath(filePath.left(slash)));
            if (folder.isValid())
                m_outlineView->expand(folder);
        }
    }
    const QModelIndex index = m_model->indexForNode(items.itemForFilePath(filePath));
    // A file without a row, such as one the filter hides, leaves the present selection untouched,
    // even when the flags ask to clear it.
    if (!index.isValid())
        return;
    // The selection model does not apply the view's row behaviour to calls from code, so Rows is
    // added here. Without it a single cell would be selected and selectedRowIndexes would miss the
    // row.
    m_outlineView->selectionModel()->setCurrentIndex(index, flags | QItemSelectionModel::Rows);
    m_outlineView->scrollTo(index);
}

void VLWorkingCopyFileListViewController::selectionDidChange()
{
    VL_ASSERT_MAIN_THREAD();
    // reloadItems calls this again itself when it has finished restoring.
    if (m_restoringSelection)
        return;
    updatePreviewPanelIfNeeded();
    if (m_delegate)
        m_delegate->workingCopyFileListViewControllerDidChangeSelection(*this);
}

void VLWorkingCopyFileListViewController::stagingCheckboxClicked(const QModelIndex& index, bool stage)
{
    // A box of a selected row acts on the whole selection; any other box on its row alone.
    QList<QModelIndex> rows{index.siblingAtColumn(VLWorkingCopyFileListModel::StatusColumn)};
    // The clicked index may lie in a folder of the tree, so the row number means something only
    // together with its parent.
    if (m_outlineView->selectionModel()->isRowSelected(index.row(), index.parent()))
        rows = selectedRowIndexes();
    QList<VLGitWorkingTreeEntry> entries;
    for (const QModelIndex& row : rows) {
        if (const auto entry = m_model->entryForIndex(row))
            entries.append(*entry);
        // Staging changes a row's status, and the list sorts by status at first. Holding the place
        // keeps the row from moving away under the pointer; eventFilter releases it when the
        // pointer leaves the list.
        m_model->holdPlaceOfRow(row);
    }
    if (stage)
        stageEntries(entries, rows);
    else
        unstageEntries(entries, rows);
}

void VLWorkingCopyFileListViewController::toggleStaging()
{
    const QList<VLGitWorkingTreeEntry> entries = selectedObjects();
    if (entries.isEmpty()) {
        QApplication::beep();
        return;
    }
    // One entry that can be staged decides for all. With two files fully staged and a third not,
    // the first press stages all three, and only the next one, finding nothing left to stage,
    // unstages them.
    const bool stages = std::any_of(entries.begin(), entries.end(),
                                    [](const VLGitWorkingTreeEntry& entry) { return entry.canBeStaged(); });
    if (stages)
        stageEntries(entries, selectedRowIndexes());
    else
        unstageEntries(entries, selectedRowIndexes());
}

void VLWorkingCopyFileListViewController::stageEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                       const QList<QModelIndex>& rows)
{
    if (const auto controller = repositoryCommands()) {
        // Staging a conflicted file marks it resolved: one that still holds conflict markers asks
        // first, as Mark as Resolved does.
        QList<VLGitWorkingTreeEntry> conflicted;
        QList<VLGitWorkingTreeEntry> others;
        for (const VLGitWorkingTreeEntry& entry : entries)
            (entry.isUnmerged() ? conflicted : others).append(entry);
        // Entries without a conflict are staged at once and do not wait for the question about the
        // others.
        if (!others.isEmpty())
            controller->stageEntries(others, showStateAfterFailure());
        // With a conflict among the entries no box is marked ahead, not even for the others just
        // staged, because the user may still decline. The boxes then change with the next reload.
        if (!conflicted.isEmpty()) {
            controller->markConflictedEntriesAsResolved(conflicted);
            return;
        }
    }
    // Marks the boxes with the state asked for without waiting for git; the command was given
    // showStateAfterFailure to take this back if it fails.
    for (const QModelIndex& row : rows)
        m_model->markRow(row, true);
}

void VLWorkingCopyFileListViewController::unstageEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                         const QList<QModelIndex>& rows)
{
    if (const auto controller = repositoryCommands())
        controller->unstageEntries(entries, showStateAfterFailure());
    // Conflicts need no separate path here, so every row is marked, whatever its entry.
    for (const QModelIndex& row : rows)
        m_model->markRow(row, false);
}

std::function<void()> VLWorkingCopyFileListViewController::showStateAfterFailure()
{
    // A refused command changes nothing, so no status reload comes to clear the boxes marked
    // ahead of git.
    const QPointer<VLWorkingCopyFileListViewController> self(this);
    // The command may end after this controller is gone. The QPointer is null by then and the
    // callback does nothing, where a captured this would dangle.
    return [self] {
        if (self)
            self->reloadItems();
    };
}

void VLWorkingCopyFileListViewController::spaceKeyPressed()
{
    if (m_outlineView->selectionModel()->selectedRows().isEmpty()) {
        QApplication::beep();
        return;
    }
    // Staging unless another choice was made.
    const QVariant action =
        userDefaults().value(QString::fromLatin1(VLUserDefaultsWorkingCopySpacebarAction));
    // A preference never set gives an invalid QVariant, whose toInt is 0. Without the isValid test
    // it would fall through to the preview instead of staging.
    if (!action.isValid() || action.toInt() == 1)
        toggleStaging();
    else
        performAction(QStringLiteral("openItemsInQuickLook:"), this);
}

void VLWorkingCopyFileListViewController::updateFilePathAppearance()
{
    // Truncated at the head unless the middle is asked for, so that a long path's end shows.
    m_outlineView->setTextElideMode(
        userDefaults().integerForKey(QString::fromLatin1(VLUserDefaultsWorkingCopyLineBreakMode)) == 5
            ? Qt::ElideMiddle
            : Qt::ElideLeft);
    const double size =
        userDefaults().doubleForKey(QString::fromLatin1(VLUserDefaultsWorkingCopyFilePathFontSize));
    QFont font = QApplication::font();
    // setPointSizeF takes only sizes above zero; for anything else the application's own font size
    // stays.
    if (size > 0)
        font.setPointSizeF(size);
    // A font set on the view passes down to its header too, hence the separate call for the header
    // after this one.
    m_outlineView->setFont(font);
    // The column titles keep the window's font.
    m_outlineView->header()->setFont(QApplication::font());
}

void VLWorkingCopyFileListViewController::userDefaultsDidChangeKey(const QString&, const QVariantMap&)
{
    // Both observed keys are read by the same method, so it does not matter which of them changed.
    updateFilePathAppearance();
}

bool VLWorkingCopyFileListViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Rows whose boxes were clicked stay put while the pointer is over the list.
    if (watched == m_outlineView && event->type() == QEvent::Leave)
        m_model->releaseHeldPlaces();
    // Returning true keeps a key from the tree view, which has its own use for Space. Whatever is
    // not handled here goes on to the base class and then to the view.
    if (watched == m_outlineView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers are compared for equality, so Ctrl+Space and Shift+Space still reach the
        // view's own selection handling.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            spaceKeyPressed();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            deleteKeyPressed();
            return true;
        }
        // The preview follows the list's selection while the list keeps the keyboard, so the list
        // closes it on Escape as the preview itself does.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            VLWorkingCopyPreviewPanel::sharedPreviewPanelExists() &&
            VLWorkingCopyPreviewPanel::sharedPreviewPanel()->isVisible()) {
            // The condition asks whether a panel exists first, so sharedPreviewPanel is called
            // only when there is one to hide.
            VLWorkingCopyPreviewPanel::sharedPreviewPanel()->hide();
            return true;
        }
    }
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLWorkingCopyFileListViewController::deleteKeyPressed()
{
    if (selectedRowIndexes().isEmpty()) {
        QApplication::beep();
        return;
    }
    performAction(QStringLiteral("delete:"), nullptr);
}

void VLWorkingCopyFileListViewController::tableRowDoubleClicked(const QModelIndex& index)
{
    // The clicked row alone counts, whatever else is selected; a folder of the tree opens in place.
    const auto entry = m_model->entryForIndex(index);
    // The click may land in any column, so the row's status cell is the one asked for children.
    if (!entry || m_model->hasChildren(index.siblingAtColumn(VLWorkingCopyFileListModel::StatusColumn)))
        return;
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // A submodule is a folder with a repository in it, so the file actions below never apply to
    // it: it opens as a repository or, with the setting off, not at all.
    if (entry->isSubmodule()) {
        if (defaults.boolForKey(
                QString::fromLatin1(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenSubmodules)))
            openSubmodule(*entry);
        return;
    }
    const QString action =
        defaults.stringForKey(QString::fromLatin1(VLUserDefaultsWorkingCopyFileStatusDoubleClickAction));
    // Any value other than these two, an empty one included, makes a double click do nothing.
    if (action == QLatin1String(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile)) {
        if (const auto controller = repositoryCommands())
            controller->openEntriesWithDefaultApplication({*entry});
    } else if (action == QLatin1String(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenDiff)) {
        VLDiffRepositoryCommands::forRepository(repository()).compareWorkingTreeWithBaseForEntries({*entry});
    }
}

void VLWorkingCopyFileListViewController::openSubmodule(const VLGitWorkingTreeEntry& entry)
{
    // The submodule's own record when the repository knows it, else one found or made for its folder.
    const std::shared_ptr<VLGitSubmodule> submodule = repository()->submoduleForPath(entry.path());
    // The initialiser covers both cases: a path without a submodule record and a record without a
    // repository each give null and go on to the lookup by folder.
    if (const auto known = submodule ? submodule->submoduleRepository() : nullptr) {
        showRepositoryInWindow(known);
        return;
    }
    // A submodule not yet checked out has no .git in its folder. Where there is one it is often a
    // file pointing to the real git directory, so only its existence is tested, not its kind.
    if (!QFileInfo::exists(entry.absoluteFileURL().toLocalFile() + QStringLiteral("/.git"))) {
        QApplication::beep();
        return;
    }
    VLGitRepositoryManager().fetchOrCreateRepositoryWithFileURL(
        entry.absoluteFileURL(), [self = QPointer<VLWorkingCopyFileListViewController>(this)](
                                     const ObjectID& repositoryID, const ErrorPtr&) {
            // The callback receives an ID rather than an object, so the repository is looked up
            // here in the main context, the one used for display.
            const auto context = ManagedObjectContext::mainContext();
            // The controller may have been destroyed while the repository was being fetched or
            // made; a null ID means there is none to show.
            if (!self || repositoryID.isNull() || !context)
                return;
            if (const auto found = VLGitRepository::repositoryWithID(repositoryID, *context, nullptr))
                self->showRepositoryInWindow(found);
            else
                QApplication::beep();
        });
}

void VLWorkingCopyFileListViewController::showRepositoryInWindow(
    const std::shared_ptr<VLGitRepository>& shown)
{
    QWidget* window = view() ? view()->window() : nullptr;
    // A window that has a main window controller shows the repository in place. For any other
    // window, or none, the manager opens it.
    if (const auto controller =
            VLMainWindowControllerManager::sharedManager().windowControllerForWindow(window))
        controller->showRepository(shown);
    else
        VLMainWindowControllerManager::sharedManager().openRepository(shown, window);
}

void VLWorkingCopyFileListViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    reloadItems();
}

void VLWorkingCopyFileListViewController::repositoryWillUpdateWorkingCopy(const Notification&)
{
    // Only the flag changes, so rows and selection stay as they are until
    // repositoryDidUpdateWorkingCopy lifts the lock.
    m_locked = true;
}

void VLWorkingCopyFileListViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    m_locked = false;
}

void VLWorkingCopyFileListViewController::repositoryDidFinishCommit(const Notification& notification)
{
    // A refused commit keeps its message for another try: the keyboard stays where it was, so that
    // what the user goes on typing does not reach the list, where a space stages the chosen file.
    if (notification.userInfo.contains(QString::fromLatin1(VLGitNotificationErrorKey)))
        return;
    // After a successful commit the keyboard goes back to the list. The notification can arrive
    // before loadView has run, when there is no outline view yet.
    if (m_outlineView)
        m_outlineView->setFocus();
}
