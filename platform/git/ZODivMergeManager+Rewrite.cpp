#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivCommit.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivHash.h"
#include "ZODivLogOptions.h"
#include "ZODivObjectCommands.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivRewriteSafeguard.h"
#include "ZODivStashCommands.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <future>

namespace {

// The subject of an amend's commit of the staged changes, which its rewrite folds in.
const QString stagedChangesSubject = QStringLiteral("Staged changes");

ErrorPtr rewriteError(const QString& reason)
{
    return ZODivMergeManager::refusalError(ZODivErrorCode::InvalidArgument, reason);
}

// Whether git merges the two commits into that tree, in memory;
// none when they conflict.
std::optional<bool> isMergedIntoTree(const ZODivRepository& repository, const QString& firstParentHash,
                                     const QString& secondParentHash, const QString& treeHash,
                                     bool* isConflicted, ErrorPtr* error)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, ZODivMergeManager::inMemoryMergeArguments(firstParentHash, secondParentHash),
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const GitRunResult result = GitRunner::run(*request);
    // Exit status 1 is a conflict: the tree it prints holds the conflicts.
    *isConflicted = result.started && !result.cancelled && result.exitStatus == 1;
    if (*isConflicted)
        return false;
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    return QString::fromLatin1(result.standardOutput.split('\n').value(0).trimmed()) == treeHash;
}

std::optional<QByteArray> outputOf(const ZODivRepository& repository, const GitArguments& arguments,
                                   ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// A read behind the user's back, which takes no lock.
std::optional<QByteArray> readOutput(const ZODivRepository& repository, const GitArguments& arguments,
                                     ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfBackgroundRead(repository, arguments,
                                                          ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// The hashes `rev-list` prints, one a line.
std::optional<QSet<QString>> listedCommitHashes(const ZODivRepository& repository,
                                                const GitArguments& arguments, ErrorPtr* error)
{
    const std::optional<QByteArray> output = readOutput(repository, arguments, error);
    if (!output)
        return std::nullopt;
    const QStringList hashes = ZODivCommit::commitHashesFromListOutput(*output);
    return QSet<QString>(hashes.cbegin(), hashes.cend());
}

// git signs the commits it makes again only as commit.gpgsign says, and drops the signatures of
// the old ones otherwise: whether signing is off and one of the commits the rev-list names, but
// for those left out, is signed.
std::optional<bool> remadeCommitsDropSignatures(const ZODivRepository& repository, const GitArguments& remade,
                                                const QStringList& leftOut, ErrorPtr* error)
{
    ErrorPtr configError;
    const std::optional<QString> signing = ZODivConfig::configWithRepository(repository)
                                               .valueForKey(QStringLiteral("commit.gpgsign"), &configError);
    if (configError) {
        setError(error, configError);
        return std::nullopt;
    }
    if (signing && ZODivConfig::booleanFromValue(*signing).value_or(false))
        return false;
    std::optional<QSet<QString>> remadeCommits = listedCommitHashes(repository, remade, error);
    if (!remadeCommits)
        return std::nullopt;
    for (const QString& hash : leftOut)
        remadeCommits->remove(hash);
    const std::optional<QSet<QString>> signedCommits =
        ZODivObjectCommands::signedCommitHashes(repository, remadeCommits->values(), error);
    if (!signedCommits)
        return std::nullopt;
    return !signedCommits->isEmpty();
}

std::optional<QString> treeOfHEAD(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QByteArray> tree = outputOf(
        repository, {QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("HEAD^{tree}")},
        error);
    return tree ? std::optional<QString>(QString::fromLatin1(tree->trimmed())) : std::nullopt;
}

// A commit as History lists it: “subject” (short hash); the hash alone when it cannot be read.
QString commitNamed(const ZODivRepository& repository, const QString& commitHash)
{
    ZODivLogOptions one;
    one.limit = 1;
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions({commitHash}, {}, repository, one, nullptr);
    if (!commits || commits->isEmpty())
        return commitHash.left(7);
    return QStringLiteral("“%1” (%2)").arg(commits->first().subject(), commits->first().shortCommitHash());
}

} // namespace

std::optional<QString> ZODivMergeManager::rewriteBase(const QStringList& commitHashes, ErrorPtr* error) const
{
    // Below the oldest commit involved: the common base of their first parents, all read at once.
    // git lists a commit named twice once.
    QStringList uniqueHashes = commitHashes;
    uniqueHashes.removeDuplicates();
    // log.showSignature would put gpg's lines among the parents' lines.
    GitArguments parents{QStringLiteral("log"), QStringLiteral("--no-walk=unsorted"),
                         QStringLiteral("--no-show-signature"), QStringLiteral("--format=%P")};
    for (const QString& hash : uniqueHashes)
        parents.addCommitHash(hash);
    const std::optional<QByteArray> parentLines = readOutput(m_repository, parents, error);
    if (!parentLines)
        return std::nullopt;
    GitArguments mergeBase{QStringLiteral("merge-base"), QStringLiteral("--octopus")};
    const QList<QByteArray> lines = parentLines->split('\n');
    for (qsizetype index = 0; index < uniqueHashes.size(); ++index) {
        const QByteArray firstParent = index < lines.size() ? lines[index].split(' ').first() : QByteArray();
        if (firstParent.isEmpty())
            return QString();
        mergeBase.addCommitHash(QString::fromLatin1(firstParent));
    }
    const std::optional<QByteArray> output = readOutput(m_repository, mergeBase, error);
    if (!output)
        return std::nullopt;
    return QString::fromLatin1(output->trimmed());
}

std::optional<ZODivRewriteCheck> ZODivMergeManager::checkRewriteOfRevisions(const QStringList& revisions,
                                                                            const QString& targetRevision,
                                                                            bool keepsRevisions,
                                                                            ErrorPtr* error) const
{
    const std::optional<QString> branchRefName = headBranchRefName();
    if (!branchRefName) {
        setError(error, rewriteError(
                            QStringLiteral("HEAD is detached. Commits can be rewritten only on a branch.")));
        return std::nullopt;
    }
    // A squash into a pushed commit, or a move below one, makes it and those above it again too.
    QStringList involved = revisions;
    if (!targetRevision.isEmpty())
        involved.append(targetRevision);
    const std::optional<QStringList> resolved =
        ZODivRepositoryCommand::commitHashesForRevisions(m_repository, involved, error);
    if (!resolved)
        return std::nullopt;
    const QStringList& hashes = *resolved;
    const std::optional<QString> base = rewriteBase(hashes, error);
    if (!base)
        return std::nullopt;

    // Another branch's commit is not the checked-out branch's to rewrite: refused before any warning
    // about the branch's own.
    GitArguments onBranch{QStringLiteral("rev-list")};
    onBranch.addRevision(*branchRefName);
    if (!base->isEmpty())
        onBranch.addRevision(QLatin1Char('^') + *base);
    const std::optional<QSet<QString>> branchCommits = listedCommitHashes(m_repository, onBranch, error);
    if (!branchCommits)
        return std::nullopt;
    for (const QString& hash : hashes) {
        if (!branchCommits->contains(hash)) {
            setError(error, rewriteError(QStringLiteral("The commit %1 is not on the current branch.")
                                             .arg(commitNamed(m_repository, hash))));
            return std::nullopt;
        }
    }

    ZODivRewriteCheck check;
    // The first-parent line from the tip down to where the rewrite starts; with the root among the
    // commits, the whole line.
    GitArguments mainline{QStringLiteral("rev-list"), QStringLiteral("--first-parent")};
    mainline.addRevision(*branchRefName);
    if (!base->isEmpty())
        mainline.addRevision(QLatin1Char('^') + *base);
    const std::optional<QSet<QString>> mainlineCommits = listedCommitHashes(m_repository, mainline, error);
    if (!mainlineCommits)
        return std::nullopt;
    check.includesMergedCommits = std::any_of(hashes.cbegin(), hashes.cend(), [&](const QString& hash) {
        return !mainlineCommits->contains(hash);
    });

    // No upstream, or one configured whose ref is gone: nothing is pushed.
    const GitArguments upstreamQuery{QStringLiteral("rev-parse"), QStringLiteral("-q"),
                                     QStringLiteral("--verify"), QStringLiteral("--symbolic-full-name"),
                                     QStringLiteral("HEAD@{upstream}")};
    const std::optional<QByteArray> upstream = readOutput(m_repository, upstreamQuery, nullptr);
    const QString upstreamRefName = upstream ? QString::fromUtf8(upstream->trimmed()) : QString();
    if (!upstreamRefName.isEmpty()) {
        GitArguments unpushed{QStringLiteral("rev-list")};
        unpushed.addRevision(*branchRefName).addRevision(QLatin1Char('^') + upstreamRefName);
        const std::optional<QSet<QString>> unpushedCommits =
            listedCommitHashes(m_repository, unpushed, error);
        if (!unpushedCommits)
            return std::nullopt;
        check.includesUpstreamCommits = std::any_of(hashes.cbegin(), hashes.cend(), [&](const QString& hash) {
            return !unpushedCommits->contains(hash);
        });
    }

    // Every commit above the base is made again, but for revisions that are deleted or folded
    // into another.
    GitArguments remade{QStringLiteral("rev-list")};
    remade.addRevision(*branchRefName);
    if (!base->isEmpty())
        remade.addRevision(QLatin1Char('^') + *base);
    const std::optional<bool> dropsSignatures = remadeCommitsDropSignatures(
        m_repository, remade, keepsRevisions ? QStringList() : hashes.mid(0, revisions.size()), error);
    if (!dropsSignatures)
        return std::nullopt;
    check.dropsSignatures = *dropsSignatures;
    return check;
}

std::optional<bool> ZODivMergeManager::rebaseDropsSignatures(const QString& revision, const QString& upstream,
                                                             bool keepsMergeCommits, ErrorPtr* error) const
{
    ErrorPtr resolveError;
    const std::optional<QStringList> resolved =
        ZODivRepositoryCommand::commitHashesForRevisions(m_repository, {revision, upstream}, &resolveError);
    if (!resolved) {
        // A revision that names no commit (or an unborn HEAD) is for the rebase itself to refuse,
        // in git's words: nothing would be made again.
        if (resolveError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
            return false;
        setError(error, resolveError);
        return std::nullopt;
    }
    // Without --rebase-merges git leaves the merge commits out, and it always leaves out those
    // whose change the upstream has already: they are not made again.
    GitArguments remade{QStringLiteral("rev-list"), QStringLiteral("--cherry-pick"),
                        QStringLiteral("--right-only")};
    remade.addIf(!keepsMergeCommits, QStringLiteral("--no-merges"))
        .addRevision(resolved->at(1) + QStringLiteral("...") + resolved->at(0));
    return remadeCommitsDropSignatures(m_repository, remade, {}, error);
}

bool ZODivMergeManager::rewriteRevisions(const QStringList& revisions, const RewritePlanner& planner,
                                         ErrorPtr* error, const std::optional<QString>& ontoRevision,
                                         const QString& headBeforeAmendCommitHash) const
{
    // Before the check of what is in progress: a rebase that a killed Velto left is ended first.
    if (!endInterruptedRewrite(error))
        return false;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    if (state->currentMergeMode != 0) {
        setError(error, rewriteError(QStringLiteral("A merge, rebase, cherry-pick or revert is in progress. "
                                                    "Continue or abort it first.")));
        return false;
    }
    if (!headBranchRefName()) {
        setError(error, rewriteError(
                            QStringLiteral("HEAD is detached. Commits can be rewritten only on a branch.")));
        return false;
    }
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!head)
        return false;
    std::optional<QString> onto;
    if (ontoRevision) {
        onto = ZODivRepositoryCommand::commitHashForRevision(m_repository, *ontoRevision, error);
        if (!onto)
            return false;
    }

    // All resolved in one run; whether they are on the branch, the range below tells.
    const std::optional<QStringList> resolved =
        ZODivRepositoryCommand::commitHashesForRevisions(m_repository, revisions, error);
    if (!resolved)
        return false;
    const QStringList& hashes = *resolved;
    const std::optional<QString> foundBase = rewriteBase(hashes, error);
    if (!foundBase)
        return false;
    const std::optional<QString> base = foundBase->isEmpty() ? std::nullopt : foundBase;

    ZODivLogOptions range;
    range.sortByTopoOrder = true;
    range.reverseOrder = true;
    QStringList rangeRevisions{*head};
    if (base)
        rangeRevisions.append(QLatin1Char('^') + *base);
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions(rangeRevisions, {}, m_repository, range, error);
    if (!commits)
        return false;
    QStringList commitHashes;
    QSet<QString> rangeHashes;
    bool hasMerges = false;
    for (const ZODivCommit& commit : *commits) {
        rangeHashes.insert(commit.commitHash());
        if (commit.isMerge())
            hasMerges = true;
        else
            commitHashes.append(commit.commitHash());
    }
    // The base lies below every commit involved, so one of the branch is in its range; any other
    // is not on the branch.
    for (const QString& hash : hashes) {
        if (!rangeHashes.contains(hash)) {
            setError(error,
                     rewriteError(QStringLiteral("The commit %1 is not on the current branch.").arg(hash)));
            return false;
        }
    }
    const std::optional<QList<RewriteStep>> steps = planner(commitHashes, *commits, error);
    if (!steps)
        return false;
    // A rebase from the root that drops every commit leaves git's empty start commit, with no
    // message, where the branch was: a branch cannot be left with no commit at all.
    if (!base && !onto && !hasMerges &&
        std::all_of(steps->cbegin(), steps->cend(),
                    [](const RewriteStep& step) { return step.command == QLatin1String("drop"); })) {
        setError(error, rewriteError(QStringLiteral("Deleting every commit of the branch would leave it "
                                                    "without any. Nothing was changed.")));
        return false;
    }
    if (hasMerges && !onto) {
        const std::optional<QString> merge = mergeNotMadeAgainAsItIs(*commits, hashes, false, error);
        if (!merge)
            return false;
        if (!merge->isEmpty()) {
            setError(error, ZODivMergeManager::mergeCommitRefusal(
                                QStringLiteral("The merge commit %1 above these commits holds "
                                               "changes of its own, which git would lose in "
                                               "making it again. Nothing was changed.")
                                    .arg(*merge)));
            return false;
        }
    }

    QTemporaryDir folder;
    const QString planPath = folder.filePath(QStringLiteral("plan"));
    QSaveFile planFile(planPath);
    QByteArray plan;
    for (const RewriteStep& step : *steps)
        plan += step.command.toLatin1() + ' ' + step.commitHash.toLatin1() + '\n';
    if (!folder.isValid() || !planFile.open(QIODevice::WriteOnly) || planFile.write(plan) < 0 ||
        !planFile.commit()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("The plan of the rewrite could not be written to a file.")}}));
        return false;
    }
    QMap<QString, QString> environment{
        {QStringLiteral("GIT_SEQUENCE_EDITOR"), shellQuoted(editorToolPath()) + QStringLiteral(" plan")},
        {QStringLiteral("VELTO_REBASE_PLAN"), planPath},
    };
    // git's message for a squash carries its own comment lines, which its cleanup takes out together
    // with the messages' own lines that start alike ("#123 fixed"), and leaves in the commit under
    // commit.cleanup=whitespace or verbatim: the squash gets the messages alone, kept as they are.
    const std::optional<QString> squashed = squashMessage(*steps, *commits);
    if (squashed) {
        const QString messagePath = folder.filePath(QStringLiteral("message"));
        QSaveFile messageFile(messagePath);
        if (!messageFile.open(QIODevice::WriteOnly) || messageFile.write(squashed->toUtf8() + '\n') < 0 ||
            !messageFile.commit()) {
            setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                        {{QString::fromLatin1(ErrorFailureReasonKey),
                                          QStringLiteral("The message of the squash could not be written "
                                                         "to a file.")}}));
            return false;
        }
        environment.insert(QStringLiteral("GIT_EDITOR"), shellQuoted(editorToolPath()) +
                                                             QStringLiteral(" message ") +
                                                             shellQuoted(messagePath));
    }
    GitArguments rebase = plannedRebaseArguments(squashed.has_value());
    // Commits taken onto another base leave the range's merges behind: git offers every non-merge
    // commit of the range, side branches' too, and the plan drops what is not taken.
    rebase.addIf(hasMerges && !onto, QStringLiteral("--rebase-merges"));
    if (onto)
        rebase.add(QStringLiteral("--onto")).addCommitHash(*onto);
    if (base)
        rebase.addCommitHash(*base);
    else
        rebase.add(QStringLiteral("--root"));

    return keepingLocalChanges(
        [&](ErrorPtr* runError) { return runSequenceCommand(rebase, runError, environment); }, error,
        headBeforeAmendCommitHash);
}

GitArguments ZODivMergeManager::plannedRebaseArguments(bool givesMessage)
{
    // git's todo must name every commit by "pick" for the sequence editor to find it: abbreviated
    // commands read "p", and rebase.autoSquash turns a "fixup! …" commit's pick into a fixup of
    // its own (a reword would then fold it in without a word).
    GitArguments rebase{QStringLiteral("-c"), QStringLiteral("rebase.abbreviateCommands=false")};
    // A message Velto writes for git's editor is the user's text in UTF-8, "#" lines and all.
    if (givesMessage)
        rebase.add({QStringLiteral("-c"), QStringLiteral("commit.cleanup=whitespace"), QStringLiteral("-c"),
                    ZODivRepositoryCommand::utf8MessageSetting()});
    // rebase.updateRefs would move other branches onto the rewritten commits, which the undo (a reset of
    // this branch) leaves there, and its update-ref lines would cut the plan into stretches.
    return rebase.add({QStringLiteral("rebase"), QStringLiteral("--interactive"),
                       QStringLiteral("--no-autosquash"), QStringLiteral("--autostash"),
                       QStringLiteral("--no-update-refs"), QStringLiteral("--quiet")});
}

std::optional<QString> ZODivMergeManager::mergeNotMadeAgainAsItIs(const QList<ZODivCommit>& commits,
                                                                  const QStringList& rewrittenHashes,
                                                                  bool countsConflicts, ErrorPtr* error) const
{
    QSet<QString> remade(rewrittenHashes.cbegin(), rewrittenHashes.cend());
    for (const ZODivCommit& commit : commits) {
        const QStringList parents = commit.parentCommitHashes();
        if (!remade.contains(commit.commitHash()) &&
            std::none_of(parents.cbegin(), parents.cend(),
                         [&](const QString& parent) { return remade.contains(parent); }))
            continue;
        remade.insert(commit.commitHash());
        if (parents.size() != 2)
            continue;
        bool isConflicted = false;
        const std::optional<bool> isMadeAgain =
            isMergedIntoTree(m_repository, parents[0], parents[1], commit.treeHash(), &isConflicted, error);
        if (!isMadeAgain)
            return std::nullopt;
        if (!*isMadeAgain && (countsConflicts || !isConflicted))
            return commit.commitHash();
    }
    return QString();
}

ErrorPtr ZODivMergeManager::refusalError(ZODivErrorCode code, const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                        {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}});
}

bool ZODivMergeManager::keepingLocalChanges(const std::function<bool(ErrorPtr*)>& change, ErrorPtr* error,
                                            const QString& headBeforeAmendCommitHash) const
{
    if (!endInterruptedRewrite(error))
        return false;
    // Three reads of what stands now, side by side.
    ErrorPtr treeError;
    ErrorPtr stagedError;
    std::future<std::optional<QString>> treeReading =
        std::async(std::launch::async, [&] { return treeOfHEAD(m_repository, &treeError); });
    std::future<std::optional<QByteArray>> stagedReading =
        std::async(std::launch::async, [&] { return stagedChanges(&stagedError); });
    const std::optional<ZODivWorkingTreeSnapshot> snapshot = changedFilesSnapshot(error);
    const std::optional<QString> treeBefore = treeReading.get();
    const std::optional<QByteArray> staged = stagedReading.get();
    if (snapshot && !treeBefore)
        setError(error, treeError);
    else if (snapshot && !staged)
        setError(error, stagedError);
    if (!treeBefore || !snapshot || !staged)
        return false;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!head)
        return false;
    // On disk for as long as the change runs, so that a Velto killed half-way can still put it back
    // (an amend's commit of the staged changes included).
    std::optional<ZODivRewriteSafeguard> safeguard =
        ZODivRewriteSafeguard::save(m_repository, *head, error, headBeforeAmendCommitHash);
    if (!safeguard)
        return false;
    if (!headBeforeAmendCommitHash.isEmpty())
        ZODivRewriteSafeguard::discardAmendStart(m_repository);
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository);

    // Where its autostash does not apply to the result, git leaves the conflicts in the files and
    // the changes on the stash list, and still reports success: a new stash tells.
    const std::optional<QString> stashBefore = ZODivStashCommands::newestStashCommitHash(m_repository, error);
    if (!stashBefore) {
        safeguard->discard();
        return false;
    }
    ErrorPtr changeError;
    const bool changed = change(&changeError);
    // A rebase refused before it began (its pre-rebase hook said no) leaves git's autostash alone in
    // its state folder: the local changes are gone from the files, and no rebase is there to abort.
    if (!changed && isUnbegunRebaseLeft()) {
        ErrorPtr restoreError;
        const bool restored =
            endUnbegunRebase(&restoreError) && workingTree.restoreSnapshot(*snapshot, &restoreError);
        if (!restored && safeguard->hasLocalChanges() &&
            safeguard->storeOnStashList(QStringLiteral("Local changes from before a refused rewrite"),
                                        nullptr)) {
            setError(error,
                     refusalError(ZODivErrorCode::RewriteUndone,
                                  QStringLiteral("The rewrite was refused before it began, and the local "
                                                 "changes could not be put back in the files: they are on "
                                                 "the stash as “Local changes from before a refused "
                                                 "rewrite” (stash@{0}).")));
            safeguard->discard();
            return false;
        }
        if (restored)
            safeguard->discard();
        setError(error, restored ? changeError : restoreError);
        return false;
    }
    const std::optional<ZODivMergeState> after = mergeState(nullptr);
    if (after && after->currentMergeMode != 0) {
        // A stop that asks the user to go on (conflicts, an edit) keeps the rebase and the
        // safeguard, which its Continue or Abort puts back. Any other stop (a hook that refused, a
        // commit git will not make) is undone at once: nothing asks the user to go on there.
        if (changed || (changeError && changeError->code() == int(ZODivErrorCode::MergeConflict))) {
            safeguard->markStopped(nullptr);
            setError(error, changeError);
            return changed;
        }
        ErrorPtr abortError;
        if (!runSequenceCommand({QStringLiteral("rebase"), QStringLiteral("--abort")}, &abortError)) {
            safeguard->markStopped(nullptr);
            setError(error, abortError);
            return false;
        }
        ErrorPtr restoreError;
        const bool restored = workingTree.restoreSnapshot(*snapshot, &restoreError);
        safeguard->discard();
        // Commits that cancel each other out, folded together: git's advice on going on from that
        // stop (amend with --allow-empty, reset) is for a stop that is gone.
        const QString errorOutput = changeError
                                        ? changeError->userInfo()
                                              .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                                              .toString()
                                        : QString();
        if (restored && ZODivErrorClassifier::reportsEmptyAmend(errorOutput)) {
            setError(error, refusalError(ZODivErrorCode::RewriteUndone,
                                         QStringLiteral("Together the commits change nothing, and git makes no "
                                                        "empty commit of them, so the rewrite was undone: the "
                                                        "branch, the staged and the unstaged changes are as "
                                                        "they were.")));
            return false;
        }
        // A later commit that only undid what the rewrite takes away (a revert of a deleted commit,
        // say): git's words speak of a conflict resolution and of commands for a stop that is gone.
        if (restored && ZODivErrorClassifier::reportsEmptyPick(errorOutput)) {
            setError(error,
                     refusalError(ZODivErrorCode::RewriteUndone,
                                  QStringLiteral("After the rewrite %1 would change nothing, and git "
                                                 "makes no empty commit of it, so the rewrite was undone: "
                                                 "the branch, the staged and the unstaged changes are as "
                                                 "they were.")
                                      .arg(commitNamed(m_repository, after->lastSequenceRevision))));
            return false;
        }
        QVariantMap userInfo = changeError ? changeError->userInfo() : QVariantMap();
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        restored ? QStringLiteral("The rewrite stopped before its end and was undone: the "
                                                  "branch, the staged and the unstaged changes are as "
                                                  "they were.")
                                 : QStringLiteral("The rewrite stopped before its end and was undone, but "
                                                  "the local changes could not be put back exactly."));
        // A commit git could not sign stays a signing failure, so that the app names the key and
        // where to mend it before saying that the rewrite was undone.
        const bool failedToSign =
            changeError && (changeError->code() == int(ZODivErrorCode::GPGSigningFailed) ||
                            changeError->code() == int(ZODivErrorCode::GPGBinaryNotFound));
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain),
                                    failedToSign ? changeError->code() : int(ZODivErrorCode::RewriteUndone),
                                    userInfo));
        return false;
    }
    if (!changed) {
        // Refused before it began (git's autostash was applied back without the index): the
        // branch is where it was, so the snapshot fits it exactly.
        if (ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), nullptr) ==
            head)
            workingTree.restoreSnapshot(*snapshot, nullptr);
        safeguard->discard();
        setError(error, changeError);
        return false;
    }
    const std::optional<QString> stashAfter = ZODivStashCommands::newestStashCommitHash(m_repository, nullptr);
    if (stashAfter && *stashAfter != *stashBefore) {
        // The files hold nothing but git's failed application of the changes, which the snapshot
        // holds whole: the branch goes back (hard, over that alone) and the snapshot in, exactly.
        ErrorPtr undoError;
        const bool undone = workingTree.resetToRevision(*head, ZODivResetMode::Hard, &undoError) &&
                            workingTree.restoreSnapshot(*snapshot, &undoError);
        if (undone)
            ZODivStashCommands::dropStash(m_repository, *stashAfter, nullptr);
        safeguard->discard();
        setError(error, refusalError(ZODivErrorCode::LocalChangesInTheWay,
                                     undone ? QStringLiteral("Your local changes do not apply to the rewritten "
                                                             "branch, so the rewrite was undone: the branch, the "
                                                             "staged and the unstaged changes are as they were. "
                                                             "Commit or stash them first, then try again.")
                                            : QStringLiteral("Your local changes do not apply to the rewritten "
                                                             "branch, and the rewrite could not be undone: git "
                                                             "keeps the changes on the stash list as "
                                                             "“autostash” (stash@{0}).")));
        return false;
    }
    // Neither git's autostash nor `reset --keep` keeps what was staged apart from the rest. Where
    // the branch's tree is what it was, the index and files as they were fit it exactly; elsewhere
    // what was staged is staged again where it still applies (the files hold it either way).
    bool restored = true;
    if (treeOfHEAD(m_repository, nullptr) == treeBefore)
        restored = workingTree.restoreSnapshot(*snapshot, error);
    else if (!staged->isEmpty())
        workingTree.applyPatch(*staged, 1, nullptr);
    safeguard->discard();
    return restored;
}

bool ZODivMergeManager::isUnbegunRebaseLeft() const
{
    const std::optional<QStringList> folder = ZODivRepositoryCommand::gitDirectoryFilePaths(
        m_repository, {QStringLiteral("rebase-merge")}, nullptr);
    if (!folder || folder->isEmpty())
        return false;
    // git writes head-name as the rebase begins, after its hook; the autostash comes before.
    const QDir state(folder->first());
    return state.exists(QStringLiteral("autostash")) && !state.exists(QStringLiteral("head-name"));
}

bool ZODivMergeManager::endUnbegunRebase(ErrorPtr* error) const
{
    const std::optional<QStringList> folder =
        ZODivRepositoryCommand::gitDirectoryFilePaths(m_repository, {QStringLiteral("rebase-merge")}, error);
    if (!folder)
        return false;
    if (folder->isEmpty() || QDir(folder->first()).removeRecursively())
        return true;
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                {{QString::fromLatin1(ErrorFailureReasonKey),
                                  QStringLiteral("git's state folder of the refused rebase could not be "
                                                 "removed.")}}));
    return false;
}

bool ZODivMergeManager::endInterruptedRewrite(ErrorPtr* error) const
{
    std::optional<ZODivRewriteSafeguard> safeguard = ZODivRewriteSafeguard::find(m_repository);
    if (!safeguard)
        return true;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    if (safeguard->stage() == ZODivRewriteSafeguard::Stage::Stopped) {
        // The user's to go on with; with nothing in progress any more it was ended outside Velto.
        if (state->currentMergeMode == 0)
            safeguard->discard();
        return true;
    }
    const bool rebaseIsItsOwn = (state->currentMergeMode == 3 || state->currentMergeMode == 4) &&
                                state->originalRevision == safeguard->headCommitHash();
    if (state->currentMergeMode != 0 && !rebaseIsItsOwn)
        return true;
    QString reason;
    if (rebaseIsItsOwn) {
        if (!runSequenceCommand({QStringLiteral("rebase"), QStringLiteral("--abort")}, error))
            return false;
        reason = QStringLiteral("That rewrite was undone");
    } else {
        reason = endOfInterruptedRewrite(*safeguard);
    }
    putBackInterruptedLocalChanges(*safeguard, reason, QStringLiteral(" Nothing was changed now."), error);
    return false;
}

bool ZODivMergeManager::putBackInterruptedRewrite(ErrorPtr* error) const
{
    std::optional<ZODivRewriteSafeguard> safeguard = ZODivRewriteSafeguard::find(m_repository);
    if (!safeguard)
        return takeBackInterruptedAmendCommit(error);
    // Saved after it, the safeguard says the rest.
    ZODivRewriteSafeguard::discardAmendStart(m_repository);
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    // A rewrite still in progress puts the changes back at its Abort or last Continue.
    if (state->currentMergeMode != 0)
        return true;
    // Stopped and ended outside Velto, or nothing had changed: nothing of the user's to put back
    // (but for an amend's commit of the staged changes).
    if (safeguard->stage() == ZODivRewriteSafeguard::Stage::Stopped ||
        (!safeguard->hasLocalChanges() && safeguard->headBeforeAmendCommitHash().isEmpty())) {
        safeguard->discard();
        return true;
    }
    putBackInterruptedLocalChanges(*safeguard, endOfInterruptedRewrite(*safeguard), {}, error);
    return false;
}

bool ZODivMergeManager::takeBackInterruptedAmendCommit(ErrorPtr* error) const
{
    const std::optional<QString> start = ZODivRewriteSafeguard::amendStart(m_repository);
    if (!start)
        return true;
    // Only the amend's own commit right on top of where it began, with nothing in progress: anything
    // else is the user's since.
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    GitArguments headCommit{QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--no-walk"),
                            QStringLiteral("--no-show-signature"), QStringLiteral("--format=%P%x00%s")};
    const std::optional<QByteArray> parentsAndSubject =
        outputOf(m_repository, headCommit.addRevision(QStringLiteral("HEAD")), nullptr);
    const bool isAmendCommit =
        state->currentMergeMode == 0 && ZODivValidateCommitHash(*start) && parentsAndSubject &&
        parentsAndSubject->trimmed() == start->toLatin1() + '\0' + stagedChangesSubject.toUtf8();
    if (isAmendCommit) {
        GitArguments reset{QStringLiteral("reset"), QStringLiteral("--quiet"), QStringLiteral("--soft")};
        if (!outputOf(m_repository, reset.addCommitHash(*start), error))
            return false;
    }
    ZODivRewriteSafeguard::discardAmendStart(m_repository);
    if (!isAmendCommit)
        return true;
    setError(error,
             refusalError(ZODivErrorCode::RewriteInterrupted,
                          QStringLiteral("Velto was stopped before an earlier amend of an older commit "
                                         "had begun to rewrite the branch. Nothing was amended: the "
                                         "commit of the staged changes it had made is taken back, "
                                         "and they are staged again as before it.")));
    return false;
}

QString ZODivMergeManager::endOfInterruptedRewrite(const ZODivRewriteSafeguard& safeguard) const
{
    return ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), nullptr) ==
                   safeguard.headCommitHash()
               ? QStringLiteral("That rewrite had not changed the branch")
               : QStringLiteral("That rewrite had finished");
}

void ZODivMergeManager::putBackInterruptedLocalChanges(const ZODivRewriteSafeguard& safeguard, QString reason,
                                                       const QString& ending, ErrorPtr* error) const
{
    const QString interrupted =
        QStringLiteral("Velto was stopped before an earlier rewrite of this branch had ended. ");
    GitArguments startTree{QStringLiteral("rev-parse"), QStringLiteral("--verify")};
    startTree.addRevision(safeguard.headCommitHash() + QStringLiteral("^{tree}"));
    const std::optional<QByteArray> treeBefore = outputOf(m_repository, startTree, error);
    if (!treeBefore)
        return;
    // Put back exactly, the changes would replace the index and the files: not when something was
    // changed there since (an edit after Velto was stopped), which then stays as it is.
    if (treeOfHEAD(m_repository, nullptr) == QString::fromLatin1(treeBefore->trimmed())) {
        const std::optional<bool> overwrites = safeguard.restoreOverwritesChanges(error);
        if (!overwrites)
            return;
        if (*overwrites) {
            const QString message = QStringLiteral("Local changes from before an interrupted rewrite");
            if (safeguard.hasLocalChanges() && !safeguard.storeOnStashList(message, error))
                return;
            safeguard.discard();
            if (!putBackHeadBeforeAmend(safeguard, error))
                return;
            reason +=
                safeguard.hasLocalChanges()
                    ? QStringLiteral(". The files have changed since, so they are left as they are; the "
                                     "staged and unstaged changes from before it are on the stash as "
                                     "“%1” (stash@{0}).")
                          .arg(message)
                    : QStringLiteral(", and the files are left as they are.");
            setError(error, refusalError(ZODivErrorCode::RewriteInterrupted, interrupted + reason + ending));
            return;
        }
    }
    bool isExact = false;
    if (!putBackLocalChanges(safeguard, &isExact, error))
        return;
    reason += isExact
                  ? QStringLiteral(", and the staged and unstaged changes are back as they were before it.")
                  : QStringLiteral("; what was staged before it is staged again where it still applies, "
                                   "and the files keep every change.");
    setError(error, refusalError(ZODivErrorCode::RewriteInterrupted, interrupted + reason + ending));
}

bool ZODivMergeManager::putBackLocalChanges(const ZODivRewriteSafeguard& safeguard, bool* isExact,
                                            ErrorPtr* error) const
{
    GitArguments startTree{QStringLiteral("rev-parse"), QStringLiteral("--verify")};
    startTree.addRevision(safeguard.headCommitHash() + QStringLiteral("^{tree}"));
    const std::optional<QByteArray> treeBefore = outputOf(m_repository, startTree, error);
    if (!treeBefore)
        return false;
    *isExact = treeOfHEAD(m_repository, nullptr) == QString::fromLatin1(treeBefore->trimmed());
    if (*isExact) {
        if (!safeguard.restore(error))
            return false;
    } else {
        const std::optional<QByteArray> staged = safeguard.stagedChanges(error);
        if (!staged)
            return false;
        if (!staged->isEmpty())
            ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                .applyPatch(*staged, 1, nullptr);
    }
    safeguard.discard();
    return putBackHeadBeforeAmend(safeguard, error);
}

bool ZODivMergeManager::putBackHeadBeforeAmend(const ZODivRewriteSafeguard& safeguard, ErrorPtr* error) const
{
    // An amend's rebase began from the commit of the staged changes: undone, it leaves that commit,
    // whose changes go back to the index (`reset --soft` keeps the index and the files).
    if (safeguard.headBeforeAmendCommitHash().isEmpty() ||
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), nullptr) !=
            safeguard.headCommitHash())
        return true;
    GitArguments reset{QStringLiteral("reset"), QStringLiteral("--quiet"), QStringLiteral("--soft")};
    return outputOf(m_repository, reset.addCommitHash(safeguard.headBeforeAmendCommitHash()), error)
        .has_value();
}

bool ZODivMergeManager::resetKeepingLocalChanges(const QString& commitHash, ErrorPtr* error) const
{
    // `reset --keep` refuses a local change to a file that differs between the commits in words of
    // its index; the user reads which files and why, before anything runs.
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!head)
        return false;
    const std::optional<QList<QByteArray>> inTheWay = locallyChangedPathsBetween(*head, commitHash, error);
    if (!inTheWay)
        return false;
    if (!inTheWay->isEmpty()) {
        QStringList names;
        for (const QByteArray& path : *inTheWay)
            names.append(QString::fromUtf8(path));
        setError(error,
                 refusalError(
                     ZODivErrorCode::LocalChangesInTheWay,
                     QStringLiteral("Your changes to %1 are in the way: undo would write %2 as "
                                    "%3 before the rewrite. Nothing was changed: commit, stash or "
                                    "discard them first, then undo again.")
                         .arg(names.join(QStringLiteral(", ")),
                              names.size() == 1 ? QStringLiteral("that file") : QStringLiteral("those files"),
                              names.size() == 1 ? QStringLiteral("it was") : QStringLiteral("they were"))));
        return false;
    }
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository);
    return keepingLocalChanges(
        [&](ErrorPtr* resetError) {
            return workingTree.resetToRevision(commitHash, ZODivResetMode::Keep, resetError);
        },
        error);
}

QHash<QString, int> ZODivMergeManager::stretchesOfHistory(const QList<ZODivCommit>& range)
{
    QHash<QString, int> children;
    for (const ZODivCommit& commit : range)
        for (const QString& parent : commit.parentCommitHashes())
            ++children[parent];
    QHash<QString, int> stretches;
    QSet<QString> merges;
    for (const ZODivCommit& commit : range) {
        if (commit.isMerge())
            merges.insert(commit.commitHash());
        const QStringList parents = commit.parentCommitHashes();
        // The range comes oldest first: a parent in it has its stretch already.
        const bool continuesParent = parents.size() == 1 && stretches.contains(parents.first()) &&
                                     !merges.contains(parents.first()) &&
                                     children.value(parents.first()) == 1;
        stretches.insert(commit.commitHash(), continuesParent && !commit.isMerge()
                                                  ? stretches.value(parents.first())
                                                  : int(stretches.size()));
    }
    return stretches;
}

std::optional<QString> ZODivMergeManager::squashMessage(const QList<RewriteStep>& steps,
                                                        const QList<ZODivCommit>& commits)
{
    QHash<QString, QString> messages;
    for (const ZODivCommit& commit : commits)
        messages.insert(commit.commitHash(), commit.message());
    std::optional<QString> found;
    QStringList group;
    bool groupSquashes = false;
    const auto endGroup = [&] {
        if (!groupSquashes)
            return true;
        if (found)
            return false;
        found = group.join(QStringLiteral("\n\n"));
        return true;
    };
    for (const RewriteStep& step : steps) {
        if (step.command == QLatin1String("squash")) {
            group.append(messages.value(step.commitHash));
            groupSquashes = true;
        } else if (step.command != QLatin1String("fixup")) {
            if (!endGroup())
                return std::nullopt;
            group = QStringList{messages.value(step.commitHash)};
            groupSquashes = false;
        }
    }
    return endGroup() ? found : std::nullopt;
}

bool ZODivMergeManager::foldRevisions(const QStringList& revisions, const QString& targetRevision,
                                      const QString& command, ErrorPtr* error) const
{
    QStringList involved = revisions;
    involved.append(targetRevision);
    return rewriteRevisions(
        involved,
        [&](const QStringList& commits, const QList<ZODivCommit>&,
            ErrorPtr* planError) -> std::optional<QList<RewriteStep>> {
            const std::optional<QStringList> folded = commitHashesInRange(revisions, commits, planError);
            const std::optional<QStringList> target =
                commitHashesInRange({targetRevision}, commits, planError);
            if (!folded || !target)
                return std::nullopt;
            QList<RewriteStep> steps;
            for (const QString& commit : commits) {
                if (folded->contains(commit))
                    continue;
                steps.append({QStringLiteral("pick"), commit});
                if (commit == target->first()) {
                    for (const QString& other : commits) {
                        if (folded->contains(other))
                            steps.append({command, other});
                    }
                }
            }
            return steps;
        },
        error);
}

std::optional<QStringList> ZODivMergeManager::commitHashesInRange(const QStringList& revisions,
                                                                  const QStringList& commits,
                                                                  ErrorPtr* error) const
{
    QStringList hashes;
    for (const QString& revision : revisions) {
        const std::optional<QString> hash =
            ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
        if (!hash)
            return std::nullopt;
        if (!commits.contains(*hash)) {
            setError(error, ZODivMergeManager::mergeCommitRefusal(
                                QStringLiteral("The commit %1 is a merge commit, which cannot be "
                                               "rewritten this way.")
                                    .arg(*hash)));
            return std::nullopt;
        }
        hashes.append(*hash);
    }
    return hashes;
}

bool ZODivMergeManager::squashRevisions(const QStringList& revisions, const QString& targetRevision,
                                        ErrorPtr* error) const
{
    return foldRevisions(revisions, targetRevision, QStringLiteral("squash"), error);
}

bool ZODivMergeManager::fixupRevisions(const QStringList& revisions, const QString& targetRevision,
                                       ErrorPtr* error) const
{
    return foldRevisions(revisions, targetRevision, QStringLiteral("fixup"), error);
}

bool ZODivMergeManager::moveRevisions(const QStringList& revisions, const QString& targetRevision,
                                      bool movesBelow, ErrorPtr* error) const
{
    QStringList involved = revisions;
    involved.append(targetRevision);
    return rewriteRevisions(
        involved,
        [&](const QStringList& commits, const QList<ZODivCommit>& range,
            ErrorPtr* planError) -> std::optional<QList<RewriteStep>> {
            const std::optional<QStringList> moved = commitHashesInRange(revisions, commits, planError);
            const std::optional<QStringList> target =
                commitHashesInRange({targetRevision}, commits, planError);
            if (!moved || !target)
                return std::nullopt;
            if (moved->contains(target->first())) {
                setError(planError, rewriteError(QStringLiteral("A commit cannot be moved next to itself.")));
                return std::nullopt;
            }
            // Planned across a merge or a branch point, the commit would stay on its own stretch,
            // somewhere else than where it was put.
            const QHash<QString, int> stretches = stretchesOfHistory(range);
            for (const QString& commit : *moved) {
                if (stretches.value(commit) != stretches.value(target->first())) {
                    setError(planError,
                             rewriteError(QStringLiteral("%1 cannot be moved next to %2: a merge or a branch "
                                                         "lies between them, and commits move only within "
                                                         "the stretch of history between merges and "
                                                         "branches. Nothing was changed.")
                                              .arg(commitNamed(m_repository, commit),
                                                   commitNamed(m_repository, target->first()))));
                    return std::nullopt;
                }
            }
            QList<RewriteStep> steps;
            const auto appendMoved = [&] {
                for (const QString& commit : commits) {
                    if (moved->contains(commit))
                        steps.append({QStringLiteral("pick"), commit});
                }
            };
            for (const QString& commit : commits) {
                if (moved->contains(commit))
                    continue;
                if (commit == target->first() && movesBelow)
                    appendMoved();
                steps.append({QStringLiteral("pick"), commit});
                if (commit == target->first() && !movesBelow)
                    appendMoved();
            }
            return steps;
        },
        error);
}

bool ZODivMergeManager::deleteRevisions(const QStringList& revisions, ErrorPtr* error) const
{
    return rewriteRevisions(
        revisions,
        [&](const QStringList& commits, const QList<ZODivCommit>&,
            ErrorPtr* planError) -> std::optional<QList<RewriteStep>> {
            const std::optional<QStringList> dropped = commitHashesInRange(revisions, commits, planError);
            if (!dropped)
                return std::nullopt;
            QList<RewriteStep> steps;
            for (const QString& commit : commits)
                steps.append(
                    {dropped->contains(commit) ? QStringLiteral("drop") : QStringLiteral("pick"), commit});
            return steps;
        },
        error);
}

bool ZODivMergeManager::rebaseRevisionsOnto(const QStringList& revisions, const QString& targetBaseRevision,
                                            ErrorPtr* error) const
{
    return rewriteRevisions(
        revisions,
        [&](const QStringList& commits, const QList<ZODivCommit>&,
            ErrorPtr* planError) -> std::optional<QList<RewriteStep>> {
            const std::optional<QStringList> taken = commitHashesInRange(revisions, commits, planError);
            if (!taken)
                return std::nullopt;
            QList<RewriteStep> steps;
            for (const QString& commit : commits)
                steps.append(
                    {taken->contains(commit) ? QStringLiteral("pick") : QStringLiteral("drop"), commit});
            return steps;
        },
        error, targetBaseRevision);
}

bool ZODivMergeManager::editRevision(const QString& revision, ErrorPtr* error) const
{
    return rewriteRevisions(
        {revision},
        [&](const QStringList& commits, const QList<ZODivCommit>&,
            ErrorPtr* planError) -> std::optional<QList<RewriteStep>> {
            const std::optional<QStringList> edited = commitHashesInRange({revision}, commits, planError);
            if (!edited)
                return std::nullopt;
            QList<RewriteStep> steps;
            for (const QString& commit : commits)
                steps.append(
                    {commit == edited->first() ? QStringLiteral("edit") : QStringLiteral("pick"), commit});
            return steps;
        },
        error);
}

bool ZODivMergeManager::amendRevision(const QString& revision, ErrorPtr* error) const
{
    if (!endInterruptedRewrite(error))
        return false;
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    const std::optional<QString> head =
        hash ? ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error)
             : std::nullopt;
    if (!head)
        return false;
    const GitArguments hasNoStagedChanges{QStringLiteral("diff"), QStringLiteral("--cached"),
                                          QStringLiteral("--quiet")};
    if (outputOf(m_repository, hasNoStagedChanges, nullptr)) {
        setError(error, rewriteError(QStringLiteral("Nothing is staged to amend the commit with.")));
        return false;
    }
    // The staged changes are new to the history, so the pre-commit hook judges them as it judges a
    // commit from the composer. That hook alone: the commit made of them below is a step of Velto's
    // own, whose message ("Staged changes") is not the user's for a commit-msg hook to refuse.
    ErrorPtr hookError;
    if (!outputOf(m_repository,
                  {QStringLiteral("hook"), QStringLiteral("run"), QStringLiteral("--ignore-missing"),
                   QStringLiteral("pre-commit")},
                  &hookError)) {
        const QString said = hookError ? hookError->userInfo()
                                             .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                                             .toString()
                                             .trimmed()
                                       : QString();
        QString reason =
            QStringLiteral("The pre-commit hook refused the staged changes. Nothing was amended.");
        if (!said.isEmpty())
            reason += QStringLiteral("\n\nThe hook said: ") + said;
        setError(error, rewriteError(reason));
        return false;
    }
    GitArguments commit{QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("--no-verify")};
    if (*hash == *head)
        return outputOf(m_repository, commit.add({QStringLiteral("--amend"), QStringLiteral("--no-edit")}),
                        error)
            .has_value();

    // The staged changes become a commit of their own, folded into the older one by the rebase. A
    // Velto killed before the rewrite's safeguard holds that commit (a slow post-commit hook) leaves
    // word of where the amend began, for the next window to take the commit back.
    if (!ZODivRewriteSafeguard::saveAmendStart(m_repository, *head, error))
        return false;
    const auto amendStartGoes =
        qScopeGuard([this] { ZODivRewriteSafeguard::discardAmendStart(m_repository); });
    if (!outputOf(m_repository, commit.add({QStringLiteral("-m"), stagedChangesSubject}), error))
        return false;
    const std::optional<QString> staged =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!staged)
        return false;
    ErrorPtr rewriteFailure;
    const bool amended = rewriteRevisions(
        {*hash, *staged},
        [&](const QStringList& commits, const QList<ZODivCommit>&,
            ErrorPtr* planError) -> std::optional<QList<RewriteStep>> {
            if (!commits.contains(*hash)) {
                setError(planError, ZODivMergeManager::mergeCommitRefusal(
                                        QStringLiteral("The commit %1 is a merge commit, which cannot be "
                                                       "amended this way.")
                                            .arg(*hash)));
                return std::nullopt;
            }
            QList<RewriteStep> steps;
            for (const QString& commit : commits) {
                if (commit == *staged)
                    continue;
                steps.append({QStringLiteral("pick"), commit});
                if (commit == *hash)
                    steps.append({QStringLiteral("fixup"), *staged});
            }
            return steps;
        },
        &rewriteFailure, std::nullopt, *head);
    if (!amended) {
        // A rewrite that never started leaves the staged changes where they were; one stopped on
        // conflicts does so once it is aborted (by Abort, the undo, or after Velto was killed),
        // which takes git back to the commit of the staged changes alone.
        const std::optional<ZODivMergeState> state = mergeState(nullptr);
        if (state && state->currentMergeMode == 0 &&
            ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), nullptr) ==
                staged) {
            GitArguments reset{QStringLiteral("reset"), QStringLiteral("--quiet"), QStringLiteral("--soft")};
            outputOf(m_repository, reset.addCommitHash(*head), nullptr);
        }
        setError(error, rewriteFailure);
    }
    return amended;
}

ErrorPtr ZODivMergeManager::mergeCommitRefusal(const QString& reason)
{
    // Refused before git runs, so there is no output to show under the reason.
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::RewriteMergeCommit),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}
