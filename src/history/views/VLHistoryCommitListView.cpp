#include "VLHistoryCommitListView.h"

#include "VLHistoryCommitListModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <utility>

namespace {
// A frame.
constexpr int GeometryDelayMilliseconds = 16;
} // namespace

VLHistoryCommitListView::VLHistoryCommitListView(QWidget* parent)
    : KDItemViewActions<QTableView>(parent)
{
    horizontalHeader()->hide();
    // The one column is the list's width however narrow: a last section stretched to fill it stops
    // at the header's default size, and the rows' right ends, the short hash among them, went past
    // the list unseen.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    // Rows are never measured: a page of new rows only extends the header.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
}

QModelIndex VLHistoryCommitListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // A table's Home and End go along the row, which here is the one column: in this list they go to
    // its first and last rows, as in any list.
    if (cursorAction == MoveHome || cursorAction == MoveEnd)
        modifiers |= Qt::ControlModifier;
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || (target.flags() & Qt::ItemIsSelectable) || !model())
        return target;
    // Landing on a heading would select nothing: go on to the nearest commit the way the cursor
    // moved (Home's way is down), else the other way; with none, stay.
    const QModelIndex current = currentIndex();
    const int step = current.isValid() && target.row() < current.row() ? -1 : 1;
    for (const int direction : {step, -step})
        for (int row = target.row() + direction; row >= 0 && row < model()->rowCount(rootIndex());
             row += direction)
            if (const QModelIndex candidate = model()->index(row, target.column(), rootIndex());
                candidate.flags() & Qt::ItemIsSelectable)
                return candidate;
    return current;
}

void VLHistoryCommitListView::keyPressEvent(QKeyEvent* event)
{
    m_goesToEnd = false;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT rowOpened(currentIndex());
        return;
    }
    KDItemViewActions<QTableView>::keyPressEvent(event);
    const int key = event->key();
    // The heading above the first commit shows too, and the list is at its top, where a reload
    // keeps it so that a new commit shows.
    if ((key == Qt::Key_Home || key == Qt::Key_Up || key == Qt::Key_PageUp) && currentIndex().isValid() &&
        currentIndex().row() == firstCommitRow()) {
        scrollToTop();
        return;
    }
    auto* model = qobject_cast<VLHistoryCommitListModel*>(this->model());
    if ((key != Qt::Key_End && key != Qt::Key_PageDown && key != Qt::Key_Down) || !model ||
        !currentIndex().isValid() || currentIndex().row() != lastCommitRow())
        return;
    // The loading row below the last commit cannot be selected, and the scroll bar stops short of
    // it: the keys ask for the next page themselves.
    const int last = model->rowCount() - 1;
    if (model->rowKind(last) != VLHistoryCommitListModel::RowKind::Loading)
        return;
    m_goesToEnd = key == Qt::Key_End && !(event->modifiers() & ~Qt::KeypadModifier);
    scrollTo(model->index(last, 0));
    model->fetchMore({});
}

void VLHistoryCommitListView::goOnToEnd()
{
    auto* model = qobject_cast<VLHistoryCommitListModel*>(this->model());
    if (!m_goesToEnd || !model)
        return;
    if (model->rowKind(model->rowCount() - 1) == VLHistoryCommitListModel::RowKind::Loading) {
        model->fetchMore({});
        return;
    }
    m_goesToEnd = false;
    if (const int row = lastCommitRow(); row >= 0) {
        const QModelIndex index = model->index(row, 0);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
}

int VLHistoryCommitListView::firstCommitRow() const
{
    if (!model())
        return -1;
    for (int row = 0; row < model()->rowCount(rootIndex()); ++row)
        if (model()->index(row, 0, rootIndex()).flags() & Qt::ItemIsSelectable)
            return row;
    return -1;
}

int VLHistoryCommitListView::lastCommitRow() const
{
    if (!model())
        return -1;
    for (int row = model()->rowCount(rootIndex()) - 1; row >= 0; --row)
        if (model()->index(row, 0, rootIndex()).flags() & Qt::ItemIsSelectable)
            return row;
    return -1;
}

void VLHistoryCommitListView::mousePressEvent(QMouseEvent* event)
{
    m_goesToEnd = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !(index.flags() & Qt::ItemIsSelectable)) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    KDItemViewActions<QTableView>::mousePressEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        Q_EMIT rowClicked(index, event->position().toPoint());
}

void VLHistoryCommitListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    KDItemViewActions<QTableView>::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton)
        Q_EMIT rowOpened(index);
}

void VLHistoryCommitListView::doItemsLayout()
{
    const bool defers = (m_hasRowsAppendedOutOfView || m_hasRowsAppendedInView) && !m_needsRepaint;
    m_repaintsWithGeometry = defers && (m_repaintsWithGeometry || m_hasRowsAppendedInView);
    m_hasRowsAppendedOutOfView = false;
    m_hasRowsAppendedInView = false;
    m_needsRepaint = false;
    if (!defers) {
        m_geometryTimer.stop();
        return QTableView::doItemsLayout();
    }
    // Appended rows are laid out once a frame rather than once a page, as each layout repaints the
    // scroll bar, if not the rows shown, which costs about what taking in a page does.
    if (!m_geometryTimer.isActive())
        m_geometryTimer.start(GeometryDelayMilliseconds, this);
}

void VLHistoryCommitListView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_geometryTimer.timerId())
        return QTableView::timerEvent(event);
    m_geometryTimer.stop();
    if (std::exchange(m_repaintsWithGeometry, false))
        QTableView::doItemsLayout();
    else
        updateGeometries();
}

void VLHistoryCommitListView::reset()
{
    m_needsRepaint = true;
    QTableView::reset();
    // The same list again, as many commits as it had: End goes on from where they end.
    if (m_goesToEnd)
        QMetaObject::invokeMethod(this, &VLHistoryCommitListView::goOnToEnd, Qt::QueuedConnection);
}

void VLHistoryCommitListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Appended rows wait for their layout, and until then the scroll bar's range ends before them:
    // a commit chosen in a page that came this frame was scrolled to the old end, out of sight.
    QTableView::doItemsLayout();
    QTableView::scrollTo(index, hint);
}

bool VLHistoryCommitListView::isRowInViewWhenScrolledToTop(int row)
{
    // The sections follow the new rows only once they are laid out.
    QTableView::doItemsLayout();
    const QHeaderView* header = verticalHeader();
    return header->sectionPosition(row) + header->sectionSize(row) <= viewport()->height();
}

void VLHistoryCommitListView::scrollRowToViewportY(int row, int y)
{
    // The scroll bar's range follows the new rows only once they are laid out.
    QTableView::doItemsLayout();
    const QHeaderView* header = verticalHeader();
    if (verticalScrollMode() != ScrollPerItem) {
        verticalScrollBar()->setValue(header->sectionPosition(row) - y);
        return;
    }
    // Scrolled by rows, the top row is the one whose rows down to `row` fill `y`.
    int top = row;
    for (int above = 0; top > 0 && above + header->sectionSize(top - 1) <= y; --top)
        above += header->sectionSize(top - 1);
    verticalScrollBar()->setValue(top);
}

void VLHistoryCommitListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // The rows shown are those the header had before the insert.
    const int lastRowShown = this->lastRowShown();
    if (parent.isValid() || !model() || end + 1 < model()->rowCount() - 1)
        m_needsRepaint = true; // not an append: the model's inserts come before its loading row only
    else if (lastRowShown >= 0 && start > lastRowShown)
        m_hasRowsAppendedOutOfView = true;
    else
        m_hasRowsAppendedInView = true;
    QTableView::rowsInserted(parent, start, end);
    if (m_goesToEnd)
        QMetaObject::invokeMethod(this, &VLHistoryCommitListView::goOnToEnd, Qt::QueuedConnection);
}

void VLHistoryCommitListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    m_needsRepaint = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
    // The loading row goes once the last page came.
    if (m_goesToEnd)
        QMetaObject::invokeMethod(this, &VLHistoryCommitListView::goOnToEnd, Qt::QueuedConnection);
}

void VLHistoryCommitListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_needsRepaint = true;
    QTableView::changeEvent(event);
}

int VLHistoryCommitListView::lastRowShown() const
{
    // Scrolled by pixels, the rows' positions are needed, which the header works out again for
    // all rows after each insert; scrolled by rows, the rows shown start at the scroll bar's value.
    if (verticalScrollMode() != ScrollPerItem)
        return rowAt(viewport()->height() - 1);
    const QHeaderView* header = verticalHeader();
    const int height = viewport()->height();
    int bottom = 0;
    for (int row = verticalScrollBar()->value(); row < header->count(); ++row) {
        bottom += header->sectionSize(row);
        if (bottom >= height)
            return row;
    }
    return -1;
}

void VLHistoryCommitListView::paintEvent(QPaintEvent* event)
{
    // Rows painted at another width than those already on screen: paint them all again.
    if (fitGraphToRowsShown())
        viewport()->update();
    KDItemViewActions<QTableView>::paintEvent(event);
}

void VLHistoryCommitListView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The rows moved in view keep their pixels unless the graph's width changed.
    if (fitGraphToRowsShown())
        viewport()->update();
}

bool VLHistoryCommitListView::fitGraphToRowsShown()
{
    auto* model = qobject_cast<VLHistoryCommitListModel*>(this->model());
    if (!model)
        return false;
    const int first = std::max(rowAt(0), 0);
    const int last = rowAt(viewport()->height() - 1);
    return model->setShownRows(first, last < 0 ? model->rowCount() - 1 : last);
}
