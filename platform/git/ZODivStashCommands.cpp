#include "ZODivStashCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRef.h"
#include "ZODivRepositoryCommand.h"

namespace {

constexpr char StashRefName[] = "refs/stash";
// Hash, parents, commit time, reflog subject: NUL-ended, since `-z` ends each record with NUL.
constexpr qsizetype StashFieldCount = 4;

std::optional<QByteArray> outputOfStashRun(const ZODivRepository& repository, const GitArguments& arguments,
                                           ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::WorkingTree, error);
}

ErrorPtr makeError(ZODivErrorCode code, QVariantMap userInfo = {})
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code), std::move(userInfo));
}

// A reflog subject reads "On <branch>: <message>" for a stash saved with a message and
// "WIP on <branch>: <commit> <subject>" for one without; ref names hold no ':'.
void readSubject(const QString& subject, ZODivStash& stash)
{
    stash.message = subject;
    const qsizetype separator = subject.indexOf(QLatin1String(": "));
    for (const QLatin1String prefix : {QLatin1String("On "), QLatin1String("WIP on ")}) {
        if (separator > 0 && subject.startsWith(prefix)) {
            stash.originBranch = subject.mid(prefix.size(), separator - prefix.size());
            if (prefix == QLatin1String("On "))
                stash.userMessage = subject.mid(separator + 2);
            return;
        }
    }
    // Stored by `git stash store -m` with a message of its own.
    stash.userMessage = subject;
}

std::optional<QList<ZODivStash>> stashesFromOutput(const QByteArray& output, ErrorPtr* error)
{
    QList<QByteArray> fields = output.split('\0');
    // The piece after the last record's NUL.
    if (!fields.isEmpty() && fields.last().trimmed().isEmpty())
        fields.removeLast();
    QList<ZODivStash> stashes;
    if (fields.size() % StashFieldCount != 0) {
        setError(error, makeError(ZODivErrorCode::OutputParse,
                                  {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("stash list")}}));
        return std::nullopt;
    }
    for (qsizetype first = 0; first < fields.size(); first += StashFieldCount) {
        const QByteArray hash = fields[first].trimmed();
        const QList<QByteArray> parents = fields[first + 1].split(' ');
        bool isTime = false;
        const qint64 time = fields[first + 2].toLongLong(&isTime);
        const bool parentsValid = std::all_of(parents.cbegin(), parents.cend(),
                                              [](const QByteArray& p) { return ZODivRef::isObjectName(p); });
        if (!ZODivRef::isObjectName(hash) || parents.size() < 2 || !parentsValid || !isTime) {
            setError(error, makeError(ZODivErrorCode::OutputParse,
                                      {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("stash list")},
                                       {QString::fromLatin1(ZODivOutputParserLineErrorKey),
                                        QString::fromUtf8(fields[first])}}));
            return std::nullopt;
        }
        ZODivStash stash;
        stash.index = int(stashes.size());
        stash.fullRefName = QStringLiteral("stash@{%1}").arg(stash.index);
        stash.commitHash = QString::fromLatin1(hash);
        stash.originCommitHash = QString::fromLatin1(parents[0]);
        stash.indexCommitHash = QString::fromLatin1(parents[1]);
        if (parents.size() > 2)
            stash.untrackedFilesCommitHash = QString::fromLatin1(parents[2]);
        stash.creationDate = QDateTime::fromSecsSinceEpoch(time);
        readSubject(QString::fromUtf8(fields[first + 3]), stash);
        stashes.append(stash);
    }
    return stashes;
}

// The commit refs/stash names, or an empty text while there is no stash.
std::optional<QString> newestStashCommitHash(const ZODivRepository& repository, ErrorPtr* error)
{
    ErrorPtr lookupError;
    const std::optional<QString> hash =
        ZODivRepositoryCommand::commitHashForRevision(repository, QString::fromLatin1(StashRefName), &lookupError);
    if (hash)
        return hash;
    if (lookupError && lookupError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
        return QString();
    setError(error, lookupError);
    return std::nullopt;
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

std::optional<QList<ZODivStash>> allStashes(const ZODivRepository& repository, ErrorPtr* error)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository,
        {QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("-z"), QStringLiteral("--no-color"),
         QStringLiteral("--format=%H%x00%P%x00%ct%x00%gs")},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    return stashesFromOutput(*output, error);
}

std::optional<QString> saveStash(const ZODivRepository& repository, const QString& message,
                                 const SaveOptions& options, const QList<QByteArray>& paths, ErrorPtr* error)
{
    const std::optional<QString> before = newestStashCommitHash(repository, error);
    if (!before)
        return std::nullopt;
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("push"), QStringLiteral("--quiet")};
    arguments.addIf(options.includesUntrackedFiles, QStringLiteral("--include-untracked"));
    arguments.addIf(options.keepsIndex, QStringLiteral("--keep-index"));
    if (!message.isEmpty())
        arguments.add({QStringLiteral("--message"), message});
    if (!paths.isEmpty())
        arguments.addPathBytes(paths).passPathsOnStandardInput();
    if (!outputOfStashRun(repository, arguments, error))
        return std::nullopt;
    // With nothing to save git answers "No local changes to save" and succeeds.
    const std::optional<QString> after = newestStashCommitHash(repository, error);
    if (!after)
        return std::nullopt;
    if (*after == *before) {
        setError(error, makeError(ZODivErrorCode::StashNoLocalChanges));
        return std::nullopt;
    }
    return after;
}

bool applyStash(const ZODivRepository& repository, const QString& commitHash, bool restoresIndex,
                ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("apply"), QStringLiteral("--quiet")};
    arguments.addIf(restoresIndex, QStringLiteral("--index"));
    arguments.addRevision(commitHash);
    return outputOfStashRun(repository, arguments, error).has_value();
}

bool dropStash(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error)
{
    const std::optional<QList<ZODivStash>> stashes = allStashes(repository, error);
    if (!stashes)
        return false;
    const auto stash = std::find_if(stashes->cbegin(), stashes->cend(),
                                    [&](const ZODivStash& s) { return s.commitHash == commitHash; });
    if (stash == stashes->cend()) {
        setError(error, makeError(ZODivErrorCode::UnknownRevision,
                                  {{QString::fromLatin1(ZODivRevisionErrorKey), commitHash}}));
        return false;
    }
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("drop"), QStringLiteral("--quiet")};
    arguments.addRevision(stash->fullRefName);
    return outputOfStashRun(repository, arguments, error).has_value();
}

bool storeStash(const ZODivRepository& repository, const QString& commitHash, const QString& message,
                ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("stash"), QStringLiteral("store"), QStringLiteral("--quiet")};
    if (!message.isEmpty())
        arguments.add({QStringLiteral("--message"), message});
    arguments.addRevision(commitHash);
    return outputOfStashRun(repository, arguments, error).has_value();
}

} // namespace ZODivStashCommands
