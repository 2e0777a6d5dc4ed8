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
    // The commit is one of a submodule's own repository, which the submodule's views show by its
    // short lower-case hash; a commit of the repository itself shows upper case.
    bool isSubmoduleCommit = false;

    // The seven-character hash, in the case of its kind.
    QString shortCommitHash() const;
    // The short hash, a blank and the message.
    QString commitHashAndMessage() const;
    bool operator==(const VLMergeViewSourceItem&) const = default;
};
