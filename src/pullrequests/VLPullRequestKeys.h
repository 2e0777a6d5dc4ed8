#pragma once

#include <QString>
#include <memory>

class ManagedObject;
class VLServicePullRequest;

// The strings that tell pull requests apart in the views' states and caches.
class VLPullRequestKeys {
public:
    // Deleted from its context, or let go by it after a save or a merge.
    static bool isDestroyed(const ManagedObject& record);
    // The hexadecimal MD5 digest of the record's URI: the key of per-pull-request caches.
    static QString pullRequestKey(const VLServicePullRequest& pullRequest);
    // Author's service name, identifier and 1 or 0 for a destroyed record; one fixed value for none,
    // so that a selection that goes away or a record that is deleted changes it.
    static QString identityString(const std::shared_ptr<VLServicePullRequest>& pullRequest);
};
