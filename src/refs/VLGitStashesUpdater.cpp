/*
 * Brings the stored stash records in line with the list git gave. All records start out as
 * obsolete, each one matched by commit hash is taken off that list, and what remains is deleted.
 * The changeset is filled along the way, so it is read after update().
 */
#include "VLGitStashesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitStash.h"

#include <QHash>

VLGitStashesUpdater::VLGitStashesUpdater(std::shared_ptr<VLGitRepository> repository,
                                         QList<ZODivStash> gitStashes)
    : m_repository(std::move(repository))
    , m_gitStashes(std::move(gitStashes))
{
}

void VLGitStashesUpdater::update()
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    QList<std::shared_ptr<VLGitStash>> obsolete = m_repository->allStashesSortedByIndex();
    QHash<QString, std::shared_ptr<VLGitStash>> byCommitHash;
    // Records without a hash stay out of the lookup, so they cannot match and are deleted below.
    for (const auto& stash : std::as_const(obsolete))
        if (!stash->commitHash().isEmpty())
            byCommitHash.insert(stash->commitHash(), stash);
    for (const ZODivStash& gitStash : m_gitStashes) {
        std::shared_ptr<VLGitStash> stash = byCommitHash.take(gitStash.commitHash);
        if (!stash) {
            stash = VLGitStash::stashWithCommitHash(gitStash.commitHash, context);
            stash->setToOne(QStringLiteral("repository"), m_repository);
            stash->setCreationDate(gitStash.creationDate);
            stash->setMessage(gitStash.message);
            stash->setUserMessage(gitStash.userMessage);
            stash->setOriginBranch(gitStash.originBranch);
            stash->setIndexCommitHash(gitStash.indexCommitHash);
            stash->setOriginCommitHash(gitStash.originCommitHash);
            stash->setUntrackedCommitHash(gitStash.untrackedFilesCommitHash);
        }
        // Writing only differences keeps untouched records out of the changeset. When stash@{0} is
        // dropped, the former stash@{1} keeps its record and is reported as updated, with index 0.
        if (stash->fullRefName() != gitStash.fullRefName)
            stash->setFullRefName(gitStash.fullRefName);
        if (stash->index() != gitStash.index)
            stash->setIndex(gitStash.index);
        if (stash->isInserted())
            m_changeset.addInsertedObject(*stash);
        else if (stash->isUpdated())
            m_changeset.addUpdatedObject(*stash);
        // Does nothing for a record just created, which was not in the list.
        obsolete.removeOne(stash);
    }
    for (const auto& stash : std::as_const(obsolete)) {
        m_changeset.addDeletedObject(*stash);
        context.deleteObject(stash);
    }
}
