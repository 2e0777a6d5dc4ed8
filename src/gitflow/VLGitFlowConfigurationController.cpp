/*
 * Holds the git-flow settings being edited and turns them into a configuration that can be checked
 * and applied. `values` is filled from the repository's configuration or from a list of raw
 * entries, and may hold blanks or stray spaces. Those are not corrected in place: the effective
 * configuration is worked out anew at each call, with trimmed text and defaults for blanks.
 * Validation judges that effective result, so a blank field is checked as its default.
 */
#include "VLGitFlowConfigurationController.h"

#include "VLGitFlowConfig.h"
#include "VLGitFlowConfigPrefixValidator.h"
#include "VLGitRefNameValidator.h"
#include "VLGitRepository.h"

// Without a repository or a configuration, `values` keeps what it held.
void VLGitFlowConfigurationController::reload()
{
    const auto config = repository() ? repository()->gitFlowConfig() : nullptr;
    if (!config)
        return;
    // Matched to the fields by position. All are strings, so a changed order would compile and put
    // names in the wrong fields.
    values = {config->masterBranch(),        config->developBranch(),      config->featureBranchPrefix(),
              config->releaseBranchPrefix(), config->hotfixBranchPrefix(), config->supportBranchPrefix(),
              config->versionTagPrefix()};
}

// Lays the entries over the current `values`: a field whose key is absent keeps its content, an
// unknown key is ignored, and the last of several entries with one key wins.
void VLGitFlowConfigurationController::reloadFromEntries(const QList<std::pair<QString, QString>>& entries)
{
    // Member pointers tie each key to its field, so a further setting needs only another row here.
    const std::pair<const char*, QString VLGitFlowConfigurationInfo::*> keys[] = {
        {"gitflow.branch.master", &VLGitFlowConfigurationInfo::masterBranch},
        {"gitflow.branch.develop", &VLGitFlowConfigurationInfo::developBranch},
        {"gitflow.prefix.feature", &VLGitFlowConfigurationInfo::featureBranchPrefix},
        {"gitflow.prefix.release", &VLGitFlowConfigurationInfo::releaseBranchPrefix},
        {"gitflow.prefix.hotfix", &VLGitFlowConfigurationInfo::hotfixBranchPrefix},
        {"gitflow.prefix.support", &VLGitFlowConfigurationInfo::supportBranchPrefix},
        {"gitflow.prefix.versiontag", &VLGitFlowConfigurationInfo::versionTagPrefix},
    };
    for (const auto& [key, value] : entries) {
        for (const auto& [name, field] : keys)
            if (key == QLatin1String(name))
                values.*field = value;
    }
}

QString VLGitFlowConfigurationController::sanitized(const QString& value)
{
    return value.isNull() ? QString() : value.trimmed();
}

// Text of spaces alone counts as blank and gives the default, while " dev " gives "dev".
QString VLGitFlowConfigurationController::effective(const QString& value, const QString& defaultValue)
{
    const QString trimmed = sanitized(value);
    return trimmed.isEmpty() ? defaultValue : trimmed;
}

QString VLGitFlowConfigurationController::masterBranchDefault() const
{
    // Enabling creates a missing production branch: a repository whose production line is "main"
    // would get a second one beside it.
    const QString usual = VLGitFlowConfig::masterBranchDefault();
    const QString main = QStringLiteral("main");
    // "main" is taken only when it exists and the usual branch does not. With both, with neither
    // or without a repository, the usual name stays.
    if (repository() && !repository()->branchForRefName(usual) && repository()->branchForRefName(main))
        return main;
    return usual;
}

VLGitFlowConfigurationInfo VLGitFlowConfigurationController::configurationInfo() const
{
    return {
        effective(values.masterBranch, masterBranchDefault()),
        effective(values.developBranch, VLGitFlowConfig::developBranchDefault()),
        effective(values.featureBranchPrefix, VLGitFlowConfig::featureBranchPrefixDefault()),
        effective(values.releaseBranchPrefix, VLGitFlowConfig::releaseBranchPrefixDefault()),
        effective(values.hotfixBranchPrefix, VLGitFlowConfig::hotfixBranchPrefixDefault()),
        effective(values.supportBranchPrefix, VLGitFlowConfig::supportBranchPrefixDefault()),
        effective(values.versionTagPrefix, VLGitFlowConfig::versionTagPrefixDefault()),
    };
}

// Goes from single names to how they relate: both branch names, their difference, each prefix
// alone, prefixes against each other, then branches against prefixes. The first failure ends it,
// so later steps can count on well-formed names.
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
    // The version tag prefix is left out because it names tags, not branches; it may therefore
    // overlap with these and is checked alone at the end.
    const std::pair<const char*, QString> prefixes[] = {{"feature", info.featureBranchPrefix},
                                                        {"release", info.releaseBranchPrefix},
                                                        {"hotfix", info.hotfixBranchPrefix},
                                                        {"support", info.supportBranchPrefix}};
    for (const auto& [kind, prefix] : prefixes) {
        if (!VLGitFlowConfigPrefixValidator(prefix).validate(error))
            return false;
    }
    // A branch is of a kind by its prefix: a feature under a prefix that begins the release
    // prefix would be offered, and finished, as a release too (merged into master and tagged).
    const auto refuse = [&](const QString& message) {
        if (error)
            *error = VLGitRefNameValidator(info.developBranch).makeValidationErrorWithMessage(message);
        // Returning false here lets the loops below refuse and leave in one statement.
        return false;
    };
    // Starting the inner loop after the outer one visits each pair once: four prefixes make six
    // pairs.
    for (auto first = std::begin(prefixes); first != std::end(prefixes); ++first) {
        for (auto second = std::next(first); second != std::end(prefixes); ++second) {
            // Equal prefixes also begin with each other, so this test has to come first to give
            // the plainer message.
            if (first->second == second->second)
                return refuse(QStringLiteral("The %1 and %2 prefixes must differ")
                                  .arg(QLatin1String(first->first), QLatin1String(second->first)));
            // Either one may be the longer, so both orders are tried; the names state the role
            // under test, not a measured length. With feature "f/" and release "f/rel/", the first
            // order passes and the second refuses, as "f/rel/" begins with "f/".
            for (const auto& [longer, shorter] : {std::pair(first, second), std::pair(second, first)}) {
                if (longer->second.startsWith(shorter->second))
                    return refuse(QStringLiteral("The %1 prefix “%2” begins with the %3 prefix “%4”")
                                      .arg(QLatin1String(longer->first), longer->second,
                                           QLatin1String(shorter->first), shorter->second));
            }
        }
    }
    // A develop branch called "feature/dev" would itself count as a feature under the prefix
    // "feature/".
    for (const auto& [role, branch] :
         {std::pair("master", info.masterBranch), std::pair("develop", info.developBranch)}) {
        for (const auto& [kind, prefix] : prefixes) {
            // Compares plain text, not path components: the prefix "dev" refuses the branch
            // "develop" although no slash follows it.
            if (branch.startsWith(prefix))
                return refuse(QStringLiteral("The %1 branch “%2” begins with the %3 prefix “%4”")
                                  .arg(QLatin1String(role), branch, QLatin1String(kind), prefix));
        }
    }
    // A blank version-tag prefix has no default and means none.
    return info.versionTagPrefix.isEmpty() ||
           VLGitFlowConfigPrefixValidator(info.versionTagPrefix).validate(error);
}
