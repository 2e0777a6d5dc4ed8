#pragma once

#include "VLQuickActionRecordObjectItemLoader.h"

#include "VLGitStash.h"

// The repository's stashes, matched on their messages, with the branch they were made on; asked only after
// the typing pause.
class VLQuickActionStashObjectItemLoader
    : public VLQuickActionRecordObjectItemLoader<std::shared_ptr<VLGitStash>> {
public:
    VLQuickActionStashObjectItemLoader();

protected:
    const char* objectName() const override;
    QList<std::shared_ptr<VLGitStash>> records() const override;
    QString text(const std::shared_ptr<VLGitStash>& record) const override;
    std::optional<QString> subTitle(const std::shared_ptr<VLGitStash>& record) const override;
    bool listsWithoutSearchString() const override { return false; }

public:
    bool hasExpensiveSearch() const override { return true; }
};
