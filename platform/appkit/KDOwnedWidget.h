#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

// Owns a widget that may also get a parent widget (a sheet on its window): the widget is deleted
// with the owner unless the parent deleted it first.
template <class T> class KDOwnedWidget {
public:
    explicit KDOwnedWidget(T* widget)
        : m_widget(widget)
    {
    }
    ~KDOwnedWidget() { delete m_widget.data(); }
    KDOwnedWidget(KDOwnedWidget&& other) noexcept
        : m_widget(std::exchange(other.m_widget, nullptr))
    {
    }
    KDOwnedWidget(const KDOwnedWidget&) = delete;
    KDOwnedWidget& operator=(const KDOwnedWidget&) = delete;

    T* get() const { return m_widget.data(); }
    T* operator->() const { return m_widget.data(); }
    explicit operator bool() const { return !m_widget.isNull(); }

private:
    QPointer<T> m_widget;
};
