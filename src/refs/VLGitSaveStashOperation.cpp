/*
 * Translates the option bits, saves the stash, then looks up its full snapshot by commit hash in a
 * fresh listing. Each failing step ends the operation at once. Returning without an error is
 * success.
 */
#include "VLGitSaveStashOperation.h"

#include "ZODivStashCommands.h"

VLGitSaveStashOperation::VLGitSaveStashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString message, unsigned options, QList<QByteArray> paths)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Save Stash"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupStashes)}})
    , m_message(std::move(message))
    , m_options(options)
    , m_paths(std::move(paths))
{
}

void VLGitSaveStashOperation::execute()
{
    ErrorPtr error;
    // The bits are independent: 3 sets both flags, 2 keeps the index but leaves untracked files
    // out. The initialisers are positional, untracked files first.
    const ZODivStashCommands::SaveOptions options{(m_options & VLGitSaveStashOptionIncludeUntrackedFiles) != 0,
                                                  (m_options & VLGitSaveStashOptionKeepIndex) != 0};
    const std::optional<QString> commitHash =
        ZODivStashCommands::saveStash(gitRepository(), m_message, options, m_paths, &error);
    if (!commitHash) {
        finishWithError(error);
        return;
    }
    // The snapshot of the stash just made, found by its hash: another may already lie on top.
    const auto stashes = ZODivStashCommands::allStashes(gitRepository(), &error);
    // The stash exists by now, so this error means that its snapshot could not be read, and
    // createdStashInfo stays without a hash.
    if (!stashes) {
        finishWithError(error);
        return;
    }
    for (const ZODivStash& stash : *stashes) {
        if (stash.commitHash == *commitHash) {
            m_createdStashInfo = VLGitStashInfo::stashInfoWithGitStash(stash);
            return;
        }
    }
    // Not in the listing, for example because it was dropped in between: the run still succeeds,
    // with the hash as the one field filled in.
    m_createdStashInfo.commitHash = *commitHash;
}
