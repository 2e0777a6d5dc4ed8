#pragma once

#include <QVariant>

// One step of a multi-step merge, rebase, cherry-pick, revert or history rewrite: its 1-based
// number and the working-tree snapshot taken before the next step (null when none was taken).
class VLGitMergeSequenceStep {
public:
    qint64 stepNumber() const { return m_stepNumber; }
    void setStepNumber(qint64 stepNumber) { m_stepNumber = stepNumber; }
    const QVariant& snapshot() const { return m_snapshot; }
    void setSnapshot(const QVariant& snapshot) { m_snapshot = snapshot; }

private:
    qint64 m_stepNumber = 0;
    QVariant m_snapshot;
};
