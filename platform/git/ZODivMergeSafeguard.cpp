#include "ZODivMergeSafeguard.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivHash.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSafeguardFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString fileName = QStringLiteral("velto-merge");

std::optional<QByteArray> outputOf(const ZODivRepository& repository, const GitArguments& arguments,
                                   ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

QString trimmedOutputOf(const ZODivRepository& repository, const GitArguments& arguments)
{
    return QString::fromUtf8(outputOf(repository, arguments, nullptr).value_or(QByteArray()).trimmed());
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

// The line git's merge hands its message maker for the revision: a branch, a remote branch or a tag
// named as given, anything else as the commit it names.
QByteArray mergedNameLine(const ZODivRepository& repository, const QString& revision, const QString& commit)
{
    GitArguments fullName{QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("--quiet"),
                          QStringLiteral("--symbolic-full-name")};
    const QString ref = trimmedOutputOf(repository, fullName.addRevision(revision));
    const QString kind = ref.startsWith(QLatin1String("refs/heads/")) ? QStringLiteral("branch '%1' of .")
                         : ref.startsWith(QLatin1String("refs/remotes/"))
                             ? QStringLiteral("remote-tracking branch '%1' of .")
                         : ref.startsWith(QLatin1String("refs/tags/")) ? QStringLiteral("tag '%1' of .")
                                                                       : QStringLiteral("commit '%1'");
    // A tag goes as its own object, whose message git's message maker adds.
    GitArguments object{QStringLiteral("rev-parse"), QStringLiteral("--verify"), QStringLiteral("--quiet")};
    const QString named = ref.isEmpty() ? commit : trimmedOutputOf(repository, object.addRevision(ref));
    return (named + QStringLiteral("\t\t") + kind.arg(revision) + u'\n').toUtf8();
}

} // namespace

ZODivMergeSafeguard::ZODivMergeSafeguard(QString path)
    : m_path(std::move(path))
{
}

std::optional<ZODivMergeSafeguard> ZODivMergeSafeguard::saveForMerge(const ZODivRepository& repository,
                                                                     const QString& revision,
                                                                     bool fastForwards, ErrorPtr* error)
{
    // What names no commit is refused by git's merge in git's words, before it changes anything.
    const std::optional<QString> commit =
        ZODivRepositoryCommand::commitHashForRevision(repository, revision, nullptr);
    ZODivMergeSafeguard safeguard{QString()};
    if (!commit)
        return safeguard;
    safeguard.m_mergedCommitHash = *commit;
    safeguard.m_fastForwards = fastForwards;
    // The message git's merge would commit, made as git makes it (the branch merged into, the
    // user's merge.log); git's own words for a commit where that fails.
    safeguard.m_message =
        QString::fromUtf8(outputOf(repository,
                                   GitArguments{QStringLiteral("fmt-merge-msg")}.setStandardInput(
                                       mergedNameLine(repository, revision, *commit)),
                                   nullptr)
                              .value_or(QByteArray()));
    if (safeguard.m_message.isEmpty())
        safeguard.m_message = QStringLiteral("Merge commit '%1'\n").arg(revision);
    return save(repository, std::move(safeguard), error);
}

std::optional<ZODivMergeSafeguard> ZODivMergeSafeguard::saveForPull(const ZODivRepository& repository,
                                                                    ErrorPtr* error)
{
    return save(repository, ZODivMergeSafeguard{QString()}, error);
}

std::optional<ZODivMergeSafeguard> ZODivMergeSafeguard::save(const ZODivRepository& repository,
                                                             ZODivMergeSafeguard safeguard, ErrorPtr* error)
{
    std::optional<QString> path = pathIn(repository, error);
    if (!path)
        return std::nullopt;
    safeguard.m_path = std::move(*path);
    safeguard.m_headCommitHash =
        ZODivRepositoryCommand::commitHashForRevision(repository, QStringLiteral("HEAD"), nullptr)
            .value_or(QString());
    // git's merge refuses to start over staged changes, before it writes anything: nothing to keep.
    if (safeguard.m_headCommitHash.isEmpty() ||
        !outputOf(repository,
                  {QStringLiteral("diff-index"), QStringLiteral("--cached"), QStringLiteral("--quiet"),
                   QStringLiteral("HEAD")},
                  nullptr)) {
        safeguard.m_path.clear();
        return safeguard;
    }
    // Detached: no branch, which is no failure.
    safeguard.m_branchRefName = trimmedOutputOf(
        repository, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")});
    const QByteArray contents =
        QStringLiteral("%1\n%2\n%3\n%4\n")
            .arg(safeguard.m_branchRefName, safeguard.m_headCommitHash, safeguard.m_mergedCommitHash,
                 safeguard.m_fastForwards ? QStringLiteral("ff") : QStringLiteral("no-ff"))
            .toUtf8() +
        safeguard.m_message.toUtf8();
    if (!ZODivSafeguardFiles::write(safeguard.m_path, contents, error))
        return std::nullopt;
    return safeguard;
}

std::optional<ZODivMergeSafeguard> ZODivMergeSafeguard::find(const ZODivRepository& repository)
{
    std::optional<QString> path = pathIn(repository, nullptr);
    // Four lines, then the message.
    const std::optional<ZODivSafeguardFiles::HeadedContents> record =
        path ? ZODivSafeguardFiles::readHeadedContents(*path, 4) : std::nullopt;
    if (!record)
        return std::nullopt;
    ZODivMergeSafeguard safeguard(std::move(*path));
    const QList<QByteArray>& lines = record->lines;
    safeguard.m_branchRefName = QString::fromUtf8(lines.value(0));
    safeguard.m_headCommitHash = QString::fromLatin1(lines.value(1));
    safeguard.m_mergedCommitHash = QString::fromLatin1(lines.value(2));
    safeguard.m_fastForwards = lines.value(3) != "no-ff";
    safeguard.m_message = QString::fromUtf8(record->rest);
    // Written whole or not at all, by us: anything else holds nothing to put back.
    if (lines.size() < 4 || !ZODivValidateCommitHash(safeguard.m_headCommitHash) ||
        (!safeguard.isPull() && !ZODivValidateCommitHash(safeguard.m_mergedCommitHash))) {
        safeguard.discard();
        return std::nullopt;
    }
    return safeguard;
}

bool ZODivMergeSafeguard::mayBeIn(const QString& gitDirectoryPath)
{
    return QFileInfo::exists(QDir(gitDirectoryPath).filePath(fileName));
}

void ZODivMergeSafeguard::discard() const
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}
