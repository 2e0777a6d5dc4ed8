#include "VLGitFlowConfigurationController.h"

#include "VLGitFlowConfig.h"
#include "VLGitFlowConfigPrefixValidator.h"
#include "VLGitRefNameValidator.h"
#include "VLGitRepository.h"

void VLGitFlowConfigurationController::reload()
{
    const auto config = repository() ? repository()->gitFlowConfig() : nullptr;
    if (!config)
        return;
    values = {config->masterBranch(),        config->developBranch(),      config->featureBranchPrefix(),
              config->releaseBranchPrefix(), config->hotfixBranchPrefix(), config->supportBranchPrefix(),
              config->versionTagPrefix()};
}

QString VLGitFlowConfigurationController::sanitized(const QString& value)
{
    return value.isNull() ? QString() : value.trimmed();
}

QString VLGitFlowConfigurationController::effective(const QString& value, const QString& defaultValue)
{
    const QString trimmed = sanitized(value);
    return trimmed.isEmpty() ? defaultValue : trimmed;
}

VLGitFlowConfigurationInfo VLGitFlowConfigurationController::configurationInfo() const
{
    return {
        effective(values.masterBranch, VLGitFlowConfig::masterBranchDefault()),
        effective(values.developBranch, VLGitFlowConfig::developBranchDefault()),
        effective(values.featureBranchPrefix, VLGitFlowConfig::featureBranchPrefixDefault()),
        effective(values.releaseBranchPrefix, VLGitFlowConfig::releaseBranchPrefixDefault()),
        effective(values.hotfixBranchPrefix, VLGitFlowConfig::hotfixBranchPrefixDefault()),
        effective(values.supportBranchPrefix, VLGitFlowConfig::supportBranchPrefixDefault()),
        effective(values.versionTagPrefix, VLGitFlowConfig::versionTagPrefixDefault()),
    };
}

bool VLGitFlowConfigurationController::validate(ErrorPtr* error) const
{
    const VLGitFlowConfigurationInfo info = configurationInfo();
    if (!VLGitRefNameValidator(info.masterBranch).validate(error) ||
        !VLGitRefNameValidator(info.developBranch).validate(error))
        return false;
    // The script refuses one branch for both roles.
    if (info.masterBranch == info.developBranch) {
        if (error)
            *error = VLGitRefNameValidator(info.developBranch)
                         .makeValidationErrorWithMessage(
                             QStringLiteral("The master and develop branches must differ"));
        return false;
    }
    for (const QString& prefix : {info.featureBranchPrefix, info.releaseBranchPrefix, info.hotfixBranchPrefix,
                                  info.supportBranchPrefix}) {
        if (!VLGitFlowConfigPrefixValidator(prefix).validate(error))
            return false;
    }
    // A blank version-tag prefix has no default and means none.
    return info.versionTagPrefix.isEmpty() ||
           VLGitFlowConfigPrefixValidator(info.versionTagPrefix).validate(error);
}
