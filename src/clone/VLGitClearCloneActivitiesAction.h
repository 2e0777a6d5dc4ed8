#pragma once

#include "VLAction.h"

// Removes the activities of finished clones; failed, cancelled and running ones stay.
class VLGitClearCloneActivitiesAction : public VLAction {
protected:
    void main() override;
};
