/*
 * Supplies the tag-specific steps of the kept-ref reload: listing git's tags, deriving the listing
 * to compare, and updating the records. The base class calls them in that order, and the later two
 * read the list stored by the first.
 */
#include "VLGitUpdateTagsOperation.h"

#include "VLGitTagsUpdater.h"
#include "ZODivTagCommands.h"

VLGitUpdateTagsOperation::VLGitUpdateTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository)
    : VLGitUpdateKeptRefsOperation(std::move(managedObjectContext), repository,
                                   {.title = QStringLiteral("Update Tags"),
                                    .type = VLGitRepositoryOperationType::Tags,
                                    .isWriteOperation = true,
                                    .groups = QStringList{QString::fromLatin1(VLGitOperationGroupTags)}},
                                   QStringLiteral("tags"))
{
}

std::shared_ptr<VLGitUpdateTagsOperation> VLGitUpdateTagsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::shared_ptr<VLGitKeptRefListing> keptListing)
{
    // The kept listing may be null, in which case the base class compares nothing and all tag
    // records are updated.
    auto operation = std::make_shared<VLGitUpdateTagsOperation>(std::move(managedObjectContext), repository);
    operation->setKeptListing(std::move(keptListing));
    return operation;
}

std::optional<qsizetype> VLGitUpdateTagsOperation::loadGitRefs(ErrorPtr* error)
{
    std::optional<QList<ZODivTag>> gitTags = ZODivTagCommands::allTags(gitRepository(), error);
    if (!gitTags)
        return std::nullopt;
    // Assigned only after a successful read. A repository without tags gives 0, which the base
    // class treats as loaded, not as failed.
    m_gitTags = std::move(*gitTags);
    return m_gitTags.size();
}

QByteArray VLGitUpdateTagsOperation::keptListingOfGitRefs() const
{
    return VLGitTagsUpdater::keptListing(m_gitTags);
}

bool VLGitUpdateTagsOperation::updateRecords(const std::shared_ptr<VLGitRepository>& repository,
                                             const std::optional<QSet<QString>>& changedRefNames,
                                             VLUpdateChangeset& changeset, ErrorPtr* error)
{
    VLGitTagsUpdater updater(repository, m_gitTags);
    // No set leaves the updater at its default of updating every record. An empty set would mean
    // the same to it, but does not arrive here, since the base class finishes early when nothing
    // changed.
    if (changedRefNames)
        updater.setChangedRefNames(*changedRefNames);
    const bool updated = updater.update(error);
    // The changeset is copied whether or not the update succeeded; the returned flag is what tells
    // the edit that it failed.
    changeset = updater.changeset();
    return updated;
}
