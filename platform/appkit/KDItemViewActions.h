#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <functional>

// Adds the double-click and Return actions to an item view, and remembers the clicked row: the
// row under the last click or context-menu request, -1 elsewhere.
// A right click leaves the selection and the current row alone: it only asks for the clicked
// row's menu, and that row is ringed while the menu is open. Menus act on the clicked row, or on
// the whole selection when the clicked row is part of it.
template <class View> class KDItemViewActions : public View {
public:
    using Action = std::function<void(const QModelIndex& index)>;

    explicit KDItemViewActions(QWidget* parent = nullptr)
        : View(parent)
    {
    }

    // Runs on a double click on an item.
    void setDoubleAction(Action action) { m_doubleAction = std::move(action); }
    // Runs on Return or Enter with the current item.
    void setReturnAction(Action action) { m_returnAction = std::move(action); }
    QModelIndex clickedIndex() const { return m_clickedIndex; }
    int clickedRow() const { return m_clickedIndex.isValid() ? m_clickedIndex.row() : -1; }
    // The row whose context menu is open, invalid while none is.
    QModelIndex menuIndex() const { return m_menuIndex; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_clickedIndex = this->indexAt(event->position().toPoint());
        // Selecting on the press would switch what the window shows before the user picks an item.
        if (event->button() == Qt::RightButton)
            return event->accept();
        View::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Its release would count as a click on the row.
        if (event->button() == Qt::RightButton)
            return event->accept();
        View::mouseReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex index = this->indexAt(event->position().toPoint());
        m_clickedIndex = index;
        if (event->button() == Qt::RightButton)
            return event->accept();
        if (index.isValid() && m_doubleAction)
            m_doubleAction(index);
        else
            View::mouseDoubleClickEvent(event);
    }

    // The context-menu key asks from the view, with the current row; a click asks from the viewport.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu ||
            static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard)
            return View::event(event);
        return deliverMenuRequest(this->currentIndex(), [this, event] { return View::event(event); });
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return View::viewportEvent(event);
        const QModelIndex index = this->indexAt(static_cast<QContextMenuEvent*>(event)->pos());
        return deliverMenuRequest(index, [this, event] { return View::viewportEvent(event); });
    }

    void paintEvent(QPaintEvent* event) override
    {
        View::paintEvent(event);
        if (!m_menuIndex.isValid())
            return;
        const QRect cell = this->visualRect(m_menuIndex);
        if (cell.isEmpty())
            return;
        // The whole row, whatever its columns.
        const QRectF row = QRectF(0, cell.top(), this->viewport()->width(), cell.height());
        const bool isSelected = this->selectionModel() && this->selectionModel()->isSelected(m_menuIndex);
        QPainter painter(this->viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(this->palette().color(isSelected ? QPalette::HighlightedText : QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(row.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (isReturn && m_returnAction && this->currentIndex().isValid()) {
            m_returnAction(this->currentIndex());
            return;
        }
        View::keyPressEvent(event);
    }

private:
    // Rings the row while the menu its owner opens is shown: through the request for a menu run
    // in place, until the hiding of one popped up.
    template <class Deliver> bool deliverMenuRequest(const QModelIndex& index, Deliver deliver)
    {
        m_clickedIndex = index;
        setMenuIndex(index);
        const bool isHandled = deliver();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && index.isValid()) {
            QObject::connect(
                menu, &QMenu::aboutToHide, this,
                [self = QPointer(this)] {
                    if (self)
                        self->setMenuIndex({});
                },
                Qt::SingleShotConnection);
        } else {
            setMenuIndex({});
        }
        return isHandled;
    }

    void setMenuIndex(const QModelIndex& index)
    {
        m_menuIndex = index.isValid() ? index.siblingAtColumn(0) : QModelIndex();
        this->viewport()->update();
    }

    Action m_doubleAction;
    Action m_returnAction;
    QPersistentModelIndex m_clickedIndex;
    QPersistentModelIndex m_menuIndex;
};
