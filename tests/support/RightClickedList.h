#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <string>

class QAbstractItemView;

// What a list gives a right click: the row left selected, the row clicked and the title its menu
// names that row by, and what the window shows of the selection.
struct RightClickedList {
    QAbstractItemView* view = nullptr;
    QRect clickedRow;
    QString titleOfClickedRow;
    std::function<QString()> shownText;
};

// The selected rows and the current row as the list holds them.
std::string selectionOf(const QAbstractItemView& view);

// Right-clicks the row as the window system delivers it: the press, the request for the menu, then
// the release once the menu is gone, and a right double click. Expects the selection, the current
// row and what the window shows to stay as they were, an enabled item of the menu to name the
// clicked row, and that row to be ringed while the menu is open and no longer once it is gone.
void expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(const RightClickedList& list);
