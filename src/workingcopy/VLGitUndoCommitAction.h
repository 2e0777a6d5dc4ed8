#pragma once

#include "VLGitWorkingCopyAction.h"

class VLGitWorkingTreeManager;

// Takes the commit back: HEAD returns to the parent, the changes stay staged. Refused, with
// nothing changed, once HEAD is no longer at the commit (a commit made elsewhere since would be
// lost otherwise). Reloads branches and the working tree.
class VLGitUndoCommitAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitUndoCommitAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitUndoCommitAction() override;

    const QString& commitHash() const { return m_commitHash; }
    void setCommitHash(const QString& commitHash) { m_commitHash = commitHash; }
    const QString& parentCommitHash() const { return m_parentCommitHash; }
    void setParentCommitHash(const QString& parentCommitHash) { m_parentCommitHash = parentCommitHash; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;

private:
    QString m_commitHash;
    QString m_parentCommitHash;
    std::shared_ptr<VLGitWorkingTreeManager> m_workingTreeManager;
};
