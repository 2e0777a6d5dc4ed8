#pragma once

#include "VLRepositoryCommands.h"

#include <QString>
#include <memory>

class VLGitCheckoutPullRequestAction;
class VLGitRemote;
class VLServiceAccount;
class VLServicePullRequest;
class VLServicePullRequestBranch;

// The pull-request area's repository commands: checking a pull request out as a local branch
// (+CheckoutPullRequest.cpp) and pruning the fork refs of pull requests no longer open.
class VLPullRequestsRepositoryCommands : public VLRepositoryCommands<VLPullRequestsRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // "pullrequests/<owner>/<branch>" for a pull request from a fork, else the head branch's name.
    static QString proposedCheckoutRefName(const VLServicePullRequest& pullRequest);
    // Asks for the local branch name, then checks out; nothing without a window.
    void checkoutPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                             const std::shared_ptr<VLServiceAccount>& serviceAccount);
    // An existing branch of the name is checked out as it is (an undo step "Checkout Revision");
    // a pull request from a fork through its fork; else the head's remote branch, tracked by a new
    // branch of the name, fetched first from the linked remote when not here; a head branch gone
    // from the server from the service's ref of the pull request, where it keeps one.
    void performCheckoutPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                    const std::shared_ptr<VLServiceAccount>& serviceAccount,
                                    const QString& targetRefName, bool remoteFetched = false);
    void controllerDidPerformCheckoutPullRequestAction(const VLGitCheckoutPullRequestAction& action);

private:
    // The most relevant remote linked to the head branch's service repository.
    std::shared_ptr<VLGitRemote> linkedRemote(const VLServicePullRequestBranch& head) const;
    // Fetches the remote, then checks out again with its remote branches reloaded; a failed fetch is
    // presented.
    void fetchThenCheckoutPullRequest(const std::shared_ptr<VLGitRemote>& remote,
                                      const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                      const std::shared_ptr<VLServiceAccount>& serviceAccount,
                                      const QString& targetRefName);

public:
    // Deletes the fork refs no open pull request needs; a failure is presented.
    void removeUnusedPullRequestForkRefs();
};
