#pragma once

#include <QMetaType>
#include <QString>

// One snapshot of the History list's view options, as the settings controller read them.
struct VLHistoryViewSettings {
    bool showsGraph = false;
    bool showsFirstParentOnly = false;
    bool sortsByTopoOrder = false;
    bool sortsByDate = false;
    bool verifiesGPGSignatures = false;
    bool comparesBranches = false;
    qint64 groupingType = 0;   // 0 no groups, 1 day, 2 week, 3 month (any other: year)
    qint64 commitViewSize = 1; // 1 medium, 2 small (any other: medium)

    // Of the snapshot read now from the user defaults.
    static VLHistoryViewSettings currentViewSettings();
    // For logs.
    QString description() const;

    friend bool operator==(const VLHistoryViewSettings&, const VLHistoryViewSettings&) = default;
};

Q_DECLARE_METATYPE(VLHistoryViewSettings)
