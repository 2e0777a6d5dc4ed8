#pragma once

#include <QString>
#include <memory>
#include <optional>

class VLGitRepository;
class VLServicePullRequest;

// Fetches the head branch of a pull request from a fork into its fork ref
// ("refs/pullrequests/<author>/<branch>"), from the clone URL the service gives for the fork. That
// URL is outside input: only http(s), ssh and git URLs with a host are taken, never a local path,
// a file URL or a transport that runs a command, and both ref names must be ones git accepts. The
// refspec forces the update, so a head that was pushed again with a rewritten history still lands.
class VLPullRequestForkDataFetcher {
public:
    struct Request {
        QString remoteURL;
        QString refSpec;
    };

    // None, with the reason, when the fork, its account or a usable URL or ref name is missing.
    static std::optional<Request> requestForPullRequest(const VLServicePullRequest& pullRequest, QString* reason);
    // Starts the fetch on the repository's queue; its end arrives as a finished remote operation.
    // False (the reason logged) when there is nothing to fetch from.
    static bool fetchForkData(const VLServicePullRequest& pullRequest, const std::shared_ptr<VLGitRepository>& repository);
};
