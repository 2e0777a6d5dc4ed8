#pragma once

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

// Adds the double-click and Return actions to an item view, and remembers the clicked row: the
// row under the last click or context-menu request, -1 elsewhere.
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

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_clickedIndex = this->indexAt(event->position().toPoint());
        View::mousePressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QModelIndex index = this->indexAt(event->position().toPoint());
        m_clickedIndex = index;
        if (index.isValid() && m_doubleAction)
            m_doubleAction(index);
        else
            View::mouseDoubleClickEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        m_clickedIndex = this->indexAt(this->viewport()->mapFromGlobal(event->globalPos()));
        View::contextMenuEvent(event);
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
    Action m_doubleAction;
    Action m_returnAction;
    QPersistentModelIndex m_clickedIndex;
};
