#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivHash.h"
#include "ZODivMergeSafeguard.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSafeguardFiles.h"
#include "ZODivStashCommands.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// The safeguard of the rewrite that started the rebase in progress, if Velto's rewrite it is.
std::optional<ZODivRewriteSafeguard> safeguardOfRebase(const ZODivRepository& repository,
                                                       const ZODivMergeState& state)
{
    std::optional<ZODivRewriteSafeguard> safeguard = ZODivRewriteSafeguard::find(repository);
    if (safeguard && safeguard->headCommitHash() != state.originalRevision)
        return std::nullopt;
    return safeguard;
}

// Where git keeps the autostash of the merge or rebase in progress; none when it keeps none.
std::optional<QString> autostashFilePath(const ZODivRepository& repository, unsigned mergeMode)
{
    const QStringList names =
        mergeMode == 1 || mergeMode == 2
            ? QStringList{QStringLiteral("MERGE_AUTOSTASH")}
            : QStringList{QStringLiteral("rebase-merge/autostash"), QStringLiteral("rebase-apply/autostash")};
    for (const QString& path :
         ZODivRepositoryCommand::gitDirectoryFilePaths(repository, names, nullptr).value_or(QStringList()))
        if (QFileInfo(path).isFile())
            return path;
    return std::nullopt;
}

// Commit messages as git proposes them, without an editor: the run has no terminal.
const QMap<QString, QString> noEditor{{QStringLiteral("GIT_EDITOR"), QStringLiteral("true")}};

// An abort or a skip resets the files of the step it drops; under the user's submodule.recurse git's
// reset also resets each submodule's files, and the uncommitted work inside them, which nothing of
// the superproject holds. The commands take no option against it, their internal reset only reads
// the setting.
GitArguments leavingSubmodulesAlone(const QStringList& command)
{
    GitArguments arguments{QStringLiteral("-c"), QStringLiteral("submodule.recurse=false")};
    arguments.add(command);
    return arguments;
}

ErrorPtr invalidArgumentError(const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// git names the merged branch in the commit message as it was given: "refs/heads/topic" would read
// "Merge branch 'refs/heads/topic'". A full branch name goes as git's shortest unambiguous form of it
// ("topic", or "heads/topic" beside a tag "topic"), which names the same ref.
QString mergedRevisionName(const ZODivRepository& repository, const QString& revision)
{
    if (!revision.startsWith(QLatin1String("refs/heads/")) &&
        !revision.startsWith(QLatin1String("refs/remotes/")))
        return revision;
    GitArguments arguments{QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("--quiet"),
                           QStringLiteral("--abbrev-ref=strict")};
    arguments.addRevision(revision);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
    const QString shortName = output ? QString::fromUtf8(output->trimmed()) : QString();
    return shortName.isEmpty() ? revision : shortName;
}

GitArguments sequenceArguments(const QString& command, const ZODivSequenceOptions& options)
{
    GitArguments arguments{command};
    arguments.addIf(!options.commitsChanges, QStringLiteral("--no-commit"))
        .addIf(options.mainlineParentNumber > 0,
               QStringLiteral("--mainline=%1").arg(options.mainlineParentNumber));
    return arguments;
}

// For the queries whose git answers yes with 0 and no with 1; anything else is an error.
std::optional<bool> answerOfYesOrNoRun(const ZODivRepository& repository, const GitArguments& arguments,
                                       ErrorPtr* error)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const GitRunResult result = GitRunner::run(*request);
    if (result.started && !result.cancelled && (result.exitStatus == 0 || result.exitStatus == 1))
        return result.exitStatus == 0;
    setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return std::nullopt;
}

// A command git ran that made no commit, since what it was to commit came out empty.
bool isNothingToCommit(const ErrorPtr& runError)
{
    return runError &&
           (runError->code() == int(ZODivErrorCode::CommandFailed) ||
            runError->code() == int(ZODivErrorCode::MergeConflict)) &&
           ZODivErrorClassifier::reportsNothingToCommit(
               runError->userInfo().value(QString::fromLatin1(ZODivCommandStandardOutputErrorKey)).toString());
}

QString nothingPickedReason()
{
    return QStringLiteral("The cherry-pick changes nothing here: HEAD has its changes already, and the "
                          "repository is as it was.");
}

QString nothingPickedTitle()
{
    return QStringLiteral("Nothing to Cherry-Pick");
}

QString nothingRevertedTitle()
{
    return QStringLiteral("Nothing to Revert");
}

QString nothingRevertedReason()
{
    return QStringLiteral("The revert changes nothing here: nothing is left to commit, and the repository is "
                          "as it was.");
}

// Whether the index holds HEAD's tree; nullopt when git cannot tell (no HEAD yet).
std::optional<bool> indexMatchesHEAD(const ZODivRepository& repository)
{
    GitArguments arguments{QStringLiteral("diff-index"), QStringLiteral("--cached"),
                           QStringLiteral("--quiet")};
    arguments.addRevision(QStringLiteral("HEAD"));
    return answerOfYesOrNoRun(repository, arguments, nullptr);
}

// Without committing, git answers a pick or revert that brings nothing as a success: the index
// that held HEAD's tree before and still does says so.
// No git failed there: the finding is Velto's own, with a title of its own.
bool changedNothing(const ZODivRepository& repository, bool indexWasHEADs, const QString& title,
                    const QString& reason, ErrorPtr* error)
{
    if (!indexWasHEADs || !indexMatchesHEAD(repository).value_or(false))
        return false;
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                {{QString::fromLatin1(ErrorDescriptionKey), title},
                                 {QString::fromLatin1(ErrorFailureReasonKey), reason}}));
    return true;
}

ErrorPtr withFailureReason(const ErrorPtr& error, const QString& reason, const QString& title = QString())
{
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    if (!title.isEmpty())
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey), title);
    return Error::make(error->domain(), error->code(), userInfo);
}

// HEAD's commit; empty before the first commit.
QString headCommitHash(const ZODivRepository& repository)
{
    return ZODivRepositoryCommand::commitHashForRevision(repository, QStringLiteral("HEAD"), nullptr)
        .value_or(QString());
}

} // namespace

QString ZODivMergeManager::processName(unsigned mergeMode)
{
    switch (mergeMode) {
    case 1:
        return QStringLiteral("merge");
    case 2:
        return QStringLiteral("squash merge");
    case 3:
    case 4:
        return QStringLiteral("rebase");
    case 5:
        return QStringLiteral("cherry-pick");
    case 6:
        return QStringLiteral("revert");
    case 7:
        return QStringLiteral("patch series");
    default:
        return {};
    }
}

bool ZODivMergeManager::runSequenceCommand(const GitArguments& arguments, ErrorPtr* error,
                                           const QMap<QString, QString>& environment) const
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return false;
    request->environment.insert(noEditor);
    request->environment.insert(environment);
    ErrorPtr runError;
    if (GitRunner::outputOfRun(*request, &runError))
        return true;
    // With local changes git's autostash meets a locked index first, and git then says only
    // "Cannot autostash": the lock is named as git names it everywhere else.
    if (runError &&
        runError->userInfo()
            .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
            .toString()
            .contains(QLatin1String("Cannot autostash")) &&
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository).isIndexLocked()) {
        QVariantMap userInfo = runError->userInfo();
        userInfo.insert(QString::fromLatin1(ZODivRepositoryPathErrorKey), request->workingDirectoryPath);
        runError =
            Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::IndexLocked), userInfo);
    }
    setError(error, errorOfStopInProgress(runError));
    return false;
}

ErrorPtr ZODivMergeManager::errorOfStopInProgress(const ErrorPtr& runError) const
{
    // git's exit status says little: a stop on conflicts and a refusal both exit with 1, and a
    // cherry-pick of an empty commit stops without a conflict. What is left in progress tells.
    const std::optional<ZODivMergeState> state = mergeState(nullptr);
    const QString process = state ? processName(state->currentMergeMode) : QString();
    if (process.isEmpty())
        return runError;
    const QList<QByteArray> unmerged = ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                                           .unmergedFilePaths(nullptr)
                                           .value_or(QList<QByteArray>());
    QStringList named;
    constexpr int namedFileLimit = 5;
    for (const QByteArray& filePath : unmerged.mid(0, namedFileLimit))
        named.append(QString::fromUtf8(filePath));
    if (unmerged.size() > namedFileLimit)
        named.append(QStringLiteral("…"));
    QVariantMap userInfo = runError ? runError->userInfo() : QVariantMap();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    !unmerged.isEmpty()
                        ? QStringLiteral("The %1 stopped with conflicts in %2 and is still in progress. "
                                         "Resolve them and continue, or abort the %1.")
                              .arg(process, named.join(QStringLiteral(", ")))
                        : reasonOfStopInProgress(state->currentMergeMode));
    // A commit of the sequence that comes out empty stops it as a conflict does: to be skipped, or
    // committed empty, with the commits after it still to come.
    const bool isStop = !unmerged.isEmpty() || isNothingToCommit(runError);
    const int code = isStop ? int(ZODivErrorCode::MergeConflict)
                            : (runError ? runError->code() : int(ZODivErrorCode::CommandFailed));
    return Error::make(QString::fromLatin1(ZODivErrorDomain), code, userInfo);
}

QString ZODivMergeManager::reasonOfStopInProgress(unsigned mergeMode)
{
    return QStringLiteral("The %1 stopped and is still in progress. Continue it, or abort the %1.")
        .arg(processName(mergeMode));
}

bool ZODivMergeManager::startSequenceCommand(const GitArguments& arguments, ErrorPtr* error) const
{
    ErrorPtr runError;
    if (runSequenceCommand(arguments, &runError))
        return true;
    const bool lacksIdentity =
        runError && runError->code() != int(ZODivErrorCode::MergeConflict) &&
        ZODivErrorClassifier::reportsMissingIdentity(
            runError->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString());
    const std::optional<ZODivMergeState> state = lacksIdentity ? mergeState(nullptr) : std::nullopt;
    if (state && state->currentMergeMode != 0 && abortMerge(nullptr)) {
        QVariantMap userInfo = runError->userInfo();
        userInfo.remove(QString::fromLatin1(ErrorFailureReasonKey));
        runError =
            Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed), userInfo);
    }
    setError(error, runError);
    return false;
}

bool ZODivMergeManager::mergeWithRevision(const QString& revision, const ZODivMergeOptions& options,
                                          ErrorPtr* error) const
{
    GitArguments arguments{QStringLiteral("merge"), QStringLiteral("--no-edit")};
    if (options.squashesCommits) {
        arguments.add(QStringLiteral("--squash"));
    } else {
        arguments.addIf(!options.commitsChanges, QStringLiteral("--no-commit"))
            .addIf(!options.fastForwards, QStringLiteral("--no-ff"))
            .addIf(options.verifiesSignatures, QStringLiteral("--verify-signatures"));
    }
    const QString merged = mergedRevisionName(m_repository, revision);
    arguments.addRevision(merged);
    // A squash never commits, so no hook runs between its files and a state git writes.
    const std::optional<ZODivMergeSafeguard> safeguard =
        options.squashesCommits
            ? std::nullopt
            : ZODivMergeSafeguard::saveForMerge(m_repository, merged, options.fastForwards, error);
    if (!options.squashesCommits && !safeguard)
        return false;
    ErrorPtr runError;
    if (startSequenceCommand(arguments, &runError)) {
        if (safeguard)
            safeguard->discard();
        return true;
    }
    // A git ended by a signal while Velto goes on left what an ended Velto leaves: looked at now.
    if (safeguard) {
        ErrorPtr interruption;
        if (!putBackInterruptedMerge(false, &interruption) && interruption &&
            interruption->is(ZODivErrorDomain, int(ZODivErrorCode::MergeInterrupted)))
            runError = interruption;
        safeguard->discard();
    }
    setError(error, runError);
    return false;
}

bool ZODivMergeManager::putBackInterruptedMerge(bool afterVeltoEnded, ErrorPtr* error) const
{
    const std::optional<ZODivMergeSafeguard> safeguard = ZODivMergeSafeguard::find(m_repository);
    if (!safeguard)
        return true;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    const QString head = headCommitHash(m_repository);
    // Detached: no branch.
    const QString branch = headBranchRefName().value_or(QString());
    const auto indexHolds = [this](const QString& treeish) {
        GitArguments arguments{QStringLiteral("diff-index"), QStringLiteral("--cached"),
                               QStringLiteral("--quiet")};
        return answerOfYesOrNoRun(m_repository, arguments.addCommitHash(treeish), nullptr).value_or(false);
    };
    const QString merged = safeguard->isPull() ? ZODivRepositoryCommand::commitHashForRevision(
                                                     m_repository, QStringLiteral("FETCH_HEAD"), nullptr)
                                                     .value_or(QString())
                                               : safeguard->mergedCommitHash();
    const bool isOnStart = head == safeguard->headCommitHash() && branch == safeguard->branchRefName();
    // git writes the merge's state before its commit-msg hook: ended there, the merge is in progress
    // as after a refusal, which a window opened after Velto ended names, since nothing else did.
    if (afterVeltoEnded && isOnStart && state->currentMergeMode == 1 && state->mergedRevision == merged) {
        safeguard->discard();
        setError(error, refusalError(ZODivErrorCode::MergeInterrupted,
                                     QStringLiteral("Velto ended while git was making the merge “%1”, before "
                                                    "it made the merge commit. The merge is in progress: "
                                                    "commit to finish it, or abort the merge to get back to "
                                                    "where you were before it, your own uncommitted changes "
                                                    "as they were.")
                                         .arg(state->mergeCommitMessage.section(u'\n', 0, 0))));
        return false;
    }
    // git wrote the merge's state (a conflict, a refusing hook) or made its commit, the user moved
    // on, or git ended before it wrote the index: nothing of the merge's lies loose.
    if (state->currentMergeMode != 0 || !isOnStart || indexHolds(head)) {
        safeguard->discard();
        return true;
    }
    const std::optional<QStringList> paths = ZODivRepositoryCommand::gitDirectoryFilePaths(
        m_repository,
        {QStringLiteral("MERGE_MSG"), QStringLiteral("MERGE_MODE"), QStringLiteral("MERGE_HEAD"),
         QStringLiteral("FETCH_HEAD")},
        error);
    if (!paths || paths->size() != 4)
        return false;
    // A pull's message is made from what its fetch wrote, as git's pull has its merge make it.
    const QString message =
        safeguard->isPull()
            ? QString::fromUtf8(ZODivRepositoryCommand::outputOfRun(
                                    m_repository,
                                    {QStringLiteral("fmt-merge-msg"), QStringLiteral("-F"), paths->at(3)},
                                    ZODivRepositoryCommand::Scope::WorkingTree, nullptr)
                                    .value_or(QByteArray()))
            : safeguard->message();
    const std::optional<QByteArray> mergedTree =
        merged.isEmpty()
            ? std::nullopt
            : ZODivRepositoryCommand::outputOfRun(m_repository, inMemoryMergeArguments(head, merged),
                                                  ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
    const QString subject = message.section(u'\n', 0, 0);
    const QString interrupted =
        (afterVeltoEnded ? QStringLiteral("Velto ended while git was making the merge “%1”")
                         : QStringLiteral("git was ended while it was making the merge “%1”"))
            .arg(subject.isEmpty() ? merged.left(7) : subject) +
        QStringLiteral(
            ", after it had written the merged files and index and before it made the merge commit, "
            "so no merge was in progress and its changes read as staged changes of your own. ");
    // The index as git's merge left it: merged in memory again, the same tree.
    if (mergedTree && indexHolds(QString::fromLatin1(mergedTree->split('\n').value(0).trimmed()))) {
        // git's own message stays where its commit-msg hook had it; MERGE_HEAD last, which makes the merge.
        const bool written =
            (QFileInfo::exists(paths->at(0)) ||
             ZODivSafeguardFiles::write(paths->at(0), message.toUtf8(), error)) &&
            ZODivSafeguardFiles::write(
                paths->at(1), safeguard->fastForwards() ? QByteArray() : QByteArrayLiteral("no-ff"), error) &&
            ZODivSafeguardFiles::write(paths->at(2), merged.toLatin1() + '\n', error);
        if (!written)
            return false;
        safeguard->discard();
        setError(error,
                 refusalError(ZODivErrorCode::MergeInterrupted,
                              interrupted +
                                  QStringLiteral("The merge is in progress again: commit to finish it, "
                                                 "or abort the merge to get back to where you were "
                                                 "before it, your own uncommitted changes as they were.")));
        return false;
    }
    safeguard->discard();
    setError(error,
             refusalError(
                 ZODivErrorCode::MergeInterrupted,
                 interrupted +
                     QStringLiteral("The index no longer holds just the merge's changes, so nothing "
                                    "was changed and no merge is in progress: what is staged may "
                                    "mix the merge's changes with your own. HEAD is still at %1%2.")
                         .arg(head.left(7),
                              merged.isEmpty()
                                  ? QString()
                                  : QStringLiteral("; the commit being merged was %1").arg(merged.left(7)))));
    return false;
}

bool ZODivMergeManager::rebaseWithRevision(const QString& revision,
                                           const std::optional<QString>& currentBaseRevision,
                                           const std::optional<QString>& targetBaseRevision,
                                           const ZODivRebaseOptions& options, ErrorPtr* error) const
{
    // Only HEAD's branch moves, as the undo (a reset of that branch) expects: rebase.updateRefs would
    // take other branches along, and nothing would bring them back.
    GitArguments arguments{QStringLiteral("rebase"), QStringLiteral("--no-update-refs")};
    arguments.addIf(options.keepsEmptyCommits, QStringLiteral("--keep-empty"))
        .addIf(options.preservesMergeCommits, QStringLiteral("--rebase-merges"));
    if (!targetBaseRevision) {
        arguments.addRevision(revision);
        return startSequenceCommand(arguments, error);
    }
    if (!currentBaseRevision) {
        setError(error,
                 invalidArgumentError(QStringLiteral("A rebase onto a new base needs the current base.")));
        return false;
    }
    // --onto takes its revision as an option's value: the full hash leaves nothing to misread.
    const std::optional<QString> target =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, *targetBaseRevision, error);
    if (!target)
        return false;
    arguments.add(QStringLiteral("--onto=") + *target).addRevisions({*currentBaseRevision, revision});
    return startSequenceCommand(arguments, error);
}

bool ZODivMergeManager::cherryPickRevisions(const QStringList& revisions, const ZODivSequenceOptions& options,
                                            ErrorPtr* error) const
{
    if (revisions.isEmpty()) {
        setError(error, invalidArgumentError(QStringLiteral("No commits to cherry-pick.")));
        return false;
    }
    GitArguments arguments = sequenceArguments(QStringLiteral("cherry-pick"), options);
    arguments.addIf(options.fastForwards, QStringLiteral("--ff")).addRevisions(revisions);
    const bool indexWasHEADs = !options.commitsChanges && indexMatchesHEAD(m_repository).value_or(false);
    ErrorPtr runError;
    if (startSequenceCommand(arguments, &runError))
        return !changedNothing(m_repository, indexWasHEADs, nothingPickedTitle(), nothingPickedReason(),
                               error);
    // A commit whose changes HEAD has already stops git's cherry-pick with nothing to commit, to
    // be skipped or committed empty. Alone, it has nothing to go on to: it is ended, changing
    // nothing, as git's skip would.
    const std::optional<ZODivMergeState> state = mergeState(nullptr);
    if (revisions.size() == 1 && isNothingToCommit(runError) && state && state->currentMergeMode == 5 &&
        abortMerge(nullptr)) {
        // Ended, it is no stop any more.
        runError = withFailureReason(
            Error::make(runError->domain(), int(ZODivErrorCode::CommandFailed), runError->userInfo()),
            nothingPickedReason(), nothingPickedTitle());
    }
    setError(error, runError);
    return false;
}

bool ZODivMergeManager::revertRevisions(const QStringList& revisions, const ZODivSequenceOptions& options,
                                        ErrorPtr* error) const
{
    if (revisions.isEmpty()) {
        setError(error, invalidArgumentError(QStringLiteral("No commits to revert.")));
        return false;
    }
    GitArguments arguments = sequenceArguments(QStringLiteral("revert"), options);
    arguments.add(QStringLiteral("--no-edit")).addRevisions(revisions);
    const bool indexWasHEADs = !options.commitsChanges && indexMatchesHEAD(m_repository).value_or(false);
    ErrorPtr runError;
    if (!startSequenceCommand(arguments, &runError)) {
        // A revert that comes out empty leaves nothing in progress, only git's bare status.
        const std::optional<ZODivMergeState> state = mergeState(nullptr);
        if (isNothingToCommit(runError) && state && state->currentMergeMode == 0)
            runError = withFailureReason(runError, nothingRevertedReason(), nothingRevertedTitle());
        setError(error, runError);
        return false;
    }
    // Unlike cherry-pick, a revert without committing leaves REVERT_HEAD behind, a revert in
    // progress that nothing is left to continue: `--quit` drops it and keeps the changes.
    return options.commitsChanges ||
           (runSequenceCommand({QStringLiteral("revert"), QStringLiteral("--quit")}, error) &&
            !changedNothing(m_repository, indexWasHEADs, nothingRevertedTitle(), nothingRevertedReason(),
                            error));
}

bool ZODivMergeManager::moveSequenceStopToCommit(const QString& commitHash, bool isOnConflicts,
                                                 ErrorPtr* error) const
{
    const QStringList heads{QStringLiteral("CHERRY_PICK_HEAD"), QStringLiteral("REVERT_HEAD")};
    const std::optional<QStringList> paths = ZODivRepositoryCommand::gitDirectoryFilePaths(
        m_repository, QStringList{QStringLiteral("MERGE_MSG"), QStringLiteral("sequencer")} + heads, error);
    if (!paths)
        return false;
    if (paths->isEmpty()) {
        setError(error, invalidArgumentError(QStringLiteral("Git did not name its sequence files.")));
        return false;
    }
    const QDir base(m_repository.path());
    const QString messagePath = paths->at(0);
    const QString sequencerPath = paths->at(1);

    // What the reset deletes: the stopped commit's ref, its message and the sequence's lists.
    QMap<QString, QString> stopHeads;
    for (qsizetype head = 0; head < heads.size(); ++head) {
        QFile file(paths->at(2 + head));
        if (file.open(QIODevice::ReadOnly))
            stopHeads.insert(heads[head], QString::fromLatin1(file.readLine().trimmed()));
    }
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(sequencerPath).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            setError(error, invalidArgumentError(file.errorString()));
            return false;
        }
        files.insert(QDir(base).relativeFilePath(info.filePath()), file.readAll());
    }
    QFile messageFile(messagePath);
    if (messageFile.exists()) {
        if (!messageFile.open(QIODevice::ReadOnly)) {
            setError(error, invalidArgumentError(messageFile.errorString()));
            return false;
        }
        files.insert(base.relativeFilePath(messagePath), messageFile.readAll());
    }

    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
             .resetToRevision(commitHash, isOnConflicts ? ZODivResetMode::Merge : ZODivResetMode::Keep,
                              error))
        return false;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!head)
        return false;
    const QString abortSafety =
        base.relativeFilePath(QDir(sequencerPath).filePath(QStringLiteral("abort-safety")));
    if (files.contains(abortSafety))
        files.insert(abortSafety, head->toLatin1() + '\n');
    if (!files.isEmpty() && !QDir().mkpath(sequencerPath)) {
        setError(error,
                 invalidArgumentError(QStringLiteral("The folder of the sequence could not be made again.")));
        return false;
    }
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QSaveFile saved(base.absoluteFilePath(file.key()));
        if (!saved.open(QIODevice::WriteOnly) || saved.write(file.value()) != file.value().size() ||
            !saved.commit()) {
            setError(error, invalidArgumentError(saved.errorString()));
            return false;
        }
    }
    for (auto stopHead = stopHeads.cbegin(); stopHead != stopHeads.cend(); ++stopHead) {
        GitArguments arguments{QStringLiteral("update-ref"), QStringLiteral("--no-deref"), stopHead.key()};
        arguments.addCommitHash(stopHead.value());
        if (!ZODivRepositoryCommand::outputOfRun(m_repository, arguments,
                                                 ZODivRepositoryCommand::Scope::GitDirectory, error))
            return false;
    }
    return true;
}

bool ZODivMergeManager::runAbortCommand(const QStringList& command, ErrorPtr* error) const
{
    // The abort's reset refuses a file whose stat data alone changed (written again with the same
    // bytes, as an undo's restore does) as "not uptodate": the index takes in the files' stat
    // first. Its exit status only tells that some file differs.
    if (std::optional<GitRunRequest> refresh = ZODivRepositoryCommand::request(
            m_repository, {QStringLiteral("update-index"), QStringLiteral("-q"), QStringLiteral("--refresh")},
            ZODivRepositoryCommand::Scope::WorkingTree, nullptr))
        GitRunner::outputOfRun(*refresh, nullptr);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, leavingSubmodulesAlone(command), ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return false;
    request->environment.insert(noEditor);
    ErrorPtr runError;
    if (GitRunner::outputOfRun(*request, &runError))
        return true;
    // git's refusal is the reason: read as a stop, it told of conflicts to resolve, as if the
    // abort had been a merge that stopped.
    const std::optional<ZODivMergeState> state = mergeState(nullptr);
    const QString process = state ? processName(state->currentMergeMode) : QString();
    if (runError && !process.isEmpty())
        runError = withFailureReason(
            runError, QStringLiteral("Git refused to abort the %1, for the reason it gives below. The %1 is "
                                     "still in progress.")
                          .arg(process));
    setError(error, runError);
    return false;
}

bool ZODivMergeManager::runAbortPuttingBackAutostash(const QStringList& command, const ZODivMergeState& state,
                                                     ErrorPtr* error) const
{
    // The file is git's own, yet read from the repository: only a hash goes on to git's argv.
    const std::optional<QString> path = ZODivValidateCommitHash(state.autostash)
                                            ? autostashFilePath(m_repository, state.currentMergeMode)
                                            : std::nullopt;
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly))
        return runAbortCommand(command, error);
    const QByteArray contents = file.readAll();
    file.close();
    const auto run = [this](const GitArguments& arguments) {
        return ZODivRepositoryCommand::outputOfRun(m_repository, arguments,
                                                   ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    };
    // On the stash list while git aborts and until they are back: a Velto killed in between leaves
    // the changes there, not in a commit only the file git's abort removes named.
    const auto dropStored = [&] {
        const auto top = run({QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                              QStringLiteral("--quiet"), QStringLiteral("refs/stash")});
        if (top && top->trimmed() == state.autostash.toLatin1())
            run({QStringLiteral("stash"), QStringLiteral("drop"), QStringLiteral("--quiet")});
    };
    if (!run({QStringLiteral("stash"), QStringLiteral("store"), QStringLiteral("--message=autostash"),
              state.autostash}))
        return runAbortCommand(command, error);
    if (!file.remove()) {
        dropStored();
        return runAbortCommand(command, error);
    }
    if (!runAbortCommand(command, error)) {
        // Refused, the process goes on and ends as git would: with its autostash.
        QSaveFile restored(*path);
        if (restored.open(QIODevice::WriteOnly) && restored.write(contents) == contents.size())
            restored.commit();
        dropStored();
        return false;
    }
    // As git's own does where its application fails: the stash list keeps the changes whole.
    if (run({QStringLiteral("stash"), QStringLiteral("apply"), QStringLiteral("--index"),
             QStringLiteral("--quiet"), state.autostash}) ||
        run({QStringLiteral("stash"), QStringLiteral("apply"), QStringLiteral("--quiet"), state.autostash})) {
        dropStored();
        return true;
    }
    setError(
        error,
        Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::LocalChangesLeftOnStash),
                    {{QString::fromLatin1(ErrorFailureReasonKey),
                      QStringLiteral("The %1 was aborted, but git could not put your local changes back: it "
                                     "keeps them whole on the stash list as “autostash” (stash@{0}). Apply "
                                     "that stash once the working copy is ready.")
                          .arg(processName(state.currentMergeMode))}}));
    return false;
}

void ZODivMergeManager::restageAutostash(const QString& stashCommitHash) const
{
    // The file was git's own, yet read from the repository: only a hash goes on to git's argv.
    if (!ZODivValidateCommitHash(stashCommitHash))
        return;
    const auto output = [this](const GitArguments& arguments,
                               const QMap<QString, QString>& environment = {}) -> std::optional<QByteArray> {
        std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
        if (!request)
            return std::nullopt;
        request->environment.insert(environment);
        return GitRunner::outputOfRun(*request, nullptr);
    };
    // The stash's first parent is the commit it was made on, its second the index as it was.
    const QString base = stashCommitHash + QStringLiteral("^1");
    const QString staged = stashCommitHash + QStringLiteral("^2");
    const std::optional<QByteArray> trees = output(
        {QStringLiteral("rev-parse"), base + QStringLiteral("^{tree}"), staged + QStringLiteral("^{tree}")});
    const QList<QByteArray> hashes = trees ? trees->trimmed().split('\n') : QList<QByteArray>();
    if (hashes.size() != 2 || hashes[0] == hashes[1])
        return;
    const std::optional<QByteArray> changes =
        output({QStringLiteral("diff-tree"), QStringLiteral("-p"), QStringLiteral("--binary"),
                QStringLiteral("--full-index"), base, staged});
    const std::optional<QStringList> paths = ZODivRepositoryCommand::gitDirectoryFilePaths(
        m_repository, {QStringLiteral("velto-autostash-index")}, nullptr);
    if (!changes || !paths || paths->isEmpty())
        return;
    // Built in an index of its own and read in whole: a Velto killed in between leaves the
    // changes as git put them back, and staged changes that no longer apply stay unstaged.
    const QMap<QString, QString> ownIndex{{QStringLiteral("GIT_INDEX_FILE"), paths->first()}};
    // The staged changes go back byte for byte: the user's apply.whitespace is for patches they apply.
    GitArguments apply{QStringLiteral("apply"), QStringLiteral("--cached"), QStringLiteral("--binary"),
                       QStringLiteral("--whitespace=nowarn")};
    apply.setStandardInput(*changes);
    std::optional<QByteArray> tree;
    if (output({QStringLiteral("read-tree"), QStringLiteral("HEAD")}, ownIndex) && output(apply, ownIndex))
        tree = output({QStringLiteral("write-tree")}, ownIndex);
    QFile::remove(paths->first());
    if (!tree)
        return;
    GitArguments read{QStringLiteral("read-tree")};
    read.addCommitHash(QString::fromLatin1(tree->trimmed()));
    if (output(read))
        output({QStringLiteral("update-index"), QStringLiteral("-q"), QStringLiteral("--refresh")});
}

bool ZODivMergeManager::refusesLockedIndex(ErrorPtr* error) const
{
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository).isIndexLocked())
        return false;
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::IndexLocked),
                                {{QString::fromLatin1(ZODivRepositoryPathErrorKey), m_repository.path()}}));
    return true;
}

bool ZODivMergeManager::abortMerge(ErrorPtr* error) const
{
    // `merge --abort` takes MERGE_AUTOSTASH away before its reset dies on a locked index, and the
    // local changes in it with it: with the lock held by another git nothing starts.
    if (refusesLockedIndex(error))
        return false;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    switch (state->currentMergeMode) {
    case 1:
        return runAbortPuttingBackAutostash({QStringLiteral("merge"), QStringLiteral("--abort")}, *state,
                                            error);
    case 2:
        // A squash merge leaves no MERGE_HEAD for `merge --abort`; reset also removes SQUASH_MSG
        // (and would only save git's autostash on the stash list).
        return runAbortPuttingBackAutostash({QStringLiteral("reset"), QStringLiteral("--merge")}, *state,
                                            error);
    case 3:
    case 4: {
        // A rewrite's own safeguard puts the index back after git's autostash.
        const std::optional<ZODivRewriteSafeguard> safeguard = safeguardOfRebase(m_repository, *state);
        bool isExact = false;
        if (!safeguard)
            return runAbortPuttingBackAutostash({QStringLiteral("rebase"), QStringLiteral("--abort")}, *state,
                                                error);
        return runAbortCommand({QStringLiteral("rebase"), QStringLiteral("--abort")}, error) &&
               putBackLocalChanges(*safeguard, &isExact, error);
    }
    case 5:
        return runAbortCommand({QStringLiteral("cherry-pick"), QStringLiteral("--abort")}, error);
    case 6:
        return runAbortCommand({QStringLiteral("revert"), QStringLiteral("--abort")}, error);
    case 7:
        return runAbortCommand({QStringLiteral("am"), QStringLiteral("--abort")}, error);
    default:
        return true;
    }
}

bool ZODivMergeManager::continueMerge(bool skipsCurrentStep, ErrorPtr* error) const
{
    if (refusesLockedIndex(error))
        return false;
    const std::optional<ZODivMergeState> state = mergeState(error);
    if (!state)
        return false;
    const QString option = skipsCurrentStep ? QStringLiteral("--skip") : QStringLiteral("--continue");
    const QString headBefore = headCommitHash(m_repository);
    // A skip resets the step's files as an abort does.
    const auto sequencerStep = [&](const QString& command) {
        return skipsCurrentStep ? leavingSubmodulesAlone({command, option}) : GitArguments{command, option};
    };
    const auto run = [&](ErrorPtr* runError) {
        switch (state->currentMergeMode) {
        case 3:
        case 4: {
            const std::optional<ZODivRewriteSafeguard> safeguard = safeguardOfRebase(m_repository, *state);
            // git applies its autostash as the rebase ends; where that fails it keeps the changes on
            // the stash list, leaves any conflicts in the files and still reports success.
            const std::optional<QString> stashBefore =
                ZODivStashCommands::newestStashCommitHash(m_repository, runError);
            if (!stashBefore)
                return false;
            // git would go on with the old message, which the reword had not yet replaced.
            if (!skipsCurrentStep && state->isRewordUncommitted &&
                !amendHeadMessage(state->mergeCommitMessage, true, runError))
                return false;
            // git's continue would fail on the squash it was committing: it is made as git makes it.
            if (!skipsCurrentStep && state->isSquashUncommitted &&
                !amendHeadWithStagedChanges(state->mergeCommitMessage, runError))
                return false;
            // git's continue would strip the messages' own lines that start with "#" from the
            // squash together with its comments: the squash is made with the messages whole. With
            // conflicts left, git's continue refuses in its own words.
            if (!skipsCurrentStep && state->isSquashingIntoHEAD && !state->isSquashUncommitted &&
                ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                    .unmergedFilePaths(nullptr)
                    .value_or(QList<QByteArray>{QByteArray()})
                    .isEmpty() &&
                !amendHeadWithStagedChanges(state->mergeCommitMessage, runError))
                return false;
            if (!runSequenceCommand({QStringLiteral("rebase"), option}, runError))
                return false;
            const std::optional<ZODivMergeState> after = mergeState(nullptr);
            if (!after || after->currentMergeMode != 0)
                return true;
            const std::optional<QString> stashAfter =
                ZODivStashCommands::newestStashCommitHash(m_repository, nullptr);
            if (stashAfter && *stashAfter != *stashBefore) {
                // git's entry holds the changes whole, as the safeguard does; the resolutions made
                // at the stops stay on the branch.
                if (safeguard)
                    safeguard->discard();
                setError(runError, localChangesLeftOnStashError(safeguard.has_value()));
                return false;
            }
            // Once the rewrite is through, its safeguard puts the local changes back.
            bool isExact = false;
            if (safeguard)
                return putBackLocalChanges(*safeguard, &isExact, runError);
            restageAutostash(state->autostash);
            return true;
        }
        case 5:
            return runSequenceCommand(sequencerStep(QStringLiteral("cherry-pick")), runError);
        case 6:
            return runSequenceCommand(sequencerStep(QStringLiteral("revert")), runError);
        case 7:
            return runSequenceCommand(sequencerStep(QStringLiteral("am")), runError);
        default:
            return true;
        }
    };
    ErrorPtr runError;
    if (run(&runError))
        return true;
    setError(error, errorOfUnfinishedContinue(*state, headBefore, runError));
    return false;
}

ErrorPtr ZODivMergeManager::localChangesLeftOnStashError(bool isRewrite) const
{
    const QString process = isRewrite ? QStringLiteral("rewrite") : QStringLiteral("rebase");
    const std::optional<QList<QByteArray>> conflicted =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository).unmergedFilePaths(nullptr);
    QStringList names;
    for (const QByteArray& path : conflicted.value_or(QList<QByteArray>()))
        names.append(QString::fromUtf8(path));
    const QString stash = QStringLiteral("“autostash” (stash@{0})");
    // Velto's own account, without a git output for the sheet to repeat below it.
    const QString reason =
        names.isEmpty()
            ? QStringLiteral("The %1 is done, but git could not put your local changes back: it keeps them "
                             "whole on the stash list as %2. Apply that stash once the working copy is ready.")
                  .arg(process, stash)
            : QStringLiteral("The %1 is done, but your local changes do not fit its result: git put them back "
                             "with conflicts in %2, and keeps them whole on the stash list as %3. Resolve the "
                             "conflicts in the working copy and then drop that stash, or discard the "
                             "conflicted changes and apply the stash later.")
                  .arg(process, names.join(QStringLiteral(", ")), stash);
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::LocalChangesLeftOnStash),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

ErrorPtr ZODivMergeManager::errorOfUnfinishedContinue(const ZODivMergeState& before,
                                                      const QString& headBefore, const ErrorPtr& error) const
{
    const std::optional<ZODivMergeState> after = mergeState(nullptr);
    if (!error || !after || after->currentMergeMode != before.currentMergeMode)
        return error;
    QVariantMap userInfo = error->userInfo();
    const QString reasonKey = QString::fromLatin1(ErrorFailureReasonKey);
    const bool isRebase = after->currentMergeMode == 3 || after->currentMergeMode == 4;
    // git writes the rewritten branch and puts HEAD back on it only once every commit is rebased;
    // ended after that (in the post-rewrite hook, say) it leaves its state behind, and each
    // continue fails to move the branch from where it expects it.
    if (isRebase && !after->rebasedBranch.isEmpty() && headBranchRefName() == after->rebasedBranch) {
        const QString heads = QStringLiteral("refs/heads/");
        const QString branch = after->rebasedBranch.startsWith(heads) ? after->rebasedBranch.mid(heads.size())
                                                                      : after->rebasedBranch;
        userInfo.insert(reasonKey,
                        QStringLiteral("git was stopped after it had rebased “%1”, before it could end the "
                                       "rebase: the rebased commits are on the branch, and continuing "
                                       "cannot finish it. To keep them, end the rebase with “git rebase "
                                       "--quit” in a terminal; Abort puts “%1” back where it was before "
                                       "the rebase.")
                            .arg(branch));
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                           userInfo);
    }
    // A rebase that signs as it began fails to sign again whatever the settings say now: the error
    // stays a signing failure, which the window explains and offers to abort.
    if (isRebase && after->signsAsStarted && error->code() == int(ZODivErrorCode::GPGSigningFailed))
        return error;
    const bool hasMoved = after->nextSequenceStep != before.nextSequenceStep ||
                          after->nextSequenceRevision != before.nextSequenceRevision ||
                          headCommitHash(m_repository) != headBefore;
    if (hasMoved)
        return error;
    // git refused before it did anything (no identity to commit with, a hook that said no): its
    // reason, not a stop at the next step. A missing identity the app names in its own sentence.
    const QString errorOutput =
        userInfo.value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
    const QString unchanged = QStringLiteral("Nothing changed: the %1 is where it stopped.")
                                  .arg(processName(after->currentMergeMode));
    QString gitReason = ZODivErrorClassifier::reasonInErrorOutput(errorOutput);
    if (isRebase && ZODivErrorClassifier::reportsUnstagedChangesAtContinue(
                        userInfo.value(QString::fromLatin1(ZODivCommandStandardOutputErrorKey)).toString()))
        gitReason = QStringLiteral("Changes that are not staged hold up the rebase: stage them to take them "
                                   "into the commit, or discard them.");
    userInfo.insert(
        reasonKey,
        ZODivErrorClassifier::reportsMissingIdentity(errorOutput)
            ? unchanged
            : QStringLiteral("%1\n%2").arg(
                  gitReason.isEmpty() ? QStringLiteral("git refused to go on.") : gitReason, unchanged));
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed), userInfo);
}

std::optional<bool> ZODivMergeManager::canMergeRevision(const QString& revision,
                                                        const QString& targetRevision, ErrorPtr* error) const
{
    // merge-tree exits with 1 both for a conflict and for a revision it cannot read: both are
    // resolved first, so that 1 means a conflict.
    const std::optional<QString> source =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!source)
        return std::nullopt;
    const std::optional<QString> target =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, targetRevision, error);
    if (!target)
        return std::nullopt;
    return answerOfYesOrNoRun(m_repository, inMemoryMergeArguments(*target, *source), error);
}

GitArguments ZODivMergeManager::inMemoryMergeArguments(const QString& firstParentHash,
                                                       const QString& secondParentHash)
{
    GitArguments arguments{QStringLiteral("merge-tree"), QStringLiteral("--write-tree"),
                           QStringLiteral("--no-messages"), QStringLiteral("--name-only")};
    arguments.addCommitHash(firstParentHash).addCommitHash(secondParentHash);
    return arguments;
}

std::optional<bool> ZODivMergeManager::revisionIsAncestor(const QString& ancestorRevision,
                                                          const QString& revision, ErrorPtr* error) const
{
    // merge-base exits with 1 for "no" and with 128 for a name it cannot read, but a revision that
    // names a tree or blob is not checked the same way by every git: both are resolved first.
    const std::optional<QString> ancestor =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, ancestorRevision, error);
    if (!ancestor)
        return std::nullopt;
    const std::optional<QString> descendant =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!descendant)
        return std::nullopt;
    GitArguments arguments{QStringLiteral("merge-base"), QStringLiteral("--is-ancestor")};
    arguments.addCommitHash(*ancestor).addCommitHash(*descendant);
    return answerOfYesOrNoRun(m_repository, arguments, error);
}
