#include "VLGitTagsUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitKeptRefListing.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

#include <QHash>

VLGitTagsUpdater::VLGitTagsUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivTag> gitTags)
    : m_repository(std::move(repository))
    , m_gitTags(std::move(gitTags))
{
}

QByteArray VLGitTagsUpdater::keptListing(const QList<ZODivTag>& gitTags)
{
    QByteArray listing;
    listing.reserve(gitTags.size() * 64);
    QByteArray values;
    for (const ZODivTag& gitTag : gitTags) {
        // The message belongs to the tag object: the object's name stands for it.
        values.clear();
        VLGitKeptRefListing::appendObjectName(values, gitTag.commitHash);
        VLGitKeptRefListing::appendObjectName(values, gitTag.objectHash);
        VLGitKeptRefListing::appendEntry(listing, gitTag.fullRefName, values);
    }
    return listing;
}

bool VLGitTagsUpdater::update(ErrorPtr* error)
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    // One fetch of the records instead of the repository's to-many relationship, which would hold
    // every member in its cache as well.
    QList<std::shared_ptr<ManagedObject>> fetched;
    for (const Predicate& scope : VLGitKeptRefListing::predicatesForRefNames(
             Predicate::relatedTo(QStringLiteral("repository"), m_repository->objectID()),
             m_refNamesToUpdate)) {
        const auto records = context.execute(FetchRequest(VLGitTag::entityName(), scope), error);
        if (!records)
            return false;
        fetched.append(*records);
    }
    QHash<QString, std::shared_ptr<VLGitTag>> obsolete;
    QList<std::shared_ptr<VLGitTag>> duplicates;
    obsolete.reserve(fetched.size());
    for (const auto& object : std::as_const(fetched)) {
        auto tag = std::static_pointer_cast<VLGitTag>(object);
        // A second record of one name goes.
        if (obsolete.contains(tag->fullRefName()))
            duplicates.append(std::move(tag));
        else
            obsolete.insert(tag->fullRefName(), std::move(tag));
    }
    for (const ZODivTag& gitTag : m_gitTags) {
        if (!m_refNamesToUpdate.isEmpty() && !m_refNamesToUpdate.contains(gitTag.fullRefName))
            continue;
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
        // Apart from the object: records of a store that had no such value yet get it too.
        if (tag->hasSignature() != gitTag.hasSignature)
            tag->setHasSignature(gitTag.hasSignature);
        if (tag->isInserted())
            m_changeset.addInsertedObject(*tag);
        else if (tag->isUpdated())
            m_changeset.addUpdatedObject(*tag);
    }
    duplicates.append(obsolete.values());
    for (const auto& tag : std::as_const(duplicates)) {
        m_changeset.addDeletedObject(*tag);
        context.deleteObject(tag);
    }
    return true;
}
