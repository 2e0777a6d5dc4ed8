#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

// Deleted branches' upstream settings by branch name, as they stood in the repository's own file
// ("branch.<name>.remote", ".merge"): an upstream whose ref is gone can be written back only so.
using VLGitBranchUpstreamEntries = QHash<QString, QList<std::pair<QString, QString>>>;
