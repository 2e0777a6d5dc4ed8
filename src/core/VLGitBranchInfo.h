#pragma once

#include <QString>

class VLGitBranch;

// A value snapshot of a local branch for background work and undo steps, which outlive the
// record a deletion or a reload removes.
struct VLGitBranchInfo {
    QString name;
    QString fullRefName;
    QString commitHash;
    // The full ref name of the first tracked ref; empty when the branch tracks nothing.
    QString upstream;
    QString leaseRefName;
    QString leaseCommitHash;

    static VLGitBranchInfo branchInfoWithBranch(const VLGitBranch& branch);
    bool operator==(const VLGitBranchInfo&) const = default;
};
