/*
 * Brings the stored remotes and their branches in line with a listing taken from git. Both levels
 * work the same way: the stored records go into a hash by name, each listed entry takes its match
 * out or inserts a new record, and what is left in the hash is deleted. The changeset is filled
 * along the way, so it is complete only when update() has returned.
 */
#include "VLGitRemoteBranchesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

#include <QHash>

VLGitRemoteBranchesUpdater::VLGitRemoteBranchesUpdater(std::shared_ptr<VLGitRepository> repository,
                                                       QList<ZODivRemoteBranches> gitRemotes)
    : m_repository(std::move(repository))
    , m_gitRemotes(std::move(gitRemotes))
{
}

void VLGitRemoteBranchesUpdater::update()
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    QHash<QString, std::shared_ptr<VLGitRemote>> obsoleteRemotes;
    for (const auto& remote : m_repository->allRemotes())
        obsoleteRemotes.insert(remote->name(), remote);
    for (const ZODivRemoteBranches& gitRemote : m_gitRemotes) {
        // take() returns null for a name that has no record and removes the entry of one that has.
        std::shared_ptr<VLGitRemote> remote = obsoleteRemotes.take(gitRemote.remoteName);
        if (!remote) {
            remote = context.insert<VLGitRemote>();
            remote->setName(gitRemote.remoteName);
            remote->setToOne(QStringLiteral("repository"), m_repository);
        }
        // isUpdated() is asked further down, so an equal URL is not written.
        if (remote->url() != gitRemote.url)
            remote->setURL(gitRemote.url);
        // Branch changes are written to the branch records, so they are noted apart from the
        // remote's own state: if one branch moves to another commit and the URL stays, the remote
        // is still reported as updated.
        bool branchesChanged = false;
        QHash<QString, std::shared_ptr<VLGitRemoteBranch>> obsoleteBranches;
        for (const auto& branch : remote->allRemoteBranches())
            obsoleteBranches.insert(branch->fullRefName(), branch);
        for (const ZODivBranch& gitBranch : gitRemote.branches) {
            std::shared_ptr<VLGitRemoteBranch> branch = obsoleteBranches.take(gitBranch.fullRefName);
            if (!branch) {
                branch = context.insert<VLGitRemoteBranch>();
                branch->setFullRefName(gitBranch.fullRefName);
                branch->setToOne(QStringLiteral("remote"), remote);
                branchesChanged = true;
            }
            if (branch->commitHash() != gitBranch.commitHash) {
                branch->setCommitHash(gitBranch.commitHash);
                branchesChanged = true;
            }
        }
        for (const auto& branch : std::as_const(obsoleteBranches)) {
            context.deleteObject(branch);
            branchesChanged = true;
        }
        // Tested first, because a new remote with branches has branchesChanged set as well and
        // must be listed as inserted only.
        if (remote->isInserted())
            m_changeset.addInsertedObject(*remote);
        else if (branchesChanged || remote->isUpdated())
            m_changeset.addUpdatedObject(*remote);
    }
    for (const auto& remote : std::as_const(obsoleteRemotes)) {
        m_changeset.addDeletedObject(*remote);
        context.deleteObject(remote);
    }
}
