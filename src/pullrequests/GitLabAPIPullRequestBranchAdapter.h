#pragma once

#include "VLServicePullRequestBranchAdapter.h"

// A merge request's side, which the service gives as a name (and the head's commit) only.
class GitLabAPIPullRequestBranchAdapter : public VLServicePullRequestBranchAdapter {
public:
    GitLabAPIPullRequestBranchAdapter(QString refName, QString commitHash)
        : m_refName(std::move(refName))
        , m_commitHash(std::move(commitHash))
    {
    }

    QString servicePullRequestBranchRefName() const override { return m_refName; }
    QString servicePullRequestBranchCommitHash() const override { return m_commitHash; }

private:
    QString m_refName;
    QString m_commitHash;
};
