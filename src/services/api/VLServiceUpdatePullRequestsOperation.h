#pragma once

#include "VLServiceRepositoryOperation.h"

// The family of operations that load a repository's pull requests. The activity log tells such a
// load by this class alone, so it is declared here, below the pull-request area that fills it.
// Pending(pull requests): the per-service loads derive from it.
class VLServiceUpdatePullRequestsOperation : public VLServiceRepositoryOperation {
public:
    using VLServiceRepositoryOperation::VLServiceRepositoryOperation;
};
