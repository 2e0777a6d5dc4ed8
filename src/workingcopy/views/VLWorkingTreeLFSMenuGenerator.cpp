/*
 * Builds three tracking commands whose titles name the file or its type only when there is exactly
 * one entry.
 */
#include "VLWorkingTreeLFSMenuGenerator.h"

#include <QFileInfo>

void VLWorkingTreeLFSMenuGenerator::makeMenuItems()
{
    const qsizetype count = workingTreeEntries().size();
    addCommandWithTitle(count == 1 ? tr("Track “%1”").arg(firstFileName()) : tr("Track %1 Items").arg(count),
                        QStringLiteral("addLFSTrackedFilePatternsForItems:"));
    // first() needs a non-empty list, hence the check. The suffix comes from the last path
    // component, so "v1.2/Makefile" has none and gets the general title.
    const QString extension = QFileInfo(workingTreeEntries().isEmpty() ? QString() : workingTreeEntries().first().path()).suffix();
    addCommandWithTitle(count == 1 && !extension.isEmpty() ? tr("Track All Files with Type “.%1”").arg(extension)
                                                         : tr("Track All Files with Type"),
                        QStringLiteral("addLFSTrackAllPatternsForItems:"));
    addCommandWithTitle(tr("Create Tracked File Pattern…"), QStringLiteral("createLFSTrackedFilePatternFromItem:"));
}
