#include "VLGitBranch.h"

#include "ManagedObjectContext.h"
#include "VLGitFlowConfig.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitBranch> VLGitBranch::branchWithFullRefName(const QString& fullRefName,
                                                                ManagedObjectContext& context)
{
    auto branch = context.insert<VLGitBranch>();
    branch->setFullRefName(fullRefName);
    return branch;
}

std::shared_ptr<VLGitBranch> VLGitBranch::detachedHEADBranchRefWithCommitHash(const QString& commitHash,
                                                                              ManagedObjectContext& context)
{
    auto branch = context.insert<VLGitBranch>();
    branch->setCommitHash(commitHash);
    return branch;
}

void VLGitBranch::awakeFromInsert()
{
    setType(VLGitRefType::Branch);
}

std::shared_ptr<VLGitRepository> VLGitBranch::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

std::shared_ptr<VLGitFlowConfig> VLGitBranch::enabledGitFlowConfig() const
{
    const auto repository = this->repository();
    return repository ? repository->gitFlowConfig() : nullptr;
}

bool VLGitBranch::hasGitFlowPrefix(QString (VLGitFlowConfig::*prefixOfKind)() const) const
{
    const auto config = enabledGitFlowConfig();
    if (!config)
        return false;
    const QString prefix = (config.get()->*prefixOfKind)();
    return !prefix.isEmpty() && refName().startsWith(prefix);
}

bool VLGitBranch::isGitFlowFeatureBranch() const
{
    return hasGitFlowPrefix(&VLGitFlowConfig::featureBranchPrefix);
}

bool VLGitBranch::isGitFlowHotfixBranch() const
{
    return hasGitFlowPrefix(&VLGitFlowConfig::hotfixBranchPrefix);
}

bool VLGitBranch::isGitFlowReleaseBranch() const
{
    return hasGitFlowPrefix(&VLGitFlowConfig::releaseBranchPrefix);
}

QString VLGitBranch::gitFlowRefName() const
{
    for (auto prefixOfKind : {&VLGitFlowConfig::featureBranchPrefix, &VLGitFlowConfig::hotfixBranchPrefix,
                              &VLGitFlowConfig::releaseBranchPrefix})
        if (hasGitFlowPrefix(prefixOfKind))
            return refName().mid((enabledGitFlowConfig().get()->*prefixOfKind)().size());
    return {};
}
