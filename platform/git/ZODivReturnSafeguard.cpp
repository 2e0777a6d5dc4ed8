/*
 * Keeps a one-file record of an undo in the working tree's Git directory: the branch, the two
 * commits and the staged patch. save() asks git for the file's place and writes it, and find()
 * reads it back into the same fields, removing a record it cannot use. mayBeIn() and discardIn()
 * go straight to the file in a given Git directory instead, so they cost no git run.
 */
#include "ZODivReturnSafeguard.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSafeguardFiles.h"

#include <QDir>
#include <QFile>

namespace {

// Shared by the lookup through git and the direct one by folder; the two have to agree on it, or
// mayBeIn() would miss what save() wrote.
const QString fileName = QStringLiteral("velto-return");

// The WorkingTree scope means a bare repository is refused before git runs, so save() fails there
// and find() has nothing to return.
std::optional<QByteArray> outputOf(const ZODivRepository& repository, const GitArguments& arguments,
                                   ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// The file as git names it for this working tree: each linked working tree has its own.
std::optional<QString> pathIn(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QByteArray> output =
        outputOf(repository, {QStringLiteral("rev-parse"), QStringLiteral("--git-path"), fileName}, error);
    if (!output)
        return std::nullopt;
    return QDir(repository.path()).absoluteFilePath(QString::fromUtf8(output->trimmed()));
}

} // namespace

ZODivReturnSafeguard::ZODivReturnSafeguard(QString path)
    : m_path(std::move(path))
{
}

std::optional<ZODivReturnSafeguard>
ZODivReturnSafeguard::save(const ZODivRepository& repository, const QString& commitHash,
                           const QString& targetCommitHash, const QByteArray& stagedChanges, ErrorPtr* error)
{
    std::optional<QString> path = pathIn(repository, error);
    if (!path)
        return std::nullopt;
    ZODivReturnSafeguard safeguard(std::move(*path));
    safeguard.m_commitHash = commitHash;
    safeguard.m_targetCommitHash = targetCommitHash;
    safeguard.m_stagedChanges = stagedChanges;
    // Detached: no branch, which is no failure.
    safeguard.m_branchRefName = QString::fromUtf8(
        outputOf(repository, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")},
                 nullptr)
            .value_or(QByteArray())
            .trimmed());
    // The patch goes last and as raw bytes, as it may hold any number of lines. A detached HEAD
    // leaves the first line empty but present, which keeps the commit and the target on lines two
    // and three. The single arg() call fills all three places in one pass, so a "%2" within a
    // branch name stays as it is.
    const QByteArray contents =
        QStringLiteral("%1\n%2\n%3\n").arg(safeguard.m_branchRefName, commitHash, targetCommitHash).toUtf8() +
        stagedChanges;
    if (!ZODivSafeguardFiles::write(safeguard.m_path, contents, error))
        return std::nullopt;
    return safeguard;
}

// A failed git run, an absent file and a broken record all look the same to the caller: no
// safeguard.
std::optional<ZODivReturnSafeguard> ZODivReturnSafeguard::find(const ZODivRepository& repository)
{
    std::optional<QString> path = pathIn(repository, nullptr);
    // Three lines, then the staged changes.
    const std::optional<ZODivSafeguardFiles::HeadedContents> record =
        path ? ZODivSafeguardFiles::readHeadedContents(*path, 3) : std::nullopt;
    if (!record)
        return std::nullopt;
    ZODivReturnSafeguard safeguard(std::move(*path));
    const QList<QByteArray>& lines = record->lines;
    // Written whole or not at all: anything else is no record of ours.
    if (lines.size() != 3 || lines[1].isEmpty() || lines[2].isEmpty()) {
        // Removed so that mayBeIn() does not go on reporting it. An empty first line is no reason
        // to end up here, since it stands for a detached HEAD.
        safeguard.discard();
        return std::nullopt;
    }
    safeguard.m_branchRefName = QString::fromUtf8(lines[0]);
    safeguard.m_commitHash = QString::fromLatin1(lines[1]);
    safeguard.m_targetCommitHash = QString::fromLatin1(lines[2]);
    safeguard.m_stagedChanges = record->rest;
    return safeguard;
}

// Needs the working tree's own Git directory, which for a linked one is not the main repository's.
// True only says that the file exists; find() may still reject its contents.
bool ZODivReturnSafeguard::mayBeIn(const QString& gitDirectoryPath)
{
    return QFile::exists(QDir(gitDirectoryPath).filePath(fileName));
}

void ZODivReturnSafeguard::discardIn(const QString& gitDirectoryPath)
{
    QFile::remove(QDir(gitDirectoryPath).filePath(fileName));
}

// Deletes the file alone: the object keeps its fields and can still be read afterwards.
void ZODivReturnSafeguard::discard() const
{
    QFile::remove(m_path);
}
