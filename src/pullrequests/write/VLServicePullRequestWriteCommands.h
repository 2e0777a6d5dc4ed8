#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <functional>
#include <memory>

class VLServicePullRequestWriteOperation;

// How the managers run a write verb: on the services queue; the handler first, then the
// notification of what changed (the pull requests of the repository, or its comments), then the
// account when the answer changed its flags. An accepted answer the store could not take loads
// the list, or the conversation, again on the main thread.
namespace VLServicePullRequestWriteCommands {

enum class Announcement {
    PullRequests,
    // Posted even without a change: a merge or close, whose record a reload may have taken already.
    PullRequestsAlways,
    Comments,
};

void enqueue(const std::shared_ptr<VLServicePullRequestWriteOperation>& operation, Announcement announcement,
             std::function<void(const ErrorPtr& error)> completionHandler);

} // namespace VLServicePullRequestWriteCommands
