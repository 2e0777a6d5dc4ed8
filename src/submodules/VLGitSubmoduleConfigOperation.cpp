/*
 * Sets or removes one option in a submodule's configuration section. When asked, execute first
 * saves the text the file holds, then writes either a given text or the word for a number. The
 * number form goes through two lookups, one for the key and one for the word, and a number without
 * a word fails the operation before anything is written.
 */
#include "VLGitSubmoduleConfigOperation.h"

#include "Error.h"
#include "VLGitSubmoduleHelpers.h"
#include "ZODivError.h"
#include "ZODivSubmoduleCommands.h"

namespace {

VLGitRepositoryOperationTraits configureSubmoduleTraits()
{
    return {.title = QStringLiteral("Configure Submodule"),
            .type = VLGitRepositoryOperationType::Submodules,
            .isWriteOperation = true,
            .groups = QStringList{QString::fromLatin1(VLGitOperationGroupSubmodules)}};
}

} // namespace

VLGitSubmoduleConfigOperation::VLGitSubmoduleConfigOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option, qint64 value,
    VLGitSubmoduleOptionTextBefore textBefore)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository, configureSubmoduleTraits())
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_option(option)
    , m_value(value)
    , m_textBefore(std::move(textBefore))
{
}

// This form has no slot for the former text, so execute goes straight to the write. The number
// stays 0 and is not looked at, because a filled m_text is handled first.
VLGitSubmoduleConfigOperation::VLGitSubmoduleConfigOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    VLGitSubmoduleConfigType configType, VLGitSubmoduleOption option, std::optional<QString> text)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository, configureSubmoduleTraits())
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_option(option)
    , m_value(0)
    , m_text(std::move(text))
{
}

QString VLGitSubmoduleConfigOperation::variableForOption(VLGitSubmoduleOption option)
{
    switch (option) {
    case VLGitSubmoduleOption::IgnoreMode:
        return QStringLiteral("ignore");
    case VLGitSubmoduleOption::UpdateStrategy:
        return QStringLiteral("update");
    case VLGitSubmoduleOption::RecurseSubmodules:
        return QStringLiteral("fetchRecurseSubmodules");
    }
    return {};
}

QString VLGitSubmoduleConfigOperation::stringValueForOption(VLGitSubmoduleOption option, qint64 value)
{
    // Must come before the helpers: they answer "<no value>" for 0, a text for display that would
    // otherwise be written into the configuration.
    if (value == 0)
        return {};
    // The number is read by the option's own table: 3 is "untracked" for IgnoreMode, "rebase" for
    // UpdateStrategy and "on-demand" for RecurseSubmodules. 4 is "dirty" or "merge" for the first
    // two, but has no word for the third and gives an empty string.
    switch (option) {
    case VLGitSubmoduleOption::IgnoreMode:
        return VLGitSubmoduleHelpers::stringValueForIgnoreMode(VLGitSubmoduleIgnoreMode(value));
    case VLGitSubmoduleOption::UpdateStrategy:
        return VLGitSubmoduleHelpers::stringValueForUpdateStrategy(VLGitSubmoduleUpdateStrategy(value));
    case VLGitSubmoduleOption::RecurseSubmodules:
        return VLGitSubmoduleHelpers::stringValueForRecurseSubmodulesOption(
            VLGitSubmoduleRecurseSubmodulesOption(value));
    }
    return {};
}

void VLGitSubmoduleConfigOperation::execute()
{
    const ZODivSubmoduleConfigFile file = m_configType == VLGitSubmoduleConfigType::LocalConfig
                                              ? ZODivSubmoduleConfigFile::Local
                                              : ZODivSubmoduleConfigFile::Shared;
    const QString variable = variableForOption(m_option);
    ErrorPtr error;
    // The reading has to precede the write, which replaces the text.
    if (m_textBefore) {
        // The undo gives the file back this text: the record keeps only the values it knows.
        const std::optional<std::optional<QString>> before = ZODivSubmoduleCommands::submoduleConfigValue(
            gitRepository(), file, m_submoduleName, variable, &error);
        // The outer optional is empty when the reading failed, the inner one when the file does
        // not set the option. Only the first is an error; it stops here, so that nothing is
        // changed whose former text is unknown.
        if (!before) {
            finishWithError(error);
            return;
        }
        *m_textBefore = *before;
    }
    // The outer optional says that the text form is in use, the inner one whether there is a text.
    // An empty string is therefore still written, while none removes the key.
    if (m_text) {
        const bool written = *m_text ? ZODivSubmoduleCommands::setSubmoduleConfigValue(
                                           gitRepository(), file, m_submoduleName, variable, **m_text, &error)
                                     : ZODivSubmoduleCommands::unsetSubmoduleConfigValue(
                                           gitRepository(), file, m_submoduleName, variable, &error);
        if (!written)
            finishWithError(error);
        return;
    }
    // Removal is settled before the lookup, as an empty word further down means an invalid number.
    if (m_value == 0) {
        if (!ZODivSubmoduleCommands::unsetSubmoduleConfigValue(gitRepository(), file, m_submoduleName,
                                                               variable, &error))
            finishWithError(error);
        return;
    }
    const QString text = stringValueForOption(m_option, m_value);
    // For example, the value 9 has no word in any of the three tables: it ends as InvalidArgument
    // with the submodule's name, and the file keeps its setting.
    if (text.isEmpty()) {
        finishWithError(Error::make(QString::fromLatin1(ZODivErrorDomain),
                                    int(ZODivErrorCode::InvalidArgument),
                                    {{QString::fromLatin1(ZODivSubmoduleNameErrorKey), m_submoduleName}}));
        return;
    }
    if (!ZODivSubmoduleCommands::setSubmoduleConfigValue(gitRepository(), file, m_submoduleName, variable,
                                                         text, &error))
        finishWithError(error);
}
