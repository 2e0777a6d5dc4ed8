#pragma once

#include "VLGitRefLogEntry.h"

// One row of a reflog list: an entry, the placeholder of entries still loading or still to load,
// the placeholder of a load that found nothing, or the reason a load failed.
struct VLRefLogItem {
    enum class Kind { Entry, Loading, Empty, Error };

    Kind kind = Kind::Entry;
    // Entry rows only.
    VLGitRefLogEntry entry;
    // Error rows only.
    QString errorMessage;

    bool isEntry() const { return kind == Kind::Entry; }
    bool operator==(const VLRefLogItem&) const = default;
};
