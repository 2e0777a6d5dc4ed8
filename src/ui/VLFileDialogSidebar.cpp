/*
 * Finds the side bar and its splitter inside the file dialog by object name, measures the entries
 * and moves the splitter handle if the side bar is too narrow.
 */
#include "VLFileDialogSidebar.h"

#include <QFileDialog>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>

void VLFileDialogSidebar::fitToEntries(QFileDialog& panel)
{
    auto* sidebar = panel.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = panel.findChild<QSplitter*>(QStringLiteral("splitter"));
    // Without these widgets, for instance in a dialog drawn by the platform, the panel stays as it
    // is.
    if (!sidebar || !splitter || splitter->count() != 2 || !sidebar->model())
        return;
    const QAbstractItemModel& entries = *sidebar->model();
    int entryWidth = 0;
    for (int row = 0; row < entries.rowCount(sidebar->rootIndex()); ++row)
        entryWidth = std::max(entryWidth,
                              sidebar->sizeHintForIndex(entries.index(row, 0, sidebar->rootIndex())).width());
    // Room for the frame and for a scroll bar, should the entries outgrow the panel's height.
    const int width =
        entryWidth + 2 * sidebar->frameWidth() + sidebar->verticalScrollBar()->sizeHint().width();
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) >= width)
        return;
    // For a width of 200, sizes 120 and 480 become 200 and 400.
    splitter->setSizes({width, std::max(total - width, width)});
}
