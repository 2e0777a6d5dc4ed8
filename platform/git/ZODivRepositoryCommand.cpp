#include "ZODivRepositoryCommand.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

std::optional<GitRunRequest> ZODivRepositoryCommand::request(const ZODivRepository& repository,
                                                             const QStringList& arguments, Scope scope,
                                                             ErrorPtr* error)
{
    const QString domain = QString::fromLatin1(ZODivErrorDomain);
    const QVariantMap userInfo{{QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}};
    if (!repository.isValid()) {
        setError(error, Error::make(domain, int(ZODivErrorCode::InvalidRepository), userInfo));
        return std::nullopt;
    }
    if (scope == Scope::WorkingTree && repository.isBare()) {
        setError(error, Error::make(domain, int(ZODivErrorCode::NoWorkingCopy), userInfo));
        return std::nullopt;
    }
    GitRunRequest request;
    request.workingDirectoryPath = repository.path();
    request.arguments = QStringList{QStringLiteral("--git-dir=") + repository.gitDirectoryPath()};
    if (scope == Scope::WorkingTree)
        request.arguments.append(QStringLiteral("--work-tree=") + repository.workingTreeDirectoryPath());
    request.arguments.append(arguments);
    return request;
}

std::optional<QByteArray> ZODivRepositoryCommand::outputOfRun(const ZODivRepository& repository,
                                                              const QStringList& arguments, Scope scope,
                                                              ErrorPtr* error)
{
    const std::optional<GitRunRequest> runRequest = request(repository, arguments, scope, error);
    if (!runRequest)
        return std::nullopt;
    return GitRunner::outputOfRun(*runRequest, error);
}
