/*
 * Reads the repository records in one fetch and indexes them twice, by file URL string and by
 * uuid. The initial fill and later additions both go through addRepository, whose first-come rule
 * decides which record a shared key finds.
 */
#include "VLGitRepositoryLookup.h"

#include "VLGitRepository.h"

std::optional<VLGitRepositoryLookup>
VLGitRepositoryLookup::lookupWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    const auto repositories = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, error);
    // Tells a failed fetch from an empty one: with no records there is still a lookup, both hashes
    // empty.
    if (!repositories)
        return std::nullopt;
    VLGitRepositoryLookup lookup;
    lookup.m_repositoriesByFileURL.reserve(repositories->size());
    lookup.m_repositoriesByUUID.reserve(repositories->size());
    // The fetch answers in insertion order, the order in which a fetch of one folder picks the first.
    for (const auto& repository : *repositories)
        lookup.addRepository(repository);
    return lookup;
}

std::shared_ptr<VLGitRepository> VLGitRepositoryLookup::repositoryWithFileURL(const QUrl& fileURL) const
{
    return m_repositoriesByFileURL.value(VLGitRepository::fileURLStringForURL(fileURL));
}

std::shared_ptr<VLGitRepository> VLGitRepositoryLookup::repositoryWithUUID(const QString& uuid) const
{
    return m_repositoriesByUUID.value(uuid);
}

void VLGitRepositoryLookup::addRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    const QString fileURLString = repository->fileURLString();
    // QHash::insert would replace the earlier value, so the contains test is what keeps the first
    // record.
    if (!fileURLString.isEmpty() && !m_repositoriesByFileURL.contains(fileURLString))
        m_repositoriesByFileURL.insert(fileURLString, repository);
    const QString uuid = repository->uuid();
    if (!uuid.isEmpty() && !m_repositoriesByUUID.contains(uuid))
        m_repositoriesByUUID.insert(uuid, repository);
}
