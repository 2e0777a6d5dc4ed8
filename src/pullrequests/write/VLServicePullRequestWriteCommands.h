#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <functional>
#include <memory>

class VLServicePullRequest;
class VLServicePullRequestWriteOperation;
enum class VLServicePullRequestWriteVerb;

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

// No operation (a service without the verb) answers at once, without error, and posts nothing.
void enqueue(const std::shared_ptr<VLServicePullRequestWriteOperation>& operation, Announcement announcement,
             std::function<void(const ErrorPtr& error)> completionHandler);

// A pull request whose repository is gone cannot be written: true, having answered so, rather than
// with a quiet success.
bool answersGone(const VLServicePullRequest& pullRequest, VLServicePullRequestWriteVerb verb,
                 const std::function<void(const ErrorPtr& error)>& completionHandler);

} // namespace VLServicePullRequestWriteCommands
