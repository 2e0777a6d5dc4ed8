#pragma once

#include "VLGitWorkingCopyAction.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <optional>

class VLGitRewriteManager;

// Resets HEAD to a revision (VLGitResetRevisionOperation), or takes such a reset back
// (VLGitUndoResetOperation) when given the reset's ends and snapshot. Reloads branches and the
// working tree.
class VLGitResetRevisionAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitResetRevisionAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitResetRevisionAction() override;

    void setRevision(const QString& revision) { m_revision = revision; }
    void setResetMode(qint64 mode) { m_resetMode = mode; }
    // A redo: HEAD must be at that commit.
    void setExpectedHeadCommitHash(const std::optional<QString>& hash) { m_expectedHeadCommitHash = hash; }
    // Makes the action the undo of the reset between the two commits.
    void setUndoneReset(const QString& originalHeadCommitHash, const QString& headCommitHash,
                        const std::optional<ZODivWorkingTreeSnapshot>& snapshot);

    // Once a reset succeeded: HEAD before and after, and its snapshot.
    const QString& originalHeadCommitHash() const { return m_originalHeadCommitHash; }
    const QString& headCommitHash() const { return m_headCommitHash; }
    const std::optional<ZODivWorkingTreeSnapshot>& snapshot() const { return m_snapshot; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;

private:
    QString m_revision;
    qint64 m_resetMode = 0;
    std::optional<QString> m_expectedHeadCommitHash;
    bool m_undoes = false;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
    std::optional<ZODivWorkingTreeSnapshot> m_snapshot;
    std::shared_ptr<VLGitRewriteManager> m_manager;
};
