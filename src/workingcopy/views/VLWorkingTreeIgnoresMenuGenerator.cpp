/*
 * Builds four pattern commands in an ignore or an exclude wording, chosen by isExclude(), so a
 * subclass switches titles and actions by overriding that one method. Titles name the file or its
 * type only for a single entry; otherwise they show a count or stay general.
 */
#include "VLWorkingTreeIgnoresMenuGenerator.h"

#include <QFileInfo>

void VLWorkingTreeIgnoresMenuGenerator::makeMenuItems()
{
    const qsizetype count = workingTreeEntries().size();
    const QString name = firstFileName();
    // Only the part after the last dot counts: "a.tar.gz" gives "gz", "Makefile" gives nothing,
    // and ".profile" gives "profile".
    const QString extension = QFileInfo(name).suffix();
    // A name without an extension has no type to name, as in the Git LFS menu: “.” read as one.
    const bool namesType = count == 1 && !extension.isEmpty();
    if (isExclude()) {
        addCommandWithTitle(count == 1 ? tr("Exclude This Item") : tr("Exclude %1 Items").arg(count),
                            QStringLiteral("addExcludePatternsForItems:"));
        addCommandWithTitle(count == 1 ? tr("Exclude All Items with Name “%1”").arg(name)
                                       : tr("Exclude All Items with Name"),
                            QStringLiteral("addExcludeAllPatternsForItems:"));
        addCommandWithTitle(namesType ? tr("Exclude All Items with Type “.%1”").arg(extension)
                                      : tr("Exclude All Items with Type"),
                            QStringLiteral("addExcludeAllPatternsForItemsWithType:"));
        addCommandWithTitle(tr("Create Exclude Pattern…"), QStringLiteral("createExcludePatternFromItem:"));
        return;
    }
    // Every count but one takes the plural form, so an empty list reads "Ignore 0 Items" and the
    // item is still added.
    addCommandWithTitle(count == 1 ? tr("Ignore This Item") : tr("Ignore %1 Items").arg(count),
                        QStringLiteral("addIgnorePatternsForItems:"));
    addCommandWithTitle(count == 1 ? tr("Ignore All Items with Name “%1”").arg(name)
                                   : tr("Ignore All Items with Name"),
                        QStringLiteral("addIgnoreAllPatternsForItems:"));
    addCommandWithTitle(namesType ? tr("Ignore All Items with Type “.%1”").arg(extension)
                                  : tr("Ignore All Items with Type"),
                        QStringLiteral("addIgnoreAllPatternsForItemsWithType:"));
    addCommandWithTitle(tr("Create Ignore Pattern…"), QStringLiteral("createIgnorePatternFromItem:"));
}
