/*
 * Declares the submodules' loader, which lists every submodule while nothing is typed and ranks
 * the matching ones after that.
 */
#pragma once

#include "VLQuickActionRecordObjectItemLoader.h"

#include "VLGitSubmodule.h"

// The repository's submodules by name.
class VLQuickActionSubmoduleObjectItemLoader
    : public VLQuickActionRecordObjectItemLoader<std::shared_ptr<VLGitSubmodule>> {
public:
    VLQuickActionSubmoduleObjectItemLoader();

protected:
    const char* objectName() const override;
    QList<std::shared_ptr<VLGitSubmodule>> records() const override;
    QString text(const std::shared_ptr<VLGitSubmodule>& record) const override;
    // Scores are computed on each reload instead of being kept per name and typed text.
    bool cachesScores() const override { return false; }
};
