#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <QString>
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
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest)
    {
        if (pullRequest != m_pullRequest)
            m_headFetchFailure.clear();
        m_pullRequest = pullRequest;
    }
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
    // The head of a pull request of the repository's own branch is among no remote branches here.
    bool isHeadBranchMissing() const;

    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLEmptyViewController> m_emptyViewController;
    // Why Fetch Remote could not bring the head from the service's ref of the pull request.
    QString m_headFetchFailure;
};
