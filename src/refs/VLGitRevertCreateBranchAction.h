#pragma once

#include "VLGitAction.h"

// Takes back a branch's creation: deletes it only while it still points at the commit it was
// created at, so commits made on it since are never lost. The branches are reloaded afterwards.
class VLGitRevertCreateBranchAction : public VLGitAction {
public:
    VLGitRevertCreateBranchAction(const std::shared_ptr<VLGitRepository>& repository, QString name,
                                  QString createdCommitHash);

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QString m_name;
    const QString m_createdCommitHash;
};
