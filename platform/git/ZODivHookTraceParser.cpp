/*
 * Reads the trace line by line, keeping hook names by child_id at child_start and looking them up
 * at child_exit, so a start must precede its exit. A later failing hook replaces an earlier one.
 */
#include "ZODivHookTraceParser.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

std::optional<ZODivHookTraceParser::FailedHook> ZODivHookTraceParser::failedHook(const QByteArray& events)
{
    QHash<int, QString> hookNames; // by child_id
    std::optional<FailedHook> failed;
    for (const QByteArray& line : events.split('\n')) {
        // A line that is not a JSON object, such as the empty piece after the last newline, gives
        // an empty object and is skipped.
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        // A nested git's session id extends its parent's with "/…".
        if (event.isEmpty() || event.value(QLatin1String("sid")).toString().contains(QLatin1Char('/')))
            continue;
        const QString kind = event.value(QLatin1String("event")).toString();
        const int child = event.value(QLatin1String("child_id")).toInt(-1);
        if (kind == QLatin1String("child_start") &&
            event.value(QLatin1String("child_class")).toString() == QLatin1String("hook"))
            hookNames.insert(child, event.value(QLatin1String("hook_name")).toString());
        else if (kind == QLatin1String("child_exit") && hookNames.contains(child)) {
            // A missing code reads as 0, thus as success.
            const int code = event.value(QLatin1String("code")).toInt();
            if (code != 0)
                failed = FailedHook{hookNames.value(child), code};
        }
    }
    return failed;
}
