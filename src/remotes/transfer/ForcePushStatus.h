#pragma once

#include <cstdint>

// How safe a force push of a branch onto a destination ref is.
enum class ForcePushStatus : std::uint8_t {
    none = 0,                    // nothing to judge yet
    good = 1,                    // the destination is where the lease says, or nothing is overwritten
    noop = 2,                    // branch and destination are the same commit
    warningDefault = 3,          // the destination is not where the lease says, or commits are overwritten
    warningRemoteRefIsNewer = 4, // as 3, and it has commits newer than the branch's head commit
    unchecked = 5,               // the counts could not be loaded: nothing is known
};
