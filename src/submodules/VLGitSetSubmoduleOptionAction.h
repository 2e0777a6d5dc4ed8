#pragma once

#include "VLGitSubmoduleAction.h"
#include "VLGitSubmoduleConfigOperation.h"

// Sets one option of a submodule in one configuration file; the value 0 removes it there.
class VLGitSetSubmoduleOptionAction : public VLGitSubmoduleAction {
public:
    // What the file held before goes into textBefore, when given, for the undo to put back.
    VLGitSetSubmoduleOptionAction(const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option,
                                  qint64 value, VLGitSubmoduleOptionTextBefore textBefore = nullptr);
    // Writes the text as it stands; none removes the option there.
    VLGitSetSubmoduleOptionAction(const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
                                  VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option,
                                  std::optional<QString> text);

protected:
    void main() override;

private:
    const QString m_submoduleName;
    const VLGitSubmoduleConfigType m_configType;
    const VLGitSubmoduleOption m_option;
    const qint64 m_value;
    const std::optional<std::optional<QString>> m_text;
    const VLGitSubmoduleOptionTextBefore m_textBefore;
};
