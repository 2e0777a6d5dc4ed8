#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

// Deleted branches' settings by branch name, their whole "branch.<name>" section as it stood in the
// repository's own file (upstream, push remote, rebase, description…): git drops it with the
// branch, and an upstream whose ref is gone can be written back only so.
using VLGitBranchSettings = QHash<QString, QList<std::pair<QString, QString>>>;
