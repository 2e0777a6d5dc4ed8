#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivConfig.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace {

// The state files, in the order `rev-parse --git-path` is asked for them.
enum StateFile {
    MergeHead,
    MergeMessage,
    SquashMessage,
    CherryPickHead,
    RevertHead,
    RebaseMerge,
    RebaseApply,
    Sequencer,
    BisectStart,
    MergeAutostash,
    CommitEditMessage,
    StateFileCount,
};
constexpr const char* stateFileNames[StateFileCount] = {
    "MERGE_HEAD",   "MERGE_MSG", "SQUASH_MSG",   "CHERRY_PICK_HEAD", "REVERT_HEAD",    "rebase-merge",
    "rebase-apply", "sequencer", "BISECT_START", "MERGE_AUTOSTASH",  "COMMIT_EDITMSG",
};

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString firstLine(const QString& path)
{
    const QByteArray contents = fileContents(path);
    return QString::fromUtf8(contents.left(contents.indexOf('\n')).trimmed());
}

// A commit's whole message as git stores it; nothing when git could not read it.
std::optional<QString> commitMessage(const ZODivRepository& repository, const QString& revision)
{
    GitArguments arguments{QStringLiteral("log"), QStringLiteral("--max-count=1"),
                           QStringLiteral("--no-show-signature"), QStringLiteral("--encoding=UTF-8"),
                           QStringLiteral("--format=%B")};
    arguments.addRevisions({revision});
    const std::optional<QByteArray> message = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
    return message ? std::optional<QString>(QString::fromUtf8(*message)) : std::nullopt;
}

// At an edit stop git names the commit it stopped at in "amend" and keeps that commit's message in
// "message", which an amend leaves as it was: once HEAD is another commit on the same parent, the
// amended message is the one that stands.
std::optional<QString> amendedStopMessage(const ZODivRepository& repository, const QDir& folder,
                                          const QString& headRevision)
{
    const QString stoppedAt = firstLine(folder.filePath(QStringLiteral("amend")));
    if (stoppedAt.isEmpty() || headRevision.isEmpty() || stoppedAt == headRevision)
        return std::nullopt;
    const auto parentOf = [&repository](const QString& hash) {
        return ZODivRepositoryCommand::commitHashForRevision(repository, hash + u'^', nullptr);
    };
    const std::optional<QString> parent = parentOf(headRevision);
    if (!parent || parent != parentOf(stoppedAt))
        return std::nullopt;
    return commitMessage(repository, headRevision);
}

// A message as a commit of it under commit.cleanup=whitespace stores it: lines without their
// trailing blanks, runs of blank lines made one, none at either end.
QString whitespaceCleaned(const QString& message)
{
    QStringList lines;
    for (QString line : message.split(u'\n')) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (!line.isEmpty() || (!lines.isEmpty() && !lines.last().isEmpty()))
            lines.append(line);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

// One line of a todo or done list as git reads it ("pick 1a2b3c4 Subject", "fixup -C 1a2b3c4",
// "exec make test"): the command by its long name, for which a short one ("p", "f", "x") stands,
// then a fixup's or merge's option, the words after them, and all after the command as written
// (an exec's command line). A blank or comment line has no command.
struct TodoLine {
    QByteArray command;
    QByteArray option;
    QList<QByteArray> words;
    QByteArray rest;
};

TodoLine todoLineFromText(const QByteArray& text)
{
    static const QHash<QByteArray, QByteArray> longNames{
        {"p", "pick"},  {"r", "reword"}, {"e", "edit"},  {"s", "squash"},
        {"f", "fixup"}, {"x", "exec"},   {"b", "break"}, {"d", "drop"},
        {"l", "label"}, {"t", "reset"},  {"m", "merge"}, {"u", "update-ref"}};
    TodoLine line;
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith('#'))
        return line;
    qsizetype commandEnd = 0;
    while (commandEnd < trimmed.size() && trimmed[commandEnd] != ' ' && trimmed[commandEnd] != '\t')
        ++commandEnd;
    line.command = trimmed.left(commandEnd);
    line.command = longNames.value(line.command, line.command);
    line.rest = trimmed.mid(commandEnd).trimmed();
    if (!line.rest.isEmpty())
        line.words = line.rest.simplified().split(' ');
    if (!line.words.isEmpty() && line.words.first().startsWith('-'))
        line.option = line.words.takeFirst();
    return line;
}

QList<TodoLine> todoLinesOfFile(const QString& path)
{
    QList<TodoLine> lines;
    for (const QByteArray& text : fileContents(path).split('\n'))
        lines.append(todoLineFromText(text));
    return lines;
}

// The step git lists as done last ("squash 1a2b3c4 Subject").
TodoLine lastDoneStep(const QDir& folder)
{
    return todoLineFromText(
        fileContents(folder.filePath(QStringLiteral("done"))).trimmed().split('\n').last());
}

// At a squash's or fixup's stop git's "message" holds the messages with its own comment lines
// between them, which its cleanup takes out together with the messages' own lines that start
// alike ("#12 fixed"): the messages are taken from the commits instead, joined as git joins them.
// The first is HEAD's (a reworded one's new message) while HEAD is that commit, the one picked
// before the chain once HEAD is git's own half-made squash. None where git's steps say otherwise.
std::optional<QString> squashStopMessage(const ZODivRepository& repository, const QDir& folder,
                                         const QString& headRevision)
{
    const QList<QByteArray> fixups =
        fileContents(folder.filePath(QStringLiteral("current-fixups"))).trimmed().split('\n');
    const QList<QByteArray> done =
        fileContents(folder.filePath(QStringLiteral("done"))).trimmed().split('\n');
    if (headRevision.isEmpty() || fixups.isEmpty() || done.size() <= fixups.size())
        return std::nullopt;
    QStringList squashed;
    if (fixups.size() == 1) {
        squashed.append(QString());
    } else {
        const TodoLine first = todoLineFromText(done[done.size() - fixups.size() - 1]);
        if (first.command != "pick" || first.words.isEmpty())
            return std::nullopt;
        squashed.append(QString::fromLatin1(first.words.first()));
    }
    for (const QByteArray& text : fixups) {
        const TodoLine line = todoLineFromText(text);
        if ((line.command != "squash" && line.command != "fixup") || !line.option.isEmpty() ||
            line.words.size() != 1)
            return std::nullopt;
        if (line.command == "squash")
            squashed.append(QString::fromLatin1(line.words.first()));
    }
    QStringList messages;
    for (const QString& revision : squashed) {
        const std::optional<QString> message =
            commitMessage(repository, revision.isEmpty() ? headRevision : revision);
        if (!message)
            return std::nullopt;
        messages.append(message->trimmed());
    }
    return messages.join(QStringLiteral("\n\n")) + u'\n';
}

// Stopped while it committed a squash or fixup (killed), git leaves no stop of its own ("message",
// "amend"), and its continue fails reading the stop's message: the combined message it was
// committing is still in SQUASH_MSG, which its commit removes once made.
bool isSquashUncommitted(const QDir& folder, const QString& squashMessagePath)
{
    if (QFileInfo::exists(folder.filePath(QStringLiteral("message"))) ||
        QFileInfo::exists(folder.filePath(QStringLiteral("amend"))) || !QFileInfo::exists(squashMessagePath))
        return false;
    const QByteArray command = lastDoneStep(folder).command;
    return command == "squash" || command == "fixup";
}

// Stopped while it committed a reword (killed), git leaves no stop of its own ("message",
// "amend") and its continue would keep the old message: the new one is then only in its editor's
// file, written after the step was listed done and no longer git's own draft with its hint.
std::optional<QString> uncommittedRewordMessage(const ZODivRepository& repository, const QDir& folder,
                                                const QString& editedMessagePath, const QString& headRevision)
{
    if (headRevision.isEmpty() || QFileInfo::exists(folder.filePath(QStringLiteral("message"))) ||
        QFileInfo::exists(folder.filePath(QStringLiteral("amend"))))
        return std::nullopt;
    const QString donePath = folder.filePath(QStringLiteral("done"));
    const TodoLine lastStep = lastDoneStep(folder);
    // Only a reword git took over as it was has HEAD at its commit: one picked anew leaves HEAD on
    // the commit below until its commit is made, and that commit keeps its own message.
    if (lastStep.command != "reword" || lastStep.words.isEmpty() ||
        !headRevision.startsWith(QString::fromLatin1(lastStep.words.first())))
        return std::nullopt;
    const QFileInfo edited(editedMessagePath);
    if (!edited.exists() || edited.lastModified() < QFileInfo(donePath).lastModified())
        return std::nullopt;
    const QString message = QString::fromUtf8(fileContents(editedMessagePath));
    if (message.trimmed().isEmpty() || message.contains(QLatin1String("# Please enter the commit message")))
        return std::nullopt;
    const std::optional<QString> headMessage = commitMessage(repository, headRevision);
    if (!headMessage || whitespaceCleaned(*headMessage) == whitespaceCleaned(message))
        return std::nullopt;
    return message;
}

// A message git prepared for the commit that concludes a merge, cherry-pick, revert or squash, as
// git's own commit would take it: its "# Conflicts:" and other comment lines left out, blank lines
// trimmed and runs of them made one, as git's cleanup makes them. git starts its comment lines with
// core.commentChar ("#" under "auto", which only its commit's editor settles): with another one set,
// a line of the message that starts with "#" is the message's own.
QString preparedMessage(const ZODivRepository& repository, const QString& path)
{
    const QString text = QString::fromUtf8(fileContents(path));
    if (text.isEmpty())
        return {};
    const QString setting = ZODivConfig::configWithRepository(repository)
                                .valueForKey(QStringLiteral("core.commentChar"), nullptr)
                                .value_or(QString());
    const QChar comment = setting.isEmpty() || setting == QLatin1String("auto") ? u'#' : setting.front();
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        const bool isBlank = line.trimmed().isEmpty();
        if (!line.startsWith(comment) && !(isBlank && (lines.isEmpty() || lines.last().trimmed().isEmpty())))
            lines.append(line);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

// The command of the first line of a cherry-pick or revert sequence's todo list; empty for none.
QString sequenceCommand(const QString& todo)
{
    for (const TodoLine& line : todoLinesOfFile(todo)) {
        if (line.command.isEmpty())
            continue;
        if (line.command == "pick")
            return QStringLiteral("cherry-pick");
        if (line.command == "revert")
            return QStringLiteral("revert");
        return {};
    }
    return {};
}

double modificationSeconds(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? double(info.lastModified().toMSecsSinceEpoch()) / 1000.0 : 0;
}

// The steps of a todo or done list, each as the commit it takes ("pick <hash>", "fixup -C <hash>",
// "merge -C <hash> <label>"); a merge made afresh ("merge <label>"), an exec and a break take none
// and are empty entries. The user's exec and break lines are steps as git counts them; comments and
// the labels, resets and ref updates of a rebase that keeps merges are left out: counted, they
// would tell of more steps than the rebase was asked for.
QStringList listedCommitSteps(const QString& path)
{
    QStringList steps;
    for (const TodoLine& line : todoLinesOfFile(path)) {
        if (line.command == "break" || (line.command == "exec" && !line.rest.isEmpty())) {
            steps.append(QString());
            continue;
        }
        if (line.rest.isEmpty())
            continue;
        static const QList<QByteArray> commands{"pick",  "reword", "edit", "squash",
                                                "fixup", "revert", "drop"};
        const bool isMerge = line.command == "merge";
        if (!isMerge && !commands.contains(line.command))
            continue;
        // "fixup -C <hash>" and "merge -C <hash>" name the commit after their option.
        if (isMerge && line.option.isEmpty())
            steps.append(QString());
        else if (!line.words.isEmpty())
            steps.append(QString::fromLatin1(line.words.first()));
    }
    return steps;
}

// The command of the last line of a done list when that line is an exec; empty otherwise.
QString lastExecCommand(const QString& path)
{
    const QList<TodoLine> lines = todoLinesOfFile(path);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->command.isEmpty())
            continue;
        return line->command == "exec" ? QString::fromUtf8(line->rest) : QString();
    }
    return {};
}

QString firstNamedCommit(const QStringList& steps)
{
    const auto named =
        std::find_if(steps.cbegin(), steps.cend(), [](const QString& step) { return !step.isEmpty(); });
    return named == steps.cend() ? QString() : *named;
}

QString lastNamedCommit(const QStringList& steps)
{
    const auto named =
        std::find_if(steps.crbegin(), steps.crend(), [](const QString& step) { return !step.isEmpty(); });
    return named == steps.crend() ? QString() : *named;
}

unsigned numberInFile(const QString& path)
{
    return firstLine(path).toUInt();
}

// git writes "detached HEAD" for a rebase that began off any branch.
QString branchInFile(const QString& path)
{
    const QString name = firstLine(path);
    return name.startsWith(QLatin1String("refs/")) ? name : QString();
}

} // namespace

ZODivMergeManager::ZODivMergeManager(ZODivRepository repository)
    : m_repository(std::move(repository))
{
}

ZODivMergeManager ZODivMergeManager::mergeManagerWithRepository(const ZODivRepository& repository)
{
    return ZODivMergeManager(repository);
}

std::optional<QString> ZODivMergeManager::headBranchRefName() const
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        m_repository, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")},
        ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    if (!output)
        return std::nullopt;
    return QString::fromUtf8(output->trimmed());
}

std::optional<QString> ZODivMergeManager::storePreparedMessage(const QString& message, ErrorPtr* error) const
{
    const std::optional<QStringList> paths = ZODivRepositoryCommand::gitDirectoryFilePaths(
        m_repository,
        {QStringLiteral("MERGE_MSG"), QStringLiteral("MERGE_HEAD"), QStringLiteral("CHERRY_PICK_HEAD"),
         QStringLiteral("REVERT_HEAD")},
        error);
    if (!paths)
        return std::nullopt;
    // A file left after git ended its process would be the next commit's message in a terminal.
    const auto isInProgress = [&paths] {
        return paths->size() == 4 && std::any_of(paths->cbegin() + 1, paths->cend(),
                                                 [](const QString& path) { return QFileInfo::exists(path); });
    };
    if (!QFileInfo::exists(paths->first()) || !isInProgress()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("No merge, cherry-pick or revert in progress keeps a "
                                              "message.")}}));
        return std::nullopt;
    }
    QSaveFile file(paths->first());
    const QByteArray text = message.endsWith(u'\n') ? message.toUtf8() : message.toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                                    {{QString::fromLatin1(ErrorFailureReasonKey), file.errorString()}}));
        return std::nullopt;
    }
    // git may have ended the process (a commit, an abort) while the file was written.
    if (!isInProgress()) {
        QFile::remove(paths->first());
        return std::nullopt;
    }
    return preparedMessage(m_repository, paths->first());
}

std::optional<ZODivMergeState> ZODivMergeManager::mergeState(ErrorPtr* error) const
{
    QStringList names;
    for (const char* name : stateFileNames)
        names.append(QString::fromLatin1(name));
    const std::optional<QStringList> found =
        ZODivRepositoryCommand::gitDirectoryFilePaths(m_repository, names, error);
    if (!found)
        return std::nullopt;
    if (found->isEmpty())
        return ZODivMergeState();
    const QStringList& paths = *found;

    ZODivMergeState state;
    const std::optional<QByteArray> head =
        ZODivRepositoryCommand::outputOfRun(m_repository,
                                            {QStringLiteral("rev-parse"), QStringLiteral("-q"),
                                             QStringLiteral("--verify"), QStringLiteral("HEAD")},
                                            ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
    const QString headRevision = head ? QString::fromLatin1(head->trimmed()) : QString();
    // The number of commits done and of those still to come.
    const auto sequence = [&state](const QString& todo, const QString& done) {
        const QStringList next = listedCommitSteps(todo);
        const QStringList last = listedCommitSteps(done);
        state.nextSequenceRevision = firstNamedCommit(next);
        state.lastSequenceRevision = lastNamedCommit(last);
        return std::pair{unsigned(last.size()), unsigned(next.size())};
    };

    // A cherry-pick's or revert's lists of several commits.
    const QString sequencerTodo = QDir(paths[Sequencer]).filePath(QStringLiteral("todo"));
    const QString sequencerDone = QDir(paths[Sequencer]).filePath(QStringLiteral("done"));
    if (QFileInfo(paths[RebaseMerge]).isDir()) {
        const QDir folder(paths[RebaseMerge]);
        // Git writes "interactive" for every rebase of the merge backend; only a plain one drops
        // commits that became empty without asking.
        const bool isInteractive =
            QFileInfo::exists(folder.filePath(QStringLiteral("interactive"))) &&
            !QFileInfo::exists(folder.filePath(QStringLiteral("drop_redundant_commits")));
        state.currentMergeMode = isInteractive ? 4 : 3;
        state.originalRevision = firstLine(folder.filePath(QStringLiteral("orig-head")));
        state.mergedRevision = firstLine(folder.filePath(QStringLiteral("onto")));
        state.rebasedBranch = branchInFile(folder.filePath(QStringLiteral("head-name")));
        // While a squash or fixup is made, the message is the commits' own, joined; a picked
        // commit's message is committed as it stands.
        const QString message = folder.filePath(QStringLiteral("message"));
        const bool isSquashing = QFileInfo::exists(folder.filePath(QStringLiteral("current-fixups")));
        if (const std::optional<QString> amended = amendedStopMessage(m_repository, folder, headRevision))
            state.mergeCommitMessage = *amended;
        else if (const std::optional<QString> squashed =
                     isSquashing ? squashStopMessage(m_repository, folder, headRevision) : std::nullopt)
            state.mergeCommitMessage = *squashed;
        else if (isSquashing)
            state.mergeCommitMessage = preparedMessage(m_repository, message);
        else
            state.mergeCommitMessage = QString::fromUtf8(fileContents(message));
        if (const std::optional<QString> reword =
                uncommittedRewordMessage(m_repository, folder, paths[CommitEditMessage], headRevision)) {
            state.mergeCommitMessage = *reword;
            state.isRewordUncommitted = true;
        } else if (isSquashUncommitted(folder, paths[SquashMessage])) {
            state.mergeCommitMessage = preparedMessage(m_repository, paths[SquashMessage]);
            state.isSquashUncommitted = true;
        }
        // At a squash's stop git names HEAD in "amend" until the squash is made.
        state.isSquashingIntoHEAD = state.isSquashUncommitted ||
                                    (isSquashing && !headRevision.isEmpty() &&
                                     firstLine(folder.filePath(QStringLiteral("amend"))) == headRevision);
        // git prepares the step's message in MERGE_MSG too, which a commit made at the stop (in a
        // terminal) removes; an edit stop has made its commit already ("amend"). A squash or fixup
        // stopped on conflicts names the commit it goes into in "amend" instead, and is made from
        // what is staged onto it as well.
        const QByteArray stepCommand = lastDoneStep(folder).command;
        const bool isFoldPending = isSquashing && state.isSquashingIntoHEAD && !state.isSquashUncommitted &&
                                   QList<QByteArray>{"squash", "fixup"}.contains(stepCommand);
        const bool isPickPending = !isSquashing &&
                                   !QFileInfo::exists(folder.filePath(QStringLiteral("amend"))) &&
                                   QList<QByteArray>{"pick", "reword", "edit"}.contains(stepCommand);
        state.isStoppedCommitPending = QFileInfo::exists(message) && QFileInfo::exists(paths[MergeMessage]) &&
                                       (isPickPending || isFoldPending);
        state.mergeTimestamp = modificationSeconds(folder.filePath(QStringLiteral("onto")));
        state.autostash = firstLine(folder.filePath(QStringLiteral("autostash")));
        // git's own count of the steps (msgnum, end) takes in a --rebase-merges list's labels and resets.
        const auto [done, toCome] = sequence(folder.filePath(QStringLiteral("git-rebase-todo")),
                                             folder.filePath(QStringLiteral("done")));
        state.nextSequenceStep = done;
        state.lastSequenceStep = done + toCome;
        // git 2.39 puts a failed exec that it reschedules back on the todo list and records the
        // step before it again as done: only one it does not run again is named.
        state.stoppedExecCommand = lastExecCommand(folder.filePath(QStringLiteral("done")));
        // git checks out the new base only once the todo list is edited, before the first step.
        state.isBeforeCheckoutOfNewBase = done == 0 && headRevision != state.mergedRevision;
        state.signsAsStarted = firstLine(folder.filePath(QStringLiteral("gpg_sign_opt"))).startsWith(u"-S");
    } else if (QFileInfo(paths[RebaseApply]).isDir()) {
        // `git am` shares the folder with the rebase of the apply backend and marks it "applying".
        const QDir folder(paths[RebaseApply]);
        const bool isApplyingPatches = QFileInfo::exists(folder.filePath(QStringLiteral("applying")));
        state.currentMergeMode = isApplyingPatches ? 7 : 3;
        state.originalRevision =
            isApplyingPatches ? headRevision : firstLine(folder.filePath(QStringLiteral("orig-head")));
        state.mergedRevision = firstLine(folder.filePath(QStringLiteral("onto")));
        if (!isApplyingPatches) {
            state.rebasedBranch = branchInFile(folder.filePath(QStringLiteral("head-name")));
            state.autostash = firstLine(folder.filePath(QStringLiteral("autostash")));
        }
        state.nextSequenceStep = numberInFile(folder.filePath(QStringLiteral("next")));
        state.lastSequenceStep = numberInFile(folder.filePath(QStringLiteral("last")));
        if (isApplyingPatches) {
            state.mergeCommitMessage =
                QString::fromUtf8(fileContents(folder.filePath(QStringLiteral("final-commit"))));
            // git keeps the patch it stopped at here, empty for a patch that has no changes.
            state.hasUnappliedPatch = QFileInfo(folder.filePath(QStringLiteral("patch"))).size() > 0;
        }
        state.mergeTimestamp = modificationSeconds(
            folder.filePath(isApplyingPatches ? QStringLiteral("last") : QStringLiteral("onto")));
    } else if (QFileInfo::exists(paths[MergeHead])) {
        state.currentMergeMode = 1;
        state.mergedRevision = firstLine(paths[MergeHead]);
        state.mergeTimestamp = modificationSeconds(paths[MergeHead]);
    } else if (QFileInfo::exists(paths[CherryPickHead]) || QFileInfo::exists(paths[RevertHead])) {
        const bool isCherryPick = QFileInfo::exists(paths[CherryPickHead]);
        const QString& headFile = isCherryPick ? paths[CherryPickHead] : paths[RevertHead];
        state.currentMergeMode = isCherryPick ? 5 : 6;
        state.mergedRevision = firstLine(headFile);
        state.mergeTimestamp = modificationSeconds(headFile);
        // git keeps the commit it stopped at first in the todo list: its length counts that commit
        // and those still to come.
        state.lastSequenceStep = sequence(sequencerTodo, sequencerDone).second;
    } else if (QFileInfo::exists(paths[SquashMessage])) {
        state.currentMergeMode = 2;
        state.mergeCommitMessage = QString::fromUtf8(fileContents(paths[SquashMessage]));
        state.mergeTimestamp = modificationSeconds(paths[SquashMessage]);
    } else if (const QString command = sequenceCommand(sequencerTodo); !command.isEmpty()) {
        // A stop committed without git's own continue (in a terminal, or from the composer)
        // leaves only git's lists: the sequence is still in progress, and its list still starts
        // with the commit just made, which "--continue" passes over.
        state.currentMergeMode = command == QLatin1String("cherry-pick") ? 5 : 6;
        state.mergeTimestamp = modificationSeconds(sequencerTodo);
        state.lastSequenceStep = sequence(sequencerTodo, sequencerDone).second;
    }
    if (state.currentMergeMode == 1 || state.currentMergeMode == 5 || state.currentMergeMode == 6) {
        state.originalRevision = headRevision;
        state.mergeCommitMessage = preparedMessage(m_repository, paths[MergeMessage]);
    }
    if (state.currentMergeMode == 2)
        state.originalRevision = headRevision;
    // git's commit that concludes the merge applies it, as its abort does.
    if (state.currentMergeMode == 1 || state.currentMergeMode == 2)
        state.autostash = firstLine(paths[MergeAutostash]);
    state.bisectStart = firstLine(paths[BisectStart]);
    return state;
}
