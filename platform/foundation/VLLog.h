#pragma once

#include <QString>

inline constexpr char VLUserDefaultsDetailedLoggingEnabled[] = "VLUserDefaultsDetailedLoggingEnabled";

// The three logs. Each is silent unless detailed logging is on; the setting is read at every call
// so that turning it on takes effect at once.
class VLLog {
public:
    enum class Category { Default, Action, Operation };

    static bool isDetailedLoggingEnabled();
    static void write(Category category, const QString& message);
    // Begin and end lines of a timed interval ("User Action", "Operation", "CoreData"),
    // matched by identifier.
    static void signpostBegin(Category category, const QString& name, quintptr identifier,
                              const QString& message);
    static void signpostEnd(Category category, const QString& name, quintptr identifier,
                            const QString& message);
};
