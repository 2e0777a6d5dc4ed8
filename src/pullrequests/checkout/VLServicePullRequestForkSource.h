#pragma once

#include "Error.h"

#include <QString>
#include <memory>

class VLGitRemoteConnection;
class VLServicePullRequest;
class VLServicePullRequestBranch;
class VLServiceRepository;

// Where the head of a pull request from a fork is fetched from, when it is fetched by URL alone:
// the fork's clone URL as the service names it, reached with the fork's configured account. Only
// what the service said reaches git, so it is checked first: a remote URL of http(s), ssh or git,
// never an option or a local path, and a head branch git takes for a branch name.
class VLServicePullRequestForkSource {
public:
    // Hexadecimal text of 7 to 64 digits: the only form of a service's head hash given to git.
    static bool isServiceCommitHash(const QString& text);

    // The connection the pull request's head is fetched over, its URL carrying the account's user
    // name (never a secret): to the repository of the head branch, or, once the fork it came from
    // was deleted, to the pull request's own repository, which still keeps the service's ref of the
    // head. Null with an error without such a record, configured account or usable URL.
    static std::shared_ptr<const VLGitRemoteConnection>
    remoteConnectionForPullRequest(const VLServicePullRequest& pullRequest, ErrorPtr* error);

    // Where a fork's head is fetched from once its branch could not be fetched from the fork
    // (deleted there, or the fork out of reach): the service's ref of the head in the pull
    // request's own repository. No connection where the service keeps no such ref, the pull
    // request is from no fork, or its fork was deleted (whose head comes from there anyway).
    struct Source {
        std::shared_ptr<const VLGitRemoteConnection> connection;
        QString refSpec;
    };
    static Source pullRequestRefSourceForForkHead(const VLServicePullRequest& pullRequest,
                                                  const QString& destinationFullRefName, bool forced);

    // "refs/heads/<head branch>:<destination>", forced with a leading "+" so that a head that was
    // pushed with force still arrives; empty with an error when either name is no valid full ref
    // name of its kind.
    static QString refSpecForHeadBranch(const VLServicePullRequestBranch& headBranch,
                                        const QString& destinationFullRefName, bool forced, ErrorPtr* error);

    // The ref the service keeps of a pull request's head in the base repository, which outlives a
    // deleted head branch ("refs/pull/<number>/head" and its kin); empty where the service keeps
    // none or numbered none.
    static QString pullRequestHeadRefName(const VLServicePullRequest& pullRequest);
    // "<that ref>:<destination>", unforced: the destination is a new branch. Empty with the error
    // of headBranchGoneReason where the service keeps no such ref.
    static QString refSpecForPullRequestHead(const VLServicePullRequest& pullRequest,
                                             const QString& destinationFullRefName, ErrorPtr* error);
    // What fetches the pull request's head into the destination: a fork's head branch, or for the
    // base repository's own branch, which may have left the server, and for a deleted fork, the
    // service's ref of the head.
    static QString refSpecForPullRequest(const VLServicePullRequest& pullRequest,
                                         const QString& destinationFullRefName, bool forced, ErrorPtr* error);
    // Why a pull request whose head branch left the server and has no ref of its own there cannot
    // be checked out, and what still shows it.
    static QString headBranchGoneReason(const VLServicePullRequest& pullRequest);

    // An error of the application domain whose failure reason is the text.
    static ErrorPtr errorWithReason(const QString& reason);

private:
    static std::shared_ptr<const VLGitRemoteConnection>
    remoteConnectionForRepository(const std::shared_ptr<VLServiceRepository>& repository, ErrorPtr* error);
};
