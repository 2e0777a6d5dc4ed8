#pragma once

#include "Error.h"

class VLCommitChangesetItemController;

// Told by a commit's changeset item controller on the main thread.
class VLCommitChangesetItemControllerDelegate {
public:
    virtual ~VLCommitChangesetItemControllerDelegate() = default;
    // The items were replaced as a whole.
    virtual void commitChangesetItemControllerDidReloadItems(VLCommitChangesetItemController& controller) = 0;
    virtual void commitChangesetItemControllerDidFailReloading(VLCommitChangesetItemController& controller,
                                                               const ErrorPtr& error) = 0;
};
