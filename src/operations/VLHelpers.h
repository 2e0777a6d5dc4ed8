#pragma once

#include <QElapsedTimer>
#include <QString>

inline constexpr char VLQueueNamePrefix[] = "com.kadrano.Velto.";

class VLHelpers {
public:
    // "com.kadrano.Velto." followed by the name unchanged: the one rule every queue is named by.
    static QString makeQueueNameWithName(const QString& name);
    // The "Time elapsed: %f" line of detailed progress output, in seconds.
    static QString timeElapsedLine(const QElapsedTimer& timer);
};
