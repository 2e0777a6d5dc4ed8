/*
 * Looks up and orders what belongs to a remote: its branches, connection options and refspecs. The
 * lookups scan the related records for an exact match and return null when there is none, so their
 * cost grows with the number of records. Refspec queries build on refSpecs(), which puts a list in
 * position order, and the upstream and downstream options both resolve through
 * connectionOptionsForRemoteURL().
 */
#include "VLGitRemote.h"

#include "KDStringAdditions.h"
#include "VLGitRefSpec.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"
#include "VLGitSortedByKeys.h"
#include "VLServiceRepository.h"

#include <algorithm>

void VLGitRemote::awakeFromInsert()
{
    // A uuid that is already present is kept.
    if (uuid().isEmpty())
        setPrimitiveValue(QStringLiteral("uuid"), KDUUIDString());
}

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
    // Rank decides first and name order breaks ties: "dev" and "next" share rank 2 and come in
    // that order, both before "alpha" with rank 3, although "alpha" precedes them by name.
    return VLGitSortedByKeys(
        allRemoteBranches(),
        [](const VLGitRemoteBranch& branch) {
            // The rank needs the name without the remote's part, since a refName such as
            // "origin/dev" would match none of the ranked names; the tie-break uses the full
            // refName.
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

std::shared_ptr<VLGitRemoteBranch> VLGitRemote::remoteBranchForRefName(const QString& refName) const
{
    // For a branch whose short name was cut from "refs/remotes/origin/main", the name to pass is
    // "origin/main", not "main".
    for (const auto& branch : allRemoteBranches())
        if (branch->refName() == refName)
            return branch;
    return nullptr;
}

std::shared_ptr<VLGitRemoteBranch> VLGitRemote::headBranch() const
{
    for (const auto& branch : allRemoteBranches())
        if (branch->isHead())
            return branch;
    return nullptr;
}

bool VLGitRemote::hasRemoteBranchWithLocalFullRefName(const QString& localFullRefName) const
{
    // Held in a local so that both iterators come from the same list.
    const auto branches = allRemoteBranches();
    return std::any_of(branches.cbegin(), branches.cend(),
                       [&](const auto& branch) { return branch->localFullRefName() == localFullRefName; });
}

std::shared_ptr<VLGitRemoteConnectionOptions>
VLGitRemote::connectionOptionsForRemoteURL(const QString& url) const
{
    // Compares the text as it is, so two spellings of one address, for instance with and without a
    // trailing slash, are different entries.
    for (const auto& options : allConnectionOptions())
        if (options->remoteURL() == url)
            return options;
    return nullptr;
}

std::shared_ptr<VLGitRemoteConnectionOptions> VLGitRemote::downstreamRemoteConnectionOptions() const
{
    return connectionOptionsForRemoteURL(url());
}

std::shared_ptr<VLGitRemoteConnectionOptions> VLGitRemote::upstreamRemoteConnectionOptions() const
{
    // The fallback concerns the URL, not the options: when a push URL is set but has no stored
    // options, the result is null even if the fetch URL has some.
    return connectionOptionsForRemoteURL(pushURL().isEmpty() ? url() : pushURL());
}

QList<std::shared_ptr<VLGitRefSpec>> VLGitRemote::refSpecs(VLGitRefSpecType type) const
{
    QList<std::shared_ptr<VLGitRefSpec>> list = toManyAs<VLGitRefSpec>(VLGitRefSpec::remoteListKey(type));
    // The relationship's own order is not relied on; position decides. The stable sort leaves
    // refspecs with equal positions in the order they were read.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->position() < b->position(); });
    return list;
}

QStringList VLGitRemote::allRefSpecStrings(VLGitRefSpecType type) const
{
    QStringList texts;
    for (const auto& refSpec : refSpecs(type))
        texts.append(refSpec->stringValue());
    return texts;
}

std::shared_ptr<VLGitRefSpec> VLGitRemote::refSpecForStringValue(VLGitRefSpecType type,
                                                                 const QString& text) const
{
    // Compares the text rebuilt from the stored parts, so the force sign counts: "+a:b" does not
    // find "a:b". Among duplicates the one with the lowest position is returned.
    for (const auto& refSpec : refSpecs(type))
        if (refSpec->stringValue() == text)
            return refSpec;
    return nullptr;
}
