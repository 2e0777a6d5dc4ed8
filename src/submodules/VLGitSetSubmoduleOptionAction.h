#pragma once

#include "VLGitSubmoduleAction.h"
#include "VLGitSubmoduleConfigOperation.h"

// Sets one option of a submodule in one configuration file; the value 0 removes it there.
class VLGitSetSubmoduleOptionAction : public VLGitSubmoduleAction {
public:
    VLGitSetSubmoduleOptionAction(const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option,
                                  qint64 value);

protected:
    void main() override;

private:
    const QString m_submoduleName;
    const VLGitSubmoduleConfigType m_configType;
    const VLGitSubmoduleOption m_option;
    const qint64 m_value;
};
