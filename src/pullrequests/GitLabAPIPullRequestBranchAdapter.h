#pragma once

#include "VLServicePullRequestBranchAdapter.h"

// A merge request's side, which the service gives as a name (and the head's commit) only.
class GitLabAPIPullRequestBranchAdapter : public VLServicePullRequestBranchAdapter {
public:
    GitLabAPIPullRequestBranchAdapter(QString refName, QString commitHash, bool isProjectGone = false)
        : m_refName(std::move(refName))
        , m_commitHash(std::move(commitHash))
        , m_isProjectGone(isProjectGone)
    {
    }

    QString servicePullRequestBranchRefName() const override { return m_refName; }
    QString servicePullRequestBranchCommitHash() const override { return m_commitHash; }
    bool isServicePullRequestBranchRepositoryGone() const override { return m_isProjectGone; }

private:
    QString m_refName;
    QString m_commitHash;
    bool m_isProjectGone;
};
