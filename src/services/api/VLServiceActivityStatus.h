#pragma once

#include <QtGlobal>

// Where a service operation's run stands in the activity log.
enum class VLServiceActivityStatus : qint64 {
    NotSet = 0,
    Running = 1,
    Failed = 2,
    Succeeded = 3,
    Cancelled = 4,
};
