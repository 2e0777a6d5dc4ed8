/*
 * Shows the clone activities as a list of rows, each with the buttons and texts that fit its
 * status. An item controller holds the ordered items and reports reloads, insertions, deletions,
 * moves and updates, which are applied to a tree widget; row n of the table has to stay item n of
 * that controller, since activities are looked up by index. While the view is visible, one
 * notification reloads the items and another refreshes only the progress bars. Buttons, menu
 * entries and the delete key hand their work to the shared clone controller or the window manager.
 */
#include "VLCloneActivityViewController.h"

#include "KDItemViewActions.h"
#include "VLCloneActivityItemController.h"
#include "VLDeleteKeyFilter.h"
#include "VLElidingLabel.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneController.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLServicesImageViewHelpers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The context is spelled out so that the helper's texts are looked up under the class's name,
// though it is no member.
QString text(const char* source)
{
    return QApplication::translate("VLCloneActivityViewController", source);
}

// Shortens a path in the home folder: with home /home/user, /home/user/src becomes ~/src and the
// home itself ~. The separator is part of the test, so /home/user2/src stays whole.
QString tildePath(const QUrl& url)
{
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

constexpr int ActivityRole = Qt::UserRole + 1;

// A row of wrapped text asks for the height it takes at the list's width: a widget's own size hint
// is its height at its narrowest, and the list made the row that tall.
class ActivityRowView : public QWidget {
public:
    // The parent is the table's viewport once setItemWidget has placed the row. Before that there
    // is no width to measure against, and the plain hint is used; fitTableHeightToRows therefore
    // asks again after placing.
    QSize sizeHint() const override
    {
        QSize size = QWidget::sizeHint();
        if (hasHeightForWidth() && parentWidget())
            size.setHeight(heightForWidth(parentWidget()->width()));
        return size;
    }
};

} // namespace

VLCloneActivityViewController::VLCloneActivityViewController(QObject* parent)
    : VLViewController(parent)
    , m_itemController(
          std::make_unique<VLCloneActivityItemController>(VLGitCloneActivityManager::mainManager()))
{
    // From here on the item controller's changes come back through the cloneActivityItemController
    // methods below, which need the table to exist; reload() sees to that.
    m_itemController->setDelegate(this);
}

VLCloneActivityViewController::~VLCloneActivityViewController() = default;

QWidget* VLCloneActivityViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLCloneActivityView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(4, 4, 4, 4);
    m_tableView = new KDItemViewActions<QTreeWidget>(view);
    m_tableView->setObjectName(QStringLiteral("cloneActivitiesTable"));
    m_tableView->setHeaderHidden(true);
    m_tableView->setRootIsDecorated(false);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tableView->setMinimumWidth(420);
    // Returns true only when there was a selection to remove.
    new VLDeleteKeyFilter(m_tableView, [this] {
        const QList<std::shared_ptr<VLGitCloneActivity>> selected = selectedCloneActivities();
        if (selected.isEmpty())
            return false;
        VLGitCloneController::sharedController().removeCloneActivities(selected);
        return true;
    });
    connect(m_tableView, &QTreeWidget::customContextMenuRequested, this,
            &VLCloneActivityViewController::showContextMenu);
    // The row is looked up at the moment of the click, since insertions, deletions and moves shift
    // the indexes.
    connect(m_tableView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (const auto activity = cloneActivityAtRow(m_tableView->indexOfTopLevelItem(item)))
            openRepository(activity);
    });
    // The popover settles its width after the rows are made: wrapped rows take their height again.
    m_tableView->viewport()->installEventFilter(this);
    layout->addWidget(m_tableView);
    return view;
}

// Reacts to a change of width only. fitTableHeightToRows sets the table's height, which resizes
// the viewport again, so answering height changes as well would make it call itself over and over.
// The event is passed on in either case.
bool VLCloneActivityViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tableView && watched == m_tableView->viewport() && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().width() !=
            static_cast<QResizeEvent*>(event)->size().width())
        fitTableHeightToRows();
    return VLViewController::eventFilter(watched, event);
}

// The observers live only as long as the view is shown, so the closing reload is what brings in
// changes made while it was hidden.
void VLCloneActivityViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_activitiesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneActivitiesDidUpdateNotification), nullptr,
        [this](const Notification&) { reload(); });
    m_progressObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneOverallProgressDidUpdateNotification), nullptr,
        [this](const Notification&) { updateProgressOfRows(); });
    reload();
}

// Replacing a token with an empty one ends its registration, so a hidden list does no work for
// notifications.
void VLCloneActivityViewController::viewWillDisappear()
{
    m_activitiesObserver = ObserverToken();
    m_progressObserver = ObserverToken();
    VLViewController::viewWillDisappear();
}

void VLCloneActivityViewController::reload()
{
    // Called for its effect: the view, and with it the table, has to be there before the item
    // controller reports rows.
    view();
    m_itemController->reload();
}

QList<std::shared_ptr<VLGitCloneActivity>> VLCloneActivityViewController::cloneActivities() const
{
    QList<std::shared_ptr<VLGitCloneActivity>> activities;
    for (const auto& item : m_itemController->items())
        activities.append(item->cloneActivity());
    return activities;
}

// Gives null when the item controller has no item at that row; callers check for it.
std::shared_ptr<VLGitCloneActivity> VLCloneActivityViewController::cloneActivityAtRow(int row) const
{
    const auto item = m_itemController->itemAtIndex(row);
    return item ? item->cloneActivity() : nullptr;
}

// The row must already be in the table, because setItemWidget finds its place through the item's
// index. A widget set earlier for the same item is deleted by the table, so calling this again
// replaces the row's view. The height starts at RowHeight and is raised by fitTableHeightToRows,
// which callers run after their last row.
void VLCloneActivityViewController::setRowViewOfItem(QTreeWidgetItem* row, qsizetype index)
{
    const auto& activity = m_itemController->items().at(index)->cloneActivity();
    row->setData(0, ActivityRole, activity->uuid());
    row->setSizeHint(0, QSize(0, RowHeight));
    m_tableView->setItemWidget(row, 0, makeRowView(activity));
}

// Rebuilds every row, which also drops the selection; the finer changes below keep the rows they
// don't touch.
void VLCloneActivityViewController::cloneActivityItemControllerDidReloadItems(VLCloneActivityItemController&)
{
    m_tableView->clear();
    for (qsizetype index = 0; index < m_itemController->items().size(); ++index)
        setRowViewOfItem(new QTreeWidgetItem(m_tableView), index);
    fitTableHeightToRows();
}

void VLCloneActivityViewController::cloneActivityItemControllerDidDeleteItemsAtIndexes(
    VLCloneActivityItemController&, const QList<qsizetype>& indexes)
{
    // Goes from the last index to the first, so the indexes must be ascending. With five rows and
    // indexes 1 and 3, row 3 goes first and row 1 is still in place; the other way round, removing
    // row 1 would move the old row 4 to index 3 and delete it instead. A taken item belongs to the
    // caller, hence the delete.
    for (auto index = indexes.crbegin(); index != indexes.crend(); ++index)
        delete m_tableView->takeTopLevelItem(int(*index));
    fitTableHeightToRows();
}

void VLCloneActivityViewController::cloneActivityItemControllerDidInsertItemsAtIndexes(
    VLCloneActivityItemController&, const QList<qsizetype>& indexes)
{
    // Ascending order lets each row land at its final place: for 1 and 3, the row at 3 is counted
    // with the one at 1 already there. The same index is used to read the item, so it must be a
    // position in the item controller's current list.
    for (const qsizetype index : indexes) {
        auto* row = new QTreeWidgetItem;
        m_tableView->insertTopLevelItem(int(index), row);
        setRowViewOfItem(row, index);
    }
    fitTableHeightToRows();
}

void VLCloneActivityViewController::cloneActivityItemControllerDidMoveItemAtIndex(
    VLCloneActivityItemController&, qsizetype fromIndex, qsizetype toIndex)
{
    // A row taken out of the table loses its selection; the kept rows' update gives it its view.
    QTreeWidgetItem* row = m_tableView->takeTopLevelItem(int(fromIndex));
    const bool selected = row->isSelected();
    // The target index counts the rows without the moved one: moving 0 to 2 in a, b, c, d leaves
    // b, c, d, and inserting at 2 gives b, c, a, d.
    m_tableView->insertTopLevelItem(int(toIndex), row);
    row->setSelected(selected);
}

void VLCloneActivityViewController::cloneActivityItemControllerDidUpdateItemsAtIndexes(
    VLCloneActivityItemController&, const QList<qsizetype>& indexes)
{
    // The whole view is made anew rather than changed, because another status needs other widgets
    // and buttons.
    for (const qsizetype index : indexes)
        setRowViewOfItem(m_tableView->topLevelItem(int(index)), index);
    fitTableHeightToRows();
}

void VLCloneActivityViewController::fitTableHeightToRows()
{
    // As tall as its rows, each as tall as its view asks, so that the popover never cuts the last
    // one; past MaximumVisibleRows the list scrolls.
    // A row of wrapped text changes its height with the list's width: the list learns it here.
    int height = 0;
    // Every row gets its height, also those beyond MaximumVisibleRows, which are reached by
    // scrolling; only the first ones add to the table's own height.
    for (int row = 0; row < m_tableView->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_tableView->topLevelItem(row);
        const QWidget* rowView = m_tableView->itemWidget(item, 0);
        const int rowHeight = std::max(RowHeight, rowView ? rowView->sizeHint().height() : 0);
        // Sets the hint only when it differs, which spares the table a new layout for rows that
        // kept their height.
        if (item->sizeHint(0).height() != rowHeight)
            item->setSizeHint(0, QSize(0, rowHeight));
        if (row < MaximumVisibleRows)
            height += rowHeight;
    }
    // An empty list keeps the height of MinimumVisibleRows rows. The frame lies outside the
    // viewport at top and bottom, so it is added twice; without it the last row would be cut.
    m_tableView->setFixedHeight(std::max(height, MinimumVisibleRows * RowHeight) + 2 * m_tableView->frameWidth());
    // A popover already shown follows the rows that come and go.
    if (QWidget* popup = view()->window(); popup != view() && popup->isVisible())
        popup->adjustSize();
}

// Builds a row as an optional service icon, a column of texts and then the buttons. The status
// decides what the column and the buttons hold. The object names are more than labels:
// updateProgressOfRows finds the bar and the subtitle by them.
QWidget* VLCloneActivityViewController::makeRowView(const std::shared_ptr<VLGitCloneActivity>& activity)
{
    auto* row = new ActivityRowView;
    row->setObjectName(QStringLiteral("cloneActivityRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 2, 6, 2);
    // A clone of a hosting service's repository shows that it came from one.
    if (const QIcon image = VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(
            VLServiceType(activity->serviceType()));
        !image.isNull()) {
        auto* icon = new QLabel(row);
        icon->setObjectName(QStringLiteral("serviceIcon"));
        icon->setPixmap(image.pixmap(QSize(16, 16)));
        layout->addWidget(icon);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    // A long URL or error gives way to the row's buttons rather than running under them.
    auto* title = new VLElidingLabel(row);
    title->setText(activity->remoteURLString());
    title->setToolTip(activity->remoteURLString());
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    // Appends to the row's layout at once, so each case adds the text column first and its buttons
    // after it. The controller is the connection's context, so a handler does not run once the
    // controller is gone.
    const auto addButton = [this, row, layout](const QString& title, const QString& toolTip, auto handler) {
        auto* button = new QPushButton(title, row);
        button->setToolTip(toolTip);
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button);
    };
    auto* subtitle = new VLElidingLabel(row);
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    subtitle->setTextFormat(Qt::PlainText);
    // The pointer turns null if the window is destroyed before Restart is clicked. Without a
    // window set, the one that holds this view stands in.
    const QPointer<QWidget> window = m_window ? m_window.data() : view()->window();
    switch (activity->status()) {
    case VLGitCloneActivityStatus::Active: {
        auto* bar = new QProgressBar(row);
        bar->setObjectName(QStringLiteral("cloneProgressBar"));
        bar->setRange(0, 1000);
        bar->setTextVisible(false);
        bar->setMaximumHeight(8);
        column->addWidget(bar);
        // A placeholder until updateProgressOfRows finds a summary for this clone.
        subtitle->setText(text("Waiting…"));
        column->addWidget(subtitle);
        // The stretch gives the column all the width that the icon and buttons leave.
        layout->addLayout(column, 1);
        // The handler holds the shared pointer itself, so the activity stays valid even if the
        // list has dropped it by then.
        addButton(text("Cancel"), text("Cancel cloning"),
                  [activity] { VLGitCloneController::sharedController().cancelCloneActivities({activity}); });
        break;
    }
    case VLGitCloneActivityStatus::Finished: {
        // git's warning of a clone that ended well, as a remote HEAD naming no branch, which
        // leaves nothing checked out. The row shows the last line, which says what to do when
        // nothing was checked out, wrapped so that the branch it names reads whole beside a long
        // path; the tool tip shows them all.
        const QString lastLine =
            activity->errorMessage().trimmed().split(QLatin1Char('\n')).constLast().simplified();
        const QString path = tildePath(activity->destinationURL());
        subtitle->setText(lastLine.isEmpty() ? path : path + QStringLiteral(" – ") + lastLine);
        // Only a row with a warning wraps; a path alone stays on one line. The path is named as
        // the part to shorten first, so that the warning keeps its words.
        if (!lastLine.isEmpty()) {
            subtitle->setWordWrap(true);
            subtitle->setPartElidedFirst(path);
        }
        subtitle->setToolTip(activity->errorMessage());
        column->addWidget(subtitle);
        layout->addLayout(column, 1);
        addButton(text("Show"), text("Show in File Manager"),
                  [activity] { QDesktopServices::openUrl(activity->destinationURL()); });
        break;
    }
    case VLGitCloneActivityStatus::Cancelled:
        subtitle->setText(tildePath(activity->destinationURL()) + text(" – Cancelled"));
        column->addWidget(subtitle);
        layout->addLayout(column, 1);
        addButton(text("Restart"), text("Restart cloning"), [activity, window] {
            VLGitCloneController::sharedController().restartCloneActivity(activity, window);
        });
        addButton(text("Remove"), text("Abort and remove from clone activities"),
                  [activity] { VLGitCloneController::sharedController().removeCloneActivities({activity}); });
        break;
    // This row has no buttons; Remove and Restart for a failed clone are in the context menu.
    case VLGitCloneActivityStatus::Failed:
        // git's error runs over several lines; the row has room for one, the tool tip shows them all.
        subtitle->setText(activity->errorMessage().simplified());
        subtitle->setToolTip(activity->errorMessage());
        column->addWidget(subtitle);
        layout->addLayout(column, 1);
        break;
    }
    updateProgressOfRows();
    return row;
}

// Changes the existing widgets in place, so selection and row heights are left alone. Rows without
// a bar are passed over, which leaves the active clones, as only their rows are built with one.
void VLCloneActivityViewController::updateProgressOfRows()
{
    for (int row = 0; row < m_tableView->topLevelItemCount(); ++row) {
        QWidget* rowView = m_tableView->itemWidget(m_tableView->topLevelItem(row), 0);
        auto* bar = rowView ? rowView->findChild<QProgressBar*>(QStringLiteral("cloneProgressBar")) : nullptr;
        const auto activity = cloneActivityAtRow(row);
        if (!bar || !activity)
            continue;
        const auto progress = VLGitCloneActivityManager::mainManager().currentProgress(activity->uuid());
        // Missing progress counts as 0, the same as a clone that has not yet reported.
        const double value = progress ? progress->value() : 0;
        // A clone that has reported nothing yet shows a busy bar.
        bar->setRange(0, value > 0 ? 1000 : 0);
        // The fraction is scaled to the bar's 1000 steps: 0.25 becomes 250. A range of 0 to 0 is
        // what Qt draws as busy, so the range is set back to 1000 with the first value above 0.
        bar->setValue(int(value * 1000));
        const QString summary = progress ? progress->summary() : QString();
        // Used without a null check: a row that has a bar was built with this label as well.
        rowView->findChild<QLabel*>(QStringLiteral("subtitleLabel"))
            ->setText(summary.isEmpty() ? text("Waiting…") : summary);
    }
}

// Walks the rows from top to bottom, so the result is in the list's order whatever order they were
// selected in.
QList<std::shared_ptr<VLGitCloneActivity>> VLCloneActivityViewController::selectedCloneActivities() const
{
    QList<std::shared_ptr<VLGitCloneActivity>> selected;
    for (int row = 0; row < m_tableView->topLevelItemCount(); ++row)
        if (m_tableView->topLevelItem(row)->isSelected())
            if (const auto activity = cloneActivityAtRow(row))
                selected.append(activity);
    return selected;
}

// Beeps when the activity is null or has no repository to open, which lets the menu offer Open
// without checking first.
void VLCloneActivityViewController::openRepository(const std::shared_ptr<VLGitCloneActivity>& activity)
{
    const auto repository = activity ? activity->repository() : nullptr;
    if (!repository) {
        QApplication::beep();
        return;
    }
    VLMainWindowControllerManager::sharedManager().openRepository(repository, view()->window());
}

void VLCloneActivityViewController::fillMenuForCloneActivities(
    QMenu& menu, const QList<std::shared_ptr<VLGitCloneActivity>>& activities)
{
    // The handlers capture this by reference. They refer to the shared controller itself, not to a
    // local copy, so they stay valid when the menu runs them after this method has returned.
    VLGitCloneController& controller = VLGitCloneController::sharedController();
    const QPointer<QWidget> window = m_window ? m_window.data() : view()->window();
    const auto add = [&menu, this](const QString& title, auto handler) {
        QAction* item = menu.addAction(title);
        connect(item, &QAction::triggered, this, handler);
    };
    // With several activities the entries don't depend on status: three rows give "Cancel 3 items"
    // and "Remove 3 items", and the controller receives all three for either.
    if (activities.size() > 1) {
        add(text("Cancel %1 items").arg(activities.size()),
            [&controller, activities] { controller.cancelCloneActivities(activities); });
        add(text("Remove %1 items").arg(activities.size()),
            [&controller, activities] { controller.removeCloneActivities(activities); });
        return;
    }
    // Adds nothing, and the caller then shows no menu.
    if (activities.isEmpty())
        return;
    const auto activity = activities.first();
    const auto open = [this, activity] { openRepository(activity); };
    const auto remove = [&controller, activity] { controller.removeCloneActivities({activity}); };
    switch (activity->status()) {
    case VLGitCloneActivityStatus::Active:
        add(text("Open"), open);
        add(text("Cancel"), [&controller, activity] { controller.cancelCloneActivities({activity}); });
        break;
    case VLGitCloneActivityStatus::Failed:
    case VLGitCloneActivityStatus::Cancelled:
        add(text("Remove"), remove);
        add(text("Restart"),
            [&controller, activity, window] { controller.restartCloneActivity(activity, window); });
        break;
    case VLGitCloneActivityStatus::Finished:
        add(text("Open"), open);
        menu.addSeparator();
        add(text("Show in File Manager"),
            [activity] { QDesktopServices::openUrl(activity->destinationURL()); });
        add(text("Open in Terminal"), [activity] {
            const auto repository = activity->repository();
            const auto windows = VLMainWindowControllerManager::sharedManager().mainWindowControllers();
            // The terminal is opened through the first main window in the manager's list; with no
            // main window or no repository there is only a beep.
            if (repository && !windows.isEmpty())
                windows.first()->openInTerminalForRepositoryWithUUID(repository->uuid());
            else
                QApplication::beep();
        });
        menu.addSeparator();
        add(text("Remove"), remove);
        break;
    }
}

void VLCloneActivityViewController::showContextMenu(const QPoint& point)
{
    // The point is in the viewport's coordinates, which is what itemAt expects and why the
    // viewport maps it to the screen below.
    QTreeWidgetItem* clicked = m_tableView->itemAt(point);
    // The menu can live on the stack because exec returns only after it has closed and the chosen
    // action has run.
    QMenu menu(m_tableView);
    menu.setObjectName(QStringLiteral("cloneActivityContextMenu"));
    if (clicked) {
        // A click on a selected row acts on the selection, on another row on that row alone.
        QList<std::shared_ptr<VLGitCloneActivity>> affected = selectedCloneActivities();
        // With rows 1 and 2 selected, a click on row 2 affects both, and a click on row 4 affects
        // row 4 alone and leaves the selection as it is.
        const auto activity = cloneActivityAtRow(m_tableView->indexOfTopLevelItem(clicked));
        if (!clicked->isSelected() && activity)
            affected = {activity};
        fillMenuForCloneActivities(menu, affected);
    }
    // A click on the space below the rows fills nothing, so no empty menu pops up.
    if (!menu.isEmpty())
        menu.exec(m_tableView->viewport()->mapToGlobal(point));
}

