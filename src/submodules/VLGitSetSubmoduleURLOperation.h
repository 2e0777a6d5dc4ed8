#pragma once

#include "VLGitEnumerations.h"
#include "VLGitRepositoryOperation.h"

#include <optional>

// Writes a submodule's URL into .gitmodules or the local configuration (none removes it there); a
// registered submodule's local URL follows a new .gitmodules one, and a checkout's origin follows
// the URL then in force.
class VLGitSetSubmoduleURLOperation : public VLGitRepositoryOperation {
public:
    VLGitSetSubmoduleURLOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, std::optional<QString> submoduleURL);

protected:
    void execute() override;

private:
    const QString m_submoduleName;
    const VLGitSubmoduleConfigType m_configType;
    const std::optional<QString> m_submoduleURL;
};
