#pragma once

#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <QString>
#include <memory>

class VLGitRepository;
class VLGitSubmodule;

// Submodule entries of the working copy's commands go to the submodules area's commands of the
// repository window ("moveSubmodule:", "deleteSubmodules:", "updateSubmodules:"), which that area
// installs at start, with the submodule (or a list) on the sender; without it they stay as they are.
// Main thread only.
class VLWorkingCopySubmoduleCommands {
public:
    // The records of the entries that are submodules, found by path; those without one are left out.
    static QList<std::shared_ptr<VLGitSubmodule>>
    submodulesForEntries(const VLGitRepository& repository, const QList<VLGitWorkingTreeEntry>& entries);
    // As the window's submodule validators enable an item of the command for the submodules.
    static bool isCommandEnabled(const std::shared_ptr<VLGitRepository>& repository, const QString& action,
                                 const QList<std::shared_ptr<VLGitSubmodule>>& submodules);
    // False when no area installed the command.
    static bool performCommand(const std::shared_ptr<VLGitRepository>& repository, const QString& action,
                               const std::shared_ptr<VLGitSubmodule>& submodule);
    static bool performCommand(const std::shared_ptr<VLGitRepository>& repository, const QString& action,
                               const QList<std::shared_ptr<VLGitSubmodule>>& submodules);
};
