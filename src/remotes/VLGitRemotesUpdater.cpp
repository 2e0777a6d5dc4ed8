/*
 * Brings a repository's stored remotes in line with the list read from git in one pass. Each
 * listed remote takes its record out of a table of the stored ones or gets a new record, and what
 * is left in the table at the end is deleted. URLs lose their password before they are compared or
 * stored, and the changeset collects what was inserted, updated and deleted.
 */
#include "VLGitRemotesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLGitRepository.h"
#include "VLGitURLHelpers.h"

#include <QHash>

// The list is kept by reference, so the caller must keep it alive until update() has returned.
VLGitRemotesUpdater::VLGitRemotesUpdater(std::shared_ptr<VLGitRepository> repository,
                                         const QList<ZODivRemote>& gitRemotes)
    : m_repository(std::move(repository))
    , m_gitRemotes(gitRemotes)
{
}

void VLGitRemotesUpdater::update()
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    // With a and b stored and b and c listed, b is taken out, c is inserted and a remains to be
    // deleted.
    QHash<QString, std::shared_ptr<VLGitRemote>> obsoleteRemotes;
    for (const auto& remote : m_repository->allRemotes())
        obsoleteRemotes.insert(remote->name(), remote);
    VLGitRemoteURLCredentials& credentials = VLGitRemoteURLCredentials::sharedCredentials();
    for (const ZODivRemote& gitRemote : m_gitRemotes) {
        // A password in the configured URL stays in git's configuration.
        const QString url = credentials.keptURLForConfiguredURL(m_repository->objectID(), gitRemote.URL);
        const QString pushURL =
            credentials.keptURLForConfiguredURL(m_repository->objectID(), gitRemote.pushURL);
        // Only stripped, not recorded for writing back as the two URLs above are.
        const QString rewrittenURL = VLGitURLHelpers::URLStringWithoutPassword(gitRemote.rewrittenURL);
        std::shared_ptr<VLGitRemote> remote = obsoleteRemotes.take(gitRemote.name);
        if (!remote) {
            remote = context.insert<VLGitRemote>();
            remote->setName(gitRemote.name);
            remote->setToOne(QStringLiteral("repository"), m_repository);
        }
        // Only what differs is written: an absent value and an empty one are alike.
        if (remote->svnPrefix() != gitRemote.SVNPrefix)
            remote->setSVNPrefix(gitRemote.SVNPrefix);
        // Both sides are without a password here; compared with gitRemote.URL, a remote whose URL
        // has one would count as changed on each update.
        if (remote->url() != url)
            remote->setURL(url);
        if (remote->rewrittenURL() != rewrittenURL)
            remote->setRewrittenURL(rewrittenURL);
        if (remote->svnUUID() != gitRemote.SVNUUID)
            remote->setSVNUUID(gitRemote.SVNUUID);
        if (remote->pushURL() != pushURL)
            remote->setPushURL(pushURL);
        if (remote->skipsDefaultUpdate() != gitRemote.skipsDefaultUpdate)
            remote->setSkipsDefaultUpdate(gitRemote.skipsDefaultUpdate);
        if (remote->skipsFetchAll() != gitRemote.skipsFetchAll)
            remote->setSkipsFetchAll(gitRemote.skipsFetchAll);
        if (remote->isSVNRemote() != gitRemote.isSVNRemote)
            remote->setSVNRemote(gitRemote.isSVNRemote);
        // Inserted is tested first, so a new record is not reported as updated too; an existing
        // one without changes goes into neither set.
        if (remote->isInserted())
            m_changeset.addInsertedObject(*remote);
        else if (remote->isUpdated())
            m_changeset.addUpdatedObject(*remote);
    }
    for (const auto& remote : std::as_const(obsoleteRemotes)) {
        m_changeset.addDeletedObject(*remote);
        context.deleteObject(remote);
    }
}
