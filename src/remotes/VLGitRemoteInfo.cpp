/*
 * Gathers a remote and its related objects into one value record: names and URLs, copies of its
 * connection options, ref specs by kind, a connection for each direction and the branches that
 * track it. Each connection is built from the stored options where they yield one, and otherwise
 * from the plain URL.
 */
#include "VLGitRemoteInfo.h"

#include "VLGitBranch.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitRemoteConnection>
VLGitRemoteInfo::remoteConnectionOfRemote(const VLGitRemote& remote, VLGitRemoteConnectionType side)
{
    // The fetch URL decides for both directions: without it there is no connection, even when a
    // push URL is set, and callers get null.
    if (remote.url().isEmpty())
        return nullptr;
    const bool isPush = side == VLGitRemoteConnectionType::Upstream;
    const auto options =
        isPush ? remote.upstreamRemoteConnectionOptions() : remote.downstreamRemoteConnectionOptions();
    // Options may exist and still yield no connection; the URL below then serves instead.
    if (options)
        if (auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(*options))
            return connection;
    // With URL A and no push URL, both directions use A. With a push URL B, pushing uses B and
    // fetching stays with A.
    const QString url = isPush && !remote.pushURL().isEmpty() ? remote.pushURL() : remote.url();
    auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(url);
    // Reached only by a connection made from the URL; one made from options was returned above as
    // it came.
    if (remote.isSVNRemote())
        connection->scmType = VLGitRemoteSCMType::SVN;
    return connection;
}

VLGitRemoteInfo VLGitRemoteInfo::remoteInfoWithRemote(const VLGitRemote& remote)
{
    VLGitRemoteInfo info;
    info.remoteID = remote.objectID();
    info.name = remote.name();
    info.uuid = remote.uuid();
    info.pushURL = remote.pushURL();
    info.skipsDefaultUpdate = remote.skipsDefaultUpdate();
    info.skipsFetchAll = remote.skipsFetchAll();
    info.url = remote.url();
    for (const auto& options : remote.allConnectionOptions())
        info.connectionOptions.append(
            VLGitRemoteConnectionOptionsInfo::remoteConnectionOptionsInfoWithRemoteConnectionOptions(
                *options));
    info.fetchRefSpecs = remote.allRefSpecStrings(VLGitRefSpecType::Fetch);
    info.pushRefSpecs = remote.allRefSpecStrings(VLGitRefSpecType::Push);
    info.isSVNRemote = remote.isSVNRemote();
    info.svnTrunkRefSpecs = remote.allRefSpecStrings(VLGitRefSpecType::SVNFetch);
    info.svnBranchRefSpecs = remote.allRefSpecStrings(VLGitRefSpecType::SVNBranches);
    info.svnTagRefSpecs = remote.allRefSpecStrings(VLGitRefSpecType::SVNTags);
    info.downstreamRemoteConnection = remoteConnectionOfRemote(remote, VLGitRemoteConnectionType::Downstream);
    info.upstreamRemoteConnection = remoteConnectionOfRemote(remote, VLGitRemoteConnectionType::Upstream);
    // Without a repository the list stays empty. A branch counts when it has a tracked ref, is not
    // detached and names this remote, so one tracking "origin" is left out for a remote called
    // "backup". Each entry pairs the branch's ref name with the full name of the ref it tracks.
    if (const auto repository = remote.repository())
        for (const auto& branch : repository->allBranches())
            if (const auto tracked = branch->trackedRef();
                tracked && !branch->isDetached() && branch->trackedRemoteName() == remote.name())
                info.trackingBranches.append({branch->refName(), tracked->fullRefName()});
    return info;
}
