/*
 * Creates a repository with one `git init` run and returns a handle on it, or none with an error
 * that carries the path as the caller gave it. The argument and the existing repository are
 * checked before git runs; write permission is examined only after git has failed, to pick the
 * error code.
 */
#include "ZODivRepository.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder itself when it exists, else its nearest existing parent, which git must write into.
bool isWritableForCreation(const QString& path)
{
    // With only "/a" existing, "/a/b/c" climbs to "/a/b" and then "/a"; the root check ends the
    // loop where no parent is left. A plain file in the way also stops the climb and gives false.
    QFileInfo info(path);
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return info.isDir() && info.isWritable();
}

} // namespace

std::optional<ZODivRepository> ZODivRepository::createRepositoryAtPath(const QString& path,
                                                                       ZODivCreateRepositoryOptions options,
                                                                       ErrorPtr* error)
{
    const QString domain = QString::fromLatin1(ZODivErrorDomain);
    const QString cleanPath = QDir::cleanPath(path);
    QVariantMap userInfo{{QString::fromLatin1(ZODivRepositoryPathErrorKey), path}};
    if (path.isEmpty() || !QDir::isAbsolutePath(cleanPath)) {
        setError(error, Error::make(domain, int(ZODivErrorCode::InvalidArgument), userInfo));
        return std::nullopt;
    }
    // `git init` succeeds on an existing repository, so this must come first. A folder merely
    // inside another repository passes.
    if (isGitRepositoryAtPath(cleanPath)) {
        setError(error, Error::make(domain, int(ZODivErrorCode::CreateRepositoryExists), userInfo));
        return std::nullopt;
    }
    const bool bare = options & ZODivCreateRepositoryOptionBare;
    GitArguments arguments{QStringLiteral("init"), QStringLiteral("--quiet")};
    arguments.addIf(bare, QStringLiteral("--bare")).addPath(cleanPath);
    const GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(arguments);
    const GitRunResult result = GitRunner::run(request);
    if (!result.succeeded()) {
        if (!isWritableForCreation(cleanPath)) {
            setError(error,
                     Error::make(domain, int(ZODivErrorCode::CreateRepositoryPathNotWritable), userInfo));
            return std::nullopt;
        }
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey),
                        variantFromError(ZODivErrorClassifier::errorForRun(request, result)));
        setError(error, Error::make(domain, int(ZODivErrorCode::CreateRepositoryFailed), userInfo));
        return std::nullopt;
    }
    // The handle is lazy: its folders are looked up on first use, not here.
    return bare ? bareRepositoryWithGitDirectoryPath(cleanPath) : repositoryWithPath(cleanPath);
}
