#pragma once

#include "VLMenuController.h"

#include <QList>
#include <memory>

class KDResponder;
class QAction;
class VLGitRepository;
class VLServicePullRequest;

// Fills the pull-request list's row menu for the clicked pull request: Edit, Check Out, then View
// in Browser, each sent to the target with the pull request and enabled as the target validates
// it. Without a pull request, or with several, the menu is emptied.
class VLPullRequestMenuController : public VLMenuController {
public:
    KDResponder* target() const { return m_target; }
    void setTarget(KDResponder* target) { m_target = target; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setPullRequests(const QList<std::shared_ptr<VLServicePullRequest>>& pullRequests)
    {
        m_pullRequests = pullRequests;
    }
    void reload() override;

    // "View Pull Request #12 in Browser", "View Pull Request in Browser" without a number.
    static QString viewPullRequestInBrowserTitle(const VLServicePullRequest& pullRequest);
    static QString editPullRequestTitle(const VLServicePullRequest& pullRequest);
    // An ellipsis when checking out asks first: a local branch of the head's name that tracks
    // another remote branch or stands elsewhere.
    static QString checkoutPullRequestTitle(const VLServicePullRequest& pullRequest, const VLGitRepository& repository);

private:
    void addItem(const QString& title, const char* action, const std::shared_ptr<VLServicePullRequest>& pullRequest);

    KDResponder* m_target = nullptr;
    std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLServicePullRequest>> m_pullRequests;
};
