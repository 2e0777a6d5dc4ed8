#include "ZODivMergeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "HelperProgramLocator.h"
#include "ZODivCommit.h"
#include "ZODivError.h"
#include "ZODivLogOptions.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

QMutex editorToolPathMutex;
QString customEditorToolPath;

std::optional<QByteArray> outputOfRun(const ZODivRepository& repository, const GitArguments& arguments,
                                      ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// The paths of the index and the tracked files that differ from HEAD, renames with their old
// names. Untracked files and submodules' own trees are left alone by a rebase.
std::optional<QList<QByteArray>> changedTrackedFilePaths(const ZODivWorkingTreeManager& workingTree,
                                                         ErrorPtr* error)
{
    const std::optional<QList<ZODivWorkingTreeEntry>> entries =
        workingTree.workingTreeEntries({}, nullptr, error);
    if (!entries)
        return std::nullopt;
    QList<QByteArray> paths;
    for (const ZODivWorkingTreeEntry& entry : *entries) {
        if (entry.isSubmodule || entry.currentStatus == ZODivFileStatus::Untracked ||
            entry.currentStatus == ZODivFileStatus::Ignored)
            continue;
        paths.append(entry.filePath);
        if (!entry.originalFilePath.isEmpty())
            paths.append(entry.originalFilePath);
    }
    return paths;
}

// The message as the editor's file keeps it; "#" lines are the user's too.
const QString keepCommentLines = QStringLiteral("commit.cleanup=whitespace");

} // namespace

QString ZODivMergeManager::shellQuoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ZODivMergeManager::editorToolPath()
{
    QMutexLocker locker(&editorToolPathMutex);
    if (!customEditorToolPath.isEmpty())
        return customEditorToolPath;
    // Missing, it is still named beside the application, so that git's failure says what it lacks.
    return HelperProgramLocator::pathOfHelperProgram(QStringLiteral("velto-git-editor"))
        .value_or(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velto-git-editor")));
}

void ZODivMergeManager::setEditorToolPath(const QString& path)
{
    QMutexLocker locker(&editorToolPathMutex);
    customEditorToolPath = path;
}

bool ZODivMergeManager::setCommitMessage(const QString& message, const QString& revision,
                                         ErrorPtr* error) const
{
    if (!endInterruptedRewrite(error))
        return false;
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!hash)
        return false;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, QStringLiteral("HEAD"), error);
    if (!head)
        return false;
    if (*hash == *head)
        return amendHeadMessage(message, false, error);
    // The rebase rewords a commit of HEAD's history: another's is refused before it starts, rather
    // than by git's sequence editor finding it missing from the plan.
    const std::optional<bool> isOnBranch = revisionIsAncestor(*hash, *head, error);
    if (!isOnBranch)
        return false;
    if (!*isOnBranch) {
        setError(error,
                 refusalError(ZODivErrorCode::InvalidArgument,
                              QStringLiteral("The commit %1 is not on the current branch.").arg(*hash)));
        return false;
    }

    QTemporaryDir folder;
    const QString messagePath = folder.filePath(QStringLiteral("message"));
    QSaveFile messageFile(messagePath);
    if (!folder.isValid() || !messageFile.open(QIODevice::WriteOnly) ||
        messageFile.write(message.toUtf8()) < 0 || !messageFile.commit()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("The new commit message could not be written to a file.")}}));
        return false;
    }
    const QString tool = shellQuoted(editorToolPath());
    const QMap<QString, QString> editors{
        {QStringLiteral("GIT_SEQUENCE_EDITOR"), tool + QStringLiteral(" sequence ") + *hash},
        {QStringLiteral("GIT_EDITOR"), tool + QStringLiteral(" message ") + shellQuoted(messagePath)},
    };
    GitArguments rebase = plannedRebaseArguments(true);
    rebase.add(QStringLiteral("--rebase-merges"));
    // A root commit has no parent to start from.
    ErrorPtr parentError;
    const std::optional<QString> parent = ZODivRepositoryCommand::commitHashForRevision(
        m_repository, *hash + QStringLiteral("^"), &parentError);
    // The sequencer fast-forwards a reword whose parent stays and then amends it, and that amend
    // refuses an empty commit ("would make it empty"); picked anew, the commit is kept as it was.
    // Only then: --force-rebase would also make unchanged side branches' commits anew.
    const auto treeOf = [this, error](const QString& commitHash) {
        GitArguments tree{QStringLiteral("rev-parse"), QStringLiteral("--verify")};
        tree.addRevision(commitHash + QStringLiteral("^{tree}"));
        return outputOfRun(m_repository, tree, error);
    };
    bool isEmpty = true;
    if (parent) {
        const std::optional<QByteArray> tree = treeOf(*hash);
        const std::optional<QByteArray> parentTree = tree ? treeOf(*parent) : std::nullopt;
        if (!parentTree)
            return false;
        isEmpty = *tree == *parentTree;
    }
    // Forced, the rebase makes every commit of its range again.
    ZODivLogOptions range;
    range.sortByTopoOrder = true;
    range.reverseOrder = true;
    range.omitsRefNames = true;
    QStringList rangeRevisions{*head};
    if (parent)
        rangeRevisions.append(QLatin1Char('^') + *parent);
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions(rangeRevisions, {}, m_repository, range, error);
    if (!commits)
        return false;
    QStringList rewritten{*hash};
    if (isEmpty)
        for (const ZODivCommit& commit : *commits)
            rewritten.append(commit.commitHash());
    const std::optional<QString> merge = mergeNotMadeAgainAsItIs(*commits, rewritten, true, error);
    if (!merge)
        return false;
    if (!merge->isEmpty()) {
        setError(error,
                 mergeCommitRefusal(QStringLiteral("The merge commit %1 above this commit holds resolved "
                                                   "conflicts or changes of its own, which git would lose "
                                                   "in making it again for the new message. Nothing was "
                                                   "changed.")
                                        .arg(*merge)));
        return false;
    }
    rebase.addIf(isEmpty, QStringLiteral("--force-rebase"));
    if (parent)
        rebase.addRevision(*parent);
    else
        rebase.add(QStringLiteral("--root"));
    // A reword keeps every tree, so the index and files as they were fit the new commits exactly.
    return keepingLocalChanges(
        [&](ErrorPtr* runError) { return runSequenceCommand(rebase, runError, editors); }, error);
}

bool ZODivMergeManager::amendHeadMessage(const QString& message, bool runsHooks, ErrorPtr* error) const
{
    // --only with no paths: the staged changes stay out of the amended commit.
    GitArguments amend{QStringLiteral("-c"),           keepCommentLines,
                       QStringLiteral("-c"),           ZODivRepositoryCommand::utf8MessageSetting(),
                       QStringLiteral("commit"),       QStringLiteral("--quiet"),
                       QStringLiteral("--amend"),      QStringLiteral("--only"),
                       QStringLiteral("--allow-empty")};
    amend.addIf(!runsHooks, QStringLiteral("--no-verify"))
        .add({QStringLiteral("-F"), QStringLiteral("-")})
        .setStandardInput(message.toUtf8());
    return outputOfRun(m_repository, amend, error).has_value();
}

bool ZODivMergeManager::amendHeadWithStagedChanges(const QString& message, ErrorPtr* error) const
{
    GitArguments amend{QStringLiteral("-c"),           keepCommentLines,
                       QStringLiteral("-c"),           ZODivRepositoryCommand::utf8MessageSetting(),
                       QStringLiteral("commit"),       QStringLiteral("--quiet"),
                       QStringLiteral("--amend"),      QStringLiteral("--no-verify"),
                       QStringLiteral("--allow-empty")};
    amend.add({QStringLiteral("-F"), QStringLiteral("-")}).setStandardInput(message.toUtf8());
    return outputOfRun(m_repository, amend, error).has_value();
}

std::optional<ZODivWorkingTreeSnapshot> ZODivMergeManager::changedFilesSnapshot(ErrorPtr* error) const
{
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository);
    const std::optional<QList<QByteArray>> changedPaths = changedTrackedFilePaths(workingTree, error);
    if (!changedPaths)
        return std::nullopt;
    return workingTree.snapshotForFilePaths(*changedPaths, true, error);
}
