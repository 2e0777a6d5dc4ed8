#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivDiffCommands.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivReturnSafeguard.h"
#include "ZODivStashCommands.h"
#include "ZODivStatusParser.h"
#include "ZODivWorkingTreeManager.h"

#include <QSet>

namespace {

// The paths of a run of git that lists them NUL-separated (`--name-only -z`).
std::optional<QList<QByteArray>> pathsOfRun(const ZODivRepository& repository, const GitArguments& arguments,
                                            ZODivRepositoryCommand::Scope scope, ErrorPtr* error)
{
    const std::optional<QByteArray> output =
        ZODivRepositoryCommand::outputOfRun(repository, arguments, scope, error);
    if (!output)
        return std::nullopt;
    QList<QByteArray> paths;
    ZODivStatusParser::appendPathsFromPathListOutput(*output, paths);
    return paths;
}

// The paths whose files or index entries differ from the commit HEAD is at. A submodule checked
// out at another commit than its index entry does not count: git's resets, and so the undo steps
// made of them, leave a submodule's checkout alone, and a reset to a commit that records another
// one leaves it so itself.
std::optional<QList<QByteArray>> changedPaths(const ZODivRepository& repository,
                                              const QString& headCommitHash, ErrorPtr* error)
{
    const auto pathsOf = [&](const GitArguments& arguments) {
        return pathsOfRun(repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    };
    // The working tree's and the index's changes against HEAD.
    GitArguments files{QStringLiteral("diff"), QStringLiteral("--name-only"), QStringLiteral("-z"),
                       QStringLiteral("--no-renames")};
    files.add(QStringLiteral("--ignore-submodules=all")).addCommitHash(headCommitHash);
    std::optional<QList<QByteArray>> paths = pathsOf(files);
    const std::optional<QList<QByteArray>> staged =
        paths ? pathsOf({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only"),
                         QStringLiteral("-z"), QStringLiteral("--no-renames")})
              : std::nullopt;
    if (!staged)
        return std::nullopt;
    for (const QByteArray& path : *staged)
        if (!paths->contains(path))
            paths->append(path);
    return paths;
}

} // namespace

ErrorPtr ZODivMergeManager::conflictsInTheWayError(const QStringList& filePaths)
{
    // Velto's own refusal, without a git output for the sheet to repeat below it.
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::LocalChangesInTheWay),
                       {{QString::fromLatin1(ErrorFailureReasonKey),
                         QStringLiteral("Undo would throw away the conflicts in %1, so nothing was changed: "
                                        "resolve or discard them first.")
                             .arg(filePaths.join(QStringLiteral(", ")))}});
}

bool ZODivMergeManager::returnToCommit(const QString& targetCommitHash, const QString& resultCommitHash,
                                       bool keepsSafeguard, ErrorPtr* error) const
{
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    const std::optional<QString> headCommit =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!headCommit)
        return false;
    // A command that knows its result ended there: the process in progress now was begun since (in
    // a terminal, or another merge), and the abort below would throw it away, resolution and all.
    if (state->currentMergeMode != 0 && !resultCommitHash.isEmpty()) {
        const QString process = processName(state->currentMergeMode);
        const QString reason =
            QStringLiteral("A %1 begun after commit %2 is in progress, and going back would "
                           "throw it away. Nothing was changed: continue or abort the %1 "
                           "first.")
                .arg(process, resultCommitHash.left(7));
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::HeadMoved),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), reason}}));
        return false;
    }
    // Checked before the abort, so that a refused undo leaves a process in progress as it was.
    if (state->currentMergeMode == 0 && !resultCommitHash.isEmpty() && *headCommit != resultCommitHash &&
        *headCommit != targetCommitHash) {
        const QString reason = QStringLiteral("HEAD is no longer at commit %1: it moved to %2.")
                                   .arg(resultCommitHash.left(7), headCommit->left(7));
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::HeadMoved),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), reason}}));
        return false;
    }
    if (state->currentMergeMode == 0 && *headCommit == targetCommitHash)
        return true;
    QByteArray staged;
    if (state->currentMergeMode == 0) {
        // Conflicts with nothing in progress are local changes put back over a finished command:
        // going back would throw them away, and neither stash nor `reset --keep` takes them.
        const std::optional<QList<QByteArray>> conflicted =
            ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository).unmergedFilePaths(error);
        if (!conflicted)
            return false;
        if (!conflicted->isEmpty()) {
            QStringList names;
            for (const QByteArray& path : *conflicted)
                names.append(QString::fromUtf8(path));
            setError(error, conflictsInTheWayError(names));
            return false;
        }
        const std::optional<QByteArray> changes = stagedChanges(error);
        if (!changes)
            return false;
        staged = *changes;
    }
    // Before HEAD moves: where Velto is ended half-way, the window opened again puts the branch back.
    const std::optional<ZODivReturnSafeguard> safeguard =
        ZODivReturnSafeguard::save(m_repository, *headCommit, targetCommitHash, staged, error);
    if (!safeguard)
        return false;
    const bool returned = moveBackToCommit(targetCommitHash, *state, *headCommit, staged, error);
    if (!returned || !keepsSafeguard)
        safeguard->discard();
    return returned;
}

std::optional<QByteArray> ZODivMergeManager::stagedChanges(ErrorPtr* error) const
{
    return ZODivRepositoryCommand::outputOfRun(
        m_repository, ZODivDiffCommands::argumentsOfPatchForApplying().add(QStringLiteral("--cached")),
        ZODivRepositoryCommand::Scope::WorkingTree, error);
}

bool ZODivMergeManager::moveBackToCommit(const QString& targetCommitHash, const ZODivMergeState& state,
                                         QString headCommitHash, QByteArray staged, ErrorPtr* error) const
{
    if (state.currentMergeMode != 0) {
        if (!abortMerge(error))
            return false;
        const std::optional<QString> aborted =
            ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
        if (!aborted)
            return false;
        headCommitHash = *aborted;
        if (headCommitHash == targetCommitHash)
            return true;
        const std::optional<QByteArray> changes = stagedChanges(error);
        if (!changes)
            return false;
        staged = *changes;
    }
    const std::optional<QList<QByteArray>> inTheWay =
        locallyChangedPathsBetween(headCommitHash, targetCommitHash, error);
    if (!inTheWay)
        return false;
    if (!inTheWay->isEmpty())
        return carryLocalChangesBackTo(targetCommitHash, headCommitHash, *inTheWay, error);
    // `reset --keep` keeps the changed files but unstages them: what was staged is staged again. It
    // refuses where a staged path differs between the commits, so the patch applies to the index.
    GitArguments arguments{QStringLiteral("reset"), QStringLiteral("--keep"), QStringLiteral("--quiet"),
                           QStringLiteral("--no-recurse-submodules")};
    arguments.addCommitHash(targetCommitHash);
    if (!runSequenceCommand(arguments, error))
        return false;
    return staged.isEmpty() || ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                                   .applyPatch(staged, 1, error);
}

bool ZODivMergeManager::putBackInterruptedReturn(ErrorPtr* error) const
{
    const std::optional<ZODivReturnSafeguard> safeguard = ZODivReturnSafeguard::find(m_repository);
    if (!safeguard)
        return true;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!head)
        return false;
    const QString branch = QString::fromUtf8(
        ZODivRepositoryCommand::outputOfRun(
            m_repository, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")},
            ZODivRepositoryCommand::Scope::GitDirectory, nullptr)
            .value_or(QByteArray())
            .trimmed());
    // The undo's stop (or a process the user began since) in progress, HEAD elsewhere than the undo
    // took it (it never moved, it finished, the user committed or checked out another branch):
    // nothing of the undo's to put back.
    if (state->currentMergeMode != 0 || *head != safeguard->targetCommitHash() ||
        branch != safeguard->branchRefName()) {
        safeguard->discard();
        return true;
    }
    const QString commit = safeguard->commitHash().left(7);
    const QString where =
        branch.isEmpty() ? QStringLiteral("HEAD") : QStringLiteral("the branch “%1”").arg(branch.mid(11));
    const QString interrupted =
        QStringLiteral("Velto was stopped while it undid commit %1: %2 had gone back to %3, and %1 was no "
                       "longer on it. ")
            .arg(commit, where, head->left(7));
    const auto refuse = [&](const QString& reason) {
        safeguard->discard();
        setError(error,
                 refusalError(
                     ZODivErrorCode::ReturnInterrupted,
                     interrupted + reason +
                         QStringLiteral(" In the Reflog, Reset HEAD to “%1”… brings it back.").arg(commit)));
        return false;
    };
    const std::optional<QList<QByteArray>> inTheWay =
        locallyChangedPathsBetween(*head, safeguard->commitHash(), error);
    if (!inTheWay)
        return false;
    if (!inTheWay->isEmpty()) {
        QStringList names;
        for (const QByteArray& path : *inTheWay)
            names.append(QString::fromUtf8(path));
        return refuse(
            QStringLiteral("Your changes to %1 are in the way of putting it back: commit or stash them.")
                .arg(names.join(QStringLiteral(", "))));
    }
    GitArguments reset{QStringLiteral("reset"), QStringLiteral("--keep"), QStringLiteral("--quiet"),
                       QStringLiteral("--no-recurse-submodules")};
    reset.addCommitHash(safeguard->commitHash());
    ErrorPtr resetError;
    if (!runSequenceCommand(reset, &resetError))
        return refuse(
            QStringLiteral("Git refused to put it back: %1").arg(resetError->localizedFailureReason()));
    // The files kept every change; what was staged before the undo is staged again.
    const bool restaged = safeguard->stagedChanges().isEmpty() ||
                          ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                              .applyPatch(safeguard->stagedChanges(), 1, nullptr);
    safeguard->discard();
    setError(error,
             refusalError(ZODivErrorCode::ReturnInterrupted,
                          interrupted + QStringLiteral("It is back at %1 now").arg(commit) +
                              (restaged ? QStringLiteral(", with what was staged then staged again.")
                                        : QStringLiteral("; the files keep every change, unstaged."))));
    return false;
}

std::optional<QList<QByteArray>> ZODivMergeManager::locallyChangedPaths(const QString& headCommitHash,
                                                                        ErrorPtr* error) const
{
    return changedPaths(m_repository, headCommitHash, error);
}

std::optional<QList<QByteArray>> ZODivMergeManager::stagedPathsLostByAbort(ErrorPtr* error) const
{
    const auto pathsOf = [this, error](const GitArguments& arguments) {
        return pathsOfRun(m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    };
    const GitArguments staged{QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only"),
                              QStringLiteral("-z"), QStringLiteral("--no-renames")};
    std::optional<QList<QByteArray>> paths = pathsOf(staged);
    if (!paths)
        return std::nullopt;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return std::nullopt;
    // The commit a rebase stopped at, or the one a cherry-pick stopped on: the abort leaves it
    // where it is, so what it brings is not lost. None (a stop before any pick) is no failure.
    const bool isRebase = state->currentMergeMode == 3 || state->currentMergeMode == 4;
    if (!isRebase && state->currentMergeMode != 5)
        return paths;
    ErrorPtr stopError;
    const std::optional<QString> stopped = ZODivRepositoryCommand::commitHashForRevision(
        m_repository, isRebase ? QStringLiteral("REBASE_HEAD") : QStringLiteral("CHERRY_PICK_HEAD"), &stopError);
    if (!stopped) {
        if (stopError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
            return paths;
        setError(error, stopError);
        return std::nullopt;
    }
    GitArguments unlike = staged;
    unlike.addCommitHash(*stopped);
    const std::optional<QList<QByteArray>> unlikeStopped = pathsOf(unlike);
    if (!unlikeStopped)
        return std::nullopt;
    QList<QByteArray> lost;
    for (const QByteArray& path : *paths)
        if (unlikeStopped->contains(path))
            lost.append(path);
    return lost;
}

std::optional<QList<QByteArray>> ZODivMergeManager::locallyChangedPathsBetween(const QString& headCommitHash,
                                                                               const QString& commitHash,
                                                                               ErrorPtr* error) const
{
    GitArguments between{QStringLiteral("diff"), QStringLiteral("--name-only"), QStringLiteral("-z"),
                         QStringLiteral("--no-renames")};
    between.addCommitHash(headCommitHash).addCommitHash(commitHash);
    const std::optional<QList<QByteArray>> changed =
        pathsOfRun(m_repository, between, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!changed || changed->isEmpty())
        return changed;
    // `reset --keep` leaves a submodule's checkout alone (after a resolution taken in the index alone
    // it may differ from its entry), and a stash would not take it: such a submodule is in nobody's
    // way, its staged entry is.
    const std::optional<QList<QByteArray>> local = changedPaths(m_repository, headCommitHash, error);
    if (!local)
        return std::nullopt;
    QList<QByteArray> inTheWay;
    for (const QByteArray& path : *changed)
        if (local->contains(path))
            inTheWay.append(path);
    return inTheWay;
}

bool ZODivMergeManager::carryLocalChangesBackTo(const QString& targetCommitHash,
                                                const QString& headCommitHash,
                                                const QList<QByteArray>& pathsInTheWay, ErrorPtr* error) const
{
    // `reset --keep` refuses over a local change in a file that differs between the commits. The
    // changes go as a stash would carry them: saved (on the list, so that nothing is lost should
    // Velto end half-way), the branch reset, and applied with their index. Where they do not apply
    // cleanly, everything goes back to where it was and the undo is refused.
    const std::optional<QString> stash = ZODivStashCommands::saveStash(
        m_repository, QString::fromLatin1(CarriedBackStashMessagePrefix) + targetCommitHash.left(7),
        {}, {}, error);
    if (!stash)
        return false;
    const auto putBack = [&](const QString& commitHash) {
        // The stash holds the superproject's changes alone: under the user's submodule.recurse a
        // hard reset would also reset the work inside each submodule.
        GitArguments arguments{QStringLiteral("reset"), QStringLiteral("--hard"), QStringLiteral("--quiet"),
                               QStringLiteral("--no-recurse-submodules")};
        arguments.addCommitHash(commitHash);
        return runSequenceCommand(arguments, nullptr) &&
               ZODivStashCommands::applyStash(m_repository, *stash, true, nullptr) &&
               ZODivStashCommands::dropStash(m_repository, *stash, nullptr);
    };
    GitArguments reset{QStringLiteral("reset"), QStringLiteral("--keep"), QStringLiteral("--quiet"),
                       QStringLiteral("--no-recurse-submodules")};
    reset.addCommitHash(targetCommitHash);
    ErrorPtr failure;
    if (!runSequenceCommand(reset, &failure)) {
        putBack(headCommitHash);
        setError(error, failure);
        return false;
    }
    if (ZODivStashCommands::applyStash(m_repository, *stash, true, &failure))
        return ZODivStashCommands::dropStash(m_repository, *stash, error);
    // The stash holds every tracked change, so the files the failed apply wrote can go.
    if (!putBack(headCommitHash)) {
        setError(error, failure);
        return false;
    }
    QStringList names;
    for (const QByteArray& path : pathsInTheWay)
        names.append(QString::fromUtf8(path));
    setError(error,
             refusalError(ZODivErrorCode::LocalChangesInTheWay,
                          QStringLiteral("Your local changes to %1 do not apply to commit %2, where undo "
                                         "goes back to. Nothing was changed: commit or stash them first.")
                              .arg(names.join(QStringLiteral(", ")), targetCommitHash.left(7))));
    return false;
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
    std::optional<QList<QByteArray>> paths =
        pathsOfRun(m_repository, changed, ZODivRepositoryCommand::Scope::GitDirectory, error);
    // git's merge writes a change to a file renamed here since the base under its new name: the
    // new names of the renames from each base to HEAD are written too (`--name-only` gives them).
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), nullptr);
    if (!paths || !head)
        return paths;
    QByteArray renamesSinceBases;
    for (const QString& base : std::as_const(bases))
        renamesSinceBases += head->toLatin1() + ' ' + base.toLatin1() + '\n';
    GitArguments renamed{QStringLiteral("diff-tree"),
                         QStringLiteral("--stdin"),
                         QStringLiteral("--no-commit-id"),
                         QStringLiteral("-r"),
                         QStringLiteral("-z"),
                         QStringLiteral("-M"),
                         QStringLiteral("--diff-filter=R"),
                         QStringLiteral("--name-only")};
    renamed.setStandardInput(renamesSinceBases);
    const std::optional<QList<QByteArray>> newNames =
        pathsOfRun(m_repository, renamed, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!newNames)
        return std::nullopt;
    QSet<QByteArray> known(paths->cbegin(), paths->cend());
    for (const QByteArray& path : *newNames)
        if (!known.contains(path)) {
            known.insert(path);
            paths->append(path);
        }
    return paths;
}
