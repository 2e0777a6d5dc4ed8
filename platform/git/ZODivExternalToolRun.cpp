#include "ZODivExternalToolRun.h"

#include "Error.h"
#include "PrivateTemporaryFolders.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const PrivateTemporaryFolders& toolFolders()
{
    static const PrivateTemporaryFolders folders(QStringLiteral("velto-tool-"));
    return folders;
}

ErrorPtr noFolderError(const QString& failureReason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFailureReasonKey),
                         QCoreApplication::translate("ZODivExternalToolRun",
                                                     "No private temporary folder could be made in %1: %2.")
                             .arg(PrivateTemporaryFolders::location(), failureReason)}});
}

} // namespace

void ZODivExternalToolRun::removeLeftoverFolders()
{
    toolFolders().removeLeftoverFolders();
}

std::optional<GitRunResult>
ZODivExternalToolRun::run(const ZODivRepository& repository, const GitArguments& arguments,
                          const std::function<bool(const GitRunResult&)>& isFailure,
                          const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error)
{
    toolFolders().removeLeftoverFolders();
    QString failureReason;
    const std::optional<QString> made = toolFolders().makeFolder(&failureReason);
    if (!made) {
        setError(error, noFolderError(failureReason));
        return std::nullopt;
    }
    const QString& folder = *made;
    const std::unique_ptr<QFile> output =
        PrivateTemporaryFolders::makeInUseFile(folder, QStringLiteral("output"), &failureReason);
    const std::unique_ptr<QFile> errors =
        output ? PrivateTemporaryFolders::makeInUseFile(folder, QStringLiteral("errors"), &failureReason)
               : nullptr;
    if (!errors) {
        PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
        setError(error, noFolderError(failureReason));
        return std::nullopt;
    }
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request) {
        PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
        return std::nullopt;
    }
    request->standardInput.reset();
    request->environment.insert(QStringLiteral("TMPDIR"), folder);
    request->cancellationToken = cancellationToken;
    request->outputFiles = GitRunRequest::OutputFiles{output->handle(), errors->handle()};
    GitRunResult result = GitRunner::run(*request);
    PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
    if (!result.started || result.cancelled || isFailure(result)) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    return result;
}
