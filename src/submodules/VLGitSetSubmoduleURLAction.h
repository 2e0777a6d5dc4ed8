#pragma once

#include "VLGitEnumerations.h"
#include "VLGitSubmoduleAction.h"

#include <optional>

// Gives a submodule another URL in one configuration file; none removes it there.
class VLGitSetSubmoduleURLAction : public VLGitSubmoduleAction {
public:
    VLGitSetSubmoduleURLAction(const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                               VLGitSubmoduleConfigType configType, std::optional<QString> submoduleURL);

protected:
    void main() override;

private:
    const QString m_submoduleName;
    const VLGitSubmoduleConfigType m_configType;
    const std::optional<QString> m_submoduleURL;
};
