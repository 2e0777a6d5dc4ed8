#include "VLGitRemote.h"

#include "KDStringAdditions.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"
#include "VLGitSortedByKeys.h"
#include "VLServiceRepository.h"

#include <algorithm>

std::shared_ptr<VLGitRepository> VLGitRemote::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

std::shared_ptr<VLServiceRepository> VLGitRemote::serviceRepository() const
{
    return toOneAs<VLServiceRepository>(QStringLiteral("serviceRepository"));
}

void VLGitRemote::setServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository)
{
    setToOne(QStringLiteral("serviceRepository"), serviceRepository);
}

QList<std::shared_ptr<VLGitRemoteConnectionOptions>> VLGitRemote::allConnectionOptions() const
{
    return toManyAs<VLGitRemoteConnectionOptions>(QStringLiteral("connectionOptions"));
}

QList<std::shared_ptr<VLGitRemoteBranch>> VLGitRemote::allRemoteBranches() const
{
    return toManyAs<VLGitRemoteBranch>(QStringLiteral("branches"));
}

QStringList VLGitRemote::allRemoteBranchNames() const
{
    QStringList names;
    for (const auto& branch : allRemoteBranches())
        names.append(branch->refName());
    return names;
}

QList<std::shared_ptr<VLGitRemoteBranch>> VLGitRemote::allRemoteBranchesSortedByRelevance() const
{
    using Key = std::pair<int, KDStringSortKey>;
    return VLGitSortedByKeys(
        allRemoteBranches(),
        [](const VLGitRemoteBranch& branch) {
            return Key(VLGitRef::relevanceRankOfRefName(branch.localRefName()),
                       KDMakeStringSortKey(branch.refName(), KDNameOrderCompareOptions));
        },
        [](const Key& a, const Key& b) {
            return a.first != b.first
                       ? a.first < b.first
                       : KDCompareStringSortKeys(a.second, b.second, KDNameOrderCompareOptions) < 0;
        });
}

std::shared_ptr<VLGitRemoteBranch> VLGitRemote::remoteBranchForFullRefName(const QString& fullRefName) const
{
    for (const auto& branch : allRemoteBranches())
        if (branch->fullRefName() == fullRefName)
            return branch;
    return nullptr;
}
