/*
 * Applies one stash, found by its commit hash, and drops it if asked. execute() checks that the
 * stash is still listed, picks an apply command from the option bits, and may try again with the
 * files alone. A missing record or a conflicted file ends it before the drop. What changed stays
 * in m_appliedRecord, which can be read after a failure too.
 */
#include "VLGitApplyStashOperation.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivStashCommands.h"

VLGitApplyStashOperation::VLGitApplyStashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QString commitHash, unsigned options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Apply Stash"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupStashes)}})
    , m_commitHash(std::move(commitHash))
    , m_options(options)
{
}

void VLGitApplyStashOperation::execute()
{
    ErrorPtr error;
    // A stash dropped meanwhile is not brought back by applying its commit.
    const auto stashes = ZODivStashCommands::allStashes(gitRepository(), &error);
    // No list means that the listing itself failed; an empty list goes on and ends as an unknown
    // revision below.
    if (!stashes) {
        finishWithError(error);
        return;
    }
    if (std::none_of(stashes->cbegin(), stashes->cend(),
                     [&](const ZODivStash& stash) { return stash.commitHash == m_commitHash; })) {
        finishWithError(Error::make(QString::fromLatin1(ZODivErrorDomain),
                                    int(ZODivErrorCode::UnknownRevision),
                                    {{QString::fromLatin1(ZODivRevisionErrorKey), m_commitHash}}));
        return;
    }
    // RestoreIndex is read only in this first branch, and SavedKeepingIndex only in the next.
    // Options 3 (1 + 2) restore the index here and drop the stash at the end; options 12 (4 + 8)
    // take the second branch.
    if (!(m_options & VLGitApplyStashOptionKeepStagedChanges))
        m_appliedRecord = ZODivStashCommands::applyStashRecorded(
            gitRepository(), m_commitHash, (m_options & VLGitApplyStashOptionRestoreIndex) != 0, &error);
    else if (m_options & VLGitApplyStashOptionSavedKeepingIndex)
        m_appliedRecord = ZODivStashCommands::applyStashSavedKeepingIndex(gitRepository(), m_commitHash, &error);
    else
        m_appliedRecord = ZODivStashCommands::applyStashKeepingStagedChanges(gitRepository(), m_commitHash, &error);
    // The error still holds the reason of the first try, which decides whether the files alone are
    // tried.
    if (!m_appliedRecord && (m_options & VLGitApplyStashOptionFilesWhereIndexIsRefused) &&
        ZODivStashCommands::isIndexRefusal(error))
        m_appliedRecord = ZODivStashCommands::applyStashFilesRecorded(gitRepository(), m_commitHash, &error);
    // git keeps a stash whose apply stopped on conflicts, and so do we.
    if (!m_appliedRecord || !m_appliedRecord->conflictedFilePaths.isEmpty() ||
        ((m_options & VLGitApplyStashOptionDeleteStash) &&
         !ZODivStashCommands::dropStash(gitRepository(), m_commitHash, &error, nullptr,
                                        &m_appliedRecord->droppedStashMessage)))
        finishWithError(error);
}
