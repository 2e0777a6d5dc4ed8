#include "ZODivRepository.h"

#include "Error.h"
#include "GitDirectoryFiles.h"
#include "GitRunner.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Lookup { Discover, DiscoverAtPath, GivenWorkingTree, GivenBare };

QString absoluteCleanPath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString canonicalPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// What rev-parse printed, as it printed it.
std::optional<QByteArray> revParseOutput(const QString& workingDirectory, QStringList arguments,
                                         ErrorPtr* error = nullptr)
{
    GitRunRequest request;
    request.workingDirectoryPath = workingDirectory;
    request.arguments = std::move(arguments);
    request.isBackgroundRead = true;
    GitRunResult result = GitRunner::run(request);
    if (!result.succeeded()) {
        if (error)
            *error = ZODivErrorClassifier::errorForRun(request, result);
        return std::nullopt;
    }
    return result.standardOutput;
}

QByteArray withoutFinalLineBreak(QByteArray output)
{
    if (output.endsWith('\n'))
        output.chop(1);
    return output;
}

std::optional<QList<QByteArray>> revParseLines(const QString& workingDirectory, QStringList arguments,
                                               ErrorPtr* error = nullptr)
{
    const auto output = revParseOutput(workingDirectory, std::move(arguments), error);
    return output ? std::optional(withoutFinalLineBreak(*output).split('\n')) : std::nullopt;
}

// The working tree of a non-bare Git directory that git was asked about from inside.
QString workingTreeOfGitDirectory(const QString& gitDirectory)
{
    // A linked worktree's administrative folder names the worktree's ".git" file.
    QFile gitdirFile(QDir(gitDirectory).filePath(QStringLiteral("gitdir")));
    if (gitdirFile.open(QIODevice::ReadOnly)) {
        const QString gitFilePath = QString::fromUtf8(gitdirFile.readAll().trimmed());
        return gitFilePath.isEmpty() ? QString() : canonicalPath(QFileInfo(gitFilePath).absolutePath());
    }
    const QFileInfo info(gitDirectory);
    return info.fileName() == QLatin1String(".git") ? info.absolutePath() : QString();
}

// What git itself looks for before it takes a folder as a Git directory: a HEAD, and the object
// store and refs of its common directory (a linked worktree's administrative folder names that in
// "commondir"). Read from the file system: the folders are known already, and a git run for each
// operation's handle cost more than many a command it then ran.
bool isGitDirectory(const QString& givenGitDirectory)
{
    QString gitDirectory = givenGitDirectory;
    // A linked worktree's or a submodule's ".git" may be a file naming the folder ("gitdir: ..."),
    // relative to the file's own folder; git follows it when it is given as the Git directory.
    const QFileInfo given(givenGitDirectory);
    if (given.isFile()) {
        gitDirectory = GitDirectoryFiles::gitDirectoryNamedByGitFile(givenGitDirectory);
        if (gitDirectory.isEmpty())
            return false;
    }
    const QFileInfo head(QDir(gitDirectory).filePath(QStringLiteral("HEAD")));
    if (!head.isFile())
        return false;
    const QDir commonFolder(GitDirectoryFiles::commonDirectoryOf(gitDirectory));
    return QFileInfo(commonFolder.filePath(QStringLiteral("objects"))).isDir() &&
           QFileInfo(commonFolder.filePath(QStringLiteral("refs"))).isDir();
}

// Whether git would take the folders as the user's own without asking safe.directory: each is
// owned by the effective user, or for root run through sudo by the user sudo names, as git reads it.
bool isOwnedByUser(const QStringList& paths)
{
    uid_t user = ::geteuid();
    if (user == 0) {
        bool isNumber = false;
        const uint sudoUser = qEnvironmentVariable("SUDO_UID").toUInt(&isNumber);
        if (isNumber)
            user = uid_t(sudoUser);
    }
    for (const QString& path : paths) {
        struct stat status {};
        if (!path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
            status.st_uid != user)
            return false;
    }
    return true;
}

} // namespace

struct ZODivRepository::Data {
    Lookup lookup = Lookup::Discover;
    QString givenPath;
    QString givenGitDirectoryPath;

    // Written once under the flag, read-only afterwards.
    std::once_flag resolveOnce;
    bool valid = false;
    bool bare = false;
    QString path;
    QString gitDirectoryPath;
    QString workingTreeDirectoryPath;
    ErrorPtr lookupError;

    void resolve();
    void discover();
};

void ZODivRepository::Data::resolve()
{
    path = givenPath;
    if (givenPath.isEmpty())
        return;
    // Naming the Git directory to git skips its ownership check, and another user's repository
    // would run its config (core.fsmonitor, hooks, aliases) as this user: git is asked first by
    // discovery, which applies the check and safe.directory, and a refusal is the lookup's error.
    if ((lookup == Lookup::GivenWorkingTree || lookup == Lookup::GivenBare) &&
        !isOwnedByUser({givenPath, givenGitDirectoryPath}) &&
        !revParseLines(givenPath, {QStringLiteral("rev-parse"), QStringLiteral("--absolute-git-dir")},
                       &lookupError))
        return;
    switch (lookup) {
    case Lookup::Discover:
        discover();
        break;
    case Lookup::DiscoverAtPath: {
        discover();
        const QString folder = canonicalPath(givenPath);
        if (valid && folder != path && folder != gitDirectoryPath) {
            valid = bare = false;
            path = givenPath;
            gitDirectoryPath.clear();
            workingTreeDirectoryPath.clear();
        }
        break;
    }
    case Lookup::GivenWorkingTree: {
        valid = QFileInfo(givenPath).isDir() && isGitDirectory(givenGitDirectoryPath);
        if (valid) {
            gitDirectoryPath = givenGitDirectoryPath;
            workingTreeDirectoryPath = givenPath;
        }
        break;
    }
    case Lookup::GivenBare: {
        const auto lines =
            revParseLines(givenPath, {QStringLiteral("--git-dir=") + givenPath, QStringLiteral("rev-parse"),
                                      QStringLiteral("--is-bare-repository")});
        valid = lines && !lines->isEmpty() && lines->first() == "true";
        bare = valid;
        if (valid)
            gitDirectoryPath = givenPath;
        break;
    }
    }
}

void ZODivRepository::Data::discover()
{
    // git passes over a damaged Git directory and looks in the folders above, where it may find
    // another repository that holds this one: the folder is refused instead.
    if (const auto damage = GitDirectoryFiles::damageOfGitDirectoryAround(givenPath)) {
        lookupError =
            Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidRepository),
                        {{QString::fromLatin1(ZODivRepositoryPathErrorKey), damage->folderPath}});
        return;
    }
    // "--show-cdup" prints a line only inside a working tree (an absolute path when the Git
    // directory names its working tree in core.worktree); unlike "--show-toplevel" it does not
    // fail in a bare repository or a Git directory.
    const auto lines = revParseLines(givenPath,
                                     {QStringLiteral("rev-parse"), QStringLiteral("--is-bare-repository"),
                                      QStringLiteral("--is-inside-work-tree"),
                                      QStringLiteral("--absolute-git-dir"), QStringLiteral("--show-cdup")},
                                     &lookupError);
    if (!lines || lines->size() < 3)
        return;
    QByteArray gitDirectoryBytes = lines->at(2);
    std::optional<QByteArray> cdup = lines->size() > 3 ? std::optional(lines->at(3)) : std::nullopt;
    if (lines->size() > 4 || givenPath.contains(QLatin1Char('\n'))) {
        // A path holding a line break reads as more lines: each path is then asked for alone.
        const auto askedGitDirectory = revParseOutput(
            givenPath, {QStringLiteral("rev-parse"), QStringLiteral("--absolute-git-dir")}, &lookupError);
        const auto askedCdup = revParseOutput(
            givenPath, {QStringLiteral("rev-parse"), QStringLiteral("--show-cdup")}, &lookupError);
        if (!askedGitDirectory || !askedCdup)
            return;
        gitDirectoryBytes = withoutFinalLineBreak(*askedGitDirectory);
        cdup = askedCdup->isEmpty() ? std::nullopt : std::optional(withoutFinalLineBreak(*askedCdup));
    }
    const QString gitDirectory = QFile::decodeName(gitDirectoryBytes);
    if (lines->at(0) == "true") {
        valid = bare = true;
        path = gitDirectoryPath = gitDirectory;
        return;
    }
    QString workingTree;
    if (cdup)
        workingTree = canonicalPath(QDir(givenPath).filePath(QFile::decodeName(*cdup)));
    else
        workingTree = workingTreeOfGitDirectory(gitDirectory);
    // A Git directory whose working tree cannot be found is not a repository that can be shown.
    if (workingTree.isEmpty())
        return;
    valid = true;
    path = workingTreeDirectoryPath = workingTree;
    gitDirectoryPath = gitDirectory;
}

ZODivRepository::ZODivRepository()
    : d(std::make_shared<Data>())
{
}

ZODivRepository::ZODivRepository(std::shared_ptr<Data> data)
    : d(std::move(data))
{
}

ZODivRepository ZODivRepository::repositoryWithPath(const QString& path)
{
    auto data = std::make_shared<Data>();
    data->givenPath = absoluteCleanPath(path);
    return ZODivRepository(std::move(data));
}

ZODivRepository ZODivRepository::repositoryWithWorkingTreeDirectoryPath(const QString& workingTreePath,
                                                                        const QString& gitDirectoryPath)
{
    auto data = std::make_shared<Data>();
    data->givenPath = absoluteCleanPath(workingTreePath);
    data->givenGitDirectoryPath = absoluteCleanPath(gitDirectoryPath);
    data->lookup = data->givenGitDirectoryPath.isEmpty() ? Lookup::Discover : Lookup::GivenWorkingTree;
    return ZODivRepository(std::move(data));
}

ZODivRepository ZODivRepository::bareRepositoryWithGitDirectoryPath(const QString& gitDirectoryPath)
{
    auto data = std::make_shared<Data>();
    data->givenPath = absoluteCleanPath(gitDirectoryPath);
    data->lookup = Lookup::GivenBare;
    return ZODivRepository(std::move(data));
}

ZODivRepository ZODivRepository::repositoryAtPath(const QString& path)
{
    auto data = std::make_shared<Data>();
    data->givenPath = absoluteCleanPath(path);
    data->lookup = Lookup::DiscoverAtPath;
    return ZODivRepository(std::move(data));
}

bool ZODivRepository::isGitRepositoryAtPath(const QString& path)
{
    return repositoryAtPath(path).isValid();
}

const ZODivRepository::Data& ZODivRepository::resolved() const
{
    std::call_once(d->resolveOnce, [this] { d->resolve(); });
    return *d;
}

bool ZODivRepository::isValid() const
{
    return resolved().valid;
}

ErrorPtr ZODivRepository::lookupError() const
{
    return resolved().lookupError;
}

bool ZODivRepository::isBare() const
{
    return resolved().bare;
}

QString ZODivRepository::path() const
{
    return resolved().path;
}

QString ZODivRepository::gitDirectoryPath() const
{
    return resolved().gitDirectoryPath;
}

QString ZODivRepository::workingTreeDirectoryPath() const
{
    return resolved().workingTreeDirectoryPath;
}

QString ZODivRepository::name() const
{
    QString name = QFileInfo(path()).fileName();
    if (name.size() > 4 && name.endsWith(QLatin1String(".git")))
        name.chop(4);
    return name;
}

ZODivConfig ZODivRepository::config() const
{
    return ZODivConfig::configWithRepository(*this);
}

std::optional<QString> ZODivRepository::otherWorktreePathWithBranch(const QString& fullRefName) const
{
    if (!isValid())
        return std::nullopt;
    const QString own = canonicalPath(gitDirectoryPath());
    const QString common = canonicalPath(GitDirectoryFiles::commonDirectoryOf(own));
    // The main worktree's Git directory is the common one; the linked ones' lie in its "worktrees".
    QStringList gitDirectories{common};
    const QDir linked(QDir(common).filePath(QStringLiteral("worktrees")));
    for (const QString& name : linked.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        gitDirectories.append(canonicalPath(linked.filePath(name)));
    const QByteArray wanted = fullRefName.toUtf8();
    const auto readsLine = [](const QString& gitDirectory, const QString& file, const QByteArray& line) {
        QFile named(QDir(gitDirectory).filePath(file));
        return named.open(QIODevice::ReadOnly) && named.readLine(4096).trimmed() == line;
    };
    const auto names = [&](const QString& gitDirectory, const QString& file, const QByteArray& prefix) {
        return readsLine(gitDirectory, file, prefix + wanted);
    };
    // A bisect names the branch it started on without its prefix, or a commit when HEAD was detached.
    const QByteArray bisected = wanted.startsWith("refs/heads/") ? wanted.mid(11) : QByteArray();
    for (const QString& gitDirectory : std::as_const(gitDirectories)) {
        // A branch being rebased or bisected there is as taken as one checked out: git refuses it.
        if (gitDirectory == own ||
            !(names(gitDirectory, QStringLiteral("HEAD"), "ref: ") ||
              names(gitDirectory, QStringLiteral("rebase-merge/head-name"), {}) ||
              names(gitDirectory, QStringLiteral("rebase-apply/head-name"), {}) ||
              (!bisected.isEmpty() && readsLine(gitDirectory, QStringLiteral("BISECT_START"), bisected))))
            continue;
        // A bare main repository has no worktree of its own to hold a branch.
        if (const QString workingTree = workingTreeOfGitDirectory(gitDirectory); !workingTree.isEmpty())
            return workingTree;
    }
    return std::nullopt;
}

bool operator==(const ZODivRepository& a, const ZODivRepository& b)
{
    if (a.d == b.d)
        return true;
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return a.d->givenPath == b.d->givenPath;
    return a.path() == b.path() && a.gitDirectoryPath() == b.gitDirectoryPath();
}
