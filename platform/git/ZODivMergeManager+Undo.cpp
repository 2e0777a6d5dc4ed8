#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"
#include "ZODivWorkingTreeManager.h"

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
    // `reset --keep` keeps the changed files but unstages them: what was staged is staged again. It
    // refuses where a staged path differs between the commits, so the patch applies to the index.
    const std::optional<QByteArray> staged = ZODivRepositoryCommand::outputOfRun(
        m_repository,
        {QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--binary"),
         QStringLiteral("--no-color"), QStringLiteral("--no-ext-diff")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!staged)
        return false;
    GitArguments arguments{QStringLiteral("reset"), QStringLiteral("--keep"), QStringLiteral("--quiet")};
    arguments.addCommitHash(targetCommitHash);
    if (!runSequenceCommand(arguments, error))
        return false;
    return staged->isEmpty() || ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                                    .applyPatch(*staged, 1, error);
}

std::optional<QList<QByteArray>> ZODivMergeManager::filePathsChangedByRevisions(const QStringList& revisions,
                                                                                unsigned mainline,
                                                                                bool mergesRevision,
                                                                                ErrorPtr* error) const
{
    // The commits and, unless merged, their parents on the mainline, read in one run.
    QStringList names = revisions;
    if (!mergesRevision)
        for (const QString& revision : revisions)
            names.append(QStringLiteral("%1^%2").arg(revision).arg(std::max(mainline, 1u)));
    const std::optional<QStringList> resolved =
        ZODivRepositoryCommand::commitHashesForRevisions(m_repository, names, error);
    if (!resolved)
        return std::nullopt;
    const QStringList hashes = resolved->mid(0, revisions.size());
    QStringList bases = resolved->mid(revisions.size());
    if (mergesRevision) {
        for (const QString& hash : hashes) {
            GitArguments mergeBase{QStringLiteral("merge-base")};
            mergeBase.addRevision(QStringLiteral("HEAD")).addCommitHash(hash);
            const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
                m_repository, mergeBase, ZODivRepositoryCommand::Scope::GitDirectory, error);
            if (!output)
                return std::nullopt;
            bases.append(QString::fromLatin1(output->trimmed()));
        }
    }
    // One run for every commit: each line names a commit and the base it is compared with as its
    // parent. Renames are split into their two paths: both are written.
    QByteArray pairs;
    for (qsizetype index = 0; index < hashes.size(); ++index)
        pairs += hashes.at(index).toLatin1() + ' ' + bases.at(index).toLatin1() + '\n';
    GitArguments changed{
        QStringLiteral("diff-tree"),  QStringLiteral("--stdin"), QStringLiteral("--no-commit-id"),
        QStringLiteral("-r"),         QStringLiteral("-z"),      QStringLiteral("--no-renames"),
        QStringLiteral("--name-only")};
    changed.setStandardInput(pairs);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        m_repository, changed, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    QList<QByteArray> paths;
    ZODivStatusParser::appendPathsFromPathListOutput(*output, paths);
    return paths;
}
