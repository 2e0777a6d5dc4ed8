/*
 * Shows the reflog of HEAD or of a chosen ref in a list, with the selected entry's commit beside
 * it. Appearing, a search, a repository notification or another ref leads to reloadEntries; when
 * the item controller has finished, itemsDidChange rebuilds the rows and restores the selection,
 * and selectionDidChange fills the detail pane. A null m_ref stands for HEAD. A row keeps its full
 * hash under Qt::UserRole, and rows without one are placeholders: selection, dragging and the
 * context menu all rely on that.
 */
#include "VLRefLogViewController.h"

#include "Assert.h"
#include "KDItemViewActions.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLEmptyViewController.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitRevisionPasteboardItem.h"
#include "VLGitSavePatchActionValidator.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryCommitDetailViewController.h"
#include "VLImages.h"
#include "VLRefLogItemController.h"
#include "VLRefLogItemDelegate.h"
#include "VLRefLogSearchScopeConfiguration.h"
#include "VLRefLogTouchBarController.h"
#include "VLRefSelectorViewController.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLWindowObserver.h"
#include "VLWindowTitleManager.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivConstants.h"
#include "ZODivHash.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

// Qt::UserRole itself holds the hash, and the delegate's roles are the next two after this one; a
// further role has to stay clear of all four.
constexpr int ItemKindRole = Qt::UserRole + 1;
// The page size when the user's setting is absent, zero or not a number.
constexpr unsigned DefaultNumberOfEntriesInReflog = 30;

// The shown ref's name, cut in its middle when the pane is narrower than the name: asking for the
// whole name's width, a long branch name widened the pane at the commit's and the sidebar's cost,
// or the window past the screen's edge.
class RefLogRefButton : public QPushButton {
public:
    explicit RefLogRefButton(QWidget* parent)
        : QPushButton(parent)
    {
        // With an ignored width policy the layout disregards the text's width; the button gets
        // what the header has left through its stretch factor.
        setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Two average characters are kept free as a margin: contents 200 wide and an average of 7
        // leave 186 for the text. A very narrow button would give a negative number, hence the
        // lower bound of zero. Only the option's text is cut, so text() still returns the whole
        // name.
        const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() -
                         2 * fontMetrics().averageCharWidth();
        option.text = fontMetrics().elidedText(option.text, Qt::ElideMiddle, std::max(0, room));
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

// The list hands out the row's own revision when it is dragged.
class RefLogListWidget : public KDItemViewActions<QListWidget> {
public:
    using KDItemViewActions<QListWidget>::KDItemViewActions;

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // Qt starts no drag when it gets null, so a placeholder row or a selection of several rows
        // cannot be dragged.
        if (items.size() != 1 || items.first()->data(Qt::UserRole).toString().isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        VLGitRevisionPasteboardItem(items.first()->data(Qt::UserRole).toString()).writeToPasteboard(*data);
        return data;
    }
};

QString headName()
{
    return QString::fromLatin1(ZODivHEADRevision);
}

} // namespace

VLRefLogViewController::VLRefLogViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLRefLogNavigationIdentifier), parent)
{
    // The touch bar's button sends this same string to the controller, so the two must be changed
    // together.
    registerAction(QStringLiteral("showRefSelector:"), [this](QObject*) { showRefSelector(); });
}

VLTouchBarController* VLRefLogViewController::contentTouchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRefLogTouchBarController>(this);
    return m_touchBarController.get();
}

VLRefLogViewController::~VLRefLogViewController()
{
    // The search controller outlives the view when the window shows another repository.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

// Made on first use, which may come before the view is loaded, for instance through setRef. The
// finish handler can then run without a list, and itemsDidChange returns early for that case.
VLRefLogItemController& VLRefLogViewController::itemController()
{
    if (!m_itemController) {
        m_itemController = std::make_unique<VLRefLogItemController>();
        const QVariant pageSize = UserDefaults::standardUserDefaults().value(
            QString::fromLatin1(VLUserDefaultsNumberOfEntriesInReflog));
        // One number serves the first page and the later ones: a setting of 50 loads 50 entries
        // and then 50 more at a time, while a missing setting converts to 0 and gives 30.
        const unsigned limit = pageSize.toUInt() > 0 ? pageSize.toUInt() : DefaultNumberOfEntriesInReflog;
        m_itemController->setInitialEntryLimit(limit);
        m_itemController->setLoadMoreEntriesLimit(limit);
        m_itemController->setDidFinishLoadingHandler([this] { itemsDidChange(); });
    }
    return *m_itemController;
}

VLRefSelectorViewController& VLRefLogViewController::refSelectorViewController()
{
    if (!m_refSelectorViewController) {
        m_refSelectorViewController = std::make_unique<VLRefSelectorViewController>();
        m_refSelectorViewController->setShowsHEADRevision(true);
        m_refSelectorViewController->setLoadsTags(true);
        m_refSelectorViewController->setDidSelectRefHandler(
            [this](const std::shared_ptr<VLGitRef>& ref) { setRef(ref); });
        m_refSelectorViewController->setDidSelectHEADRevisionHandler([this] { setRef(nullptr); });
    }
    // Set on each call and not only at creation, because the selector is kept while the
    // controller's repository may have changed.
    m_refSelectorViewController->setRepository(repository());
    return *m_refSelectorViewController;
}

// Builds the pane with the ref button over the list on the left and a stack on the right. The
// stack starts with only the empty view; selectionDidChange adds the commit's detail when a commit
// is first selected.
QWidget* VLRefLogViewController::loadView()
{
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("refLogSplitView"));
    auto* master = new QWidget(splitter);
    auto* masterLayout = new QVBoxLayout(master);
    masterLayout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(master);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    header->addWidget(icon);
    m_refButton = new RefLogRefButton(master);
    m_refButton->setText(headName());
    m_refButton->setObjectName(QStringLiteral("refLogRefButton"));
    m_refButton->setToolTip(headName());
    header->addWidget(m_refButton, 1);
    masterLayout->addLayout(header);
    m_entriesList = new RefLogListWidget(master);
    m_entriesList->setObjectName(QStringLiteral("refLogList"));
    m_entriesList->setDragEnabled(true);
    m_entriesList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Not uniform sizes: Qt would take every row's height from the last row, the one-line placeholder.
    m_entriesList->setAlternatingRowColors(true);
    m_entriesList->setSpacing(2);
    m_entriesList->setItemDelegate(new VLRefLogItemDelegate(m_entriesList));
    masterLayout->addWidget(m_entriesList);

    m_detailStack = new QStackedWidget(splitter);
    m_emptySelectionViewController = std::make_unique<VLEmptyViewController>();
    m_emptySelectionViewController->view()->setObjectName(QStringLiteral("refLogEmptySelection"));
    m_emptySelectionViewController->setIconImage(
        VLImages::imageNamed(QStringLiteral("empty_view_icon_no_reflog_item_selected")));
    m_emptySelectionViewController->setTitleText(tr("No reflog item selected"));
    m_emptySelectionViewController->updateIfNeeded();
    m_detailStack->addWidget(m_emptySelectionViewController->view());
    // Extra width goes to the detail; the list keeps its own until the user moves the divider.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({320, 600});

    connect(m_refButton, &QPushButton::clicked, this, [this] { showRefSelector(); });
    connect(m_entriesList, &QListWidget::itemSelectionChanged, this, [this] { selectionDidChange(); });
    connect(m_entriesList, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    connect(m_entriesList->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { loadAdditionalEntriesIfPlaceholderIsShown(); });
    // Focus in the list makes the reflog the field's scope again, after another view took it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus may land on a child of the list, hence the ancestor test. The last comparison
        // keeps focus changes within the list from activating a scope that is active already.
        if (m_searchController && m_searchScopeConfiguration && m_entriesList && now &&
            (now == m_entriesList || m_entriesList->isAncestorOf(now)) &&
            m_searchController->activeSearchScopeConfiguration() != m_searchScopeConfiguration)
            m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    });
    return splitter;
}

void VLRefLogViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    m_searchController =
        view() && view()->window()
            ? VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window())
            : nullptr;
    if (m_searchController) {
        // The configuration is kept when the view disappears, so the same object is registered
        // again on the next appearance.
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLRefLogSearchScopeConfiguration>(this);
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
        // The search stored for the scope, if any, applies from the first load.
        const QList<VLSearchToken> search = m_searchController->activeSearch();
        itemController().setSearchPattern(search.isEmpty() ? QString() : search.first().searchText);
    }
    // Has to come after the search pattern is set; otherwise the first load would run unfiltered,
    // or with the pattern of an earlier appearance.
    reloadEntries();
}

void VLRefLogViewController::viewWillDisappear()
{
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    // Cleared so that the destructor does not unregister a second time, and the focus handler and
    // searchDidChange find no controller while the view is away.
    m_searchController = nullptr;
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLNavigableViewController::viewWillDisappear();
}

void VLRefLogViewController::searchControllerDidUpdate()
{
    searchDidChange();
}

// Tab in the search field goes to the list it searches, not to the first control over it.
QWidget* VLRefLogViewController::searchControllerKeyView()
{
    return m_entriesList;
}

void VLRefLogViewController::searchControllerDidEndSearching()
{
    searchDidChange();
}

// Only the first token's text is searched for. No controller or no token gives an empty pattern,
// so ending a search goes the same way as changing it.
void VLRefLogViewController::searchDidChange()
{
    const QList<VLSearchToken> search =
        m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    itemController().setSearchPattern(search.isEmpty() ? QString() : search.first().searchText);
    reloadEntries();
}

QListWidget* VLRefLogViewController::entriesList() const
{
    return m_entriesList;
}

QPushButton* VLRefLogViewController::refButton() const
{
    return m_refButton;
}

bool VLRefLogViewController::showsChangeset() const
{
    // Before the view is loaded there is no stack and currentDetailView() is null; testing that
    // first keeps the empty view's controller from being used before it exists.
    return currentDetailView() && currentDetailView() != m_emptySelectionViewController->view();
}

QWidget* VLRefLogViewController::currentDetailView() const
{
    return m_detailStack ? m_detailStack->currentWidget() : nullptr;
}

QString VLRefLogViewController::windowSubtitle() const
{
    return VLWindowTitleManager::reflogWindowSubtitleWithRef(m_ref.get());
}

// Null selects HEAD, which the item controller gets as an empty ref name. The name must be set and
// the controller reset before the reload, so that the load is for the new ref. The selected
// revision is not cleared here: itemsDidChange looks for it among the rows it builds next.
void VLRefLogViewController::setRef(const std::shared_ptr<VLGitRef>& ref)
{
    m_ref = ref;
    const QString title = m_ref ? m_ref->refName() : headName();
    if (m_refButton) {
        m_refButton->setText(title);
        m_refButton->setToolTip(title);
    }
    itemController().setRefName(m_ref ? m_ref->fullRefName() : QString());
    itemController().reset();
    reloadEntries();
    if (m_entriesList)
        m_entriesList->scrollToTop();
    invalidateWindowTitle();
}

void VLRefLogViewController::showRefSelector()
{
    if (!repository() || !m_refButton)
        return;
    VLRefSelectorViewController& selector = refSelectorViewController();
    selector.update();
    selector.showSelectorForView(m_refButton);
}

void VLRefLogViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    // The path above names HEAD's branch.
    VLNavigableViewController::repositoryDidUpdateBranches(notification);
    // A branch renamed or deleted took its reflog along: HEAD's is shown, as for a deleted tag.
    if (m_ref && m_ref->isDeleted()) {
        setRef(nullptr);
        // setRef has started a reload already; going on would start another.
        return;
    }
    // A checkout, commit or reset moved HEAD or a branch: the rows shown again, and any new ones.
    reloadEntries();
}

void VLRefLogViewController::repositoryDidUpdateRefLog(const Notification&)
{
    reloadEntries();
}

void VLRefLogViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    VL_ASSERT_MAIN_THREAD();
    reloadEntries();
}

void VLRefLogViewController::windowDidBecomeKey(const Notification&)
{
    // Back from a terminal: what no moved ref and no watched folder told of (a reset to the commit
    // HEAD already names, a file system without events) shows then.
    reloadEntries();
}

void VLRefLogViewController::repositoryDidUpdateTags(const Notification&)
{
    // Other tag changes need no reload, as they leave the shown ref's reflog alone.
    if (m_ref && m_ref->isDeleted())
        setRef(nullptr);
}

// The one way into a load. It returns without rows: they come through the finish handler set in
// itemController(). Without a repository the list stays as it is.
void VLRefLogViewController::reloadEntries()
{
    if (!repository())
        return;
    VLRefLogItemController& controller = itemController();
    controller.setRepository(repository());
    controller.reload();
}

void VLRefLogViewController::itemsDidChange()
{
    if (!m_entriesList)
        return;
    const QString selected = m_selectedRevision;
    // Clearing the list and setting the current row both signal a selection change. While this
    // flag is set selectionDidChange ignores them; otherwise the clear would forget the selected
    // entry and switch the detail to the empty view on every reload.
    m_isReloadingList = true;
    m_entriesList->clear();
    const VLGitViewHelpers::DateFormatStyle dateStyle = VLGitViewHelpers::userDateFormatStyle();
    int selectedRow = -1;
    // The second choice, because several entries may name one commit. With rows for commits a, b,
    // a and the third selected, selectedRow becomes 2 and sameCommitRow 0; row 2 wins, and row 0
    // is taken only when the third entry is gone.
    int sameCommitRow = -1;
    for (const VLRefLogItem& item : m_itemController->items()) {
        // Constructing the item with the list as parent appends it, so count() - 1 below is this
        // row's index.
        auto* row = new QListWidgetItem(m_entriesList);
        row->setData(ItemKindRole, int(item.kind));
        switch (item.kind) {
        case VLRefLogItem::Kind::Entry: {
            const QString date = VLGitViewHelpers::localizedStringValueFromDate(item.entry.date.toLocalTime(),
                                                                                dateStyle, true);
            // The delegate draws the first line of this text as the subject and takes the rest
            // from the two roles below. With an empty command name it draws the text whole. All
            // four values go into one arg() call, so a “%2” in a subject is not replaced.
            row->setText(QStringLiteral("%1\n%2 · %3 · %4")
                             .arg(item.entry.subject, item.entry.commandName,
                                  ZODivShortenHash(item.entry.revision), date));
            row->setData(Qt::UserRole, item.entry.revision);
            row->setData(VLRefLogItemDelegate::CommandNameRole, item.entry.commandName);
            row->setData(VLRefLogItemDelegate::DetailsRole,
                         QStringLiteral("%1 · %2").arg(ZODivShortenHash(item.entry.revision), date));
            row->setToolTip(item.entry.revision);
            // An empty m_selectedEntry equals no entry, so nothing matches here without an earlier
            // selection. The first match is kept.
            if (selectedRow < 0 && m_selectedEntry == item.entry)
                selectedRow = m_entriesList->count() - 1;
            if (sameCommitRow < 0 && item.entry.revision == selected)
                sameCommitRow = m_entriesList->count() - 1;
            break;
        }
        case VLRefLogItem::Kind::Loading:
            row->setText(tr("Loading…"));
            // Enabled but not selectable: a placeholder can neither become the selection nor be
            // dragged.
            row->setFlags(Qt::ItemIsEnabled);
            break;
        case VLRefLogItem::Kind::Empty:
            row->setText(tr("No reflog entries"));
            row->setFlags(Qt::ItemIsEnabled);
            break;
        case VLRefLogItem::Kind::Error:
            row->setText(tr("The reflog could not be read: %1").arg(item.errorMessage));
            row->setToolTip(row->text());
            row->setForeground(m_entriesList->palette().brush(QPalette::PlaceholderText));
            row->setFlags(Qt::ItemIsEnabled);
            break;
        }
    }
    // The entry chosen, or, once it left the list (a search, another page), one of its commit.
    if (selectedRow < 0)
        selectedRow = sameCommitRow;
    if (selectedRow >= 0)
        m_entriesList->setCurrentRow(selectedRow);
    m_isReloadingList = false;
    // Called by hand because the signals above were ignored; it must follow the clearing of the
    // flag, or it would return at once.
    selectionDidChange();
    // The placeholder may be in view at once when the first page is short of the list's height.
    MainQueue::async([guard = QPointer<QListWidget>(m_entriesList), this] {
        // The list may be gone by the time this runs; the guard is null then and the check is
        // skipped.
        if (guard)
            loadAdditionalEntriesIfPlaceholderIsShown();
    });
}

// Loads one more page when the Loading row is the last one and in view. The rebuild after that
// page queues this check again, so a tall list fills step by step: with room for 40 rows and pages
// of 30, the second page pushes the placeholder out of view and the loading stops until the user
// scrolls.
void VLRefLogViewController::loadAdditionalEntriesIfPlaceholderIsShown()
{
    if (!m_entriesList || !m_itemController || !m_itemController->hasAdditionalEntries())
        return;
    // An empty list asks for row -1, for which Qt returns null; the next test covers it.
    QListWidgetItem* last = m_entriesList->item(m_entriesList->count() - 1);
    if (!last || last->data(ItemKindRole).toInt() != int(VLRefLogItem::Kind::Loading))
        return;
    if (m_entriesList->visualItemRect(last).intersects(m_entriesList->viewport()->rect()))
        m_itemController->loadAdditionalEntries();
}

void VLRefLogViewController::selectionDidChange()
{
    if (m_isReloadingList || !m_entriesList)
        return;
    const QList<QListWidgetItem*> selected = m_entriesList->selectedItems();
    const QString revision =
        selected.size() == 1 ? selected.first()->data(Qt::UserRole).toString() : QString();
    const int row = revision.isEmpty() ? -1 : m_entriesList->row(selected.first());
    const QList<VLRefLogItem>& items = itemController().items();
    // A row's number is also its item's index, since itemsDidChange adds one row per item in the
    // same order; a row inserted from elsewhere would break this. The entry is stored before the
    // early return below, because another entry of the same commit leaves the revision unchanged.
    m_selectedEntry = row >= 0 && row < items.size() ? std::optional(items.at(row).entry) : std::nullopt;
    // The same revision leaves the detail alone, so a mere reload of the list does not load the
    // commit again. An empty revision still goes on when the pane shows something other than the
    // empty view.
    if (revision == m_selectedRevision &&
        !(revision.isEmpty() && currentDetailView() != m_emptySelectionViewController->view()))
        return;
    m_selectedRevision = revision;
    if (revision.isEmpty() || !repository()) {
        m_detailStack->setCurrentWidget(m_emptySelectionViewController->view());
        return;
    }
    // History's own detail: the changes with their filter, file menu and drag, and the Tree tab.
    // Its panes are made for the repository, so it is given one before its view loads.
    if (!m_commitDetailViewController) {
        m_commitDetailViewController = std::make_unique<VLHistoryCommitDetailViewController>();
        m_commitDetailViewController->setRepository(repository());
        m_commitDetailViewController->view()->setObjectName(QStringLiteral("refLogCommitDetail"));
        m_detailStack->addWidget(m_commitDetailViewController->view());
    }
    // Repeated for a detail made earlier, which may still hold another repository. Repository and
    // revision are both set before update().
    m_commitDetailViewController->setRepository(repository());
    m_commitDetailViewController->setRevision(revision);
    m_commitDetailViewController->update();
    m_detailStack->setCurrentWidget(m_commitDetailViewController->view());
}

void VLRefLogViewController::showContextMenu(const QPoint& position)
{
    // Null over the space below the last row, which gives an empty revision and no menu, as a
    // placeholder does. The position is in the viewport's coordinates, hence the mapping through
    // the viewport below.
    QListWidgetItem* item = m_entriesList->itemAt(position);
    const QString revision = item ? item->data(Qt::UserRole).toString() : QString();
    if (revision.isEmpty() || !repository())
        return;
    const std::unique_ptr<QMenu> menu = contextMenuForRevision(revision);
    menu->exec(m_entriesList->viewport()->mapToGlobal(position));
}

std::unique_ptr<QMenu> VLRefLogViewController::contextMenuForRevision(const QString& revision)
{
    // The menu's parent is the list, which exists only once the view is loaded; this method can be
    // called before that.
    loadViewIfNeeded();
    auto menu = std::make_unique<QMenu>(m_entriesList);
    // The callbacks below capture this pointer and not the controller's current repository, so a
    // command acts on the repository the menu was built for and keeps it alive meanwhile.
    const std::shared_ptr<VLGitRepository> shown = repository();
    if (!shown)
        return menu;
    const QString shortHash = ZODivShortenHash(revision);
    // The item is returned so that a caller can set its enabled state in the same statement. The
    // callback is tied to this controller and is dropped if the controller is destroyed first.
    const auto addItem = [&](const QString& title, const char* action, std::function<void()> perform) {
        QAction* item = menu->addAction(title, this, std::move(perform));
        item->setObjectName(QString::fromLatin1(action));
        return item;
    };
    VLGitCreateBranchActionValidator createBranch(shown);
    createBranch.startingRevision = revision;
    addItem(tr("Create New Branch from “%1”…").arg(shortHash), "createNewBranchFromRevision:",
            [shown, revision] { VLRefsRepositoryCommands::forRepository(shown).createNewBranch(revision); })
        ->setEnabled(createBranch.validateBefore(nullptr));
    addItem(tr("Create New Tag from “%1”…").arg(shortHash), "createNewTagFromRevision:", [shown, revision] {
        VLRefsRepositoryCommands::forRepository(shown).createNewTagFromRevision(revision);
    });
    menu->addSeparator();
    // Resetting and cherry-picking belong to the merge area, which installs them in the window.
    const auto addRepositoryCommand = [&](const QString& title, const char* action, const QVariant& data) {
        // The command receives the item itself and finds its argument in the item's data: a single
        // hash for the reset, a list for the cherry-pick. The item's object name serves for both
        // performing and validating, so it must be set before either.
        QAction* item = menu->addAction(title);
        item->setObjectName(QString::fromLatin1(action));
        item->setData(data);
        connect(item, &QAction::triggered, item, [item, shown] {
            VLRepositoryViewController::performRepositoryCommand(item->objectName(), shown, item);
        });
        item->setEnabled(VLRepositoryViewController::isRepositoryCommandEnabled(item->objectName(), *shown));
        return item;
    };
    // Only the head branch's own reflog resets: the entry of another ref's, or of HEAD's, may
    // name a commit the branch never had.
    const auto head = shown->headBranch();
    // False for HEAD's own reflog, where m_ref is null, and for a detached HEAD. With main checked
    // out, main's reflog gives true and another branch's gives false.
    const bool showsHeadBranch =
        m_ref && head && !head->isDetached() && m_ref->fullRefName() == head->fullRefName();
    QAction* reset =
        addRepositoryCommand(tr("Reset HEAD to “%1”…").arg(shortHash), "resetToRevision:", revision);
    // This can only narrow the state the repository command's own validation gave, not enable what
    // that refused.
    reset->setEnabled(reset->isEnabled() && showsHeadBranch);
    addRepositoryCommand(tr("Cherry-Pick “%1”…").arg(shortHash),
                         "cherryPickRevisions:", QStringList{revision});
    menu->addSeparator();
    VLGitSavePatchActionValidator savePatch(shown);
    // The enabled state here, as for the new branch above, is worked out once while the menu is
    // built, so a menu has to be built anew for each showing.
    addItem(tr("Save Patch for “%1”…").arg(shortHash), "savePatch:", [shown, revision] {
        VLWorkingTreeRepositoryCommands::forRepository(shown).showSavePatchDialogueWithRevisions({revision});
    })->setEnabled(savePatch.validateBefore(nullptr));
    menu->addSeparator();
    // Copies the full hash, although the other titles show the shortened one.
    addItem(tr("Copy Commit Hash"),
            "copyRevisionsToClipboard:", [revision] { QApplication::clipboard()->setText(revision); });
    return menu;
}
