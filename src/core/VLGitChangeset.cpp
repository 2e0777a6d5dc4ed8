/*
 * Holds the changed files of a repository and answers lookups and totals by walking the entries at
 * each call, so the answers follow setEntries() without any cached sums. The repository is known
 * by its ID and resolved to a record only when asked for.
 */
#include "VLGitChangeset.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

#include <algorithm>

VLGitChangeset::VLGitChangeset(ObjectID repositoryID)
    : m_repositoryID(std::move(repositoryID))
{
}

std::shared_ptr<VLGitChangeset> VLGitChangeset::changesetWithRepository(const VLGitRepository& repository)
{
    return changesetWithRepositoryID(repository.objectID());
}

std::shared_ptr<VLGitChangeset> VLGitChangeset::changesetWithRepositoryID(const ObjectID& repositoryID)
{
    VL_PARAMETER_ASSERT(!repositoryID.isNull(), "repositoryID");
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<VLGitChangeset>(new VLGitChangeset(repositoryID));
}

std::shared_ptr<VLGitRepository> VLGitChangeset::repository() const
{
    if (std::shared_ptr<VLGitRepository> repository = m_repository.lock())
        return repository;
    // Reached only when no living repository is remembered, since the lookup goes through the main
    // context.
    VL_ASSERT_MAIN_THREAD();
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    if (!context)
        return nullptr;
    std::shared_ptr<VLGitRepository> repository =
        VLGitRepository::repositoryWithID(m_repositoryID, *context, nullptr);
    // The weak reference does not keep the repository alive; once it is gone, the next call looks
    // it up again by ID.
    m_repository = repository;
    return repository;
}

std::optional<VLGitChangesetEntry> VLGitChangeset::entryForFilePath(const QString& filePath) const
{
    for (const VLGitChangesetEntry& entry : m_entries) {
        // A path with "é" as one code point matches the same path written as "e" and a combining
        // accent.
        if (KDIsEqualToUnicodeString(entry.filePath, filePath))
            return entry;
    }
    return std::nullopt;
}

unsigned VLGitChangeset::totalFilesChanged() const
{
    return static_cast<unsigned>(m_entries.size());
}

unsigned VLGitChangeset::totalLinesAdded() const
{
    unsigned total = 0;
    for (const VLGitChangesetEntry& entry : m_entries)
        total += entry.linesAdded;
    return total;
}

unsigned VLGitChangeset::totalBinaryFilesChanged() const
{
    return unsigned(std::count_if(m_entries.begin(), m_entries.end(),
                                  [](const VLGitChangesetEntry& entry) { return entry.isBinary; }));
}

unsigned VLGitChangeset::totalLinesDeleted() const
{
    unsigned total = 0;
    for (const VLGitChangesetEntry& entry : m_entries)
        total += entry.linesDeleted;
    return total;
}

unsigned VLGitChangeset::totalLinesChanged() const
{
    // A replaced line counts on both sides: 3 added and 2 deleted lines give 5.
    return totalLinesAdded() + totalLinesDeleted();
}
