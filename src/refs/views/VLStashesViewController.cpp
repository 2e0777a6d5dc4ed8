/*
 * Lists the repository's stashes beside a detail pane and passes requests to save, apply or delete
 * them to the repository's commands. Row n of the list stands for m_stashes[n], except for the
 * placeholder row shown when there are none; reloadList() rebuilds both together and must keep
 * them in step. Stash updates and searches lead to reloadList(), while a change of selection
 * refreshes only the buttons and the pane. Buttons, menu items, touch bar items and the Delete key
 * all end in applyStash() or deleteStashes().
 */
#include "VLStashesViewController.h"

#include "KDItemViewActions.h"
#include "VLRepositoryViewController.h"

#include "VLEmptyViewController.h"
#include "VLDeleteKeyFilter.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitStash.h"
#include "VLGitStashPasteboardItem.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLImages.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryStashesTouchBarController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLStashesListCellDelegate.h"
#include "VLStashesMenuGenerator.h"
#include "VLStashesSearchScopeConfiguration.h"
#include "VLWindowTitleManager.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

VLStashesViewController::VLStashesViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLStashesNavigationIdentifier), parent)
{
    registerAction(QStringLiteral("applyStash:"),
                   [this](QObject* sender) { applyStash(stashesOfSender(sender)); });
    // Both names run the same deletion; validateUserInterfaceItem() tests for the same two and has
    // to change along with this list.
    for (const QString& action : {QStringLiteral("deleteStashes:"), QStringLiteral("delete:")})
        registerAction(action, [this](QObject* sender) { deleteStashes(stashesOfSender(sender)); });
}

QString VLStashesViewController::windowSubtitle() const
{
    // Counts the listed stashes, so during a search the subtitle gives the number of matches and
    // not of all stashes.
    return VLWindowTitleManager::stashesWindowSubtitle(repository().get(), quint64(m_stashes.size()))
        .value_or(QString());
}

VLStashesViewController::~VLStashesViewController()
{
    // The search controller outlives the view when the window shows another repository.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

VLTouchBarController* VLStashesViewController::contentTouchBarController()
{
    // Created on the first request only. updateButtons() tests the pointer for that reason instead
    // of calling this method.
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRepositoryStashesTouchBarController>(this);
    return m_touchBarController.get();
}

bool VLStashesViewController::validateUserInterfaceItem(QAction* item)
{
    // Counts the stashes this item would act on, which need not be the selection: a menu item
    // opened on an unselected row carries that row's hash and is judged by it alone.
    const qsizetype affected = stashesOfSender(item).size();
    if (item->objectName() == QLatin1String("applyStash:"))
        return affected == 1 && isApplyStashEnabled();
    if (item->objectName() == QLatin1String("deleteStashes:") ||
        item->objectName() == QLatin1String("delete:"))
        return repository() && affected > 0;
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

QList<std::shared_ptr<VLGitStash>> VLStashesViewController::stashesOfSender(const QObject* sender) const
{
    // The sources are tried in order: the hash list of a context menu item, a single hash stored
    // as a string, then the selection. An item that names its stashes thus acts on them even if
    // the selection is elsewhere.
    QStringList commitHashes = VLStashesMenuGenerator::stashCommitHashesOfItem(sender);
    // The stash pane's buttons carry the shown stash's commit hash.
    if (const auto* item = qobject_cast<const QAction*>(sender);
        commitHashes.isEmpty() && item && item->data().typeId() == QMetaType::QString)
        commitHashes = QStringList{item->data().toString()};
    if (commitHashes.isEmpty())
        return selectedStashes();
    // The hashes are looked up among the rows listed now, and the result follows the list's order.
    // A stash dropped or filtered out in the meantime is left out, so the result can be empty;
    // applyStash() and deleteStashes() then do nothing.
    QList<std::shared_ptr<VLGitStash>> stashes;
    for (const auto& stash : m_stashes)
        if (commitHashes.contains(stash->commitHash()))
            stashes.append(stash);
    return stashes;
}

QList<std::shared_ptr<VLGitStash>> VLStashesViewController::affectedStashesAtRow(int row) const
{
    // Besides -1 for a click beside the rows, the bounds reject the placeholder, which is row 0
    // while m_stashes is empty.
    if (!m_stashesList || row < 0 || row >= m_stashes.size())
        return {};
    // With rows 1 and 3 selected, a click on row 3 affects both, whereas a click on row 2 affects
    // row 2 alone and leaves the selection as it is.
    if (m_stashesList->topLevelItem(row)->isSelected())
        return selectedStashes();
    return {m_stashes[row]};
}

VLStashesMenuGenerator& VLStashesViewController::menuGenerator()
{
    if (!m_menuGenerator)
        m_menuGenerator = std::make_unique<VLStashesMenuGenerator>(this);
    return *m_menuGenerator;
}

void VLStashesViewController::showContextMenu(const QPoint& position)
{
    QTreeWidgetItem* item = m_stashesList->itemAt(position);
    const auto affected = affectedStashesAtRow(item ? m_stashesList->indexOfTopLevelItem(item) : -1);
    if (affected.isEmpty())
        return;
    VLStashesMenuGenerator& generator = menuGenerator();
    // The generator makes its items from this list, so it has to be set before update().
    generator.setAffectedStashes(affected);
    generator.update();
    // popup() returns before the user has chosen, so the generator behind the menu must outlive
    // this call; it is a member and does. The position is in the viewport's coordinates, not the
    // list's.
    generator.menu()->popup(m_stashesList->viewport()->mapToGlobal(position));
}

void VLStashesViewController::applyStash(const QList<std::shared_ptr<VLGitStash>>& stashes)
{
    // Checked here as well as in validateUserInterfaceItem(), since the Apply button calls this
    // method directly with the selection.
    if (repository() && stashes.size() == 1)
        VLRefsRepositoryCommands::forRepository(repository()).applyStash(stashes.first());
}

void VLStashesViewController::deleteStashes(const QList<std::shared_ptr<VLGitStash>>& stashes)
{
    if (repository() && !stashes.isEmpty())
        VLRefsRepositoryCommands::forRepository(repository()).deleteStashes(stashes);
}

QWidget* VLStashesViewController::loadView()
{
    auto* view = new QWidget;
    auto* viewLayout = new QVBoxLayout(view);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, view);
    splitter->setObjectName(QStringLiteral("VLStashesViewController"));
    splitter->setChildrenCollapsible(false);
    viewLayout->addWidget(splitter);
    auto* master = new QWidget(splitter);
    auto* layout = new QVBoxLayout(master);
    m_stashesList = new KDItemViewActions<QTreeWidget>(master);
    m_stashesList->setObjectName(QStringLiteral("stashesList"));
    m_stashesList->setHeaderLabels({tr("Stashes")});
    m_stashesList->setRootIsDecorated(false);
    m_stashesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One column, each row two lines, so that the message has the list's whole width.
    m_stashesList->setItemDelegate(new VLStashesListCellDelegate(m_stashesList));
    layout->addWidget(m_stashesList);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& title, const char* name) {
        auto* button = new QPushButton(title, master);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    m_saveButton = addButton(tr("Save Stash…"), "saveStashButton");
    buttons->addStretch();
    m_applyButton = addButton(tr("Apply…"), "applyStashButton");
    m_deleteButton = addButton(tr("Delete…"), "deleteStashButton");
    layout->addLayout(buttons);
    m_detailStack = new QStackedWidget(splitter);
    // The stack starts with the empty pane as its only page; updateDetailView() adds the stash
    // pane once a single stash is selected.
    m_detailStack->addWidget(emptySelectionViewController().view());
    // The changes take the size changes; the list keeps its width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({400, 640});

    connect(m_stashesList, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateButtons();
        updateDetailView();
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (repository())
            VLRefsRepositoryCommands::forRepository(repository()).saveStash();
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] { applyStash(selectedStashes()); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteStashes(selectedStashes()); });
    new VLDeleteKeyFilter(m_stashesList, [this] {
        const QList<std::shared_ptr<VLGitStash>> selected = selectedStashes();
        if (selected.isEmpty())
            return false;
        deleteStashes(selected);
        return true;
    });
    // A scroll area receives its mouse events on the viewport, so the filter goes there;
    // eventFilter() compares against the same widget to start drags.
    m_stashesList->viewport()->installEventFilter(this);
    m_stashesList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_stashesList, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    // Focus in the list makes the stashes the field's scope again, after another view took it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving within the list does not activate the scope again, because the active
        // configuration is compared first. The new widget is null when the application loses
        // focus, and the controller is null while the view is not shown.
        if (m_searchController && m_searchScopeConfiguration && m_stashesList && now &&
            (now == m_stashesList || m_stashesList->isAncestorOf(now)) &&
            m_searchController->activeSearchScopeConfiguration() != m_searchScopeConfiguration)
            m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    });
    // Comes last because it fills the list and updates the buttons and the detail stack, which
    // have to exist by then.
    reloadList();
    return view;
}

void VLStashesViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    // Search controllers belong to windows, and the view's window is certain only once it is
    // shown, so the controller is looked up at each appearance.
    m_searchController =
        view()->window()
            ? VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window())
            : nullptr;
    if (m_searchController) {
        // The configuration is created once and registered again at each appearance;
        // viewWillDisappear() unregisters it but keeps the object.
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLStashesSearchScopeConfiguration>(this);
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
        // A search already active in the field applies to this list from the start. Only the first
        // token is used as the pattern.
        const QList<VLSearchToken> search = m_searchController->activeSearch();
        m_searchPattern = search.isEmpty() ? QString() : search.first().searchText;
    }
    reloadList();
    // Stashes saved outside Velto since the last reload.
    if (!m_reloadedStashes && repository()) {
        // The flag limits this request to the first appearance with a repository. The list has
        // been filled above from the stashes already known, so it is not blank while the reload
        // runs.
        m_reloadedStashes = true;
        VLGitRepositoryController::sharedControllerForRepository(repository())
            ->reloadWithOptions(qint64(VLGitReloadRepositoryOption::Stashes));
    }
}

void VLStashesViewController::viewWillDisappear()
{
    // Has to happen before the pointer is cleared. Afterwards the focus handler and the destructor
    // find it null and leave the search controller alone. The list is not rebuilt for the cleared
    // pattern here, as viewDidAppear() does that.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    m_searchPattern.clear();
    VLNavigableViewController::viewWillDisappear();
}

void VLStashesViewController::repositoryDidUpdateStashes(const Notification&)
{
    reloadList();
    // A stash saved or dropped moves refs/stash: the stash shown may have gained or lost it.
    if (showsChangeset())
        stashViewController().reloadCommit();
}

// Conflicts coming or going turn Apply off or on.
void VLStashesViewController::repositoryDidUpdateWorkingTree(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateWorkingTree(notification);
    updateButtons();
}

bool VLStashesViewController::isApplyStashEnabled() const
{
    // The repository is tested first because it is dereferenced for the second condition.
    return repository() && VLRepositoryViewController::isRepositoryCommandEnabled(
                               QStringLiteral("applyStash:"), *repository());
}

void VLStashesViewController::searchControllerDidUpdate()
{
    const QList<VLSearchToken> search =
        m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    // Without a controller or a token the pattern is empty, and reloadList() then lists all
    // stashes.
    m_searchPattern = search.isEmpty() ? QString() : search.first().searchText;
    reloadList();
}

// Tab in the search field goes to the list it searches, not to the first control over it.
QWidget* VLStashesViewController::searchControllerKeyView()
{
    return m_stashesList;
}

void VLStashesViewController::searchControllerDidEndSearching()
{
    m_searchPattern.clear();
    reloadList();
}

QTreeWidget* VLStashesViewController::stashesList() const
{
    return m_stashesList;
}

QWidget* VLStashesViewController::currentDetailView() const
{
    return m_detailStack ? m_detailStack->currentWidget() : nullptr;
}

bool VLStashesViewController::showsChangeset() const
{
    // Reads the member rather than the accessor, so that asking does not create the empty pane.
    // repositoryDidUpdateStashes() relies on this answer: stashViewController() would otherwise
    // create a detail pane just to reload it.
    return currentDetailView() && m_emptySelectionViewController &&
           currentDetailView() != m_emptySelectionViewController->view();
}

VLEmptyViewController& VLStashesViewController::emptySelectionViewController()
{
    if (!m_emptySelectionViewController) {
        m_emptySelectionViewController = std::make_unique<VLEmptyViewController>();
        m_emptySelectionViewController->view()->setObjectName(QStringLiteral("stashesEmptySelection"));
    }
    return *m_emptySelectionViewController;
}

VLHistoryCommitDetailViewController& VLStashesViewController::stashViewController()
{
    if (!m_stashViewController) {
        m_stashViewController = std::make_unique<VLHistoryCommitDetailViewController>();
        m_stashViewController->setCommitType(2);
    }
    return *m_stashViewController;
}

void VLStashesViewController::updateDetailView()
{
    if (!m_detailStack)
        return;
    const auto selected = selectedStashes();
    if (selected.size() == 1 && repository()) {
        // Loaded in the background by the stash's hash; the same stash again keeps the pane.
        VLHistoryCommitDetailViewController& stash = stashViewController();
        stash.setRepository(repository());
        if (stash.revision() != selected.first()->commitHash())
            stash.setRevision(selected.first()->commitHash());
        // indexOf() gives -1 until the pane is in the stack. It has to be added before
        // setCurrentWidget(), and only once, as the same pane serves every stash.
        if (m_detailStack->indexOf(stash.view()) < 0)
            m_detailStack->addWidget(stash.view());
        m_detailStack->setCurrentWidget(stash.view());
        stash.updateIfNeeded();
        return;
    }
    VLEmptyViewController& empty = emptySelectionViewController();
    // Stays empty when nothing is selected, so that the Delete button is offered for a multiple
    // selection only.
    std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
    if (selected.isEmpty()) {
        empty.setIconImage(VLImages::imageNamed(QStringLiteral("empty_view_icon_no_stash_selected")));
        empty.setTitleText(tr("No stashes selected"));
    } else {
        empty.setIconImage(VLImages::imageNamed(QStringLiteral("empty_view_icon_multiple_stashes_selected")));
        empty.setTitleText(tr("%1 stashes selected").arg(selected.size()));
        // The handler reads the selection when it is clicked instead of keeping the list from the
        // time the pane was set up.
        auto button =
            VLEmptyViewButton::buttonWithTitle(tr("Delete"), [this] { deleteStashes(selectedStashes()); });
        button->setObjectName(QStringLiteral("deleteSelectedStashesButton"));
        buttons.push_back(std::move(button));
    }
    empty.setButtons(std::move(buttons));
    empty.updateIfNeeded();
    m_detailStack->setCurrentWidget(empty.view());
}

bool VLStashesViewController::eventFilter(QObject* watched, QEvent* event)
{
    const bool isMouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove;
    if (isMouseEvent && m_stashesList && watched == m_stashesList->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is only recorded and still reaches the list, which needs it to select the row.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            m_pressPosition = mouse->position().toPoint();
        else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) &&
                 (mouse->position().toPoint() - m_pressPosition).manhattanLength() >=
                     QApplication::startDragDistance()) {
            // The row is taken from where the button went down, since the pointer may have crossed
            // into a neighbouring row before the distance was reached. A move of 6 across and 5
            // down counts as 11 and so starts a drag where the start distance is 10.
            QTreeWidgetItem* item = m_stashesList->itemAt(m_pressPosition);
            if (item) {
                dragStashAtRow(m_stashesList->indexOfTopLevelItem(item));
                // Consumed, so that the list does not also treat the move as a selection by
                // dragging.
                return true;
            }
        }
    }
    return VLNavigableViewController::eventFilter(watched, event);
}

void VLStashesViewController::dragStashAtRow(int row)
{
    // Also turns away the placeholder row, which has no stash behind it.
    if (row < 0 || row >= m_stashes.size())
        return;
    auto* data = new QMimeData;
    VLGitStashPasteboardItem(m_stashes[row]).writeToPasteboard(*data);
    // The drag takes ownership of the data with setMimeData(), and Qt deletes the drag object once
    // it has finished, so neither is deleted here.
    auto* drag = new QDrag(m_stashesList);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

QList<std::shared_ptr<VLGitStash>> VLStashesViewController::selectedStashes() const
{
    QList<std::shared_ptr<VLGitStash>> selected;
    if (!m_stashesList)
        return selected;
    for (int row = 0; row < m_stashesList->topLevelItemCount(); ++row) {
        // The bound keeps the placeholder from being read as a stash. The result runs from top to
        // bottom, and reloadList() depends on its first entry being the uppermost selected row.
        if (m_stashesList->topLevelItem(row)->isSelected() && row < m_stashes.size())
            selected.append(m_stashes[row]);
    }
    return selected;
}

void VLStashesViewController::reloadList()
{
    if (!m_stashesList)
        return;
    // Read before m_stashes is cleared, because the selected rows are indices into the old list.
    // The selection is carried over by commit hash, so it holds even if the repository returns
    // other objects for the same stashes.
    const QList<std::shared_ptr<VLGitStash>> selected = selectedStashes();
    const qsizetype firstSelectedRow = selected.isEmpty() ? -1 : m_stashes.indexOf(selected.first());
    QStringList selectedHashes;
    for (const auto& stash : selected)
        selectedHashes.append(stash->commitHash());
    m_stashes.clear();
    bool selectionRemains = false;
    // A search keeps the stashes whose row text holds it: the user's message, else git's.
    for (const auto& stash :
         repository() ? repository()->allStashesSortedByIndex() : QList<std::shared_ptr<VLGitStash>>()) {
        // Tested before the search filter. A selected stash that the search merely hides still
        // exists and counts as remaining, so no neighbour is selected in its place.
        selectionRemains = selectionRemains || selectedHashes.contains(stash->commitHash());
        if (m_searchPattern.isEmpty() || stash->subject().contains(m_searchPattern, Qt::CaseInsensitive))
            m_stashes.append(stash);
    }
    // One update of the panes once the rows are back, not one per row.
    const QSignalBlocker blocker(m_stashesList);
    m_stashesList->clear();
    const QLocale locale;
    for (const auto& stash : std::as_const(m_stashes)) {
        auto* item = new QTreeWidgetItem(m_stashesList, {stash->subject()});
        item->setData(0, VLStashesListCellDelegate::OriginBranchRole, stash->originBranch());
        item->setData(0, VLStashesListCellDelegate::CreationDateRole,
                      locale.toString(stash->creationDate().toLocalTime(), QLocale::ShortFormat));
        item->setToolTip(0, stash->message());
        item->setSelected(selectedHashes.contains(stash->commitHash()));
    }
    // Once the selected stashes are dropped, the stash that took the first one's row is selected
    // and scrolled to, so that the user goes on where they were.
    if (firstSelectedRow >= 0 && !selectionRemains && !m_stashes.isEmpty()) {
        // If B and C are dropped from A, B, C, D, the first selected row was 1 and A, D remain:
        // min(1, 1) selects D. If only D is dropped, min(3, 2) selects C, the new last row.
        QTreeWidgetItem* next =
            m_stashesList->topLevelItem(int(std::min(firstSelectedRow, m_stashes.size() - 1)));
        next->setSelected(true);
        // Makes the row the current one for the keyboard; NoUpdate leaves the selection made above
        // untouched.
        m_stashesList->setCurrentItem(next, 0, QItemSelectionModel::NoUpdate);
        m_stashesList->scrollToItem(next);
    }
    // A repository without a stash says so, as the other lists do; a search that finds none
    // leaves the list empty.
    if (m_stashes.isEmpty() && m_searchPattern.isEmpty() && repository()) {
        auto* placeholder = new QTreeWidgetItem(m_stashesList, {tr("No Stashes")});
        // Without the selectable flag the row cannot enter the selection, so the buttons and the
        // pane act as for an empty list. It has no creation date either, which makes the delegate
        // draw it as plain text.
        placeholder->setFlags(Qt::ItemIsEnabled);
        placeholder->setFirstColumnSpanned(true);
        placeholder->setTextAlignment(0, Qt::AlignCenter);
        placeholder->setForeground(0, m_stashesList->palette().brush(QPalette::PlaceholderText));
    }
    // Called directly, because the list's signals are still blocked and its selection handler has
    // not run.
    updateButtons();
    updateDetailView();
    // The subtitle contains the number of listed stashes, which may have changed.
    invalidateWindowTitle();
}

void VLStashesViewController::updateButtons()
{
    const qsizetype selected = selectedStashes().size();
    // A working tree update also leads here and may come before the view is loaded, so each button
    // is tested before use.
    if (m_applyButton)
        m_applyButton->setEnabled(selected == 1 && isApplyStashEnabled());
    if (m_deleteButton)
        m_deleteButton->setEnabled(selected > 0);
    if (m_saveButton)
        m_saveButton->setEnabled(repository() && VLRepositoryViewController::isRepositoryCommandEnabled(
                                                     QStringLiteral("saveStash:"), *repository()));
    // The touch bar items depend on the same selection and conflicts as the buttons, so they are
    // validated at the same time, provided a bar has been made.
    if (m_touchBarController && m_touchBarController->hasTouchBar())
        m_touchBarController->validateTouchBarItems();
}
