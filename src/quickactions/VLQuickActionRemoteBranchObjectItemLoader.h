#pragma once

#include "VLQuickActionRecordObjectItemLoader.h"

#include "VLGitRemoteBranch.h"

// The remote branches of the scope's remote, else of the repository, once something is typed.
class VLQuickActionRemoteBranchObjectItemLoader
    : public VLQuickActionRecordObjectItemLoader<std::shared_ptr<VLGitRemoteBranch>> {
public:
    VLQuickActionRemoteBranchObjectItemLoader();

protected:
    const char* objectName() const override;
    QList<std::shared_ptr<VLGitRemoteBranch>> records() const override;
    QString text(const std::shared_ptr<VLGitRemoteBranch>& record) const override;
    bool listsWithoutSearchString() const override { return false; }
};
