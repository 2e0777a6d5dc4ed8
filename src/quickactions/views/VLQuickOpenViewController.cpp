/*
 * Runs the quick open panel, a search field above a list of repositories, with the keyboard kept
 * in the field. Typing hands the pattern to the item controller and, after a pause, starts its
 * search; the item controller reports back through the delegate methods, which replay its changes
 * on the list model. A batch of changes runs with m_isChangingItems raised and ends in
 * restoreSelection. Opening goes by m_selectedItem, so that member has to follow the selected row.
 * Hiding drops the item controller, and the next use builds a new one.
 */
#include "VLQuickOpenViewController.h"

#include "ManagedObjectContext.h"
#include "VLGitNotificationManager.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLQuickOpenItemCellView.h"
#include "VLQuickOpenItemController.h"
#include "VLQuickOpenItemListModel.h"
#include "VLServiceNotificationManager.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// In milliseconds, counted from the last edit, since every edit restarts the timer.
constexpr int SlowSearchDelay = 1000;
constexpr int SlowSearchMinimumLength = 3;
// The empty list's text stands where the first row would, as in the quick-action palette.
constexpr int EmptyTextHeight = 40;

} // namespace

VLQuickOpenViewController::VLQuickOpenViewController()
{
    m_slowSearchTimer.setSingleShot(true);
    m_slowSearchTimer.setInterval(SlowSearchDelay);
    connect(&m_slowSearchTimer, &QTimer::timeout, this, [this] { quickOpenItemController().startSearch(); });
}

VLQuickOpenViewController::~VLQuickOpenViewController() = default;

VLQuickOpenItemController& VLQuickOpenViewController::quickOpenItemController()
{
    // Made on demand, so any call after viewWillHide brings a new controller to life. The delegate
    // is set before the first use, so that no report is lost.
    if (!m_itemController) {
        m_itemController = std::make_unique<VLQuickOpenItemController>(ManagedObjectContext::mainContext());
        m_itemController->setDelegate(this);
    }
    return *m_itemController;
}

QWidget* VLQuickOpenViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("quickOpenView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    m_searchField = new QLineEdit(view);
    m_searchField->setObjectName(QStringLiteral("quickOpenSearchField"));
    m_searchField->setPlaceholderText(tr("Open a repository…"));
    m_searchField->setFrame(false);
    m_searchField->setMinimumHeight(36);
    QFont fieldFont = m_searchField->font();
    fieldFont.setPointSizeF(fieldFont.pointSizeF() * 1.4);
    m_searchField->setFont(fieldFont);
    // The filter sees the keys before the field does, which lets the arrows and Return work on the
    // list while the user types.
    m_searchField->installEventFilter(this);
    // textEdited reports the user's edits only. Code that clears the field has to update the
    // pattern itself, as Escape does in handleKey.
    connect(m_searchField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    layout->addWidget(m_searchField);

    m_tableView = new QListView(view);
    m_tableView->setObjectName(QStringLiteral("quickOpenTableView"));
    m_model = new VLQuickOpenItemListModel(m_tableView);
    m_tableView->setModel(m_model);
    m_tableView->setItemDelegate(new VLQuickOpenItemCellView(m_tableView));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setFrameShape(QFrame::NoFrame);
    // Together with the click handler below, this keeps the keyboard in the search field.
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While a batch of changes runs, the current row can shift by itself; storing it then
        // would lose the item restoreSelection is to find again.
        if (!m_isChangingItems)
            storeSelection();
        m_tableView->scrollTo(m_tableView->currentIndex());
    });
    connect(m_tableView, &QListView::clicked, this, [this] {
        m_hasChosenRow = true;
        m_searchField->setFocus();
    });
    connect(m_tableView, &QListView::doubleClicked, this, [this] { performActionForSelectedItem(); });
    // Paint events of a list view arrive at its viewport, so the text for an empty list needs a
    // filter there.
    m_tableView->viewport()->installEventFilter(this);
    layout->addWidget(m_tableView, 1);
    return view;
}

void VLQuickOpenViewController::viewDidShow()
{
    loadViewIfNeeded();
    m_searchField->setFocus(Qt::ActiveWindowFocusReason);
    startObserving();
    // The one panel outlives a store opened anew (a rebuilt store, a test's store): its list then
    // starts over on the main context it shows from.
    if (m_itemController && m_itemController->context() != ManagedObjectContext::mainContext()) {
        m_itemController.reset();
        // The stored item came from the old context and goes with it.
        m_selectedItem.reset();
    }
    quickOpenItemController().reload();
}

void VLQuickOpenViewController::viewWillHide()
{
    // Observers and timer stop before the controller is dropped: each of them calls
    // quickOpenItemController, which would build a new one for a hidden panel.
    stopObserving();
    m_slowSearchTimer.stop();
    m_searchField->clear();
    // m_selectedItem is left as it is; with the flag off restoreSelection passes over it and takes
    // the first repository.
    m_hasChosenRow = false;
    // The next show lists afresh: an answer still on its way (the folders' check) finds no hidden
    // list to reload.
    if (m_itemController)
        m_itemController->cancel();
    m_itemController.reset();
}

void VLQuickOpenViewController::startObserving()
{
    // A second show without a hide in between must not register twice, or each notification would
    // reload the list twice.
    if (!m_observers.empty())
        return;
    for (const char* name :
         {VLGitRepositoriesDidUpdateNotification, VLServiceRepositoriesDidUpdateNotification})
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr,
            [this](const Notification&) { quickOpenItemController().reload(); }));
}

void VLQuickOpenViewController::stopObserving()
{
    // The empty list is also what lets startObserving register again at the next show.
    m_observers.clear();
}

void VLQuickOpenViewController::controlTextDidChange()
{
    m_slowSearchTimer.stop();
    // An edit gives up the row the user chose, so the selection goes back to the first repository
    // among the matches.
    m_hasChosenRow = false;
    // Work for the old text is cancelled before the new pattern is set, so that it does not run on
    // beside it.
    quickOpenItemController().cancel();
    quickOpenItemController().setSearchPattern(m_searchField->text());
    // With "ab" the pattern is set but the timer stays off; "abc" starts it, and a further letter
    // within the second starts the wait over.
    if (m_searchField->text().size() >= SlowSearchMinimumLength)
        m_slowSearchTimer.start();
}

bool VLQuickOpenViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A handled key ends here and the field never sees it; other keys go on and edit the text.
        if (handleKey(key->key(), key->modifiers()))
            return true;
    }
    if (watched == m_searchField && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press instead of
        // triggering a shortcut, so handleKey gets it.
        event->accept();
        return true;
    }
    // An empty list says so rather than stand blank; the text is no row, so nothing can select it.
    if (m_tableView && watched == m_tableView->viewport() && event->type() == QEvent::Paint &&
        m_model->rowCount() == 0) {
        QPainter painter(m_tableView->viewport());
        painter.setPen(m_tableView->palette().color(QPalette::PlaceholderText));
        painter.drawText(QRect(0, 0, m_tableView->viewport()->width(), EmptyTextHeight), Qt::AlignCenter,
                         tr("No Matches"));
        return true;
    }
    return KDViewController::eventFilter(watched, event);
}

bool VLQuickOpenViewController::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Escape:
        // Escape works in two steps: the first clears a pattern, the next one, on an empty field,
        // closes the panel.
        if (m_searchField->text().isEmpty()) {
            if (m_closeHandler)
                m_closeHandler();
        } else {
            m_searchField->clear();
            m_hasChosenRow = false;
            // clear() sends no textEdited, so the pattern is reset and the list reloaded by hand.
            quickOpenItemController().setSearchPattern(QString());
            quickOpenItemController().reload();
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The focus stays in the field.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers.testFlag(Qt::AltModifier))
            performAlternateActionForSelectedItem();
        else
            performActionForSelectedItem();
        return true;
    case Qt::Key_Up:
        moveSelectedRowIndex(-1);
        return true;
    case Qt::Key_Down:
        moveSelectedRowIndex(+1);
        return true;
    default:
        return false;
    }
}

void VLQuickOpenViewController::moveSelectedRowIndex(int step)
{
    const int count = m_model->rowCount();
    if (count == 0)
        return;
    const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
    // Without a selection the count starts at -1: Down gives row 0 and Up gives -2, which the
    // range check drops. A group title is stepped over: Down from -1 meets a title at 0 and lands
    // on 1, while Up from 1 ends at -1 and leaves the selection alone.
    int row = (selected.isEmpty() ? -1 : selected.first().row()) + step;
    if (const auto item = m_model->itemAtRow(row); item && item->isGroupItem())
        row += step;
    if (row >= 0 && row < count) {
        // From now on restoreSelection looks for this very item instead of the first repository.
        m_hasChosenRow = true;
        m_tableView->selectionModel()->setCurrentIndex(m_model->index(row),
                                                       QItemSelectionModel::ClearAndSelect);
    }
}

void VLQuickOpenViewController::performActionForSelectedItem()
{
    openSelectedRepository(false);
}

void VLQuickOpenViewController::performAlternateActionForSelectedItem()
{
    openSelectedRepository(true);
}

void VLQuickOpenViewController::openSelectedRepository(bool inNewWindow)
{
    // Return on an empty list, or on an item that is no local repository, does nothing and leaves
    // the panel open.
    if (!m_selectedItem || m_selectedItem->type() != VLQuickOpenItemType::LocalRepository ||
        !m_selectedItem->representedObject())
        return;
    auto& windows = VLMainWindowControllerManager::sharedManager();
    // The repository's window, else the current one (not for a new window), else a new one.
    const auto current = inNewWindow ? nullptr : windows.currentWindowController();
    // Window and repository are both picked before the close handler runs, because closing can
    // change the panel's state and the current window.
    const auto repository = m_selectedItem->representedObject();
    if (m_closeHandler)
        m_closeHandler();
    windows.openRepository(repository, current ? current->window() : nullptr);
}

void VLQuickOpenViewController::storeSelection()
{
    const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
    // Null when nothing is selected, which openSelectedRepository takes as nothing to open.
    m_selectedItem = selected.isEmpty() ? nullptr : m_model->itemAtRow(selected.first().row());
}

void VLQuickOpenViewController::restoreSelection()
{
    int row = -1;
    // Compared by identifier, since a reload may bring new objects for the same repositories. With
    // a title, A and B listed and B chosen, row 2 is found; once B is filtered out, the second
    // loop takes A at row 1. Both loops stop at the first hit, and a hit here skips the second.
    if (m_selectedItem && m_hasChosenRow)
        for (int index = 0; index < m_model->rowCount() && row < 0; ++index)
            if (m_model->itemAtRow(index)->identifier() == m_selectedItem->identifier())
                row = index;
    for (int index = 0; index < m_model->rowCount() && row < 0; ++index)
        if (m_model->itemAtRow(index)->type() == VLQuickOpenItemType::LocalRepository)
            row = index;
    // No repository is left to select, and storeSelection below then stores null.
    if (row < 0)
        m_tableView->selectionModel()->clear();
    else
        m_tableView->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
    // A row that was current already sends no change, yet it may stand for another item now (the
    // first row after the selected one was filtered out): Return opens the row the user reads.
    storeSelection();
}

void VLQuickOpenViewController::quickOpenItemControllerDidReloadItems(VLQuickOpenItemController& controller)
{
    // The model is created in loadView, so a report that comes before the first show has to load
    // the view first.
    loadViewIfNeeded();
    m_isChangingItems = true;
    m_model->reloadItems(controller.items());
    // Lowered before restoreSelection, whose own change of row is to be stored again.
    m_isChangingItems = false;
    restoreSelection();
}

void VLQuickOpenViewController::quickOpenItemControllerWillChangeItems(VLQuickOpenItemController&)
{
    loadViewIfNeeded();
    // Stays up through the deletions, insertions and moves that follow, until
    // quickOpenItemControllerDidChangeItems lowers it.
    m_isChangingItems = true;
}

void VLQuickOpenViewController::quickOpenItemControllerDidDeleteItemsAtIndexes(
    VLQuickOpenItemController&, const QList<qsizetype>& indexes)
{
    // The indexes count rows as they stood before the deletion and must be ascending, because the
    // model groups neighbours into runs and removes these from the end.
    m_model->deleteItemsAtIndexes(indexes);
}

void VLQuickOpenViewController::quickOpenItemControllerDidInsertItemsAtIndexes(
    VLQuickOpenItemController& controller, const QList<qsizetype>& indexes)
{
    // The indexes are positions in the new list, so the whole list goes along. Deletions have to
    // be applied first, or the positions would not fit the model's rows.
    m_model->insertItemsAtIndexes(indexes, controller.items());
}

void VLQuickOpenViewController::quickOpenItemControllerDidMoveItemAtIndex(VLQuickOpenItemController&,
                                                                          qsizetype fromIndex,
                                                                          qsizetype toIndex)
{
    // toIndex is where the row ends up. The model converts it to the form Qt expects: a move from
    // 1 to 3 is announced with destination 4.
    m_model->moveItem(fromIndex, toIndex);
}

void VLQuickOpenViewController::quickOpenItemControllerDidChangeItems(VLQuickOpenItemController&)
{
    m_isChangingItems = false;
    // Values of kept rows may have changed (a bookmark's new name).
    if (m_model->rowCount() > 0)
        Q_EMIT m_model->dataChanged(m_model->index(0), m_model->index(m_model->rowCount() - 1));
    restoreSelection();
}
