/*
 * Passes a submodule's new URL, or its removal, to the submodule manager, whose outcome ends the
 * action.
 */
#include "VLGitSetSubmoduleURLAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitSetSubmoduleURLAction::VLGitSetSubmoduleURLAction(const std::shared_ptr<VLGitRepository>& repository,
                                                       QString submoduleName,
                                                       VLGitSubmoduleConfigType configType,
                                                       std::optional<QString> submoduleURL)
    : VLGitSubmoduleAction(repository)
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_submoduleURL(std::move(submoduleURL))
{
    VL_PARAMETER_ASSERT(!m_submoduleName.isEmpty(), "submoduleName");
}

void VLGitSetSubmoduleURLAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // An absent URL is passed on like any other, since it stands for removal. The action stays
    // open after this call returns, until the handler is called with the outcome.
    submoduleManager().setSubmoduleURL(m_submoduleName, m_configType, m_submoduleURL,
                                       mainQueueEndingHandler());
}
