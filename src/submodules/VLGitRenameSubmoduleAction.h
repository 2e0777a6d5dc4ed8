/*
 * Declares an action that holds both names unchanged from construction until main() hands them to
 * the submodule manager.
 */
#pragma once

#include "VLGitSubmoduleAction.h"

// Gives a submodule another name.
class VLGitRenameSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitRenameSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                               QString destinationName);

protected:
    void main() override;

private:
    const QString m_submoduleName;
    const QString m_destinationName;
};
