#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

bool ZODivMergeManager::returnToCommit(const QString& targetCommitHash, const QString& resultCommitHash,
                                       ErrorPtr* error) const
{
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    const auto head = [this](ErrorPtr* headError) {
        return ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), headError);
    };
    std::optional<QString> headCommit = head(error);
    if (!headCommit)
        return false;
    // Checked before the abort, so that a refused undo leaves a process in progress as it was.
    if (state->currentMergeMode == 0 && !resultCommitHash.isEmpty() && *headCommit != resultCommitHash &&
        *headCommit != targetCommitHash) {
        const QString reason = QStringLiteral("HEAD is no longer at commit %1: it moved to %2.")
                                   .arg(resultCommitHash.left(7), headCommit->left(7));
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::HeadMoved),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), reason}}));
        return false;
    }
    if (state->currentMergeMode != 0) {
        if (!abortMerge(error))
            return false;
        headCommit = head(error);
        if (!headCommit)
            return false;
    }
    if (*headCommit == targetCommitHash)
        return true;
    GitArguments arguments{QStringLiteral("reset"), QStringLiteral("--keep"), QStringLiteral("--quiet")};
    arguments.addCommitHash(targetCommitHash);
    return runSequenceCommand(arguments, error);
}
