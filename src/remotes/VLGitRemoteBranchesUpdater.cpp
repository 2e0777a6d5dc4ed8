/*
 * Reconciles a remote's stored branch records with git's list: listed branches are found or
 * inserted, changed fields are written, and records of this remote that were not seen are deleted.
 * The changeset collects the outcome.
 */
#include "VLGitRemoteBranchesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"

#include <QSet>

// The git remote and the table are held by reference and must outlive the updater.
VLGitRemoteBranchesUpdater::VLGitRemoteBranchesUpdater(std::shared_ptr<VLGitRemote> remote,
                                                       const ZODivRemote& gitRemote,
                                                       const RemoteBranchTable& remoteBranchesByFullRefName)
    : m_remote(std::move(remote))
    , m_gitRemote(gitRemote)
    , m_remoteBranchesByFullRefName(remoteBranchesByFullRefName)
{
}

void VLGitRemoteBranchesUpdater::update()
{
    ManagedObjectContext& context = *m_remote->managedObjectContext();
    // Taken before the loop; each entry is a candidate for deletion until the loop marks it as
    // seen.
    QList<std::shared_ptr<VLGitRemoteBranch>> obsoleteBranches = m_remote->allRemoteBranches();
    QSet<const VLGitRemoteBranch*> seen;
    // git-svn names its branches by its prefix, not by the remote's name.
    const QString localNamePrefix = m_gitRemote.isSVNRemote ? m_gitRemote.SVNPrefix : m_gitRemote.name;
    for (const ZODivBranch& gitBranch : m_gitRemote.branches) {
        std::shared_ptr<VLGitRemoteBranch> branch =
            m_remoteBranchesByFullRefName.value(gitBranch.fullRefName);
        // The table can still hold a record that has been deleted since it was built; a new one
        // takes its place.
        if (!branch || branch->isDeleted()) {
            branch = context.insert<VLGitRemoteBranch>();
            branch->setFullRefName(gitBranch.fullRefName);
            branch->updateLocalRefNamesForRemoteName(localNamePrefix);
            branch->setToOne(QStringLiteral("remote"), m_remote);
        }
        // Setters run only on a difference, so an unchanged record is not touched.
        if (branch->commitHash() != gitBranch.commitHash)
            branch->setCommitHash(gitBranch.commitHash);
        if (branch->isHead() != gitBranch.isHead)
            branch->setHead(gitBranch.isHead);
        // A new record is reported as inserted alone, although its fields were set too.
        if (branch->isInserted())
            m_changeset.addInsertedObject(*branch);
        else if (branch->isUpdated())
            m_changeset.addUpdatedObject(*branch);
        seen.insert(branch.get());
    }
    for (const auto& branch : std::as_const(obsoleteBranches)) {
        if (seen.contains(branch.get()))
            continue;
        m_changeset.addDeletedObject(*branch);
        context.deleteObject(branch);
    }
}
