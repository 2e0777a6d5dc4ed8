#include "ZODivBlame.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitCancellationToken.h"
#include "GitDirectoryFiles.h"
#include "GitRunner.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool continues(const ZODivBlameGroup& first, const ZODivBlameGroup& second)
{
    return first.commitHash == second.commitHash && first.filePath == second.filePath &&
           first.endingLine() == second.finalLineNumber &&
           first.originalLineNumber + first.numberOfLines == second.originalLineNumber;
}

} // namespace

void ZODivBlame::addGroup(const ZODivBlameGroup& group, const ZODivBlameCommit& commit)
{
    if (!m_commits.contains(commit.commitHash))
        m_commits.insert(commit.commitHash, commit);
    ZODivBlameGroup merged = group;
    auto next = m_groups.lower_bound(group.finalLineNumber);
    if (next != m_groups.begin()) {
        auto previous = std::prev(next);
        if (continues(previous->second, merged)) {
            previous->second.numberOfLines += merged.numberOfLines;
            merged = previous->second;
            m_groups.erase(previous);
        }
    }
    if (next != m_groups.end() && continues(merged, next->second)) {
        merged.numberOfLines += next->second.numberOfLines;
        next = m_groups.erase(next);
    }
    m_groups.emplace_hint(next, merged.finalLineNumber, merged);
}

QList<ZODivBlameGroup> ZODivBlame::groups() const
{
    QList<ZODivBlameGroup> groups;
    groups.reserve(qsizetype(m_groups.size()));
    for (const auto& [line, group] : m_groups)
        groups.append(group);
    return groups;
}

const ZODivBlameCommit* ZODivBlame::commitForHash(const QString& commitHash) const
{
    const auto found = m_commits.constFind(commitHash);
    return found == m_commits.constEnd() ? nullptr : &*found;
}

QStringList ZODivBlame::commitHashesOfLines() const
{
    QStringList hashes;
    for (const auto& [line, group] : m_groups) {
        while (quint64(hashes.size()) + 1 < line)
            hashes.append(QString());
        for (quint64 index = 0; index < group.numberOfLines; ++index)
            hashes.append(group.commitHash);
    }
    return hashes;
}

namespace {

bool isCommittedAtPath(const ZODivRepository& repository, const QString& path)
{
    GitArguments inHEAD{QStringLiteral("--literal-pathspecs"), QStringLiteral("ls-tree"),
                        QStringLiteral("-z")};
    inHEAD.addTreeBeforePaths(QStringLiteral("HEAD")).addPath(path);
    // An unborn HEAD has nothing committed.
    const std::optional<QByteArray> entry = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, inHEAD, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    return entry && !entry->isEmpty();
}

// The commits at which a shallow clone's history stops, as its "shallow" file lists them: none in a
// full clone. Read from the file system: a git run would only print the same file.
QSet<QString> shallowCommitHashes(const ZODivRepository& repository)
{
    QFile shallow(QDir(GitDirectoryFiles::commonDirectoryOf(repository.gitDirectoryPath()))
                      .filePath(QStringLiteral("shallow")));
    QSet<QString> hashes;
    if (!shallow.open(QIODevice::ReadOnly))
        return hashes;
    for (const QByteArray& line : shallow.readAll().split('\n'))
        if (const QByteArray hash = line.trimmed(); !hash.isEmpty())
            hashes.insert(QString::fromLatin1(hash));
    return hashes;
}

// The files of "blame.ignoreRevsFile" that exist, found from where git runs (the working tree's
// top). git stops the blame at the first one it cannot open, and a global setting names a file that
// most repositories lack. An empty value would clear the files read before it, but git sorts the
// list first, so it clears none.
QStringList existingIgnoreRevsFiles(const ZODivRepository& repository)
{
    const QDir top(repository.path());
    QStringList files;
    for (const QString& value : ZODivConfig::configWithRepository(repository)
                                    .valuesForKey(QStringLiteral("blame.ignoreRevsFile"), nullptr)) {
        if (value.isEmpty())
            continue;
        const QString path =
            top.absoluteFilePath(value == QLatin1String("~") || value.startsWith(QLatin1String("~/"))
                                     ? QDir::homePath() + value.mid(1)
                                     : value);
        if (const QFileInfo file(path); file.isFile() && file.isReadable())
            files.append(path);
    }
    return files;
}

} // namespace

bool ZODivBlame::enumerateBlameForFilePath(const QString& filePath, const QString& revision,
                                           const ZODivRepository& repository,
                                           const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                           const ZODivBlameParser::Handler& handler, ErrorPtr* error)
{
    // Names and subjects in UTF-8 whatever "i18n.logOutputEncoding" asks for, as History reads them.
    GitArguments arguments{QStringLiteral("--literal-pathspecs"), QStringLiteral("blame"),
                           QStringLiteral("--incremental"), QStringLiteral("--encoding=UTF-8"),
                           QStringLiteral("--no-ignore-revs-file")};
    for (const QString& file : existingIgnoreRevsFiles(repository))
        arguments.add(QStringLiteral("--ignore-revs-file=") + file);
    if (!revision.isEmpty()) {
        const std::optional<QString> commitHash =
            ZODivRepositoryCommand::commitHashForRevision(repository, revision, error);
        if (!commitHash)
            return false;
        arguments.addCommitHash(*commitHash);
    }
    arguments.addPath(filePath);
    // Without a revision git reads the file from the working tree, so it runs there.
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(repository, arguments,
                                        revision.isEmpty() ? ZODivRepositoryCommand::Scope::WorkingTree
                                                           : ZODivRepositoryCommand::Scope::GitDirectory,
                                        error);
    if (!request)
        return false;
    const auto isCancelled = [&cancellationToken] {
        return cancellationToken && cancellationToken->isCancelled();
    };
    // git calls a root commit a boundary too, though its lines are its own; only a shallow clone's
    // cut hides older commits behind its lines.
    const QSet<QString> cutCommitHashes = shallowCommitHashes(repository);
    ZODivBlameParser parser([&handler, &isCancelled, &cutCommitHashes](const ZODivBlameGroup& group,
                                                                       const ZODivBlameCommit& commit) {
        if (isCancelled())
            return;
        if (commit.isBoundary && !cutCommitHashes.contains(commit.commitHash)) {
            ZODivBlameCommit ownWork = commit;
            ownWork.isBoundary = false;
            return handler(group, ownWork);
        }
        handler(group, commit);
    });
    request->isBackgroundRead = true;
    request->cancellationToken = cancellationToken;
    request->standardOutputHandler = [&parser, &isCancelled](const QByteArray& chunk) {
        if (!isCancelled())
            parser.feed(chunk);
    };
    if (!GitRunner::outputOfRun(*request, error)) {
        // git says "no such path in HEAD" of a file that was never committed: the user's words
        // say why there is nothing to annotate.
        if (revision.isEmpty() && !isCancelled() && !isCommittedAtPath(repository, filePath)) {
            const QString reason =
                QStringLiteral("“%1” has no history yet: it has never been committed.").arg(filePath);
            setError(error,
                     Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                                 {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                                  {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}}));
        }
        return false;
    }
    if (isCancelled()) {
        setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Cancelled)));
        return false;
    }
    return parser.finish(error);
}

std::optional<ZODivBlame> ZODivBlame::blameForFilePath(const QString& filePath, const QString& revision,
                                                       const ZODivRepository& repository, ErrorPtr* error)
{
    ZODivBlame blame;
    if (!enumerateBlameForFilePath(
            filePath, revision, repository, {},
            [&blame](const ZODivBlameGroup& group, const ZODivBlameCommit& commit) {
                blame.addGroup(group, commit);
            },
            error))
        return std::nullopt;
    return blame;
}
