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
};
