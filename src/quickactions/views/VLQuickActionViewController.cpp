/*
 * Runs the palette: keys and edits in the field change the text, the level and the active item,
 * update() passes that state to the item controller, and the reload that follows brings rows back
 * through the delegate callbacks into the table. Going into an object's actions pushes the outer
 * item and text on a stack, and leaving pops them. The selection is remembered as an item rather
 * than a row, so it outlives each rebuild of the table. State changed in code needs update() and
 * then a reload, since setting the text alone starts neither.
 */
#include "VLQuickActionViewController.h"

#include "VLGitRepositoryObserver.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionItemController.h"
#include "VLQuickActionItemListModel.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionTableCellView.h"
#include "VLQuickActionViewHelper.h"
#include "VLQuickActionsController.h"
#include "VLSingleLineText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace {

constexpr int SearchDelay = 300;
// Height of the active item's header while there is one; without an item it is set to 0 and
// hidden.
constexpr int ItemViewHeight = 43;

} // namespace

// The observer takes a shared pointer, so m_observingSelf wraps this object with a deleter that
// does nothing: it does not own the controller and must not be used once the controller is gone.
VLQuickActionViewController::VLQuickActionViewController()
    : m_observingSelf(this, [](VLGitRepositoryObserving*) {})
{
    m_searchDelayTimer.setSingleShot(true);
    m_searchDelayTimer.setInterval(SearchDelay);
    // The cheap rows were already listed at the edit that started the timer, so the timeout loads
    // the rest alone.
    connect(&m_searchDelayTimer, &QTimer::timeout, this,
            [this] { itemController().reloadExpensiveLoadersOnly(); });
}

// Defined here because the unique pointers' deleters need the complete types, which the header
// only forward declares.
VLQuickActionViewController::~VLQuickActionViewController() = default;

std::shared_ptr<VLQuickActionConfiguration> VLQuickActionViewController::configuration()
{
    if (!m_configuration) {
        m_configuration = std::make_shared<VLQuickActionConfiguration>();
        m_configuration->configure();
    }
    return m_configuration;
}

VLQuickActionItemController& VLQuickActionViewController::itemController()
{
    // Built on first use with the repository known by then; a later repository reaches it through
    // update(). The delegate is set last, so passing the repository cannot call back into this
    // object.
    if (!m_itemController) {
        m_itemController = std::make_unique<VLQuickActionItemController>(configuration());
        m_itemController->setRepository(m_repository);
        m_itemController->setDelegate(this);
    }
    return *m_itemController;
}

QWidget* VLQuickActionViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("quickActionView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);

    m_inputField = new QLineEdit(view);
    m_inputField->setObjectName(QStringLiteral("quickActionInputField"));
    m_inputField->setPlaceholderText(tr("Search for branches, files, commits, actions…"));
    m_inputField->setFrame(false);
    m_inputField->setMinimumHeight(36);
    QFont fieldFont = m_inputField->font();
    fieldFont.setPointSizeF(fieldFont.pointSizeF() * 1.4);
    m_inputField->setFont(fieldFont);
    // The filter sees the keys before the field does, which lets Tab change the level instead of
    // moving the focus.
    m_inputField->installEventFilter(this);
    // textEdited is emitted for the user's edits and not for setText, so setSearchText() starts no
    // search and its callers must update and reload themselves.
    connect(m_inputField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    layout->addWidget(m_inputField);

    m_itemView = new QWidget(view);
    m_itemView->setObjectName(QStringLiteral("quickActionItemView"));
    auto* header = new QHBoxLayout(m_itemView);
    header->setContentsMargins(12, 0, 12, 0);
    m_itemIcon = new QLabel(m_itemView);
    m_itemIcon->setFixedSize(20, 20);
    header->addWidget(m_itemIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_itemTitle = new QLabel(m_itemView);
    m_itemTitle->setObjectName(QStringLiteral("quickActionItemTitle"));
    QFont titleFont = m_itemTitle->font();
    titleFont.setBold(true);
    m_itemTitle->setFont(titleFont);
    m_itemSubTitle = new QLabel(m_itemView);
    m_itemSubTitle->setObjectName(QStringLiteral("quickActionItemSubTitle"));
    texts->addWidget(m_itemTitle);
    texts->addWidget(m_itemSubTitle);
    header->addLayout(texts, 1);
    m_itemView->setFixedHeight(0);
    m_itemView->hide();
    layout->addWidget(m_itemView);

    m_tableView = new QListView(view);
    m_tableView->setObjectName(QStringLiteral("quickActionTableView"));
    m_model = new VLQuickActionItemListModel(m_tableView);
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new VLQuickActionTableCellView(m_tableView));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setUniformItemSizes(true);
    // The focus stays in the field, where the key handling is installed.
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // An invalid index has row -1 and gives no item, so losing the current row leaves
    // m_selectedItem as it was for restoreSelection() to look up.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (const auto item = std::dynamic_pointer_cast<VLQuickActionObjectItem>(
                        m_model->itemAtRow(current.row()))) {
                    m_selectedItem = item;
                    m_tableView->scrollTo(current);
                }
            });
    connect(m_tableView, &QListView::clicked, this, [this] { m_inputField->setFocus(); });
    connect(m_tableView, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        // Unlike Return, a double click closes without clearing the text or leaving the level.
        if (isSelectableRow(index.row())) {
            performSelectedRow();
            cancel();
        } else {
            m_inputField->setFocus();
        }
    });
    layout->addWidget(m_tableView, 1);
    return view;
}

QString VLQuickActionViewController::searchText() const
{
    return m_inputField ? m_inputField->text() : QString();
}

void VLQuickActionViewController::setSearchText(const QString& text)
{
    // The field does not exist until loadView() has run.
    loadViewIfNeeded();
    m_inputField->setText(text);
}

bool VLQuickActionViewController::shouldUseExpensiveLoaders() const
{
    // Slow loads need a text to search for and are not used in a list of actions.
    return !searchText().isEmpty() && !m_showsActions;
}

void VLQuickActionViewController::setActiveItem(const VLQuickActionObjectItemPtr& item)
{
    m_activeItem = item;
    loadViewIfNeeded();
    m_itemView->setFixedHeight(item ? ItemViewHeight : 0);
    m_itemView->setVisible(bool(item));
    m_itemIcon->setPixmap(item ? VLQuickActionViewHelper::iconForQuickActionItem(*item).pixmap(20, 20)
                               : QPixmap());
    m_itemTitle->setText(item ? VLSingleLineText::fromText(item->title()) : QString());
    m_itemSubTitle->setText(item ? VLQuickActionViewHelper::subtitleForQuickActionItem(*item) : QString());
}

void VLQuickActionViewController::update()
{
    KDViewController::update();
    // m_viewState keeps the old state until the end, so a nested call would see the same
    // difference again and repeat the work.
    if (m_isUpdating)
        return;
    loadViewIfNeeded();
    const QString opener = m_delegate ? m_delegate->quickActionsIdentifier() : QString();
    // True on the first call too. A palette left on a branch's actions comes back there for the
    // same opener and repository, but starts empty at the first level if either differs.
    const bool isNewOpener =
        !m_viewState || m_viewState->repository != m_repository || m_viewState->openerIdentifier != opener;
    m_isUpdating = true;
    if (isNewOpener) {
        m_selectedItem.reset();
        m_showsActions = false;
        setActiveItem(nullptr);
        setSearchText(QString());
        // Scopes left here would let a later step back restore an item of the former repository or
        // opener.
        m_scopeStack.clear();
    }
    // Taken after the reset above, so it holds the cleared values.
    const ViewState state{m_repository, m_showsActions, m_activeItem, searchText(), opener};
    // The opener's identifier is not compared here, because the item controller is not given it.
    // Items are compared by pointer, so a fresh object for the same record counts as a change,
    // which reloadForChangedRecords() relies on.
    if (!m_viewState || m_viewState->repository != state.repository ||
        m_viewState->showsActions != state.showsActions || m_viewState->item != state.item ||
        m_viewState->searchString != state.searchString) {
        auto& controller = itemController();
        controller.setLoadsActions(m_showsActions);
        controller.setSearchString(state.searchString);
        controller.setItem(m_activeItem);
        controller.setRepository(m_repository);
    }
    m_viewState = state;
    m_isUpdating = false;
}

void VLQuickActionViewController::viewDidShow()
{
    // Passed outright, because update() passes nothing on when the state equals that of the last
    // call.
    itemController().setSearchString(searchText());
    update();
    // No observer runs while the palette is hidden, so the rows are loaded again even if the state
    // is unchanged.
    itemController().reload(shouldUseExpensiveLoaders());
    m_inputField->setFocus(Qt::ActiveWindowFocusReason);
    // An observer without a repository would hear every repository.
    m_repositoryObserver.reset();
    if (m_repository) {
        m_repositoryObserver = VLGitRepositoryObserver::observerWithRepository(m_repository, m_observingSelf);
        m_repositoryObserver->startObserving();
    }
}

void VLQuickActionViewController::viewWillHide()
{
    // Changes are not heard from here on; viewDidShow() makes a new observer and reloads to catch
    // up.
    m_repositoryObserver.reset();
    m_searchDelayTimer.stop();
    itemController().cancel();
}

// A branch deleted or made behind the open palette (a fetch, another program) was still listed, or
// missing, until the next keystroke; checking out the deleted one asked to stash the local changes
// first.
void VLQuickActionViewController::reloadForChangedRecords()
{
    // The actions shown are those of one record: once it is gone (deleted behind the palette) they
    // acted on nothing, so the palette goes back to the list it was chosen from.
    if (m_showsActions && m_activeItem) {
        // Null means the record is gone, the same pointer means nothing to refresh, and another
        // pointer is a newer object for the same record.
        const auto listed = itemController().listedItemForItem(m_activeItem);
        if (!listed) {
            m_selectedItem.reset();
            // leaveCurrentLevel() refuses while the field has text, so a text typed to narrow the
            // actions is dropped first.
            setSearchText(QString());
            leaveCurrentLevel();
        } else if (listed != m_activeItem) {
            // Puts the newer title and subtitle in the header and makes later actions use the
            // newer object.
            setActiveItem(listed);
            update();
        }
    }
    itemController().reload(shouldUseExpensiveLoaders());
}

void VLQuickActionViewController::repositoryDidUpdateBranches(const Notification&)
{
    reloadForChangedRecords();
}

void VLQuickActionViewController::repositoryDidUpdateTags(const Notification&)
{
    reloadForChangedRecords();
}

void VLQuickActionViewController::repositoryDidUpdateRemotes(const Notification&)
{
    reloadForChangedRecords();
}

void VLQuickActionViewController::repositoryDidUpdateStashes(const Notification&)
{
    reloadForChangedRecords();
}

void VLQuickActionViewController::repositoryDidUpdateSubmodules(const Notification&)
{
    reloadForChangedRecords();
}

// The observer, the timer and the loads are stopped before the handler runs; without a handler the
// view merely falls quiet.
void VLQuickActionViewController::cancel()
{
    viewWillHide();
    if (m_closeHandler)
        m_closeHandler();
}

// For edits at 0 and 200 ms the cheap rows are loaded at both, and the slow ones once, at 500 ms.
// The state has to be passed by update() before the reload, or the rows would be those of the
// previous text.
void VLQuickActionViewController::controlTextDidChange()
{
    m_searchDelayTimer.stop();
    update();
    itemController().reload();
    m_searchDelayTimer.start();
}

void VLQuickActionViewController::reloadWithRule()
{
    itemController().reload(shouldUseExpensiveLoaders());
}

bool VLQuickActionViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_inputField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key that handleKey() does not use goes on to the field, so the arrows still move the
        // cursor inside the text.
        if (handleKey(key->key(), key->modifiers()))
            return true;
    }
    // Escape must not be taken as a shortcut of the window underneath.
    if (watched == m_inputField && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt send Escape on as an ordinary key press, which then
        // reaches handleKey().
        event->accept();
        return true;
    }
    return KDViewController::eventFilter(watched, event);
}

bool VLQuickActionViewController::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_inputField->window()->isVisible())
        return false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The action runs while the selection and level still stand, and the reset follows. After
        // "main", Tab and "ch", clearing "ch" lets the level be left, which brings "main" back,
        // and that is cleared in turn.
        itemController().cancel();
        performSelectedRow();
        m_selectedItem.reset();
        setSearchText(QString());
        leaveCurrentLevel();
        // Back on the first level the text is empty too, as the next opening shows it.
        setSearchText(QString());
        update();
        cancel();
        return true;
    case Qt::Key_Escape:
        // Each press undoes one step. After "main", Tab and "ch", the first clears "ch", the
        // second returns to the rows for "main", the third clears "main" and the fourth closes.
        itemController().cancel();
        m_selectedItem.reset();
        if (!searchText().isEmpty()) {
            setSearchText(QString());
            update();
            itemController().reload();
        } else if (leaveCurrentLevel()) {
            reloadWithRule();
        } else {
            cancel();
        }
        return true;
    case Qt::Key_Up:
        moveSelection(-1);
        return true;
    case Qt::Key_Down:
        moveSelection(+1);
        return true;
    case Qt::Key_Right:
        // Elsewhere in the text, or with text selected, Right keeps its usual meaning in the
        // field.
        if (m_inputField->cursorPosition() != searchText().size() || m_inputField->hasSelectedText())
            return false;
        enterActionMode();
        reloadWithRule();
        return true;
    case Qt::Key_Left:
        // leaveCurrentLevel() changes the state, so it stands last and runs only once the cursor
        // tests have passed. It also refuses while there is text, which leaves Left to the field.
        if (m_inputField->cursorPosition() != 0 || m_inputField->hasSelectedText() || !leaveCurrentLevel())
            return false;
        reloadWithRule();
        return true;
    case Qt::Key_Tab:
        // Shift-Tab can arrive as Key_Backtab or as Key_Tab with Shift; both are handled after the
        // switch.
        if (modifiers.testFlag(Qt::ShiftModifier))
            break;
        enterActionMode();
        reloadWithRule();
        return true;
    default:
        break;
    }
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers.testFlag(Qt::ShiftModifier))) {
        itemController().cancel();
        setSearchText(QString());
        // Leaving a level calls update() itself; on the first level the cleared text still has to
        // be passed on.
        if (!leaveCurrentLevel())
            update();
        reloadWithRule();
        return true;
    }
    return false;
}

void VLQuickActionViewController::enterActionMode()
{
    const auto row = std::dynamic_pointer_cast<VLQuickActionObjectItem>(m_model->itemAtRow(selectedRow()));
    if (!row)
        return;
    // A row that already is an action has no actions of its own to list.
    if (row->actionDescription()) {
        QApplication::beep();
        return;
    }
    // Saves the outer item and text before the next lines replace them, so that going back can
    // restore both.
    m_scopeStack.append({m_activeItem, searchText()});
    setActiveItem(row);
    setSearchText(QString());
    m_showsActions = true;
    update();
}

bool VLQuickActionViewController::leaveCurrentLevel()
{
    // Callers that mean to leave regardless of typed text must clear the field first. False means
    // that nothing was changed.
    if (!searchText().isEmpty() || !m_showsActions)
        return false;
    m_showsActions = false;
    restoreLastState();
    update();
    itemController().setLoadsActions(false);
    return true;
}

void VLQuickActionViewController::restoreLastState()
{
    // takeLast() must not be called on an empty list; without a saved scope the header is simply
    // cleared.
    if (m_scopeStack.isEmpty()) {
        setActiveItem(nullptr);
        return;
    }
    const VLQuickActionScopeState state = m_scopeStack.takeLast();
    // The object row whose actions were shown is selected again.
    m_selectedItem = m_activeItem;
    // This replaces m_activeItem, so the item to select again had to be taken from it first.
    setActiveItem(state.item);
    setSearchText(state.searchString);
}

int VLQuickActionViewController::selectedRow() const
{
    const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

bool VLQuickActionViewController::isSelectableRow(int row) const
{
    return row >= 0 && row < m_model->rowCount() &&
           m_model->flags(m_model->index(row)).testFlag(Qt::ItemIsSelectable);
}

void VLQuickActionViewController::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    // Sets the current row and the selection together; the change of current row then records the
    // item in m_selectedItem.
    m_tableView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void VLQuickActionViewController::moveSelection(int step)
{
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    // With nothing selected the row is -1, so Down starts at row 0 while Up gives -2 and does
    // nothing. From the last row Down runs past the count and the selection stays.
    int row = selectedRow() + step;
    while (row >= 0 && row < count && !isSelectableRow(row))
        row += step;
    if (row >= 0 && row < count)
        selectRow(row);
}

void VLQuickActionViewController::performSelectedRow()
{
    const auto row = std::dynamic_pointer_cast<VLQuickActionObjectItem>(m_model->itemAtRow(selectedRow()));
    if (!row)
        return;
    // A row's own action comes first, then the default one for its object. With neither, or once
    // the opener has been destroyed and m_delegate is null, nothing runs.
    auto action = row->actionDescription();
    if (!action)
        action = configuration()->defaultActionDescriptionForObject(row->object());
    if (action && m_delegate)
        m_delegate->performActionWithDescription(action, row);
}

void VLQuickActionViewController::reloadTable()
{
    loadViewIfNeeded();
    // Setting the items resets the model and with it the view's selection, so restoreSelection()
    // has to follow.
    m_model->setItems(itemController().items());
    restoreSelection();
}

void VLQuickActionViewController::restoreSelection()
{
    bool isFound = false;
    if (m_selectedItem) {
        // Compared by identifier, since a reload may bring a new object for the same row.
        const QString identifier = m_selectedItem->identifier();
        for (int row = 0; row < m_model->rowCount() && !isFound; ++row) {
            if (m_model->itemAtRow(row)->identifier() != identifier)
                continue;
            // Set even when the row cannot be selected, which ends the search and keeps the first
            // row from being chosen instead.
            isFound = true;
            if (isSelectableRow(row))
                selectRow(row);
        }
    }
    // While loads are running the remembered row may still arrive, so the first row is not taken
    // in its place yet.
    if (isFound || itemController().isLoading())
        return;
    // The "No Matches" row is not selectable, so nothing is selected then and Return finds no
    // action to run.
    if (isSelectableRow(0))
        selectRow(0);
}

// A reload and an update both rebuild the whole table, and the selection is found again each time.
void VLQuickActionViewController::quickActionItemControllerDidReload(VLQuickActionItemController&)
{
    reloadTable();
}

void VLQuickActionViewController::quickActionItemControllerDidUpdate(VLQuickActionItemController&)
{
    reloadTable();
}
