#pragma once

#include <QString>
#include <functional>

class QMenu;

// A long list in a menu: its first entries in the menu itself, the rest under one submenu in groups
// of the same size, each titled by its first and last entries, so that every entry can be reached
// and no menu grows past the screen.
class VLMenuGroups {
public:
    static constexpr qsizetype MaximumNumberOfListedEntries = 200;

    // Adds entries 0 to count - 1 with addEntry; moreTitle's "%1" becomes the number of entries in
    // groups. Answers the submenu of the groups, or nothing when every entry fits in the menu.
    static QMenu* addEntries(QMenu& menu, qsizetype count, const QString& moreTitle,
                             const std::function<QString(qsizetype)>& titleOfEntry,
                             const std::function<void(QMenu&, qsizetype)>& addEntry);
};
