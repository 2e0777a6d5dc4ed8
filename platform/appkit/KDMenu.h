#pragma once

#include "KDMenuItemValidating.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <optional>

// A menu whose items carry a represented object and are validated each time the menu (or one of
// its submenus) is about to show.
class KDMenu : public QMenu {
    Q_OBJECT
public:
    using Handler = std::function<void(QAction* item)>;

    explicit KDMenu(const QString& title = {}, QWidget* parent = nullptr);

    // Not owned; submenus made by addSubmenu share it. Without one, every item is enabled.
    void setValidator(KDMenuItemValidating* validator);
    KDMenuItemValidating* validator() const { return m_validator; }

    QAction* addItem(const QString& title, Handler handler, const QVariant& representedObject = {});
    KDMenu* addSubmenu(const QString& title);
    // Enables each item as the validator answers; runs on aboutToShow.
    void validateItems();

private:
    KDMenuItemValidating* m_validator = nullptr;
};

// The text as a menu title or item shows it: a single '&' would mark the next letter as a shortcut,
// and a tab would split the text into a shortcut column.
QString KDMenuItemTitle(const QString& text);

template <class T> void KDSetRepresentedObject(QAction* item, const T& object)
{
    item->setData(QVariant::fromValue(object));
}

// The item's represented object when it is of type T.
template <class T> std::optional<T> KDRepresentedObject(const QAction* item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (data.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return data.value<T>();
}
