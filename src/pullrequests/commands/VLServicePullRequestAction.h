#pragma once

#include "MainQueue.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServiceRepositoryAction.h"

class VLServicePullRequest;

// Base of the actions on one stored pull request; its repository is the pull request's.
class VLServicePullRequestAction : public VLServiceRepositoryAction {
public:
    VLServicePullRequestAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                               std::shared_ptr<VLServiceAccount> serviceAccount);
    ~VLServicePullRequestAction() override;

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_servicePullRequest; }
    const VLServicePullRequestCommentManager& servicePullRequestCommentManager() const
    {
        return m_servicePullRequestCommentManager;
    }

protected:
    // A manager's completion that goes on with the next step on the main queue (a failure ends the
    // action there), once the action still lives.
    template <class Action> std::function<void(const ErrorPtr&)> onMainQueue(void (Action::*next)())
    {
        const std::weak_ptr<VLAction> weakSelf = weak_from_this();
        return [weakSelf, next](const ErrorPtr& error) {
            MainQueue::async([weakSelf, next, error] {
                const auto self = std::static_pointer_cast<Action>(weakSelf.lock());
                if (!self)
                    return;
                if (error)
                    static_cast<VLServicePullRequestAction&>(*self).actionDidFailWithError(error);
                else
                    ((*self).*next)();
            });
        };
    }

private:
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    VLServicePullRequestCommentManager m_servicePullRequestCommentManager;
};
