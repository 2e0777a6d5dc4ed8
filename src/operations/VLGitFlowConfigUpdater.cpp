/*
 * Brings the git-flow record of a repository in line with a map of git configuration values. The
 * constructor takes both, and update first decides from the map whether git-flow is set up. If it
 * is not, the record is deleted; otherwise the existing record is reused, or a new one attached,
 * and its fields are rewritten from the table of key and field pairs.
 */
#include "VLGitFlowConfigUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitFlowConfig.h"
#include "VLGitRepository.h"

namespace {

// Configuration key and field of the git-flow configuration.
constexpr std::pair<const char*, const char*> FlowFields[] = {
    {"gitflow.branch.master", "masterBranch"},         {"gitflow.branch.develop", "developBranch"},
    {"gitflow.prefix.feature", "featureBranchPrefix"}, {"gitflow.prefix.release", "releaseBranchPrefix"},
    {"gitflow.prefix.hotfix", "hotfixBranchPrefix"},   {"gitflow.prefix.support", "supportBranchPrefix"},
    {"gitflow.prefix.versiontag", "versionTagPrefix"},
};

} // namespace

VLGitFlowConfigUpdater::VLGitFlowConfigUpdater(std::shared_ptr<VLGitRepository> repository,
                                               QVariantMap gitConfigValues)
    : m_repository(std::move(repository))
    , m_gitConfigValues(std::move(gitConfigValues))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
}

bool VLGitFlowConfigUpdater::update(ErrorPtr* error)
{
    Q_UNUSED(error)
    if (!m_repository)
        return true;
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    // These three keys decide on their own; the other four in FlowFields may be absent. Only
    // presence counts here, not the value.
    const bool isConfigured = m_gitConfigValues.contains(QStringLiteral("gitflow.branch.master")) &&
                              m_gitConfigValues.contains(QStringLiteral("gitflow.branch.develop")) &&
                              m_gitConfigValues.contains(QStringLiteral("gitflow.prefix.feature"));
    auto config = m_repository->gitFlowConfig();
    if (!isConfigured) {
        if (config)
            context.deleteObject(config);
        return true;
    }
    if (!config) {
        config = VLGitFlowConfig::gitFlowConfigWithManagedObjectContext(context);
        m_repository->setGitFlowConfig(config);
    }
    for (const auto& [configKey, field] : FlowFields) {
        // The lookup is case-sensitive, so the map must spell its keys in lower case as FlowFields
        // does. A missing key writes a null QVariant: without gitflow.prefix.versiontag, a
        // versionTagPrefix kept from an earlier update is cleared.
        const QVariant value = m_gitConfigValues.value(QString::fromLatin1(configKey));
        config->setValue(QString::fromLatin1(field),
                         value.isValid() ? QVariant(value.toString()) : QVariant());
    }
    return true;
}
