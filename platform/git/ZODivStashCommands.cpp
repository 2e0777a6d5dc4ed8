#include "ZODivStashCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivDiffParser.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRef.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr char StashRefName[] = "refs/stash";
// Hash, parents, commit time, reflog subject, commit subject: NUL-ended, since `-z` ends each
// record with NUL.
constexpr qsizetype StashFieldCount = 5;

std::optional<QByteArray> outputOfStashRun(const ZODivRepository& repository, const GitArguments& arguments,
                                           ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// For the commands given paths: each is a name, never a pattern ("*.txt" is that one file).
std::optional<QByteArray> outputOfStashRunWithPaths(const ZODivRepository& repository,
                                                    const GitArguments& arguments, ErrorPtr* error,
                                                    const QMap<QString, QString>& environment = {})
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->arguments.prepend(QStringLiteral("--literal-pathspecs"));
    request->environment.insert(environment);
    return GitRunner::outputOfRun(*request, error);
}

ErrorPtr makeError(ZODivErrorCode code, QVariantMap userInfo = {})
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code), std::move(userInfo));
}

// Git's stash message reads "On <branch>: <message>" for a stash saved with a message and
// "WIP on <branch>: <commit> <subject>" for one without; ref names hold no ':'. Answers whether
// the subject is one of those, with the branch and the message given, if any.
bool readStashMessage(const QString& subject, QString* branch, QString* userMessage)
{
    const qsizetype separator = subject.indexOf(QLatin1String(": "));
    for (const QLatin1String prefix : {QLatin1String("On "), QLatin1String("WIP on ")}) {
        if (separator > 0 && subject.startsWith(prefix)) {
            *branch = subject.mid(prefix.size(), separator - prefix.size());
            if (prefix == QLatin1String("On "))
                *userMessage = subject.mid(separator + 2);
            return true;
        }
    }
    return false;
}

// The reflog subject is the message the stash was stored with; the stash commit's own subject is
// git's message from the save, which still names the branch when `git stash store -m` gave the
// entry a free message of its own.
void readSubjects(const QString& reflogSubject, const QString& commitSubject, ZODivStash& stash)
{
    stash.message = reflogSubject;
    stash.gitMessage = reflogSubject;
    if (readStashMessage(reflogSubject, &stash.originBranch, &stash.userMessage))
        return;
    stash.userMessage = reflogSubject;
    QString ignoredMessage;
    readStashMessage(commitSubject, &stash.originBranch, &ignoredMessage);
}

// git 2.39 fills in the branch of "On <branch>: <message>" only after it has looked into the
// submodules, whose own checked-out branch can take its place; the index commit's subject, "index on
// <branch>: <commit> <subject>", is written before that and names the branch the stash was saved on.
bool readIndexCommitSubject(const QString& subject, QString* branch)
{
    const QLatin1String prefix("index on ");
    const qsizetype separator = subject.indexOf(QLatin1String(": "));
    if (!subject.startsWith(prefix) || separator <= prefix.size())
        return false;
    *branch = subject.mid(prefix.size(), separator - prefix.size());
    return true;
}

// The subject of each stash's index commit, by the commit's hash.
std::optional<QHash<QString, QString>> indexCommitSubjects(const ZODivRepository& repository,
                                                           const QList<ZODivStash>& stashes, ErrorPtr* error)
{
    QByteArray input;
    for (const ZODivStash& stash : stashes)
        input += stash.indexCommitHash.toLatin1() + '\n';
    GitArguments arguments{QStringLiteral("log"),
                           QStringLiteral("-z"),
                           QStringLiteral("--no-color"),
                           QStringLiteral("--no-walk=unsorted"),
                           QStringLiteral("--stdin"),
                           QStringLiteral("--encoding=UTF-8"),
                           QStringLiteral("--format=%H%x00%s")};
    arguments.setStandardInput(input);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    QList<QByteArray> fields = output->split('\0');
    // -z ends the last record with a NUL of its own, or not, by git's version.
    if (!fields.isEmpty() && fields.last().isEmpty() && fields.size() % 2 == 1)
        fields.removeLast();
    if (fields.size() % 2 != 0) {
        setError(error,
                 makeError(ZODivErrorCode::OutputParse, {{QString::fromLatin1(ZODivOutputParserNameErrorKey),
                                                          QStringLiteral("stash index commits")}}));
        return std::nullopt;
    }
    QHash<QString, QString> subjects;
    for (qsizetype first = 0; first < fields.size(); first += 2)
        subjects.insert(QString::fromLatin1(fields[first].trimmed()), QString::fromUtf8(fields[first + 1]));
    return subjects;
}

std::optional<QList<ZODivStash>> stashesFromOutput(const QByteArray& output, ErrorPtr* error)
{
    QList<QByteArray> fields = output.split('\0');
    // The piece after the last record's NUL.
    if (!fields.isEmpty() && fields.last().trimmed().isEmpty())
        fields.removeLast();
    QList<ZODivStash> stashes;
    if (fields.size() % StashFieldCount != 0) {
        setError(error,
                 makeError(ZODivErrorCode::OutputParse, {{QString::fromLatin1(ZODivOutputParserNameErrorKey),
                                                          QStringLiteral("stash list")}}));
        return std::nullopt;
    }
    for (qsizetype first = 0; first < fields.size(); first += StashFieldCount) {
        const QByteArray hash = fields[first].trimmed();
        const QList<QByteArray> parents = fields[first + 1].split(' ');
        bool isTime = false;
        const qint64 time = fields[first + 2].toLongLong(&isTime);
        const bool parentsValid = std::all_of(parents.cbegin(), parents.cend(),
                                              [](const QByteArray& p) { return ZODivRef::isObjectName(p); });
        if (!ZODivRef::isObjectName(hash) || parents.size() < 2 || !parentsValid || !isTime) {
            setError(error, makeError(ZODivErrorCode::OutputParse,
                                      {{QString::fromLatin1(ZODivOutputParserNameErrorKey),
                                        QStringLiteral("stash list")},
                                       {QString::fromLatin1(ZODivOutputParserLineErrorKey),
                                        QString::fromUtf8(fields[first])}}));
            return std::nullopt;
        }
        ZODivStash stash;
        stash.index = int(stashes.size());
        stash.fullRefName = QStringLiteral("stash@{%1}").arg(stash.index);
        stash.commitHash = QString::fromLatin1(hash);
        stash.originCommitHash = QString::fromLatin1(parents[0]);
        stash.indexCommitHash = QString::fromLatin1(parents[1]);
        if (parents.size() > 2)
            stash.untrackedFilesCommitHash = QString::fromLatin1(parents[2]);
        stash.creationDate = QDateTime::fromSecsSinceEpoch(time);
        readSubjects(QString::fromUtf8(fields[first + 3]), QString::fromUtf8(fields[first + 4]), stash);
        stashes.append(stash);
    }
    return stashes;
}

// The staged paths outside a partial save, which its own index leaves out, and the renames it saves.
struct StagedElsewhere {
    QList<QByteArray> paths;
    // Of the renames saved: once saved, they are back as they are in HEAD.
    QList<QByteArray> renameSources;
};

// The staged changes against HEAD as pairs of path and, for a rename or copy, its source.
std::optional<QList<QPair<QByteArray, QByteArray>>> stagedChanges(const ZODivRepository& repository,
                                                                  ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("diff"),  QStringLiteral("--cached"),
                           QStringLiteral("--raw"), QStringLiteral("-z"),
                           QStringLiteral("-M"),    QStringLiteral("--no-ext-diff")};
    // Nothing can be stashed before the first commit; git's save says so.
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(repository, QStringLiteral("HEAD"), nullptr);
    if (!head)
        return QList<QPair<QByteArray, QByteArray>>();
    arguments.addRevision(*head);
    const std::optional<QByteArray> output = outputOfStashRun(repository, arguments, error);
    if (!output)
        return std::nullopt;
    const std::optional<QList<ZODivDiff>> diffs =
        ZODivDiffParser::diffsFromOutput(*output, true, error, false);
    if (!diffs)
        return std::nullopt;
    QList<QPair<QByteArray, QByteArray>> changes;
    for (const ZODivDiff& diff : *diffs)
        changes.append({diff.filePathBytes(), diff.isFileStatusRenamed() || diff.isFileStatusCopied()
                                                  ? diff.oldFilePathBytes()
                                                  : QByteArray()});
    return changes;
}

// git's partial stash records the whole index, so staged changes of other paths would travel in
// the stash and come back with it; and a rename stashed by one side only leaves the other behind.
// So a rename chosen by either side is stashed whole, and the other staged paths are unstaged in an
// index of the save's own (indexWithoutOtherStagedChanges).
std::optional<StagedElsewhere> stagedChangesOfOtherPaths(const ZODivRepository& repository,
                                                         QList<QByteArray>& paths, ErrorPtr* error)
{
    const auto changes = stagedChanges(repository, error);
    if (!changes)
        return std::nullopt;
    StagedElsewhere staged;
    // git takes a path for a stash only when the index has it, which the source of a staged rename
    // it has not: the rename goes by its destination, and the source is brought back afterwards.
    for (const auto& [path, source] : *changes) {
        if (source.isEmpty() || !(paths.contains(path) || paths.contains(source)))
            continue;
        paths.removeAll(source);
        if (!paths.contains(path))
            paths.append(path);
        staged.renameSources.append(source);
    }
    for (const auto& [path, source] : *changes) {
        if (paths.contains(path))
            continue;
        staged.paths.append(path);
        if (!source.isEmpty() && !staged.paths.contains(source))
            staged.paths.append(source);
    }
    return staged;
}

// The index and the copy of it a partial save runs on ("velto-stash-index" in the Git directory).
struct IndexFiles {
    QString index;
    QString copy;
};

// Refused (IndexLocked) while index.lock stands: git's own save refuses a locked index before it
// writes anything, but on the copy it would not see the lock, and the reset of the stashed paths
// in the index would then fail once the stash was made.
std::optional<IndexFiles> unlockedIndexFiles(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QStringList> files = ZODivRepositoryCommand::gitDirectoryFilePaths(
        repository, {QStringLiteral("index"), QStringLiteral("velto-stash-index")}, error);
    if (!files)
        return std::nullopt;
    if (files->size() < 2) {
        setError(error,
                 makeError(ZODivErrorCode::OutputParse, {{QString::fromLatin1(ZODivOutputParserNameErrorKey),
                                                          QStringLiteral("git paths")}}));
        return std::nullopt;
    }
    if (QFileInfo::exists(files->at(0) + QStringLiteral(".lock"))) {
        setError(error, makeError(ZODivErrorCode::IndexLocked,
                                  {{QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}}));
        return std::nullopt;
    }
    return IndexFiles{files->at(0), files->at(1)};
}

// A copy left by a save that Velto did not see to its end (killed, a crash) holds nothing that the
// index and the stash lack: it goes, with a lock its git left, unless a git still runs there.
bool removeLeftCopyOfIndex(const ZODivRepository& repository, const IndexFiles& files, ErrorPtr* error)
{
    const QString lock = files.copy + QStringLiteral(".lock");
    if (!QFileInfo::exists(files.copy) && !QFileInfo::exists(lock))
        return true;
    if (const auto running =
            GitRunner::otherGitProcessIn({repository.path(), QFileInfo(files.index).absolutePath()})) {
        setError(error, makeError(ZODivErrorCode::IndexLocked,
                                  {{QString::fromLatin1(ErrorFailureReasonKey),
                                    QStringLiteral("Another Git process seems to be running in this "
                                                   "repository: “%1” (process %2). Try again once it has "
                                                   "ended.")
                                        .arg(running->commandLine)
                                        .arg(running->processId)},
                                   {QString::fromLatin1(ErrorFilePathKey), files.copy}}));
        return false;
    }
    for (const QString& path : {lock, files.copy}) {
        QFile file(path);
        if (file.exists() && !file.remove()) {
            setError(error, makeError(ZODivErrorCode::Generic,
                                      {{QString::fromLatin1(ErrorFailureReasonKey), file.errorString()},
                                       {QString::fromLatin1(ErrorFilePathKey), path}}));
            return false;
        }
    }
    return true;
}

// A copy of the index without the staged changes of the other paths, for the save to run on: the
// repository's own index keeps them at every step, where unstaging and restaging them there lost
// them to a Velto killed in between. The variables that point git at it; none on failure, and then
// no copy left.
std::optional<QMap<QString, QString>> indexWithoutOtherStagedChanges(const ZODivRepository& repository,
                                                                     const IndexFiles& files,
                                                                     const StagedElsewhere& staged,
                                                                     ErrorPtr* error)
{
    QFile index(files.index);
    if (!index.copy(files.copy)) {
        setError(error, makeError(ZODivErrorCode::Generic,
                                  {{QString::fromLatin1(ErrorFailureReasonKey), index.errorString()},
                                   {QString::fromLatin1(ErrorFilePathKey), files.copy}}));
        return std::nullopt;
    }
    const QMap<QString, QString> environment{{QStringLiteral("GIT_INDEX_FILE"), files.copy}};
    GitArguments unstage{QStringLiteral("reset"), QStringLiteral("--quiet")};
    unstage.addPathBytes(staged.paths).passPathsOnStandardInput();
    if (!outputOfStashRunWithPaths(repository, unstage, error, environment)) {
        QFile::remove(files.copy);
        return std::nullopt;
    }
    return environment;
}

// The sources of saved renames, as they are in HEAD again.
bool bringBackRenameSources(const ZODivRepository& repository, const StagedElsewhere& staged, ErrorPtr* error)
{
    if (staged.renameSources.isEmpty())
        return true;
    // restore runs the post-checkout hook, to which git passes on --literal-pathspecs; and under
    // submodule.recurse it would reset the work inside a submodule it names.
    GitArguments restore{QStringLiteral("restore"), QStringLiteral("--staged"), QStringLiteral("--worktree"),
                         QStringLiteral("--source=HEAD"), QStringLiteral("--no-recurse-submodules")};
    restore.addPathBytes(staged.renameSources).takePathsLiterally().passPathsOnStandardInput();
    return outputOfStashRun(repository, restore, error).has_value();
}

// After a save on an index of its own: the stashed paths' entries of the repository's index as the
// save left them in its own, HEAD's (with --keep-index the save leaves them as they were).
bool unstageStashedPaths(const ZODivRepository& repository, const QList<QByteArray>& paths, ErrorPtr* error)
{
    GitArguments unstage{QStringLiteral("reset"), QStringLiteral("--quiet")};
    unstage.addPathBytes(paths).passPathsOnStandardInput();
    return outputOfStashRunWithPaths(repository, unstage, error).has_value();
}

// git 2.39 stores the stash of chosen paths, then fails to take back their changes when each
// path's file and index already are as in HEAD ("No valid patches in input"): that is the state
// the save leaves, so the save went through. Not so with --keep-index, where git would still have
// put the kept index back into the files.
bool isSaveWithNothingToTakeBack(const ZODivRepository& repository, const ErrorPtr& saveError,
                                 const QString& stashBefore)
{
    if (!saveError ||
        !ZODivErrorClassifier::reportsStashSaveWithNothingToTakeBack(
            saveError->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString()))
        return false;
    const std::optional<QString> after = ZODivStashCommands::newestStashCommitHash(repository, nullptr);
    return after && *after != stashBefore;
}

// The entry at that position ("stash@{<n>}"), as the list reads now.
bool dropStashEntry(const ZODivRepository& repository, const QString& stashRefName, ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("drop"), QStringLiteral("--quiet")};
    arguments.addRevision(stashRefName);
    return outputOfStashRun(repository, arguments, error).has_value();
}

} // namespace

namespace ZODivStashCommands {

std::optional<QString> newestStashCommitHash(const ZODivRepository& repository, ErrorPtr* error)
{
    ErrorPtr lookupError;
    const std::optional<QString> hash = ZODivRepositoryCommand::commitHashForRevision(
        repository, QString::fromLatin1(StashRefName), &lookupError);
    if (hash)
        return hash;
    if (lookupError && lookupError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
        return QString();
    setError(error, lookupError);
    return std::nullopt;
}

std::optional<bool> hasLocalChanges(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository,
        {QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("--untracked-files=no"),
         QStringLiteral("--ignore-submodules=all"), QStringLiteral("-z")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!output)
        return std::nullopt;
    // Without untracked files every record is a changed entry; headers need --branch, not given.
    return !output->isEmpty();
}

std::optional<QList<ZODivStash>> allStashes(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository,
        // The messages in UTF-8 whatever i18n.logOutputEncoding says, as they are read.
        {QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("-z"), QStringLiteral("--no-color"),
         QStringLiteral("--encoding=UTF-8"), QStringLiteral("--format=%H%x00%P%x00%ct%x00%gs%x00%s")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!output)
        return std::nullopt;
    std::optional<QList<ZODivStash>> stashes = stashesFromOutput(*output, error);
    if (!stashes || stashes->isEmpty())
        return stashes;
    const std::optional<QHash<QString, QString>> subjects = indexCommitSubjects(repository, *stashes, error);
    if (!subjects)
        return std::nullopt;
    for (ZODivStash& stash : *stashes) {
        const QString namedInMessage = stash.originBranch;
        readIndexCommitSubject(subjects->value(stash.indexCommitHash), &stash.originBranch);
        // The message names that branch too, and reads as the save was, so that what quotes it (the
        // row's tip, the alerts, a restore) names the branch the row shows.
        if (stash.originBranch != namedInMessage && !stash.userMessage.isEmpty() &&
            stash.message == QStringLiteral("On %1: %2").arg(namedInMessage, stash.userMessage))
            stash.message = QStringLiteral("On %1: %2").arg(stash.originBranch, stash.userMessage);
    }
    return stashes;
}

std::optional<QString> saveStash(const ZODivRepository& repository, const QString& message,
                                 const SaveOptions& options, const QList<QByteArray>& paths, ErrorPtr* error)
{
    const std::optional<QString> before = newestStashCommitHash(repository, error);
    if (!before)
        return std::nullopt;
    QList<QByteArray> stashedPaths = paths;
    std::optional<StagedElsewhere> stagedElsewhere;
    QMap<QString, QString> ownIndex;
    if (!paths.isEmpty()) {
        stagedElsewhere = stagedChangesOfOtherPaths(repository, stashedPaths, error);
        if (!stagedElsewhere)
            return std::nullopt;
        const std::optional<IndexFiles> files = unlockedIndexFiles(repository, error);
        if (!files || !removeLeftCopyOfIndex(repository, *files, error))
            return std::nullopt;
        if (!stagedElsewhere->paths.isEmpty()) {
            const std::optional<QMap<QString, QString>> environment =
                indexWithoutOtherStagedChanges(repository, *files, *stagedElsewhere, error);
            if (!environment)
                return std::nullopt;
            ownIndex = *environment;
        }
    }
    // Not quiet: --quiet also silences git's one line of reason when the save fails ("Cannot save
    // the current status", as when another git holds refs/stash).
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("push")};
    arguments.addIf(options.includesUntrackedFiles, QStringLiteral("--include-untracked"));
    arguments.addIf(options.keepsIndex, QStringLiteral("--keep-index"));
    if (!message.isEmpty())
        arguments.add({QStringLiteral("--message"), message});
    if (!stashedPaths.isEmpty())
        arguments.addPathBytes(stashedPaths).passPathsOnStandardInput();
    ErrorPtr saveError;
    // Without paths git's own run takes the whole tree (its ":/" is a pattern).
    const std::optional<QByteArray> saveOutput =
        stashedPaths.isEmpty() ? outputOfStashRun(repository, arguments, &saveError)
                               : outputOfStashRunWithPaths(repository, arguments, &saveError, ownIndex);
    if (!ownIndex.isEmpty())
        QFile::remove(ownIndex.first());
    if (!saveOutput && (stashedPaths.isEmpty() || options.keepsIndex ||
                        !isSaveWithNothingToTakeBack(repository, saveError, *before))) {
        setError(error, saveError);
        return std::nullopt;
    }
    if (!ownIndex.isEmpty() && !options.keepsIndex && !unstageStashedPaths(repository, stashedPaths, error))
        return std::nullopt;
    if (stagedElsewhere && !bringBackRenameSources(repository, *stagedElsewhere, error))
        return std::nullopt;
    // With nothing to save git answers "No local changes to save" and succeeds; its answer is shown.
    const std::optional<QString> after = newestStashCommitHash(repository, error);
    if (!after)
        return std::nullopt;
    if (*after == *before) {
        setError(error, makeError(ZODivErrorCode::StashNoLocalChanges,
                                  {{QString::fromLatin1(ZODivCommandStandardOutputErrorKey),
                                    QString::fromUtf8(saveOutput.value_or(QByteArray()).trimmed())}}));
        return std::nullopt;
    }
    return after;
}

bool applyStash(const ZODivRepository& repository, const QString& commitHash, bool restoresIndex,
                ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("apply"), QStringLiteral("--quiet")};
    arguments.addIf(restoresIndex, QStringLiteral("--index"));
    arguments.addRevision(commitHash);
    return outputOfStashRun(repository, arguments, error).has_value();
}

bool isIndexRefusal(const ErrorPtr& error)
{
    return error && error->domain() == QLatin1String(ZODivErrorDomain) &&
           error->code() == int(ZODivErrorCode::CommandFailed) &&
           ZODivErrorClassifier::reportsStashIndexNotRestorable(
               error->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString());
}

bool dropStash(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error,
               int* droppedPosition, QString* droppedMessage)
{
    const std::optional<QList<ZODivStash>> stashes = allStashes(repository, error);
    if (!stashes)
        return false;
    const auto stash = std::find_if(stashes->cbegin(), stashes->cend(),
                                    [&](const ZODivStash& s) { return s.commitHash == commitHash; });
    if (stash == stashes->cend()) {
        setError(error, makeError(ZODivErrorCode::UnknownRevision,
                                  {{QString::fromLatin1(ZODivRevisionErrorKey), commitHash}}));
        return false;
    }
    if (!dropStashEntry(repository, stash->fullRefName, error))
        return false;
    if (droppedPosition)
        *droppedPosition = stash->index;
    if (droppedMessage)
        *droppedMessage = stash->gitMessage;
    return true;
}

bool storeStash(const ZODivRepository& repository, const QString& commitHash, const QString& message,
                ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("store"), QStringLiteral("--quiet")};
    if (!message.isEmpty())
        arguments.add({QStringLiteral("--message"), message});
    arguments.addRevision(commitHash);
    return outputOfStashRun(repository, arguments, error).has_value();
}

// git stores a stash only on top. The newer ones are stored again above it and only then their
// former entries dropped, so that an end midway leaves a stash listed twice, never not at all.
bool storeStashAtPosition(const ZODivRepository& repository, const QString& commitHash,
                          const QString& message, int position, ErrorPtr* error)
{
    const std::optional<QList<ZODivStash>> before = allStashes(repository, error);
    if (!before)
        return false;
    const qsizetype newer = std::clamp<qsizetype>(position, 0, before->size());
    if (!storeStash(repository, commitHash, message, error))
        return false;
    for (qsizetype i = newer - 1; i >= 0; --i)
        if (!storeStash(repository, (*before)[i].commitHash, (*before)[i].gitMessage, error))
            return false;
    const std::optional<QList<ZODivStash>> after = allStashes(repository, error);
    if (!after)
        return false;
    // The former entries lie right below the restored stash, unless another git changed the list.
    for (qsizetype i = 0; i < newer; ++i) {
        const qsizetype former = newer + 1 + i;
        if (former >= after->size() || (*after)[former].commitHash != (*before)[i].commitHash) {
            setError(error,
                     makeError(ZODivErrorCode::UnknownRevision,
                               {{QString::fromLatin1(ZODivRevisionErrorKey), (*before)[i].commitHash}}));
            return false;
        }
    }
    // The deepest first: dropping it renumbers none of the others.
    for (qsizetype former = 2 * newer; former > newer; --former)
        if (!dropStashEntry(repository, (*after)[former].fullRefName, error))
            return false;
    return true;
}

int positionOfStashRefName(const QString& refName)
{
    static const QRegularExpression stashRefName(QStringLiteral("^stash@\\{(\\d+)\\}$"));
    const QRegularExpressionMatch match = stashRefName.match(refName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace ZODivStashCommands
