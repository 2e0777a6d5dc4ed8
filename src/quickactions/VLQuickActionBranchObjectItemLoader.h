#pragma once

#include "VLQuickActionRecordObjectItemLoader.h"

#include "VLGitBranch.h"

// The repository's branches by relevance, matched on their names; listed also while nothing is typed.
class VLQuickActionBranchObjectItemLoader
    : public VLQuickActionRecordObjectItemLoader<std::shared_ptr<VLGitBranch>> {
public:
    VLQuickActionBranchObjectItemLoader();

protected:
    const char* objectName() const override;
    QList<std::shared_ptr<VLGitBranch>> records() const override;
    QString text(const std::shared_ptr<VLGitBranch>& record) const override;
    // A detached HEAD, which has no name, by its short hash, as the working copy names it.
    QString title(const std::shared_ptr<VLGitBranch>& record) const override;

private:
    // The relevance order depends only on the branches and their names, so it is sorted again
    // only when one of them changed, not at each keystroke: the branches as the repository
    // listed them, their full and short names, and the order made of them.
    mutable QList<std::shared_ptr<VLGitBranch>> m_listedBranches;
    mutable QStringList m_listedNames;
    mutable QList<std::shared_ptr<VLGitBranch>> m_branchesByRelevance;
};
