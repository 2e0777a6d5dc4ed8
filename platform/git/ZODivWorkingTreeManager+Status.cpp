/*
 * Reads the state of a working tree by running git commands and turning their NUL-separated output
 * into entries and folder paths. The status read has two passes: git's status names what changed,
 * then, if the options ask for it, the index listing fills in flags and adds the paths status left
 * out. When status fails because of broken submodules, it is run once more with them excluded.
 * Failures come back as std::nullopt, which callers must tell apart from an empty list. The
 * helpers in the unnamed namespace instead swallow their errors where the answer is only a
 * refinement.
 */
#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitCancellationToken.h"
#include "GitRunner.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// Gives std::nullopt both when the request cannot be built and when the run yields no output. The
// token may be null, for reads that nobody cancels.
std::optional<QByteArray> backgroundReadOutput(const ZODivRepository& repository,
                                               const GitArguments& arguments,
                                               const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                               ErrorPtr* error)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    request->cancellationToken = cancellationToken;
    return GitRunner::outputOfRun(*request, error);
}

// The commit checked out in a submodule whose commit differs from the index's; empty when the
// submodule cannot say (not checked out, or no commit yet).
QString checkedOutSubmoduleCommit(const ZODivRepository& superproject, const QByteArray& path)
{
    const ZODivRepository submodule = ZODivRepository::repositoryWithPath(
        QDir(superproject.workingTreeDirectoryPath()).filePath(QString::fromUtf8(path)));
    // A lookup that lands on the superproject itself counts as no submodule; otherwise the
    // superproject's own HEAD would be returned as the submodule's commit.
    if (!submodule.isValid() ||
        submodule.workingTreeDirectoryPath() == superproject.workingTreeDirectoryPath())
        return {};
    const std::optional<QByteArray> output =
        ZODivRepositoryCommand::outputOfRun(submodule,
                                            {QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                                             QStringLiteral("-q"), QStringLiteral("HEAD")},
                                            ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
    return output ? QString::fromLatin1(output->trimmed()) : QString();
}

// The submodules whose ".git" leads nowhere (their Git directory was moved or deleted): git's status
// refuses the whole working tree for one of them ("not a git repository: lib/../.git/modules/lib").
QList<QByteArray>
submodulesWithoutGitDirectory(const ZODivRepository& superproject,
                              const std::shared_ptr<GitCancellationToken>& cancellationToken)
{
    // Errors are dropped on purpose: if the index cannot be read, the list stays empty and the
    // caller reports its original status error.
    const std::optional<QByteArray> indexOutput = backgroundReadOutput(
        superproject,
        {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"), QStringLiteral("-v")},
        cancellationToken, nullptr);
    const std::optional<QList<ZODivIndexEntry>> indexEntries =
        indexOutput ? ZODivStatusParser::indexEntriesFromStageListOutput(*indexOutput, nullptr)
                    : std::nullopt;
    QList<QByteArray> paths;
    for (const ZODivIndexEntry& entry : indexEntries.value_or(QList<ZODivIndexEntry>())) {
        // An unmerged submodule appears once per stage, so a path already collected is skipped and
        // gets one exclusion.
        if (entry.fileMode != ZODivFileMode::Submodule || paths.contains(entry.filePath))
            continue;
        const QString folder =
            QDir(superproject.workingTreeDirectoryPath()).filePath(QString::fromUtf8(entry.filePath));
        // A submodule folder without any ".git" is simply not checked out, which does not make
        // status fail. One that has it, yet opens as no repository or as the superproject, is
        // broken.
        if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".git"))))
            continue;
        const ZODivRepository submodule = ZODivRepository::repositoryWithPath(folder);
        if (!submodule.isValid() ||
            submodule.workingTreeDirectoryPath() == superproject.workingTreeDirectoryPath())
            paths.append(entry.filePath);
    }
    return paths;
}

} // namespace

// Returns the entries of status first, in its order, followed by the unchanged ones in index
// order. If a required read or parse fails, the whole result is std::nullopt, never a partial
// list.
std::optional<QList<ZODivWorkingTreeEntry>>
ZODivWorkingTreeManager::workingTreeEntries(const ZODivWorkingTreeStatusOptions& options,
                                            const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                            ErrorPtr* error) const
{
    // Both choices are spelled out so that the user's status configuration does not decide them.
    // With -uall each file inside an untracked folder is listed; with -unormal a wholly untracked
    // folder is a single entry.
    GitArguments arguments{QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
                           QStringLiteral("--renames"),
                           options.untrackedFilesMode == 3 ? QStringLiteral("-uall")
                                                           : QStringLiteral("-unormal")};
    arguments.addIf(options.includeIgnoredFiles, QStringLiteral("--ignored=matching"));
    // Kept apart from the caller's error, so that a first failure leaves no trace there when the
    // second run succeeds.
    ErrorPtr statusError;
    std::optional<QByteArray> output =
        backgroundReadOutput(m_repository, arguments, cancellationToken, &statusError);
    // A cancelled read has no output either, but searching for broken submodules would then be
    // wasted work.
    if (!output && !(cancellationToken && cancellationToken->isCancelled())) {
        // The rest of the working tree is read without them; the submodule list shows them as broken.
        const QList<QByteArray> broken = submodulesWithoutGitDirectory(m_repository, cancellationToken);
        if (!broken.isEmpty()) {
            QList<QByteArray> exclusions;
            // For "lib" this gives ":(exclude,literal)lib". With nothing but exclusions, git
            // starts from the whole tree, and "literal" keeps a "*" or "[" in the name from acting
            // as a wildcard.
            for (const QByteArray& path : broken)
                exclusions.append(QByteArrayLiteral(":(exclude,literal)") + path);
            arguments.addPathBytes(exclusions);
            output = backgroundReadOutput(m_repository, arguments, cancellationToken, &statusError);
        }
    }
    if (!output) {
        if (error)
            *error = statusError;
        return std::nullopt;
    }
    std::optional<QList<ZODivWorkingTreeEntry>> entries =
        ZODivStatusParser::entriesFromPorcelainV2Output(*output, error);
    if (!entries)
        return std::nullopt;
    for (ZODivWorkingTreeEntry& entry : *entries) {
        if (!entry.isSubmodule)
            continue;
        // An unchanged commit is by definition the index's, which saves starting a git process for
        // that submodule.
        entry.currentSubmoduleRevision = entry.submoduleCommitChanged
                                             ? checkedOutSubmoduleCommit(m_repository, entry.filePath)
                                             : entry.indexSubmoduleRevision;
    }
    // On this path hasLoadedIndexVersions and isAssumeUnchangedFile stay as the parser left them.
    if (!options.includeUnchangedFiles && !options.includeAssumeUnchangedFiles)
        return entries;

    // The index names what status leaves out: unchanged paths and their assume-unchanged flags.
    const std::optional<QByteArray> indexOutput = backgroundReadOutput(
        m_repository,
        {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"), QStringLiteral("-v")},
        cancellationToken, error);
    if (!indexOutput)
        return std::nullopt;
    const std::optional<QList<ZODivIndexEntry>> indexEntries =
        ZODivStatusParser::indexEntriesFromStageListOutput(*indexOutput, error);
    if (!indexEntries)
        return std::nullopt;
    // Maps paths to positions rather than pointers, because the loop below appends to the list and
    // may move its elements.
    QHash<QByteArray, qsizetype> positions;
    positions.reserve(entries->size());
    for (qsizetype i = 0; i < entries->size(); ++i)
        positions.insert(entries->at(i).filePath, i);
    for (const ZODivIndexEntry& indexEntry : *indexEntries) {
        // Stages 1 to 3 belong to conflicted paths, which status has already reported.
        if (indexEntry.stage != 0)
            continue;
        const auto position = positions.constFind(indexEntry.filePath);
        if (position != positions.constEnd()) {
            ZODivWorkingTreeEntry& entry = (*entries)[*position];
            entry.hasLoadedIndexVersions = true;
            entry.isAssumeUnchangedFile = indexEntry.isAssumeUnchanged;
            // A path status reported stays listed whatever the options say; they only filter the
            // additions below.
            continue;
        }
        // With only includeAssumeUnchangedFiles set, a flagged file is added and a plain unchanged
        // one is not; with only includeUnchangedFiles it is the reverse.
        const bool isListed = indexEntry.isAssumeUnchanged ? options.includeAssumeUnchangedFiles
                                                           : options.includeUnchangedFiles;
        if (!isListed)
            continue;
        // A sparse checkout leaves the files outside its cone out of the working tree: they are
        // not there to list.
        if (indexEntry.isSkipWorktree) {
            const QFileInfo file(QDir(m_repository.workingTreeDirectoryPath())
                                     .filePath(QString::fromUtf8(indexEntry.filePath)));
            // exists() follows links and is false for a dangling one, which is nevertheless
            // present in the working tree.
            if (!file.exists() && !file.isSymLink())
                continue;
        }
        ZODivWorkingTreeEntry entry;
        entry.filePath = indexEntry.filePath;
        entry.fileMode = indexEntry.fileMode;
        // For an assume-unchanged file this means that git does not look for changes, not that the
        // contents are equal.
        entry.stagedStatus = ZODivFileStatus::Unchanged;
        entry.currentStatus = ZODivFileStatus::Unchanged;
        entry.hasLoadedIndexVersions = true;
        entry.isAssumeUnchangedFile = indexEntry.isAssumeUnchanged;
        if (indexEntry.fileMode == ZODivFileMode::Submodule) {
            // Status reported no change here, so the index's commit also stands for the
            // checked-out one, without asking the submodule.
            entry.isSubmodule = true;
            entry.indexSubmoduleRevision = indexEntry.objectHash;
            entry.currentSubmoduleRevision = indexEntry.objectHash;
        }
        entries->append(entry);
    }
    return entries;
}

// With --directory git names a wholly ignored folder once, as "build/", instead of every file in
// it.
std::optional<QList<QByteArray>> ZODivWorkingTreeManager::ignoredFolderPaths(ErrorPtr* error) const
{
    const std::optional<QByteArray> output = backgroundReadOutput(
        m_repository,
        {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--others"),
         QStringLiteral("--ignored"), QStringLiteral("--exclude-standard"), QStringLiteral("--directory")},
        nullptr, error);
    if (!output)
        return std::nullopt;
    return ZODivStatusParser::folderPathsFromPathListOutput(*output);
}

// Linked worktrees share this directory. The absolute format is needed because git may otherwise
// answer relative to the folder it runs in.
std::optional<QByteArray> ZODivWorkingTreeManager::commonGitDirectoryPath(ErrorPtr* error) const
{
    std::optional<QByteArray> output =
        backgroundReadOutput(m_repository,
                             {QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"),
                              QStringLiteral("--git-common-dir")},
                             nullptr, error);
    if (!output)
        return std::nullopt;
    // Only line ends are cut: trimming would also remove a blank that belongs to the path.
    while (output->endsWith('\n'))
        output->chop(1);
    return output;
}

std::optional<QList<QByteArray>>
ZODivWorkingTreeManager::ignoredFolderPathsAmongFolderPaths(const QList<QByteArray>& folderPaths,
                                                            ErrorPtr* error) const
{
    // Nothing to ask, so git is not started and the answer is an empty list, not a failure.
    if (folderPaths.isEmpty())
        return QList<QByteArray>();
    QList<QByteArray> folders;
    // The slash marks the path as a folder, so that a folder-only pattern such as "build/" can
    // match "build".
    for (const QByteArray& path : folderPaths)
        folders.append(path + '/');
    GitArguments arguments{QStringLiteral("check-ignore"), QStringLiteral("-z"), QStringLiteral("--stdin")};
    // Standard input takes any number of paths without reaching the argument length limit, and -z
    // allows line breaks in names.
    arguments.setStandardInput(GitArguments::nulSeparated(folders));
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    // Exit status 1 only says that none is ignored.
    const GitRunResult result = GitRunner::run(*request);
    // With status 1 the output is empty and so is the list. Other statuses, such as git's 128 for
    // a fatal error, become an error.
    if (result.started && !result.cancelled && (result.exitStatus == 0 || result.exitStatus == 1))
        return ZODivStatusParser::folderPathsFromPathListOutput(result.standardOutput);
    setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return std::nullopt;
}
