/*
 * Fills the menu from the URL last handed in, which must therefore be set before the items are
 * made; an invalid URL gives a disabled placeholder.
 */
#include "VLSubmodulePathSelectionMenuGenerator.h"

#include <QFileIconProvider>
#include <QFileInfo>

void VLSubmodulePathSelectionMenuGenerator::makeMenuItems()
{
    if (m_destinationURL.isValid()) {
        const QFileInfo folder(m_destinationURL.toLocalFile());
        QAction* item = addMenuItemWithTitle(folder.fileName());
        item->setIcon(QFileIconProvider().icon(folder));
    } else {
        addMenuItemWithTitle(tr("None Selected"))->setEnabled(false);
    }
    addSeparatorMenuItem();
    addMenuItemWithTitle(tr("Select Destination…"));
}
