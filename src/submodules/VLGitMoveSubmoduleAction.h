#pragma once

#include "VLGitSubmoduleAction.h"

// After moving, the submodule is renamed after its new path.
inline constexpr qint64 VLGitMoveSubmoduleOptionRename = 2;

// Moves a submodule to another path of the working tree; with `VLGitMoveSubmoduleOptionRename`
// it then takes the new path as its name, unless it has that name already.
class VLGitMoveSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitMoveSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                             QString submodulePath, QString destinationPath, qint64 options);

protected:
    void main() override;

private:
    void actionDidFinishMoving();

    const QString m_submoduleName;
    const QString m_submodulePath;
    const QString m_destinationPath;
    const qint64 m_options;
};
