#pragma once

#include "VLGitWorkingCopyAction.h"

// Moves the working copy to a revision (a branch, tag, remote branch or commit), local changes
// saved in an automatic stash and re-applied afterwards when the user asks for it.
class VLGitCheckoutAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitCheckoutAction(const std::shared_ptr<VLGitRepository>& repository);

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    // HEAD's branch name, or its commit when detached, as the action started.
    const QString& originalRevision() const { return m_originalRevision; }

    bool validate(ErrorPtr* error) override;

protected:
    void main() override;
    void actionWillStart() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;

private:
    QString m_revision;
    QString m_originalRevision;
};
