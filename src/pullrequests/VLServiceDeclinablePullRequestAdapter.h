#pragma once

#include "VLServicePullRequestAdapter.h"

// A pull request whose state the service names in a word of any case, "open", "declined" or
// "merged", and whose last update, once it is declined or merged, is the date of that. Such a
// service numbers its pull requests by their ID only, so there is no number.
class VLServiceDeclinablePullRequestAdapter : public VLServicePullRequestAdapter {
public:
    qint64 servicePullRequestNumber() const override { return -1; }
    VLServicePullRequestState servicePullRequestState() const override;
    QDateTime servicePullRequestClosedAt() const override;
    QDateTime servicePullRequestMergedAt() const override;
    std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestUser() const override
    {
        return m_author;
    }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBranch() const override
    {
        return m_head;
    }
    std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBaseBranch() const override
    {
        return m_base;
    }

protected:
    VLServiceDeclinablePullRequestAdapter(QString stateWord, QDateTime updatedDate,
                                          std::shared_ptr<const VLServiceAccountAdapter> author,
                                          std::shared_ptr<const VLServicePullRequestBranchAdapter> head,
                                          std::shared_ptr<const VLServicePullRequestBranchAdapter> base);

private:
    QString m_stateWord;
    QDateTime m_updatedDate;
    std::shared_ptr<const VLServiceAccountAdapter> m_author;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_head;
    std::shared_ptr<const VLServicePullRequestBranchAdapter> m_base;
};
