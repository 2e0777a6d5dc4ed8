/*
 * Carries one change of a submodule option to the submodule manager and ends when the manager's
 * handler reports back. The constructor picked fixes the form of the change: a number with an
 * optional slot for the former text, or a text.
 */
#include "VLGitSetSubmoduleOptionAction.h"

#include "Assert.h"
#include "VLGitSubmoduleManager.h"

VLGitSetSubmoduleOptionAction::VLGitSetSubmoduleOptionAction(
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option, qint64 value,
    VLGitSubmoduleOptionTextBefore textBefore)
    : VLGitSubmoduleAction(repository)
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_option(option)
    , m_value(value)
    , m_textBefore(std::move(textBefore))
{
    VL_PARAMETER_ASSERT(!m_submoduleName.isEmpty(), "submoduleName");
}

VLGitSetSubmoduleOptionAction::VLGitSetSubmoduleOptionAction(
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option, std::optional<QString> text)
    : VLGitSubmoduleAction(repository)
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_option(option)
    , m_value(0)
    , m_text(std::move(text))
{
    VL_PARAMETER_ASSERT(!m_submoduleName.isEmpty(), "submoduleName");
}

void VLGitSetSubmoduleOptionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The outer optional tells the two constructors apart, not whether there is a text. The text
    // constructor fills it even when given none, so a removal by text still takes this branch with
    // an empty inner optional; only the number constructor leaves it empty.
    if (m_text)
        submoduleManager().setSubmoduleOptionText(m_submoduleName, m_configType, m_option, *m_text,
                                                  mainQueueEndingHandler());
    else
        submoduleManager().setSubmoduleOption(m_submoduleName, m_configType, m_option, m_value, m_textBefore,
                                              mainQueueEndingHandler());
}
