#pragma once

#include "VLGitAction.h"

// Creates a branch at a start revision (a branch or tag name, or a commit), with the start branch
// as upstream when asked; the branches are reloaded afterwards.
class VLGitCreateBranchAction : public VLGitAction {
public:
    VLGitCreateBranchAction(const std::shared_ptr<VLGitRepository>& repository, QString name,
                            QString startingRevision, unsigned options);

    const QString& name() const { return m_name; }
    // After success: the commit the branch was created at.
    const QString& createdCommitHash() const { return m_createdCommitHash; }

    bool validate(ErrorPtr* error) override;

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    // The start as git must read it: the full name of a branch, tag or remote branch, so that a
    // branch and a tag of one name or a name that looks like a hash prefix are never confused.
    QString startPoint() const;

    const QString m_name;
    const QString m_startingRevision;
    const unsigned m_options;
    QString m_createdCommitHash;
};
