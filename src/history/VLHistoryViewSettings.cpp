/*
 * Reads the options in force through a temporary settings controller on the standard user
 * defaults, and formats a snapshot as one line of text.
 */
#include "VLHistoryViewSettings.h"

#include "VLHistoryViewSettingsController.h"

#include <QStringList>

VLHistoryViewSettings VLHistoryViewSettings::currentViewSettings()
{
    return VLHistoryViewSettingsController().currentViewSettings();
}

QString VLHistoryViewSettings::description() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("YES") : QStringLiteral("NO"); };
    // Flags print as YES or NO, sizes and grouping as raw numbers: a default snapshot begins
    // "showsGraph: NO, showsFirstParentOnly: NO" and contains "commitViewSize: 1".
    return QStringList{QStringLiteral("showsGraph: %1").arg(flag(showsGraph)),
                       QStringLiteral("showsFirstParentOnly: %1").arg(flag(showsFirstParentOnly)),
                       QStringLiteral("sortsByTopoOrder: %1").arg(flag(sortsByTopoOrder)),
                       QStringLiteral("sortsByDate: %1").arg(flag(sortsByDate)),
                       QStringLiteral("commitViewSize: %1").arg(commitViewSize),
                       QStringLiteral("groupingType: %1").arg(groupingType),
                       QStringLiteral("comparesBranches: %1").arg(flag(comparesBranches))}
        .join(QStringLiteral(", "));
}
