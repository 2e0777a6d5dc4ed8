#include "ZODivStashCommands.h"

#include "GitArguments.h"
#include "ZODivRepositoryCommand.h"

namespace {

std::optional<QByteArray> outputOfStashRun(const ZODivRepository& repository, const GitArguments& arguments,
                                           ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// A reflog subject of `git stash push -m` reads "On <branch>: <message>"; ref names hold no ':'.
QString userMessageFromSubject(const QString& subject)
{
    if (subject.startsWith(QLatin1String("On "))) {
        const qsizetype separator = subject.indexOf(QLatin1String(": "));
        if (separator >= 0)
            return subject.mid(separator + 2);
    }
    return subject;
}

} // namespace

namespace ZODivStashCommands {

std::optional<bool> hasLocalChanges(const ZODivRepository& repository, ErrorPtr* error)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository,
        {QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("--untracked-files=no"),
         QStringLiteral("--ignore-submodules=all"), QStringLiteral("-z")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    // Without untracked files every record is a changed entry; headers need --branch, not given.
    return !output->isEmpty();
}

bool saveStash(const ZODivRepository& repository, const QString& message, ErrorPtr* error)
{
    return outputOfStashRun(repository,
                            {QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("-m"), message},
                            error)
        .has_value();
}

std::optional<QList<ZODivStashEntry>> stashList(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QByteArray> output =
        outputOfStashRun(repository,
                         {QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("-z"),
                          QStringLiteral("--format=%H%x1f%gs")},
                         error);
    if (!output)
        return std::nullopt;
    QList<ZODivStashEntry> entries;
    for (const QByteArray& record : output->split('\0')) {
        const qsizetype separator = record.indexOf('\x1f');
        if (separator < 0)
            continue;
        ZODivStashEntry entry;
        entry.index = int(entries.size());
        entry.commitHash = QString::fromLatin1(record.left(separator));
        entry.userMessage = userMessageFromSubject(QString::fromUtf8(record.mid(separator + 1)));
        entries.append(entry);
    }
    return entries;
}

bool popStash(const ZODivRepository& repository, int index, ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("pop")};
    arguments.addRevision(QStringLiteral("stash@{%1}").arg(index));
    return outputOfStashRun(repository, arguments, error).has_value();
}

} // namespace ZODivStashCommands
