#pragma once

#include <QStringList>

// The kinds of history rewriting, numbered as the merge-process records number them.
enum class VLGitRewriteKind : qint64 {
    Delete = 1,
    Edit = 2,
    Amend = 3,
    Move = 5,
    Squash = 6,
    Fixup = 7,
    RebaseOnto = 8,
};

// One rewrite of the current branch: the commits it changes and, for squash, fixup and move, the
// commit they go into or beside (below is older, above newer); for a rebase onto, the new base.
struct VLGitRewrite {
    VLGitRewriteKind kind = VLGitRewriteKind::Delete;
    QStringList revisions;
    QString targetRevision;
    bool insertsBelow = false;
};
