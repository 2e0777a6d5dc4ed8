/*
 * Turns a repository and a set of git arguments into a run, and reads commit hashes and file paths
 * out of what git prints. Runs on a repository start in request(), which refuses an unusable one
 * before git is started; the three output functions build on it and hand the result to GitRunner,
 * two of them after one change of their own. The hash and path lookups go through outputOfRun()
 * with the GitDirectory scope, so they work on bare repositories too. No state is kept between
 * calls, and an empty optional means failure, while an empty list is an answer.
 */
#include "ZODivRepositoryCommand.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivEndedAloneRecord.h"
#include "ZODivError.h"
#include "ZODivHash.h"
#include "ZODivRepository.h"

#include <QDir>

// The order of the checks decides the error: an invalid repository is reported as such before
// anyone asks whether it is bare. For a Git directory /w/.git and a working tree /w, a "status" in
// the WorkingTree scope becomes "--git-dir=/w/.git --work-tree=/w status".
std::optional<GitRunRequest> ZODivRepositoryCommand::request(const ZODivRepository& repository,
                                                             const GitArguments& arguments, Scope scope,
                                                             ErrorPtr* error)
{
    const QString domain = QString::fromLatin1(ZODivErrorDomain);
    const QVariantMap userInfo{{QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}};
    if (!repository.isValid()) {
        // git's own refusal of the folder (another user's repository) goes beneath: the command is
        // still one on no repository, which callers need not show, and who says why finds it.
        QVariantMap info = userInfo;
        // Without a lookup error the key is left out, so its presence alone tells that there is a
        // cause beneath.
        if (const ErrorPtr refused = repository.lookupError())
            info.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(refused));
        setError(error, Error::make(domain, int(ZODivErrorCode::InvalidRepository), info));
        return std::nullopt;
    }
    if (scope == Scope::WorkingTree && repository.isBare()) {
        setError(error, Error::make(domain, int(ZODivErrorCode::NoWorkingCopy), userInfo));
        return std::nullopt;
    }
    GitRunRequest request;
    request.workingDirectoryPath = repository.path();
    // git takes these options only ahead of the command name, so they have to be in the list
    // before the caller's arguments are appended.
    request.arguments = QStringList{QStringLiteral("--git-dir=") + repository.gitDirectoryPath()};
    if (scope == Scope::WorkingTree)
        request.arguments.append(QStringLiteral("--work-tree=") + repository.workingTreeDirectoryPath());
    request.arguments.append(arguments.argumentsBeforePaths());
    // Paths travel as bytes, apart from the QString arguments: a file name in git need not be
    // valid UTF-8, and a round trip through QString could change it.
    request.trailingArgumentBytes = arguments.pathArgumentBytes();
    request.standardInput = arguments.standardInput();
    request.takesPathsLiterally = arguments.takesPathsLiterally();
    request.finishesAlone = arguments.rewritesWorkingTree();
    // The record's path and line are filled in only for commands that rewrite the working tree.
    // With a command name of "checkout" the line reads "git checkout".
    if (request.finishesAlone) {
        request.endedAloneRecordPath = ZODivEndedAloneRecord::pathIn(repository.gitDirectoryPath());
        request.endedAloneRecordLine = QByteArrayLiteral("git ") + arguments.commandName().toUtf8();
    }
    return request;
}

// Starts at the root folder because git looks for a repository from its working directory upwards,
// and there is nothing above the root. Nothing can be refused here, hence no error parameter. The
// literal-path and finishes-alone fields are not taken over from the arguments; they keep the
// request's defaults.
GitRunRequest ZODivRepositoryCommand::requestOutsideRepositories(const GitArguments& arguments)
{
    GitRunRequest request;
    request.workingDirectoryPath = QDir::rootPath();
    request.arguments = arguments.argumentsBeforePaths();
    request.trailingArgumentBytes = arguments.pathArgumentBytes();
    request.standardInput = arguments.standardInput();
    return request;
}

std::optional<QByteArray> ZODivRepositoryCommand::outputOfRun(const ZODivRepository& repository,
                                                              const GitArguments& arguments, Scope scope,
                                                              ErrorPtr* error)
{
    // A refusal by request() and a failed run both report through the same error pointer; the
    // caller tells them apart by the error's code.
    const std::optional<GitRunRequest> runRequest = request(repository, arguments, scope, error);
    if (!runRequest)
        return std::nullopt;
    return GitRunner::outputOfRun(*runRequest, error);
}

std::optional<QByteArray> ZODivRepositoryCommand::outputOfRunWithLiteralPaths(const ZODivRepository& repository,
                                                                              const GitArguments& arguments,
                                                                              Scope scope, ErrorPtr* error)
{
    std::optional<GitRunRequest> runRequest = request(repository, arguments, scope, error);
    if (!runRequest)
        return std::nullopt;
    // Put in front, as this is an option of git itself: appended, it would land behind the command
    // name and be read as the command's own.
    runRequest->arguments.prepend(QStringLiteral("--literal-pathspecs"));
    return GitRunner::outputOfRun(*runRequest, error);
}

std::optional<QByteArray> ZODivRepositoryCommand::outputOfBackgroundRead(const ZODivRepository& repository,
                                                                         const GitArguments& arguments,
                                                                         Scope scope, ErrorPtr* error)
{
    std::optional<GitRunRequest> runRequest = request(repository, arguments, scope, error);
    if (!runRequest)
        return std::nullopt;
    runRequest->isBackgroundRead = true;
    return GitRunner::outputOfRun(*runRequest, error);
}

// The suffix "^{commit}" makes git follow an annotated tag to its commit, so "v1.0" gives the
// commit's hash and not the tag object's, while a name for a file or a tree fails.
std::optional<QString> ZODivRepositoryCommand::commitHashForRevision(const ZODivRepository& repository,
                                                                     const QString& revision, ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("rev-parse"), QStringLiteral("--verify"),
                           QStringLiteral("--quiet")};
    arguments.addRevision(revision + QStringLiteral("^{commit}"));
    // Kept apart from the caller's error, because a plain command failure is replaced by
    // UnknownRevision further down.
    ErrorPtr runError;
    const std::optional<QByteArray> output =
        outputOfRun(repository, arguments, Scope::GitDirectory, &runError);
    const QString hash = output ? QString::fromLatin1(output->trimmed()) : QString();
    if (ZODivValidateCommitHash(hash))
        return hash;
    // "--quiet" leaves nothing to classify: a failed run of a valid repository is an unknown revision.
    if (runError && !runError->is(ZODivErrorDomain, int(ZODivErrorCode::CommandFailed))) {
        // An InvalidRepository from request(), for one, reaches the caller unchanged instead of
        // passing for an unknown revision.
        setError(error, runError);
        return std::nullopt;
    }
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::UnknownRevision),
                                {{QString::fromLatin1(ZODivRevisionErrorKey), revision},
                                 {QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}}));
    return std::nullopt;
}

// Takes two runs: the first lists the objects whose names begin with the prefix, the second asks
// for their types. The answers are matched by position, so if three objects come back as "blob",
// "commit" and "commit", the second and third names are returned.
std::optional<QStringList>
ZODivRepositoryCommand::commitHashesForHashPrefix(const ZODivRepository& repository, const QString& prefix,
                                                  ErrorPtr* error)
{
    // Refused before git runs, so that text which is no prefix is not mistaken for a prefix
    // without matches, which gives an empty list.
    if (!ZODivIsHashPrefix(prefix)) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ZODivRevisionErrorKey), prefix}}));
        return std::nullopt;
    }
    // git reads a short name as a ref before it reads it as a hash, so that a tag named like the
    // digits would win; "--disambiguate" lists the objects alone, of every type.
    const std::optional<QByteArray> objects = outputOfRun(
        repository,
        GitArguments{QStringLiteral("rev-parse"), QStringLiteral("--disambiguate=") + prefix.toLower()},
        Scope::GitDirectory, error);
    if (!objects)
        return std::nullopt;
    const QByteArray listed = objects->trimmed();
    // Splitting empty output would give one empty name rather than none, and that would go into
    // the second run as a line.
    if (listed.isEmpty())
        return QStringList();
    const QList<QByteArray> names = listed.split('\n');
    GitArguments arguments{QStringLiteral("cat-file"), QStringLiteral("--batch-check=%(objecttype)")};
    arguments.setStandardInput(listed + '\n');
    const std::optional<QByteArray> types = outputOfRun(repository, arguments, Scope::GitDirectory, error);
    if (!types)
        return std::nullopt;
    // The output ends in a newline, so two names give three entries, the last one empty. The loop
    // is therefore bounded by the names as well.
    const QList<QByteArray> typeLines = types->split('\n');
    QStringList hashes;
    for (qsizetype index = 0; index < names.size() && index < typeLines.size(); ++index)
        if (typeLines[index] == "commit")
            hashes.append(QString::fromLatin1(names[index]));
    return hashes;
}

// All or nothing: the first revision that names no commit fails the whole call and is the one
// named in the error. On success hash i belongs to revision i, duplicates included.
std::optional<QStringList> ZODivRepositoryCommand::commitHashesForRevisions(const ZODivRepository& repository,
                                                                            const QStringList& revisions,
                                                                            ErrorPtr* error)
{
    const auto unknown = [&](const QString& revision) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::UnknownRevision),
                             {{QString::fromLatin1(ZODivRevisionErrorKey), revision},
                              {QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}}));
        return std::nullopt;
    };
    // Read as names from standard input, never as options; a line is one name.
    QByteArray names;
    for (const QString& revision : revisions) {
        // A newline inside a revision would make two input lines of it and shift each later answer
        // by one; an empty one would leave the bare suffix as a name.
        if (revision.isEmpty() || revision.contains(QLatin1Char('\n')))
            return unknown(revision);
        names += revision.toUtf8() + "^{commit}\n";
    }
    GitArguments arguments{QStringLiteral("cat-file"), QStringLiteral("--batch-check=%(objectname)")};
    arguments.setStandardInput(names);
    const std::optional<QByteArray> output = outputOfRun(repository, arguments, Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    const QList<QByteArray> lines = output->split('\n');
    QStringList hashes;
    for (qsizetype index = 0; index < revisions.size(); ++index) {
        // For a name it cannot resolve, cat-file prints a line such as "nosuch^{commit} missing"
        // and carries on without failing, so unknown revisions have to be found line by line here.
        const QString hash = index < lines.size() ? QString::fromLatin1(lines[index]) : QString();
        if (!ZODivValidateCommitHash(hash))
            return unknown(revisions[index]);
        hashes.append(hash);
    }
    return hashes;
}

// Each name gets a "--git-path" of its own, since the option takes a single argument.
std::optional<QStringList> ZODivRepositoryCommand::gitDirectoryFilePaths(const ZODivRepository& repository,
                                                                         const QStringList& names,
                                                                         ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("rev-parse")};
    for (const QString& name : names)
        arguments.add({QStringLiteral("--git-path"), name});
    const std::optional<QByteArray> output =
        outputOfRun(repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    const QList<QByteArray> lines = output->split('\n');
    // Only fewer lines than names is a mismatch: the final newline adds an empty entry, so two
    // names normally give three. The check also keeps lines[i] in range below.
    if (lines.size() < names.size())
        return QStringList();
    QStringList paths;
    // A relative answer counts from the folder git ran in, which request() set to this same path:
    // ".git/index" for /w becomes /w/.git/index. An absolute answer stays as it is.
    const QDir base(repository.path());
    for (qsizetype i = 0; i < names.size(); ++i)
        paths.append(base.absoluteFilePath(QString::fromUtf8(lines[i])));
    return paths;
}

// Only the name=value pair; the "-c" that has to precede it is not included.
QString ZODivRepositoryCommand::utf8MessageSetting()
{
    return QStringLiteral("i18n.commitEncoding=UTF-8");
}
