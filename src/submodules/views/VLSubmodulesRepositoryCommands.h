#pragma once

#include "VLGitRemoteConnection.h"
#include "VLRepositoryCommands.h"

#include <memory>

class VLGitSubmodule;

// The submodules area's repository commands: add (asking to reuse a Git directory that an earlier
// submodule of that name left behind), initialise and update.
class VLSubmodulesRepositoryCommands : public VLRepositoryCommands<VLSubmodulesRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    void addSubmodule();
    void addSubmoduleWithConnection(const VLGitRemoteConnectionPtr& connection, const QString& path,
                                    qint64 options);
    void initSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    // Initialises it first when it is not yet.
    void updateSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);

private:
    // After git found the Git directory of an earlier submodule of that name: the user may reuse it.
    void askToReuseGitDirectory(const ErrorPtr& error, const VLGitRemoteConnectionPtr& connection,
                                const QString& path);
};
