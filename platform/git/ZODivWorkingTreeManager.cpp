#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivBranchCommands.h"
#include "ZODivDiff.h"
#include "ZODivDiffParser.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivObjectCommands.h"
#include "ZODivRef.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace {

ErrorPtr invalidArgumentError(const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// Relative, without "." or ".." components: nothing outside the working tree is ever removed.
bool isInsideWorkingTree(const QByteArray& path)
{
    if (path.isEmpty() || path.startsWith('/'))
        return false;
    for (const QByteArray& component : path.split('/')) {
        if (component.isEmpty() || component == "." || component == "..")
            return false;
    }
    return true;
}

// Whether HEAD is now where a checkout was to take it: on the branch, or detached at the commit.
bool headIsAt(const ZODivRepository& repository, const QString& branchName, const QString& commitHash)
{
    const std::optional<ZODivHead> head = ZODivBranchCommands::head(repository, nullptr);
    if (!head)
        return false;
    return branchName.isEmpty() ? head->branchName.isEmpty() && head->commitHash == commitHash
                                : head->branchName == branchName;
}

// Whether each folder is one on disk: thousands of paths share their folders, each looked at once.
using FolderStatusCache = QHash<QByteArray, bool>;

std::filesystem::file_status statusOfPath(const std::filesystem::path& root, const QByteArray& path)
{
    std::error_code failure;
    return std::filesystem::symlink_status(root / path.toStdString(), failure);
}

// A dangling symbolic link too.
bool isOnDisk(const std::filesystem::path& root, const QByteArray& path)
{
    return std::filesystem::exists(statusOfPath(root, path));
}

// The first of the path's folders that is a file or link on disk; empty when each is a folder or
// the first one that is not is missing (nothing can be below it).
QByteArray fileInPlaceOfFolderOfPath(const std::filesystem::path& root, const QByteArray& path,
                                     FolderStatusCache& folders)
{
    for (qsizetype slash = path.indexOf('/'); slash >= 0; slash = path.indexOf('/', slash + 1)) {
        const QByteArray folder = path.left(slash);
        auto known = folders.constFind(folder);
        if (known == folders.cend())
            known = folders.insert(folder, std::filesystem::is_directory(statusOfPath(root, folder)));
        if (!*known)
            return isOnDisk(root, folder) ? folder : QByteArray();
    }
    return {};
}

} // namespace

ZODivWorkingTreeManager::ZODivWorkingTreeManager(ZODivRepository repository)
    : m_repository(std::move(repository))
{
}

ZODivWorkingTreeManager
ZODivWorkingTreeManager::workingTreeManagerWithRepository(const ZODivRepository& repository)
{
    return ZODivWorkingTreeManager(repository);
}

bool ZODivWorkingTreeManager::run(const GitArguments& arguments, ErrorPtr* error) const
{
    return outputOfRun(arguments, error).has_value();
}

std::optional<QByteArray> ZODivWorkingTreeManager::outputOfRun(const GitArguments& arguments,
                                                               ErrorPtr* error) const
{
    return ZODivRepositoryCommand::outputOfRunWithLiteralPaths(m_repository, arguments,
                                                                ZODivRepositoryCommand::Scope::WorkingTree, error);
}

bool ZODivWorkingTreeManager::runWithPathspecs(GitArguments arguments, const QList<QByteArray>& filePaths,
                                               ErrorPtr* error) const
{
    // An empty pathspec list means "everything" to git: a command given no paths does nothing.
    if (filePaths.isEmpty())
        return ZODivRepositoryCommand::request(m_repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error)
            .has_value();
    arguments.addPathBytes(filePaths).passPathsOnStandardInput();
    return run(arguments, error);
}

bool ZODivWorkingTreeManager::checkOutPaths(GitArguments arguments, const QList<QByteArray>& filePaths,
                                            ErrorPtr* error) const
{
    if (filePaths.isEmpty())
        return true;
    // git passes a global --literal-pathspecs on to the post-checkout hook, whose own
    // `git ls-files -- '*.sh'` then matched nothing: each path is literal by its own magic instead.
    arguments.addPathBytes(filePaths).takePathsLiterally().passPathsOnStandardInput();
    return ZODivRepositoryCommand::outputOfRun(m_repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error)
        .has_value();
}

bool ZODivWorkingTreeManager::stageFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const
{
    // update-index takes listed paths several times faster than add's pathspecs, but does not
    // expand a folder: folders (a submodule aside) go through add, which also applies the ignore
    // rules to what is found inside.
    const QByteArray root = QFile::encodeName(m_repository.workingTreeDirectoryPath()) + '/';
    QList<QByteArray> files;
    QList<QByteArray> folders;
    for (const QByteArray& path : filePaths) {
        struct stat status;
        const bool isFolder = path.endsWith('/') ||
                              (::lstat((root + path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
                               ::lstat((root + path + "/.git").constData(), &status) != 0);
        (isFolder ? folders : files).append(path);
    }
    if (!files.isEmpty()) {
        GitArguments arguments{QStringLiteral("update-index"), QStringLiteral("--add"),
                               QStringLiteral("--remove"), QStringLiteral("-z"), QStringLiteral("--stdin")};
        arguments.setStandardInput(GitArguments::nulSeparated(files));
        if (!run(arguments, error))
            return false;
    }
    if (!files.isEmpty() && folders.isEmpty())
        return true;
    return runWithPathspecs({QStringLiteral("add"), QStringLiteral("--all"), QStringLiteral("--sparse")},
                            folders, error);
}

bool ZODivWorkingTreeManager::stageAllFiles(ErrorPtr* error) const
{
    // In a sparse checkout add refuses changed files outside the cone, after staging the others,
    // which update-index stages when they are chosen one by one. Entries left out of the checkout
    // are not on disk, and add takes no deletion from them.
    return run({QStringLiteral("add"), QStringLiteral("--all"), QStringLiteral("--sparse")}, error);
}

bool ZODivWorkingTreeManager::unstageFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const
{
    return runWithPathspecs({QStringLiteral("reset"), QStringLiteral("-q")}, filePaths, error);
}

bool ZODivWorkingTreeManager::unstageAllFiles(ErrorPtr* error) const
{
    return run({QStringLiteral("reset"), QStringLiteral("-q")}, error);
}

bool ZODivWorkingTreeManager::removeFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const
{
    for (const QByteArray& path : filePaths) {
        if (!isInsideWorkingTree(path)) {
            setError(error, invalidArgumentError(QStringLiteral("The path leads outside the working tree.")));
            return false;
        }
    }
    if (!runWithPathspecs({QStringLiteral("rm"), QStringLiteral("-r"), QStringLiteral("-f"),
                           QStringLiteral("-q"), QStringLiteral("--ignore-unmatch")},
                          filePaths, error))
        return false;
    // Untracked files and folders are not git's: they go off the disk here. A symbolic link goes,
    // never what it points at.
    const std::filesystem::path root(
        QFile::encodeName(m_repository.workingTreeDirectoryPath()).toStdString());
    for (const QByteArray& path : filePaths) {
        std::error_code code;
        std::filesystem::remove_all(root / std::filesystem::path(path.toStdString()), code);
        if (code) {
            setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                        {{QString::fromLatin1(ErrorFailureReasonKey),
                                          QString::fromStdString(code.message())},
                                         {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(path)}}));
            return false;
        }
    }
    return true;
}

bool ZODivWorkingTreeManager::removeSubmodules(const QList<QByteArray>& filePaths, ErrorPtr* error) const
{
    return runWithPathspecs({QStringLiteral("rm"), QStringLiteral("-r"), QStringLiteral("-q")}, filePaths,
                            error);
}

bool ZODivWorkingTreeManager::untrackFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const
{
    return runWithPathspecs({QStringLiteral("rm"), QStringLiteral("-r"), QStringLiteral("--cached"),
                             QStringLiteral("-q"), QStringLiteral("--ignore-unmatch")},
                            filePaths, error);
}

bool ZODivWorkingTreeManager::revertFiles(const QList<QByteArray>& filePaths, const QString& revision,
                                          ErrorPtr* error) const
{
    if (filePaths.isEmpty())
        return true;
    // checkout refuses --end-of-options: it gets the resolved hash.
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!hash)
        return false;
    // Under the user's submodule.recurse the checkout of a submodule's path (or of a folder holding
    // one) also resets the files inside it, the work there that no snapshot holds.
    GitArguments arguments{QStringLiteral("checkout"), QStringLiteral("-q"),
                           QStringLiteral("--no-recurse-submodules")};
    arguments.addCommitHash(*hash);
    return checkOutPaths(arguments, filePaths, error);
}

bool ZODivWorkingTreeManager::moveFileAtPath(const QByteArray& filePath, const QByteArray& destinationPath,
                                             unsigned options, ErrorPtr* error) const
{
    if (filePath.isEmpty() || destinationPath.isEmpty()) {
        setError(error, invalidArgumentError(QStringLiteral("The path cannot be moved: it is empty.")));
        return false;
    }
    const bool replacesDestination = options & 1;
    GitArguments indexed{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--cached")};
    const std::optional<QByteArray> indexedPaths = outputOfRun(indexed.addPathBytes({filePath}), error);
    if (!indexedPaths)
        return false;
    // git mv refuses a path the index does not hold: an untracked file is renamed on disk.
    if (indexedPaths->isEmpty())
        return renameUntrackedFile(filePath, destinationPath, replacesDestination, error);
    GitArguments arguments{QStringLiteral("mv")};
    arguments.addIf(replacesDestination, QStringLiteral("-f")).addPathBytes({filePath, destinationPath});
    return run(arguments, error);
}

bool ZODivWorkingTreeManager::renameUntrackedFile(const QByteArray& filePath,
                                                  const QByteArray& destinationPath, bool replacesDestination,
                                                  ErrorPtr* error) const
{
    if (!isInsideWorkingTree(filePath) || !isInsideWorkingTree(destinationPath)) {
        setError(error, invalidArgumentError(QStringLiteral("The path leads outside the working tree.")));
        return false;
    }
    const std::filesystem::path root(
        QFile::encodeName(m_repository.workingTreeDirectoryPath()).toStdString());
    const std::filesystem::path source = root / std::filesystem::path(filePath.toStdString());
    const std::filesystem::path destination = root / std::filesystem::path(destinationPath.toStdString());
    std::error_code code;
    // As git mv does, an existing destination is kept unless the caller asked to replace it.
    if (!replacesDestination && std::filesystem::exists(std::filesystem::symlink_status(destination, code))) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("The destination already exists.")},
                              {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(destinationPath)}}));
        return false;
    }
    std::filesystem::rename(source, destination, code);
    if (code) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                                    {{QString::fromLatin1(ErrorFailureReasonKey),
                                      QString::fromStdString(code.message())},
                                     {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(filePath)}}));
        return false;
    }
    return true;
}

bool ZODivWorkingTreeManager::checkoutRevision(const QString& revision, ErrorPtr* error) const
{
    GitArguments arguments{QStringLiteral("checkout"), QStringLiteral("-q")};
    ErrorPtr branchError;
    QString branchName;
    QString commitHash;
    // checkout refuses --end-of-options: a branch goes by its checked name, the rest as a hash;
    // the "--" keeps either from being read as a path.
    const QString branchRefName = QStringLiteral("refs/heads/") + revision;
    const auto isBranch = [&] {
        return ZODivRepositoryCommand::commitHashForRevision(m_repository, branchRefName, &branchError)
            .has_value();
    };
    if (ZODivRef::isValidRefName(revision) && isBranch()) {
        branchName = revision;
        arguments.add(revision).add(QStringLiteral("--"));
    } else if (revision.startsWith(u'-') && ZODivRef::isValidRefName(branchRefName) && isBranch()) {
        // git names no new branch so, yet one written by update-ref or fetched into refs/heads is a
        // branch all the same: checkout would take it for an option, switch takes it after "--".
        branchName = revision;
        arguments =
            GitArguments{QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("--"), revision};
    } else {
        const std::optional<QString> hash =
            ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
        if (!hash)
            return false;
        commitHash = *hash;
        arguments.add(QStringLiteral("--detach")).addCommitHash(*hash).add(QStringLiteral("--"));
    }
    // Not under --literal-pathspecs, which names no path here: git exports it to the post-checkout
    // hook, whose own `git ls-files -- '*.sh'` then matched no file.
    ErrorPtr checkoutError;
    if (ZODivRepositoryCommand::outputOfRun(m_repository, arguments,
                                            ZODivRepositoryCommand::Scope::WorkingTree, &checkoutError))
        return true;
    // git runs the post-checkout hook once it has switched and exits with the hook's status: the
    // checkout stands, and what failed is the hook.
    if (checkoutError && checkoutError->code() == int(ZODivErrorCode::CommandFailed) &&
        headIsAt(m_repository, branchName, commitHash)) {
        QVariantMap userInfo = checkoutError->userInfo();
        userInfo.insert(QString::fromLatin1(ZODivRevisionErrorKey), revision);
        checkoutError = Error::make(QString::fromLatin1(ZODivErrorDomain),
                                    int(ZODivErrorCode::CheckoutHookFailed), userInfo);
    }
    setError(error, checkoutError);
    return false;
}

bool ZODivWorkingTreeManager::resetToRevision(const QString& revision, ZODivResetMode mode,
                                              ErrorPtr* error) const
{
    QString option;
    switch (mode) {
    case ZODivResetMode::Soft:
        option = QStringLiteral("--soft");
        break;
    case ZODivResetMode::Mixed:
        option = QStringLiteral("--mixed");
        break;
    case ZODivResetMode::Keep:
        option = QStringLiteral("--keep");
        break;
    case ZODivResetMode::Merge:
        option = QStringLiteral("--merge");
        break;
    case ZODivResetMode::Hard:
    case ZODivResetMode::HardToRevision:
        option = QStringLiteral("--hard");
        break;
    case ZODivResetMode::None:
        setError(error, invalidArgumentError(QStringLiteral("No reset mode given.")));
        return false;
    }
    // reset refuses --end-of-options: it gets the resolved hash.
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!hash)
        return false;
    // Under the user's submodule.recurse a hard reset also resets every submodule's files, and the
    // uncommitted work there, which no snapshot of the superproject holds, would be gone.
    GitArguments arguments{QStringLiteral("reset"), QStringLiteral("-q"), option,
                           QStringLiteral("--no-recurse-submodules")};
    arguments.addCommitHash(*hash);
    return run(arguments, error);
}

std::optional<QList<QByteArray>>
ZODivWorkingTreeManager::untrackedFilePathsOverwrittenByCommit(const QString& commitHash,
                                                               ErrorPtr* error) const
{
    // Compared with the index, a path only the commit has reads as deleted.
    GitArguments onlyInCommit{QStringLiteral("diff"),         QStringLiteral("--cached"),
                              QStringLiteral("--name-only"),  QStringLiteral("-z"),
                              QStringLiteral("--no-renames"), QStringLiteral("--diff-filter=D")};
    std::optional<QByteArray> output = outputOfRun(onlyInCommit.addCommitHash(commitHash), error);
    if (!output)
        return std::nullopt;
    QList<QByteArray> paths;
    ZODivStatusParser::appendPathsFromPathListOutput(*output, paths);
    // ls-files takes its paths on the argv only: a reset past thousands of deletions would pass its
    // limit. Only what is on disk can be in the way (a dangling symbolic link too), at the path or
    // at one of its folders: a file or link where the commit has a folder, git removes in silence.
    const std::filesystem::path root(
        QFile::encodeName(m_repository.workingTreeDirectoryPath()).toStdString());
    FolderStatusCache folders;
    QList<QByteArray> onDisk;
    QSet<QByteArray> seen;
    for (const QByteArray& path : std::as_const(paths)) {
        QByteArray inTheWay = fileInPlaceOfFolderOfPath(root, path, folders);
        if (inTheWay.isEmpty() && isOnDisk(root, path))
            inTheWay = path;
        if (!inTheWay.isEmpty() && !seen.contains(inTheWay)) {
            seen.insert(inTheWay);
            onDisk.append(inTheWay);
        }
    }
    if (onDisk.isEmpty())
        return onDisk;
    // Without --exclude-standard ignored files are listed too: the reset overwrites them alike.
    GitArguments untracked{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--others")};
    output = outputOfRun(untracked.addPathBytes(onDisk), error);
    if (!output)
        return std::nullopt;
    QList<QByteArray> inTheWay;
    ZODivStatusParser::appendPathsFromPathListOutput(*output, inTheWay);
    return inTheWay;
}

QList<QByteArray>
ZODivWorkingTreeManager::filePathsInPlaceOfFoldersOfPaths(const QList<QByteArray>& paths) const
{
    const std::filesystem::path root(
        QFile::encodeName(m_repository.workingTreeDirectoryPath()).toStdString());
    FolderStatusCache folders;
    QList<QByteArray> inTheWay;
    QSet<QByteArray> seen;
    for (const QByteArray& path : paths) {
        const QByteArray file = fileInPlaceOfFolderOfPath(root, path, folders);
        if (!file.isEmpty() && !seen.contains(file)) {
            seen.insert(file);
            inTheWay.append(file);
        }
    }
    return inTheWay;
}

bool ZODivWorkingTreeManager::applyPatch(const QByteArray& patch, unsigned options, ErrorPtr* error) const
{
    const bool appliesToIndexAndFiles = (options & 2) && !(options & 1);
    // `apply --index` compares the files with the index's recorded stats, which nothing refreshes
    // while status runs without optional locks: a file rewritten since then "does not match index".
    if (appliesToIndexAndFiles && !refreshIndex(error))
        return false;
    // The patch is the diff on screen: the user's apply.whitespace would fix its blanks (what is
    // staged or put back then differs from what was shown) or refuse it.
    GitArguments arguments{QStringLiteral("apply"), QStringLiteral("--whitespace=nowarn")};
    const bool ignoresWhitespaceInIndex = (options & 16) && (options & 1);
    arguments.addIf(options & 1, QStringLiteral("--cached"))
        .addIf(appliesToIndexAndFiles, QStringLiteral("--index"))
        .addIf(options & 4, QStringLiteral("--reverse"))
        .addIf(options & 8, QStringLiteral("--unidiff-zero"))
        .addIf(options & 16, QStringLiteral("--ignore-whitespace"))
        .add(QStringLiteral("-"))
        .setStandardInput(ignoresWhitespaceInIndex ? patchWithContextOfIndex(patch, options & 4) : patch);
    return run(arguments, error);
}

// Best effort: a patch whose file is not in the index, or cannot be read, goes as it is, and git
// says what does not apply.
QByteArray ZODivWorkingTreeManager::patchWithContextOfIndex(const QByteArray& patch, bool appliesInReverse) const
{
    // "--whitespace=nowarn": under the user's apply.whitespace=error git lists a change that adds
    // trailing blanks and still fails.
    GitArguments numstat{QStringLiteral("apply"), QStringLiteral("--numstat"), QStringLiteral("-z"),
                         QStringLiteral("--whitespace=nowarn"), QStringLiteral("-")};
    numstat.setStandardInput(patch);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        m_repository, numstat, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    const auto counts = output ? ZODivDiffParser::lineCountsFromNumstatOutput(*output, nullptr) : std::nullopt;
    if (!counts || counts->size() != 1)
        return patch;
    const std::optional<QByteArray> content = ZODivObjectCommands::contentsOfFileAtRevision(
        m_repository, {}, QString::fromUtf8(counts->keys().first()), nullptr);
    return content ? ZODivDiff::patchWithContextOfFile(patch, *content, appliesInReverse) : patch;
}

bool ZODivWorkingTreeManager::checkoutIndexFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const
{
    GitArguments arguments{QStringLiteral("checkout-index"), QStringLiteral("-f"), QStringLiteral("-q"),
                           QStringLiteral("-z"), QStringLiteral("--stdin")};
    arguments.setStandardInput(GitArguments::nulSeparated(filePaths));
    return filePaths.isEmpty() || run(arguments, error);
}

bool ZODivWorkingTreeManager::checkoutFilePathsAtRevision(const QList<QByteArray>& filePaths,
                                                          const QString& revision, ErrorPtr* error) const
{
    if (filePaths.isEmpty())
        return true;
    // checkout refuses --end-of-options, so the revision goes as its commit's hash.
    const std::optional<QString> hash = ZODivRepositoryCommand::commitHashForRevision(m_repository, revision, error);
    if (!hash)
        return false;
    GitArguments arguments{QStringLiteral("checkout"), QStringLiteral("-q"),
                           QStringLiteral("--no-recurse-submodules")};
    arguments.addCommitHash(*hash);
    return checkOutPaths(arguments, filePaths, error);
}

bool ZODivWorkingTreeManager::refreshIndex(ErrorPtr* error) const
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, {QStringLiteral("update-index"), QStringLiteral("-q"), QStringLiteral("--refresh")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return false;
    // Exit status 1 says that some entry needs updating, which is no failure here.
    const GitRunResult result = GitRunner::run(*request);
    if (result.started && !result.cancelled && (result.exitStatus == 0 || result.exitStatus == 1))
        return true;
    setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return false;
}

bool ZODivWorkingTreeManager::setAssumeUnchangedFlagForFilePaths(const QList<QByteArray>& filePaths,
                                                                 ErrorPtr* error) const
{
    return updateAssumeUnchangedFlag(QStringLiteral("--assume-unchanged"), filePaths, error);
}

bool ZODivWorkingTreeManager::unsetAssumeUnchangedFlagForFilePaths(const QList<QByteArray>& filePaths,
                                                                   ErrorPtr* error) const
{
    return updateAssumeUnchangedFlag(QStringLiteral("--no-assume-unchanged"), filePaths, error);
}

bool ZODivWorkingTreeManager::updateAssumeUnchangedFlag(const QString& option,
                                                        const QList<QByteArray>& filePaths,
                                                        ErrorPtr* error) const
{
    // Paths go through standard input: any number of them, and none is ever read as an option.
    GitArguments arguments{QStringLiteral("update-index"), option, QStringLiteral("-z"),
                           QStringLiteral("--stdin")};
    arguments.setStandardInput(GitArguments::nulSeparated(filePaths));
    const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return false;
    if (filePaths.isEmpty())
        return true;
    return GitRunner::outputOfRun(*request, error).has_value();
}

std::optional<QList<QByteArray>> ZODivWorkingTreeManager::assumeUnchangedFilePaths(ErrorPtr* error) const
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        m_repository,
        {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"), QStringLiteral("-v")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!output)
        return std::nullopt;
    const std::optional<QList<ZODivIndexEntry>> entries =
        ZODivStatusParser::indexEntriesFromStageListOutput(*output, error);
    if (!entries)
        return std::nullopt;
    QList<QByteArray> paths;
    for (const ZODivIndexEntry& entry : *entries) {
        if (entry.isAssumeUnchanged && entry.stage == 0)
            paths.append(entry.filePath);
    }
    return paths;
}
