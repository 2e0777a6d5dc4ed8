#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One stop of a multi-step merge, rebase, cherry-pick, revert or history rewrite: its 1-based
// number, the paths that were unmerged when the process stopped there, the working-tree snapshot
// of the user's resolution taken when the stop was left (null when none was taken), HEAD as it was
// then, and whether it was left by a skip.
class VLGitMergeSequenceStep {
public:
    qint64 stepNumber() const { return m_stepNumber; }
    void setStepNumber(qint64 stepNumber) { m_stepNumber = stepNumber; }
    // A conflict resolved to a side that matches HEAD shows as no change, yet is part of the resolution.
    const QList<QByteArray>& conflictedFilePaths() const { return m_conflictedFilePaths; }
    void setConflictedFilePaths(const QList<QByteArray>& paths) { m_conflictedFilePaths = paths; }
    const QVariant& snapshot() const { return m_snapshot; }
    void setSnapshot(const QVariant& snapshot) { m_snapshot = snapshot; }
    // An amend at the stop gives HEAD a commit a replay would not make again; empty when not known.
    const QString& headCommitHashWhenLeft() const { return m_headCommitHashWhenLeft; }
    void setHeadCommitHashWhenLeft(const QString& commitHash) { m_headCommitHashWhenLeft = commitHash; }
    // Whether the stop was left by skipping its commit rather than continuing.
    bool isSkipped() const { return m_isSkipped; }
    void setSkipped(bool skipped) { m_isSkipped = skipped; }

private:
    bool m_isSkipped = false;
    qint64 m_stepNumber = 0;
    QList<QByteArray> m_conflictedFilePaths;
    QVariant m_snapshot;
    QString m_headCommitHashWhenLeft;
};
