/*
 * Declares the remotes' loader, which keeps the base's default of listing its records while
 * nothing is typed.
 */
#pragma once

#include "VLQuickActionRecordObjectItemLoader.h"

#include "VLGitRemote.h"

// The repository's remotes, origin first.
class VLQuickActionRemoteObjectItemLoader
    : public VLQuickActionRecordObjectItemLoader<std::shared_ptr<VLGitRemote>> {
public:
    VLQuickActionRemoteObjectItemLoader();

protected:
    const char* objectName() const override;
    QList<std::shared_ptr<VLGitRemote>> records() const override;
    QString text(const std::shared_ptr<VLGitRemote>& record) const override;
    // Each reload scores the matching names anew and leaves the score cache empty.
    bool cachesScores() const override { return false; }
};
