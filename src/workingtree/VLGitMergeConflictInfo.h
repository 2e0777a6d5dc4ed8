#pragma once

#include <QByteArray>
#include <optional>

// The two sides of an unmerged file, as the user sees them: mine is HEAD's side, theirs what is
// merged in (during a rebase git's sides are the other way round). A side that deleted the file has
// no contents.
struct VLGitMergeConflictInfo {
    QByteArray filePath;
    std::optional<QByteArray> myContents;
    std::optional<QByteArray> theirContents;
};
