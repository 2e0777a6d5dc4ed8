/*
 * Treats the repository's tag records as obsolete at first, then lets each tag that git lists
 * claim its record by full ref name. Records left unclaimed are deleted at the end. The changeset
 * fills up along the way, so it is to be read after update.
 */
#include "VLGitTagsUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

#include <QHash>

VLGitTagsUpdater::VLGitTagsUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivTag> gitTags)
    : m_repository(std::move(repository))
    , m_gitTags(std::move(gitTags))
{
}

void VLGitTagsUpdater::update()
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    // With records for v1 and v2 while git lists v2 and v3, v2 is kept, v3 is created and v1 is
    // deleted.
    QHash<QString, std::shared_ptr<VLGitTag>> obsolete;
    for (const auto& tag : m_repository->allTags())
        obsolete.insert(tag->fullRefName(), tag);
    for (const ZODivTag& gitTag : m_gitTags) {
        // Claiming removes the record from the hash. Ref names must be unique in the list, as a
        // second claim would find nothing and create another record.
        std::shared_ptr<VLGitTag> tag = obsolete.take(gitTag.fullRefName);
        if (!tag) {
            tag = VLGitTag::tagWithFullRefName(gitTag.fullRefName, context);
            tag->setRepository(m_repository);
        }
        if (tag->commitHash() != gitTag.commitHash)
            tag->setCommitHash(gitTag.commitHash);
        // The message belongs to the tag object: it changes only with it.
        if (tag->objectHash() != gitTag.objectHash) {
            tag->setObjectHash(gitTag.objectHash);
            tag->setMessage(gitTag.message);
        }
        // Inserted is asked first because a new record has had values set too. A record without
        // differences lands in neither list.
        if (tag->isInserted())
            m_changeset.addInsertedObject(*tag);
        else if (tag->isUpdated())
            m_changeset.addUpdatedObject(*tag);
    }
    for (const auto& tag : std::as_const(obsolete)) {
        m_changeset.addDeletedObject(*tag);
        context.deleteObject(tag);
    }
}
