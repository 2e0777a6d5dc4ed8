#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <memory>

class VLEmptyViewController;
class VLServicePullRequest;

// Stands in for the Commits and Changeset tabs while the pull request's commits are missing from
// the clone: it says so and offers the fetch that brings them, the repository's remotes when the
// head lives in the pull request's own service repository, else the fork's data.
class VLPullRequestsValidationErrorViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLPullRequestsValidationErrorViewController(QObject* parent = nullptr);
    ~VLPullRequestsValidationErrorViewController() override;

    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    VLEmptyViewController& emptyViewController();

    void fetchRemote();
    void fetchForkData();

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    bool headLivesInPullRequestRepository() const;

    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLEmptyViewController> m_emptyViewController;
};
