#pragma once

#include "VLBackgroundSession.h"
#include "VLGitContribution.h"

#include <QList>
#include <QString>
#include <memory>

class VLGitRepository;
class VLPullRequestsCommitsContributionsControllerDelegate;
class VLServicePullRequest;

// Who wrote the commits a pull request brings (base..head, at most the first 20000 commits), in
// the order git counts them; the search does not narrow them. A failed load keeps the last list.
// Main thread only.
class VLPullRequestsCommitsContributionsController {
public:
    static constexpr unsigned ContributionsLimit = 20000;

    explicit VLPullRequestsCommitsContributionsController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLPullRequestsCommitsContributionsController();

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setDelegate(VLPullRequestsCommitsContributionsControllerDelegate* delegate) { m_delegate = delegate; }
    void setServicePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }

    const QList<VLGitContribution>& contributions() const { return m_contributions; }
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }
    // "head:base" of the last load started.
    const QString& dataRevision() const { return m_dataRevision; }

    void reload();

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    VLPullRequestsCommitsContributionsControllerDelegate* m_delegate = nullptr;
    QList<VLGitContribution> m_contributions;
    QString m_dataRevision;
    VLBackgroundSession m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
