#pragma once

#include "VLCommitTreeItem.h"

// The row in place of a level while it loads, or, with a reason, after its load failed.
class VLCommitTreeLoadingItem : public VLCommitTreeItem {
public:
    explicit VLCommitTreeLoadingItem(QString failureReason = {});

    const QString& failureReason() const { return m_failureReason; }
    bool hasFailed() const { return !m_failureReason.isEmpty(); }
    // "Loading…" or the reason.
    QString displayTitle() const override;

private:
    QString m_failureReason;
};
