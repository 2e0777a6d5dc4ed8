#pragma once

#include "VLGitMergeSequenceStep.h"

#include <QList>

// The merge-process record of a repository: the steps taken so far and the 1-based number of the
// current step (0 before the first step).
class VLGitMergeProcessInfo {
public:
    const QList<VLGitMergeSequenceStep>& steps() const { return m_steps; }
    QList<VLGitMergeSequenceStep>& steps() { return m_steps; }
    void setSteps(const QList<VLGitMergeSequenceStep>& steps) { m_steps = steps; }
    qint64 currentSequenceStep() const { return m_currentSequenceStep; }
    void setCurrentSequenceStep(qint64 step) { m_currentSequenceStep = step; }

private:
    QList<VLGitMergeSequenceStep> m_steps;
    qint64 m_currentSequenceStep = 0;
};
