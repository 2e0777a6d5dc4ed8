/*
 * Lists entries by index, calling back for each title and item, and moves whatever passes the
 * limit into groups under one submenu.
 */
#include "VLMenuGroups.h"

#include "KDMenu.h"

#include <QMenu>
#include <algorithm>

QMenu* VLMenuGroups::addEntries(QMenu& menu, qsizetype count, const QString& moreTitle,
                                const std::function<QString(qsizetype)>& titleOfEntry,
                                const std::function<void(QMenu&, qsizetype)>& addEntry)
{
    for (qsizetype index = 0; index < std::min(count, MaximumNumberOfListedEntries); ++index)
        addEntry(menu, index);
    if (count <= MaximumNumberOfListedEntries)
        return nullptr;
    QMenu* more = menu.addMenu(moreTitle.arg(count - MaximumNumberOfListedEntries));
    // With 450 entries, 250 go into groups: entries 200 to 399, then 400 to 449.
    for (qsizetype first = MaximumNumberOfListedEntries; first < count;
         first += MaximumNumberOfListedEntries) {
        const qsizetype last = std::min(first + MaximumNumberOfListedEntries, count) - 1;
        // One arg call fills both places at once, so a "%1" inside an entry's own title stays as
        // it is.
        QMenu* group = more->addMenu(
            KDMenuItemTitle(QStringLiteral("%1 \u2013 %2").arg(titleOfEntry(first), titleOfEntry(last))));
        for (qsizetype index = first; index <= last; ++index)
            addEntry(*group, index);
    }
    return more;
}
