#pragma once

#include "VLGitWorkingCopyAction.h"

#include <QStringList>

class VLGitResetActionDelegate;

// Moves HEAD's branch to a revision with a reset mode (1 discard all local changes, 2 keep them,
// 3 mixed, 4 without keeping them). Afterwards it learns which commits of the tracked branch the
// new position lacks; when there are any, the branch's lease value is recorded for a later forced
// push. A failure to learn them does not undo the reset: the action still finishes, without lease.
class VLGitResetAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitResetAction(const std::shared_ptr<VLGitRepository>& repository);

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    qint64 resetMode() const { return m_resetMode; }
    void setResetMode(qint64 resetMode) { m_resetMode = resetMode; }
    bool usesAutoStash() const { return m_usesAutoStash; }
    void setUsesAutoStash(bool usesAutoStash) { m_usesAutoStash = usesAutoStash; }
    std::shared_ptr<VLGitResetActionDelegate> resetDelegate() const { return m_resetDelegate.lock(); }
    void setResetDelegate(const std::weak_ptr<VLGitResetActionDelegate>& delegate)
    {
        m_resetDelegate = delegate;
    }
    const QStringList& behindCommitHashes() const { return m_behindCommitHashes; }

    bool createsLeaseValue() const override { return !m_behindCommitHashes.isEmpty(); }

protected:
    void main() override;
    void actionDidStart() override;
    void actionNeedsAutoStash() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidFinish() override;

private:
    void actionDidReset();
    void actionDidComputeBehindCommitHashes(const QStringList& commitHashes);

    QString m_revision;
    qint64 m_resetMode = 0;
    bool m_usesAutoStash = false;
    std::weak_ptr<VLGitResetActionDelegate> m_resetDelegate;
    QStringList m_behindCommitHashes;
};
