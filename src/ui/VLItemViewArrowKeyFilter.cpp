/*
 * Turns a plain Up or Down press, sent to an item view with a current but unselected row, into the
 * selection of that row. The press is then swallowed, so the view does not also move on. When a
 * check fails, the filter returns false and the event takes its usual way.
 */
#include "VLItemViewArrowKeyFilter.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

bool VLItemViewArrowKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    if (!view)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys can carry KeypadModifier, so that bit is masked out; Shift+Down still passes
    // through.
    if ((key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A pop-up's list is driven by its owner (a completer's field, a combo box); a view that
    // chooses nothing keeps a cursor of its own.
    if (view->window()->windowType() == Qt::Popup || view->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    QItemSelectionModel* selection = view->selectionModel();
    const QModelIndex current = view->currentIndex();
    if (!selection || selection->hasSelection() || !current.isValid() ||
        !(current.flags() & Qt::ItemIsSelectable) || !(current.flags() & Qt::ItemIsEnabled))
        return false;
    // NoUpdate is 0: without row selection the flags stay plain ClearAndSelect.
    const QItemSelectionModel::SelectionFlags rows =
        view->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows
                                                                   : QItemSelectionModel::NoUpdate;
    selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | rows);
    // If the model still selects nothing, the view gets the press.
    if (!selection->hasSelection())
        return false;
    view->scrollTo(current);
    return true;
}
