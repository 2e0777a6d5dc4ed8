/*
 * Runs a suggestion popup under a line edit that keeps the keyboard focus. A typed text is
 * validated and handed to the item controller, whose finish call brings the rows back through
 * updateWithItems() into the table, the status strip and the frame. Slow searches start later,
 * from a timer that each new text restarts. m_completingView marks completion as running: rows
 * that arrive without it are not shown. Accepting a row, cancelling and a rejected text all end in
 * cancelCompleting(), which clears the timers, the selection and the observed field.
 */
#include "VLAutocompleteWindowController.h"

#include "VLAutocompleteStatusBarViewController.h"

#include "Assert.h"
#include "VLAutocompleteViewHelper.h"
#include "VLDefaultAutocompleteTableCellViewProvider.h"
#include "VLFileHistoryAutocompleteCellProvider.h"
#include "VLFileHistoryContributorAutocompleteCellView.h"
#include "VLHistoryAutocompleteCellProvider.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// In milliseconds, used when m_remoteSearchesDelay is zero or negative.
constexpr int DefaultRemoteSearchesDelay = 500;
// A lone loading row waits this long for the real rows.
constexpr int LoadingItemDelay = 150;
constexpr int MinimumWidth = 150;
constexpr int GapBelowField = 5;
constexpr int ItemRole = VLAutocompleteWindowController::AutocompleteItemRole;
constexpr int SubtitleRole = Qt::UserRole + 2;
// A row with a second line.
constexpr int TwoLineRowHeight = 45;

// Null for a missing row as well as for a row that carries no item, so callers can pass
// currentItem() unchecked.
VLAutocompleteItemPtr itemOfRow(const QListWidgetItem* row)
{
    return row ? row->data(ItemRole).value<VLAutocompleteItemPtr>() : nullptr;
}

// Groups in the secondary text colour, separators as a line, the rest as the style draws them.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const VLAutocompleteItemPtr item = index.data(ItemRole).value<VLAutocompleteItemPtr>();
        if (item && item->type() == VLAutocompleteItemType::Separator) {
            // The row is one pixel high, so filling it draws the line. Returning here keeps the
            // style from adding text or a selection.
            painter->fillRect(option.rect, option.palette.color(QPalette::Mid));
            return;
        }
        QStyleOptionViewItem styled = option;
        if (item && item->isGroupItem()) {
            styled.font.setBold(true);
            styled.palette.setColor(QPalette::Text, option.palette.color(QPalette::PlaceholderText));
        }
        const QString subtitle = index.data(SubtitleRole).toString();
        if (subtitle.isEmpty()) {
            // Rows without a second line need no layout of their own; only the group's font and
            // colour differ from the defaults.
            QStyledItemDelegate::paint(painter, styled, index);
            return;
        }
        // The title in the upper half, the subtitle in the lower one.
        initStyleOption(&styled, index);
        QStyleOptionViewItem title = styled;
        // A row 45 high gives the title 45 / 2 + 2 = 24 from 2 below the top, and the subtitle 20
        // from 22 below it.
        title.rect.setHeight(option.rect.height() / 2 + 2);
        title.rect.moveTop(option.rect.top() + 2);
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        // The panel with the selection is drawn once over the full height. The title then goes on
        // top without background or selected state, as it would otherwise paint a second panel
        // over its half.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &styled, painter, option.widget);
        title.backgroundBrush = Qt::NoBrush;
        title.state &= ~QStyle::State_Selected;
        // With the selected state taken away the style no longer picks the highlighted text
        // colour, so it is chosen here from the untouched option.
        title.palette.setColor(QPalette::Text, option.state & QStyle::State_Selected
                                                   ? option.palette.color(QPalette::HighlightedText)
                                                   : option.palette.color(QPalette::Text));
        style->drawControl(QStyle::CE_ItemViewItem, &title, painter, option.widget);
        // The style knows where the text starts beside an icon; the subtitle takes the same left
        // edge.
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &title, option.widget);
        const QRect lower(textRect.left(), option.rect.top() + option.rect.height() / 2,
                          option.rect.right() - textRect.left(), option.rect.height() / 2 - 2);
        // The painter is shared with the rows drawn after this one, so the changed pen must not
        // stay on it.
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.color(QPalette::HighlightedText)
                            : option.palette.color(QPalette::PlaceholderText));
        painter->drawText(lower, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(subtitle, Qt::ElideMiddle, lower.width()));
        painter->restore();
    }
};

} // namespace

// Both Return keys give the same command. Any other key gives no value, which lets the caller
// leave it to the field.
std::optional<VLAutocompleteWindowController::Command>
VLAutocompleteWindowController::commandForKeyEvent(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Command::InsertNewline;
    case Qt::Key_Escape:
        return Command::CancelOperation;
    case Qt::Key_Up:
        return Command::MoveUp;
    case Qt::Key_Down:
        return Command::MoveDown;
    default:
        return std::nullopt;
    }
}

// Heights of rows with one line. reloadTable() replaces the value by TwoLineRowHeight for a row
// with a subtitle, so the table's size hint counts once a row exists.
int VLAutocompleteWindowController::heightForItemType(VLAutocompleteItemType type)
{
    switch (type) {
    case VLAutocompleteItemType::Group:
        return 18;
    case VLAutocompleteItemType::Suggestion:
        return 20;
    case VLAutocompleteItemType::Info:
        return 40;
    case VLAutocompleteItemType::Separator:
        return 1;
    case VLAutocompleteItemType::Loading:
        return 30;
    case VLAutocompleteItemType::None:
        break;
    }
    return 0;
}

VLAutocompleteWindowController::VLAutocompleteWindowController(QObject* parent)
    : QObject(parent)
    , m_defaultCellProvider(std::make_unique<VLDefaultAutocompleteTableCellViewProvider>())
{
    m_delayTimer.setSingleShot(true);
    // Restarted by each text, the timer fires only when typing has paused, so the slow searches
    // run for the last text and not for every key.
    connect(&m_delayTimer, &QTimer::timeout, this, [this] {
        if (m_itemController)
            m_itemController->performRemoteSearches();
        // A single-shot timer is no longer active when it fires, so from here the strip's waiting
        // state depends on isLoading() alone.
        updateStatusBar();
    });
    m_loadingItemTimer.setSingleShot(true);
    m_loadingItemTimer.setInterval(LoadingItemDelay);
    // No real rows came in time, so the loading row is shown after all.
    connect(&m_loadingItemTimer, &QTimer::timeout, this, [this] { updateWithItems(); });
}

// The item controller is shared and can outlive this object, so it must not keep a delegate
// pointer to it. The event filters go as well.
VLAutocompleteWindowController::~VLAutocompleteWindowController()
{
    stopObserving();
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
}

void VLAutocompleteWindowController::setItemController(
    std::shared_ptr<VLAutocompleteItemController> itemController)
{
    // The old controller is detached before the new one is attached. Setting the same controller
    // again therefore still leaves this object as its delegate.
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
    m_itemController = std::move(itemController);
    if (m_itemController)
        m_itemController->setDelegate(this);
}

void VLAutocompleteWindowController::setTableCellProvider(std::shared_ptr<VLAutocompleteTableCellViewProvider> provider)
{
    // The custom provider goes inside the default one, so identifiers are asked for in one place
    // whether or not there is a custom one.
    m_defaultCellProvider->setCustomCellProvider(std::move(provider));
}

QString VLAutocompleteWindowController::tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return m_defaultCellProvider->tableCellIdentifierForAutocompleteItem(item);
}

// Keeps one delegate per identifier and owns it in m_cells, because a view does not take ownership
// of a row's delegate. Null for any other identifier is meaningful: setting it on a row removes
// the delegate an earlier list left there, since row delegates survive clear(), and the list's own
// delegate draws the row.
QAbstractItemDelegate* VLAutocompleteWindowController::cellForIdentifier(const QString& identifier)
{
    if (const auto cell = m_cells.find(identifier); cell != m_cells.end())
        return cell->second.get();
    std::unique_ptr<QAbstractItemDelegate> cell;
    if (identifier == QLatin1String(VLHistoryContributorAutocompleteCellViewIdentifier))
        cell = std::make_unique<VLHistoryContributorAutocompleteCellView>();
    else if (identifier == QLatin1String(VLFileHistoryContributorAutocompleteCellViewIdentifier))
        cell = std::make_unique<VLFileHistoryContributorAutocompleteCellView>();
    else
        return nullptr;
    return m_cells.emplace(identifier, std::move(cell)).first->second.get();
}

void VLAutocompleteWindowController::setShowsStatusBar(bool shows)
{
    m_showsStatusBar = shows;
    // Before the window exists only the flag is kept; loadWindow() reads it and builds the strip
    // then.
    if (!m_window)
        return;
    // The strip is created the first time it is wanted and afterwards only shown or hidden.
    if (shows && !m_statusBarViewController) {
        m_statusBarViewController = std::make_unique<VLAutocompleteStatusBarViewController>();
        m_window->layout()->addWidget(m_statusBarViewController->view());
    }
    if (m_statusBarViewController)
        m_statusBarViewController->view()->setVisible(shows);
    updateStatusBar();
    // The popup's height includes the strip, so showing or hiding it changes the frame by 24.
    updateFrame();
}

void VLAutocompleteWindowController::updateStatusBar()
{
    if (!m_showsStatusBar || !m_statusBarViewController)
        return;
    // Until the slow searches have started and answered, the count would not be the last word.
    const bool waiting = m_delayTimer.isActive() || (m_itemController && m_itemController->isLoading());
    // The translated text carries its placeholder along and it is filled by replacement, so three
    // suggestions read "3 results".
    m_statusBarViewController->setStatusText(
        waiting ? tr("Performing delayed search")
                : tr("%ld results").replace(QLatin1String("%ld"), QString::number(numberOfSuggestions())));
    m_statusBarViewController->setShowsSpinningIndicator(waiting);
}

// Null, like tableView(), until loadWindow() has run for the first rows.
QWidget* VLAutocompleteWindowController::window() const
{
    return m_window.get();
}

QListWidget* VLAutocompleteWindowController::tableView() const
{
    return m_tableView;
}

void VLAutocompleteWindowController::loadWindow()
{
    if (m_window)
        return;
    // A top-level window without a parent, owned by m_window. It refuses focus and is shown
    // without activation, so typing goes on in the field while the popup is open.
    m_window =
        std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_window->setObjectName(QStringLiteral("VLAutocompleteWindow"));
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the height of its rows, below the list's own minimum.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_tableView = new QListWidget(m_window.get());
    m_tableView->setObjectName(QStringLiteral("autocompleteTableView"));
    m_tableView->setFocusPolicy(Qt::NoFocus);
    // Heights run from 1 for a separator to 45 for a row with a subtitle, so the list has to
    // measure each row.
    m_tableView->setUniformItemSizes(false);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setItemDelegate(new RowDelegate(m_tableView));
    m_tableView->setMinimumSize(0, 0);
    layout->addWidget(m_tableView);
    if (m_showsStatusBar) {
        m_statusBarViewController = std::make_unique<VLAutocompleteStatusBarViewController>();
        layout->addWidget(m_statusBarViewController->view());
    }
    connect(m_tableView, &QListWidget::itemSelectionChanged, this, [this] { selectionDidChange(); });
    connect(m_tableView, &QListWidget::itemDoubleClicked, this, [this] { acceptSelection(); });
}

void VLAutocompleteWindowController::showAutocompleteWindowForSearchText(const QString& text,
                                                                         QLineEdit* field)
{
    VL_ASSERT_MAIN_THREAD();
    if (!field || !m_itemController)
        return;
    m_inputValidator.setInput(text);
    // A rejected text closes a popup left open by the text before it.
    if (!m_inputValidator.validate()) {
        cancelCompleting();
        return;
    }
    // Has to come before reload(): a controller may answer inside that call, and updateWithItems()
    // shows nothing while no field is set.
    startObserving(field);
    // Started before reload() too, so a status update made during an immediate answer already
    // reads as waiting.
    m_delayTimer.start(m_remoteSearchesDelay > 0 ? m_remoteSearchesDelay : DefaultRemoteSearchesDelay);
    m_itemController->setSearchPattern(text);
    m_itemController->reload();
    updateStatusBar();
}

void VLAutocompleteWindowController::autocompleteItemControllerDidFinishLoading(
    VLAutocompleteItemController& controller)
{
    VL_ASSERT_MAIN_THREAD();
    // A controller that has been replaced may still finish; its rows are not wanted.
    if (&controller != m_itemController.get())
        return;
    // Each answer replaces the one before it, so a loading row still held back is dropped.
    m_loadingItemTimer.stop();
    const QList<VLAutocompleteItemPtr> items = controller.items();
    if (items.size() == 1 && items.first()->type() == VLAutocompleteItemType::Loading) {
        // The rows on screen stay during the wait. If the real ones arrive within 150 ms, the
        // loading row never flashes up.
        m_loadingItemTimer.start();
        return;
    }
    updateWithItems();
}

void VLAutocompleteWindowController::updateWithItems()
{
    m_items = m_itemController ? m_itemController->items() : QList<VLAutocompleteItemPtr>();
    // An empty answer hides the popup without ending completion: the field stays observed, and a
    // later answer with rows shows it again.
    if (m_items.isEmpty()) {
        m_visible = false;
        if (m_window)
            m_window->hide();
        return;
    }
    if (!m_completingView)
        return;
    loadWindow();
    // The table goes first, because the frame's height is read from its rows. The first suggestion
    // is picked last, and only if reloadTable() has not brought back the earlier selection.
    reloadTable();
    updateStatusBar();
    updateFrame();
    if (m_automaticallySelectsFirstSuggestion && !m_tableView->currentItem())
        selectNextSuggestion();
    if (!m_visible) {
        m_window->show();
        m_window->raise();
        m_visible = true;
    }
}

void VLAutocompleteWindowController::reloadTable()
{
    // Selecting the row found again replaces m_selectedItems through selectionDidChange(), so the
    // search walks a copy.
    const QList<VLAutocompleteItemPtr> selected = m_selectedItems;
    // clear() drops the selection. While this flag is set selectionDidChange() ignores that, so
    // the remembered item is kept and the delegate hears nothing.
    m_reloading = true;
    m_tableView->clear();
    for (const VLAutocompleteItemPtr& item : std::as_const(m_items)) {
        auto* row = new QListWidgetItem(m_tableView);
        row->setData(ItemRole, QVariant::fromValue(item));
        row->setSizeHint(QSize(0, heightForItemType(item->type())));
        switch (item->type()) {
        case VLAutocompleteItemType::Suggestion:
            row->setText(item->title());
            // Suggestions are the only rows that can be selected; the other kinds get no flags at
            // all.
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            break;
        case VLAutocompleteItemType::Loading:
            row->setText(tr("Loading…"));
            row->setFlags(Qt::NoItemFlags);
            break;
        default:
            row->setText(item->title());
            row->setFlags(Qt::NoItemFlags);
            break;
        }
        // The standard kinds are drawn by the list's own delegate.
        m_tableView->setItemDelegateForRow(
            int(m_tableView->count() - 1), cellForIdentifier(tableCellIdentifierForAutocompleteItem(*item)));
        if (m_viewHelper) {
            row->setIcon(m_viewHelper->imageForAutocompleteItem(*item));
            row->setData(Qt::ToolTipRole, item->title());
            if (const QString subtitle = m_viewHelper->subtitleForAutocompleteItem(*item);
                !subtitle.isEmpty()) {
                // The role makes RowDelegate draw two lines and the size hint makes room for them,
                // so the two are set together.
                row->setData(SubtitleRole, subtitle);
                row->setSizeHint(QSize(0, TwoLineRowHeight));
            }
            if (m_viewHelper->showsProgressForAutocompleteItem(*item)) {
                // Over the row's end, leaving its text to the row.
                auto* overlay = new QWidget;
                // Clicks fall through to the row underneath, which can then still be selected and
                // accepted.
                overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
                auto* layout = new QHBoxLayout(overlay);
                layout->setContentsMargins(0, 0, 8, 0);
                layout->addStretch(1);
                auto* indicator = new QProgressBar;
                indicator->setObjectName(QStringLiteral("autocompleteProgressIndicator"));
                indicator->setRange(0, 0);
                indicator->setTextVisible(false);
                indicator->setFixedSize(48, 8);
                layout->addWidget(indicator);
                // The list takes ownership of the overlay and deletes it with the row.
                m_tableView->setItemWidget(row, overlay);
            }
        }
    }
    if (m_viewHelper && !m_items.isEmpty())
        m_tableView->setTextElideMode(m_viewHelper->lineBreakModeForAutocompleteItem(*m_items.first()));
    // Lowered before the old selection is restored, so that selectionDidChange() runs for the row:
    // it stores the new list's item and tells the delegate.
    m_reloading = false;
    // Rows come back by identity: a group or info row is found again, a new suggestion never is.
    for (int row = 0; row < m_items.size(); ++row)
        for (const VLAutocompleteItemPtr& item : selected)
            if (*item == *m_items[row] && m_items[row]->isSuggestionItem()) {
                m_tableView->setCurrentRow(row);
                return;
            }
    // Nothing was found again, so the old selection is forgotten and the list starts at its top.
    m_selectedItems.clear();
    m_tableView->scrollToTop();
}

// rowsToFit counts suggestions only; groups and separators add height but use up none of it. For a
// group and three suggestions with two to fit, 18 + 20 + 20 = 58. One row is left over, so half of
// the last row goes: 48 with a frameless list, or 72 with the status strip.
int VLAutocompleteWindowController::heightForRowsToFit(int rowsToFit) const
{
    int height = 0;
    int suggestions = 0;
    int lastHeight = 0;
    qsizetype added = 0;
    for (const VLAutocompleteItemPtr& item : m_items) {
        if (suggestions >= rowsToFit)
            break;
        // The row's own height once the table holds it (a row with a second line is taller).
        const QListWidgetItem* row = m_tableView ? m_tableView->item(int(added)) : nullptr;
        lastHeight = row ? row->sizeHint().height() : heightForItemType(item->type());
        height += lastHeight;
        ++added;
        if (item->isSuggestionItem())
            ++suggestions;
    }
    // The list's frame, above and below the rows.
    if (height > 0 && m_tableView)
        height += 2 * m_tableView->frameWidth();
    // A row cut in half shows that the list scrolls.
    if (m_items.size() > added)
        height -= lastHeight / 2;
    if (m_showsStatusBar)
        height += VLAutocompleteStatusBarViewController::statusBarHeight;
    return height;
}

void VLAutocompleteWindowController::updateFrame()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_window || !m_completingView)
        return;
    // The popup is a window of its own, so the field's place is needed in screen coordinates.
    const QRect field(m_completingView->mapToGlobal(QPoint(0, 0)), m_completingView->size());
    const int height = heightForRowsToFit(int(std::min<qsizetype>(m_items.size(), m_numberOfVisibleResults)));
    // bottom() is the field's last pixel row, hence the 1. A field at 100 with height 22 ends at
    // 121, and the popup starts at 121 + 1 + 5 = 127. A narrow field still gets a popup 150 wide.
    const QRect frame(field.left(), field.bottom() + 1 + GapBelowField, std::max(field.width(), MinimumWidth),
                      height);
    // A field scrolled out of sight hides the popup without ending completion.
    if (m_completingView->visibleRegion().boundingRect().width() > 0 && m_completingView->isVisible()) {
        m_window->setGeometry(frame);
        if (m_visible)
            m_window->show();
    } else {
        // m_visible stays as it was, so the next move or resize runs this again and brings the
        // popup back once the field can be seen.
        m_window->hide();
    }
}

// The result tells the caller whether the key was used up. Without a visible popup each command is
// left to the field.
bool VLAutocompleteWindowController::performActionForCommand(Command command)
{
    if (!m_visible)
        return false;
    switch (command) {
    case Command::InsertNewline:
        // Return without a chosen row closes the popup and still reports false, so the field gets
        // its own Return.
        if (!m_automaticallySelectsFirstSuggestion && !itemOfRow(m_tableView->currentItem())) {
            cancelCompleting();
            return false;
        }
        acceptSelection();
        break;
    case Command::CancelOperation:
        cancelCompleting();
        break;
    case Command::MoveUp:
        selectPreviousSuggestion();
        break;
    case Command::MoveDown:
        selectNextSuggestion();
        break;
    }
    return true;
}

void VLAutocompleteWindowController::selectNextSuggestion()
{
    moveSelectedRowIndex(1);
}

void VLAutocompleteWindowController::selectPreviousSuggestion()
{
    moveSelectedRowIndex(-1);
}

// Steps over rows that are not suggestions: with group, a, separator, group, b, moving down from a
// at row 1 lands on b at row 4. Without a selection the current row is -1, so moving down starts
// at row 0 and moving up does nothing.
void VLAutocompleteWindowController::moveSelectedRowIndex(int delta)
{
    if (!m_tableView || m_items.isEmpty())
        return;
    // No wrap-around: past either end the selection stays.
    for (int row = m_tableView->currentRow() + delta; row >= 0 && row < m_items.size(); row += delta)
        if (m_items[row]->isSuggestionItem()) {
            m_tableView->setCurrentRow(row);
            return;
        }
}

void VLAutocompleteWindowController::selectionDidChange()
{
    if (m_reloading)
        return;
    const int row = m_tableView->currentRow();
    const VLAutocompleteItemPtr item = row >= 0 ? itemOfRow(m_tableView->item(row)) : nullptr;
    // Remembered for reloadTable(), which looks for this item in the next list.
    m_selectedItems = item ? QList<VLAutocompleteItemPtr>{item} : QList<VLAutocompleteItemPtr>();
    if (!item)
        return;
    if (m_delegate)
        m_delegate->autocompleteControllerDidSelectItem(item);
    // Under a group header, the header shows with the row.
    if (row == 1 && m_items.first()->isGroupItem())
        m_tableView->scrollToTop();
    else
        m_tableView->scrollToItem(m_tableView->item(row));
}

void VLAutocompleteWindowController::acceptSelection()
{
    if (!m_tableView)
        return;
    const VLAutocompleteItemPtr item = itemOfRow(m_tableView->currentItem());
    // The table can hold rows that m_items no longer has: an empty answer clears m_items and hides
    // the popup but leaves the table filled. Such a row is not accepted.
    if (!item || !item->isSuggestionItem() || !m_items.contains(item))
        return;
    // The choice is made, so slow searches for the typed text need not start any more.
    m_delayTimer.stop();
    // The delegate hears of the accepted item first and of the end afterwards, from
    // cancelCompleting().
    if (m_delegate)
        m_delegate->autocompleteControllerDidAcceptItem(item);
    cancelCompleting();
}

// Can run when nothing is being completed, as each rejected text comes through here. The delegate
// is then told of an end without a popup having been shown.
void VLAutocompleteWindowController::cancelCompleting()
{
    VL_ASSERT_MAIN_THREAD();
    m_delayTimer.stop();
    m_loadingItemTimer.stop();
    if (m_window)
        m_window->hide();
    m_visible = false;
    m_selectedItems.clear();
    // From here on a late answer finds no field and shows nothing.
    stopObserving();
    if (m_delegate)
        m_delegate->autocompleteControllerDidEnd();
    if (m_itemController)
        m_itemController->reset();
}

// Counts the controller's current items, not m_items, so the strip can be ahead of the table while
// a loading row is held back. Groups, separators and info rows do not count.
int VLAutocompleteWindowController::numberOfSuggestions() const
{
    int count = 0;
    if (m_itemController)
        for (const VLAutocompleteItemPtr& item : m_itemController->items())
            count += item->isSuggestionItem() ? 1 : 0;
    return count;
}

void VLAutocompleteWindowController::startObserving(QLineEdit* field)
{
    // Runs for each text typed, so nothing is done while field and window are the same. The window
    // is compared too, because a field can be moved into another one.
    if (m_completingView == field && m_observedWindow == field->window())
        return;
    stopObserving();
    m_completingView = field;
    m_observedWindow = field->window();
    field->installEventFilter(this);
    // Moving the window moves the field on screen without a move event for the field itself, so
    // both are watched.
    m_observedWindow->installEventFilter(this);
}

void VLAutocompleteWindowController::stopObserving()
{
    if (m_completingView)
        m_completingView->removeEventFilter(this);
    if (m_observedWindow)
        m_observedWindow->removeEventFilter(this);
    m_observedWindow = nullptr;
    // The cleared field is also the sign for updateWithItems() and updateFrame() that completion
    // is over.
    m_completingView = nullptr;
}

bool VLAutocompleteWindowController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (m_visible)
            updateFrame();
        break;
    case QEvent::Hide:
    case QEvent::Close:
        // The field's window going takes the popup with it.
        if (watched == m_observedWindow) {
            // Stops slow searches for a window that is gone. The filters stay installed, and the
            // next text typed there starts completion again.
            m_delayTimer.stop();
            if (m_window)
                m_window->hide();
            m_visible = false;
        }
        break;
    default:
        break;
    }
    // The events are only watched: the base class returns false, so field and window still receive
    // them.
    return QObject::eventFilter(watched, event);
}
