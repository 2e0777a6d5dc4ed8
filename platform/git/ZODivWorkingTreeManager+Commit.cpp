#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStashCommands.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::optional<QString> headCommitHash(const ZODivRepository& repository, ErrorPtr* error)
{
    return ZODivRepositoryCommand::commitHashForRevision(repository, QStringLiteral("HEAD"), error);
}

} // namespace

std::optional<QString> ZODivWorkingTreeManager::commitWithMessage(
    const QString& message, unsigned options, ErrorPtr* error,
    const std::shared_ptr<GitCancellationToken>& cancellationToken) const
{
    // The message never passes through argv or a shell: "-F -" reads it whole from standard input.
    // Its "#" lines are the user's: commit.cleanup=strip would take them out.
    GitArguments arguments{
        QStringLiteral("-c"),      ZODivRepositoryCommand::utf8MessageSetting(), QStringLiteral("commit"),
        QStringLiteral("--quiet"), QStringLiteral("--cleanup=whitespace"),       QStringLiteral("-F"),
        QStringLiteral("-")};
    arguments.addIf(options & ZODivCommitOptionAmend, QStringLiteral("--amend"))
        .addIf(options & ZODivCommitOptionSignOff, QStringLiteral("--signoff"))
        .setStandardInput(message.toUtf8());
    // The commit that ends a merge run with --autostash applies git's autostash, without the
    // index; where it applied (git keeps it on the stash list where not), what was staged is staged
    // again. Only such a merge leaves MERGE_AUTOSTASH: any other commit runs no git for it.
    const ZODivMergeManager merging = ZODivMergeManager::mergeManagerWithRepository(m_repository);
    QString autostash;
    if (QFileInfo::exists(
            QDir(m_repository.gitDirectoryPath()).filePath(QStringLiteral("MERGE_AUTOSTASH")))) {
        const std::optional<ZODivMergeState> state = merging.mergeState(nullptr);
        if (state && (state->currentMergeMode == 1 || state->currentMergeMode == 2))
            autostash = state->autostash;
    }
    const std::optional<QString> stashBefore =
        autostash.isEmpty() ? std::nullopt : ZODivStashCommands::newestStashCommitHash(m_repository, nullptr);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    // No --literal-pathspecs: the commit names no path, and git exports the option to the hooks it
    // runs, so a pre-commit's own `git diff --cached -- '*.txt'` matched no file and formatted none.
    request->namesFailedHook = true;
    request->cancellationToken = cancellationToken;
    if (!GitRunner::outputOfRun(*request, error))
        return std::nullopt;
    if (stashBefore && ZODivStashCommands::newestStashCommitHash(m_repository, nullptr) == stashBefore)
        merging.restageAutostash(autostash);
    return headCommitHash(m_repository, error);
}

bool ZODivWorkingTreeManager::moveHeadFromCommit(const QString& commitHash, const QString& targetCommitHash,
                                                 ErrorPtr* error) const
{
    const std::optional<QString> head = headCommitHash(m_repository, error);
    if (!head)
        return false;
    if (*head != commitHash) {
        const QString reason = QStringLiteral("HEAD is no longer at commit %1: it moved to %2.")
                                   .arg(commitHash.left(7), head->left(7));
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::HeadMoved),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                                     {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}}));
        return false;
    }
    // The old value makes the move atomic: a commit made in between fails it instead of being lost.
    GitArguments arguments{QStringLiteral("update-ref"),
                           QStringLiteral("-m"),
                           QStringLiteral("reset: moving to %1").arg(targetCommitHash),
                           QStringLiteral("HEAD"),
                           targetCommitHash,
                           commitHash};
    return run(arguments, error);
}
