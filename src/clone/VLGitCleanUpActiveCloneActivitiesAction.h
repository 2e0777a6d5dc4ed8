#pragma once

#include "VLAction.h"

// Activities still active without a clone operation behind them (left by an earlier run) become
// cancelled.
class VLGitCleanUpActiveCloneActivitiesAction : public VLAction {
protected:
    void main() override;
};
