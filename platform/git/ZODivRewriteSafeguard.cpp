#include "ZODivRewriteSafeguard.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivDiffCommands.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSafeguardFiles.h"
#include "ZODivStatusParser.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// refs/worktree/ is each working tree's own: rewrites in two linked working trees keep apart, and
// the ref keeps the stash commit's objects from being pruned while it is needed.
const QString stashRefName = QStringLiteral("refs/worktree/velto/rewrite-local-changes");
const QString folderName = QStringLiteral("velto-rewrite");
// Beside the folder, not in it: the safeguard's save clears the folder before it writes it anew.
const QString amendStartFileName = QStringLiteral("velto-amend-start");

// Paths are the changes' own file names, never patterns: "*.txt" is that one file.
std::optional<QByteArray> outputOf(const ZODivRepository& repository, const GitArguments& arguments,
                                   ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRunWithLiteralPaths(repository, arguments,
                                                                ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// The folder of the safeguard and the index, as git names them for this working tree.
std::optional<std::pair<QString, QString>> paths(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QStringList> found = ZODivRepositoryCommand::gitDirectoryFilePaths(
        repository, {folderName, QStringLiteral("index")}, error);
    if (!found || found->size() != 2)
        return std::nullopt;
    return std::pair{found->at(0), found->at(1)};
}

// The paths a command lists NUL-separated (`--name-only -z`, `ls-files -z`).
std::optional<QSet<QByteArray>> listedPaths(const ZODivRepository& repository, const GitArguments& arguments,
                                            ErrorPtr* error)
{
    const std::optional<QByteArray> output = outputOf(repository, arguments, error);
    if (!output)
        return std::nullopt;
    QList<QByteArray> paths;
    ZODivStatusParser::appendPathsFromPathListOutput(*output, paths);
    return QSet<QByteArray>(paths.cbegin(), paths.cend());
}

} // namespace

ZODivRewriteSafeguard::ZODivRewriteSafeguard(ZODivRepository repository, QString folderPath,
                                             QString indexPath)
    : m_repository(std::move(repository))
    , m_folderPath(std::move(folderPath))
    , m_indexPath(std::move(indexPath))
{
}

std::optional<ZODivRewriteSafeguard> ZODivRewriteSafeguard::save(const ZODivRepository& repository,
                                                                 const QString& headCommitHash,
                                                                 ErrorPtr* error,
                                                                 const QString& headBeforeAmendCommitHash)
{
    const std::optional<std::pair<QString, QString>> found = paths(repository, error);
    if (!found)
        return std::nullopt;
    ZODivRewriteSafeguard safeguard(repository, found->first, found->second);
    safeguard.m_headCommitHash = headCommitHash;
    safeguard.m_headBeforeAmendCommitHash = headBeforeAmendCommitHash;
    // One left by a rewrite whose end was seen elsewhere (git run by hand) is out of date.
    safeguard.discard();
    if (!QDir().mkpath(safeguard.m_folderPath)) {
        setError(error, ZODivSafeguardFiles::fileError(safeguard.m_folderPath,
                                                       QStringLiteral("The folder could not be made.")));
        return std::nullopt;
    }
    QFile index(safeguard.m_indexPath);
    if (!index.open(QIODevice::ReadOnly)) {
        setError(error, ZODivSafeguardFiles::fileError(safeguard.m_indexPath, index.errorString()));
        safeguard.discard();
        return std::nullopt;
    }
    // Nothing changed: `stash create` makes no commit, prints nothing and exits with 1 or 0.
    ErrorPtr stashError;
    std::optional<QByteArray> stash =
        outputOf(repository, {QStringLiteral("stash"), QStringLiteral("create")}, &stashError);
    if (!stash && stashError &&
        stashError->userInfo().value(QString::fromLatin1(ZODivCommandExitStatusErrorKey)).toInt() == 1 &&
        stashError->userInfo()
            .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
            .toString()
            .isEmpty())
        stash = QByteArray();
    else if (!stash)
        setError(error, stashError);
    bool saved =
        stash && ZODivSafeguardFiles::write(QDir(safeguard.m_folderPath).filePath(QStringLiteral("index")),
                                            index.readAll(), error);
    safeguard.m_stashCommitHash = stash ? QString::fromLatin1(stash->trimmed()) : QString();
    if (saved && !safeguard.m_stashCommitHash.isEmpty()) {
        GitArguments update{QStringLiteral("update-ref"), stashRefName};
        saved = outputOf(repository, update.addCommitHash(safeguard.m_stashCommitHash), error).has_value();
    }
    if (saved && !headBeforeAmendCommitHash.isEmpty())
        saved = ZODivSafeguardFiles::write(QDir(safeguard.m_folderPath).filePath(QStringLiteral("amend")),
                                           headBeforeAmendCommitHash.toLatin1() + '\n', error);
    // The stage file goes last: a safeguard without it was never complete.
    if (!saved || !safeguard.writeStage(Stage::Running, error)) {
        safeguard.discard();
        return std::nullopt;
    }
    return safeguard;
}

std::optional<ZODivRewriteSafeguard> ZODivRewriteSafeguard::find(const ZODivRepository& repository)
{
    const std::optional<std::pair<QString, QString>> found = paths(repository, nullptr);
    if (!found)
        return std::nullopt;
    ZODivRewriteSafeguard safeguard(repository, found->first, found->second);
    QFile stageFile(QDir(safeguard.m_folderPath).filePath(QStringLiteral("stage")));
    if (!stageFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> words = stageFile.readAll().trimmed().split(' ');
    if (words.size() != 2 || (words[0] != "running" && words[0] != "stopped"))
        return std::nullopt;
    safeguard.m_stage = words[0] == "running" ? Stage::Running : Stage::Stopped;
    safeguard.m_headCommitHash = QString::fromLatin1(words[1]);
    GitArguments stash{QStringLiteral("rev-parse"), QStringLiteral("-q"), QStringLiteral("--verify")};
    const std::optional<QByteArray> stashHash =
        outputOf(repository, stash.addRevision(stashRefName), nullptr);
    safeguard.m_stashCommitHash = stashHash ? QString::fromLatin1(stashHash->trimmed()) : QString();
    QFile amendFile(QDir(safeguard.m_folderPath).filePath(QStringLiteral("amend")));
    if (amendFile.open(QIODevice::ReadOnly))
        safeguard.m_headBeforeAmendCommitHash = QString::fromLatin1(amendFile.readAll().trimmed());
    return safeguard;
}

bool ZODivRewriteSafeguard::mayBeIn(const QString& gitDirectoryPath)
{
    const QDir gitDirectory(gitDirectoryPath);
    return QFile::exists(gitDirectory.filePath(folderName + QStringLiteral("/stage"))) ||
           QFile::exists(gitDirectory.filePath(amendStartFileName));
}

bool ZODivRewriteSafeguard::saveAmendStart(const ZODivRepository& repository, const QString& headCommitHash,
                                           ErrorPtr* error)
{
    const std::optional<QStringList> path =
        ZODivRepositoryCommand::gitDirectoryFilePaths(repository, {amendStartFileName}, error);
    if (!path)
        return false;
    if (path->isEmpty()) {
        setError(error, ZODivSafeguardFiles::fileError(amendStartFileName,
                                                       QStringLiteral("git named no place for it.")));
        return false;
    }
    return ZODivSafeguardFiles::write(path->first(), headCommitHash.toLatin1() + '\n', error);
}

std::optional<QString> ZODivRewriteSafeguard::amendStart(const ZODivRepository& repository)
{
    const std::optional<QStringList> path =
        ZODivRepositoryCommand::gitDirectoryFilePaths(repository, {amendStartFileName}, nullptr);
    if (!path || path->isEmpty())
        return std::nullopt;
    QFile file(path->first());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(file.readAll().trimmed());
}

void ZODivRewriteSafeguard::discardAmendStart(const ZODivRepository& repository)
{
    const std::optional<QStringList> path =
        ZODivRepositoryCommand::gitDirectoryFilePaths(repository, {amendStartFileName}, nullptr);
    if (path && !path->isEmpty())
        QFile::remove(path->first());
}

bool ZODivRewriteSafeguard::writeStage(Stage stage, ErrorPtr* error) const
{
    const QByteArray word = stage == Stage::Running ? "running" : "stopped";
    return ZODivSafeguardFiles::write(QDir(m_folderPath).filePath(QStringLiteral("stage")),
                                      word + ' ' + m_headCommitHash.toLatin1() + '\n', error);
}

bool ZODivRewriteSafeguard::markStopped(ErrorPtr* error)
{
    if (!writeStage(Stage::Stopped, error))
        return false;
    m_stage = Stage::Stopped;
    return true;
}

bool ZODivRewriteSafeguard::restore(ErrorPtr* error) const
{
    QFile copy(QDir(m_folderPath).filePath(QStringLiteral("index")));
    if (!copy.open(QIODevice::ReadOnly)) {
        setError(error, ZODivSafeguardFiles::fileError(copy.fileName(), copy.errorString()));
        return false;
    }
    ZODivWorkingTreeSnapshot index;
    index.hasIndex = true;
    index.index = copy.readAll();
    if (!m_stashCommitHash.isEmpty()) {
        // The stash commit's tree is the tracked files as they were; --no-overlay also removes the
        // ones that were deleted. Its index entries are replaced by the copy right after. It leaves
        // the submodules' files alone, whatever submodule.recurse says, and hands the post-checkout
        // hook no --literal-pathspecs, under which its own patterns matched nothing.
        GitArguments checkout{QStringLiteral("checkout"), QStringLiteral("--quiet"),
                              QStringLiteral("--no-overlay"), QStringLiteral("--no-recurse-submodules")};
        checkout.addCommitHash(m_stashCommitHash).addPath(QStringLiteral(".")).takePathsLiterally();
        if (!ZODivRepositoryCommand::outputOfRun(m_repository, checkout,
                                                 ZODivRepositoryCommand::Scope::WorkingTree, error))
            return false;
    }
    return ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
        .restoreSnapshot(index, error);
}

std::optional<QByteArray> ZODivRewriteSafeguard::stagedChanges(ErrorPtr* error) const
{
    if (m_stashCommitHash.isEmpty())
        return QByteArray();
    // A stash commit's first parent is HEAD as it was, its second the index.
    GitArguments diff = ZODivDiffCommands::argumentsOfPatchForApplying();
    diff.addRevision(m_stashCommitHash + QStringLiteral("^1"))
        .addRevision(m_stashCommitHash + QStringLiteral("^2"));
    return outputOf(m_repository, diff, error);
}

std::optional<bool> ZODivRewriteSafeguard::restoreOverwritesChanges(ErrorPtr* error) const
{
    // A stash commit's tree is the tracked files as they were, its second parent the index.
    const QString files = m_stashCommitHash.isEmpty() ? m_headCommitHash : m_stashCommitHash;
    const QString index =
        m_stashCommitHash.isEmpty() ? m_headCommitHash : m_stashCommitHash + QStringLiteral("^2");
    // What the index, then the tracked files, hold now that neither HEAD nor the saved index nor
    // the saved files have would be lost; a path deleted since holds nothing.
    for (const bool isIndex : {true, false}) {
        std::optional<QSet<QByteArray>> unsaved;
        for (const QString& tree : {QStringLiteral("HEAD"), files, index}) {
            GitArguments differing{QStringLiteral("diff"),
                                   QStringLiteral("--name-only"),
                                   QStringLiteral("-z"),
                                   QStringLiteral("--no-renames"),
                                   QStringLiteral("--no-ext-diff"),
                                   QStringLiteral("--diff-filter=d")};
            differing.addIf(isIndex, QStringLiteral("--cached")).addRevision(tree);
            const std::optional<QSet<QByteArray>> paths = listedPaths(m_repository, differing, error);
            if (!paths)
                return std::nullopt;
            if (unsaved)
                unsaved->intersect(*paths);
            else
                unsaved = *paths;
        }
        if (!unsaved->isEmpty())
            return true;
    }
    return isAddedFileInTheWay(error);
}

std::optional<bool> ZODivRewriteSafeguard::isAddedFileInTheWay(ErrorPtr* error) const
{
    if (m_stashCommitHash.isEmpty())
        return false;
    // A file the changes added that is untracked now is someone's since; the checkout would replace it.
    GitArguments added{QStringLiteral("diff"), QStringLiteral("--name-only"), QStringLiteral("-z"),
                       QStringLiteral("--no-renames"), QStringLiteral("--diff-filter=A")};
    added.addRevision(QStringLiteral("HEAD")).addRevision(m_stashCommitHash);
    const std::optional<QSet<QByteArray>> addedPaths = listedPaths(m_repository, added, error);
    if (!addedPaths)
        return std::nullopt;
    if (addedPaths->isEmpty())
        return false;
    GitArguments untracked{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--others")};
    untracked.addPathBytes(QList<QByteArray>(addedPaths->cbegin(), addedPaths->cend()));
    const std::optional<QSet<QByteArray>> inTheWay = listedPaths(m_repository, untracked, error);
    if (!inTheWay)
        return std::nullopt;
    return !inTheWay->isEmpty();
}

bool ZODivRewriteSafeguard::storeOnStashList(const QString& message, ErrorPtr* error) const
{
    GitArguments store{QStringLiteral("stash"), QStringLiteral("store"), QStringLiteral("-m"), message};
    return outputOf(m_repository, store.addCommitHash(m_stashCommitHash), error).has_value();
}

void ZODivRewriteSafeguard::discard() const
{
    GitArguments remove{QStringLiteral("update-ref"), QStringLiteral("-d"), stashRefName};
    outputOf(m_repository, remove, nullptr);
    QDir(m_folderPath).removeRecursively();
}
