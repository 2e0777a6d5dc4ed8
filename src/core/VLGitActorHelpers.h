#pragma once

#include "VLGitActor.h"

struct ZODivActor;

// Turns the Git layer's people into the system's. Pure; usable from any thread.
class VLGitActorHelpers {
public:
    static VLGitActor actorFromGitActor(const ZODivActor& gitActor);
};
