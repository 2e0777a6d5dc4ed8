#pragma once

#include <QMenu>
#include <QPointer>

// Fills a menu that already exists (a pop-up button's, a layout's) in reload; the menu belongs to
// its view and is held weakly.
class VLMenuController {
public:
    virtual ~VLMenuController() = default;

    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu) { m_menu = menu; }
    virtual void reload() {}

private:
    QPointer<QMenu> m_menu;
};
