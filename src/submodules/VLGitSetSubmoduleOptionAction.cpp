#include "VLGitSetSubmoduleOptionAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitSetSubmoduleOptionAction::VLGitSetSubmoduleOptionAction(
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option, qint64 value)
    : VLGitSubmoduleAction(repository)
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_option(option)
    , m_value(value)
{
    VL_PARAMETER_ASSERT(!m_submoduleName.isEmpty(), "submoduleName");
}

void VLGitSetSubmoduleOptionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    submoduleManager().setSubmoduleOption(m_submoduleName, m_configType, m_option, m_value,
                                          mainQueueEndingHandler());
}
