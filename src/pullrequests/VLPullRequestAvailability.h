#pragma once

class VLGitRemote;

// Whether pull requests can be listed for a remote; only Configured lets them be fetched and made.
enum class VLPullRequestAvailabilityStatus {
    None = 0,
    ServiceRepositoryMissing = 1,
    ServiceUnsupported = 2,
    AccountUnconfigured = 3,
    AccountInvalid = 4,
    AccountOffline = 5,
    NoAccount = 6,
    Configured = 7,
};

// The availability of a remote of the main context, read on the main thread.
class VLPullRequestAvailability {
public:
    // A linked service repository answers through its service and its configured account; an
    // unlinked remote through the service its URL names and the account that would speak for it
    // (ServiceRepositoryMissing when that account could be used).
    static VLPullRequestAvailabilityStatus pullRequestAvailability(const VLGitRemote& remote);
};
