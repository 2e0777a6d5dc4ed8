/*
 * Supplies the list of context-line choices and their titles, and builds menu items from both.
 */
#include "VLDiffContextLinesMenuGenerator.h"

#include <QCoreApplication>

const QList<int>& VLDiffContextLinesMenuGenerator::contextLineChoices()
{
    // Built once and kept until the program ends, so the returned reference stays valid.
    static const QList<int> choices{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 25, 50};
    return choices;
}

QString VLDiffContextLinesMenuGenerator::titleForContextLines(int contextLines)
{
    // One has its own string because its noun is singular.
    return contextLines == 1
               ? QCoreApplication::translate("VLDiffContextLinesMenuGenerator", "%1 line").arg(1)
               : QCoreApplication::translate("VLDiffContextLinesMenuGenerator", "%1 lines").arg(contextLines);
}

void VLDiffContextLinesMenuGenerator::makeMenuItems()
{
    for (const int contextLines : contextLineChoices())
        addMenuItemWithTitle(titleForContextLines(contextLines), {}, contextLines);
}
