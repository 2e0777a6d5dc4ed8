/*
 * Declares the tags' loader, which keeps the base's score cache, so a text typed again can reuse
 * its scores.
 */
#pragma once

#include "VLQuickActionRecordObjectItemLoader.h"

#include "VLGitTag.h"

// The repository's tags by name, once something is typed.
class VLQuickActionTagObjectItemLoader
    : public VLQuickActionRecordObjectItemLoader<std::shared_ptr<VLGitTag>> {
public:
    VLQuickActionTagObjectItemLoader();

protected:
    const char* objectName() const override;
    QList<std::shared_ptr<VLGitTag>> records() const override;
    QString text(const std::shared_ptr<VLGitTag>& record) const override;
    // With an empty text a reload still calls its completion handler, but adds no rows.
    bool listsWithoutSearchString() const override { return false; }
};
