#pragma once

#include "ZODivBranchCommands.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Asks before a checkout or an update leaves commits on no branch, where only the reflog reaches
// them, and offers to keep them on a new branch first. The answer is empty for Cancel, else the
// name of the branch to create (empty text: go on without one).
class VLCommitsLeftBehindAlert {
public:
    // `command` names what would go on ("Check Out"), `what` the sentence start ("Checking out “main”").
    static void present(QWidget* window, const ZODivCommitsLeftBehind& commitsLeftBehind, const QString& what,
                        const QString& command,
                        std::function<void(std::optional<QString> branchName)> handler);
};
