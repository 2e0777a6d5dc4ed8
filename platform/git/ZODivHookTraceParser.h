#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads the trace2 event stream of one git run (GIT_TRACE2_EVENT, a JSON object a line) for the
// hook that refused: git names none when a hook ends with a failure without a word of its own.
// Only the top-level git's events count; the gits a hook runs write theirs to the same stream.
class ZODivHookTraceParser {
public:
    struct FailedHook {
        QString name;   // "pre-commit"
        int exitStatus; // as git reports it
    };
    // The last hook that ended with a nonzero exit status; none when every hook succeeded.
    static std::optional<FailedHook> failedHook(const QByteArray& events);
};
