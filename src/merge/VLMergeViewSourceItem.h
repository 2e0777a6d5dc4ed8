#pragma once

#include "VLMergeViewBasicItem.h"

#include <QDateTime>

// A version of the conflicted file with the commit it comes from; no commit hash when it comes
// from none.
struct VLMergeViewSourceItem : VLMergeViewBasicItem {
    QString commitHash;
    QString commitMessage;
    QDateTime commitDate;
    QString authorName;
    QString authorEMail;

    // The upper-case seven-character hash, a blank and the message.
    QString commitHashAndMessage() const;
    bool operator==(const VLMergeViewSourceItem&) const = default;
};
