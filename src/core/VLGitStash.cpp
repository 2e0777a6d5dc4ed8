/*
 * Creates stash records and gives them their ref type and their link to the repository.
 */
#include "VLGitStash.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitStash> VLGitStash::stashWithCommitHash(const QString& commitHash,
                                                            ManagedObjectContext& context)
{
    auto stash = context.insert<VLGitStash>();
    stash->setCommitHash(commitHash);
    return stash;
}

void VLGitStash::awakeFromInsert()
{
    // Set on insertion, so stashWithCommitHash need not set it.
    setType(VLGitRefType::Stash);
}

std::shared_ptr<VLGitRepository> VLGitStash::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}
