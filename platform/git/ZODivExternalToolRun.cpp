#include "ZODivExternalToolRun.h"

#include "Error.h"
#include "PrivateTemporaryFolders.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QFile>

#include <mutex>
#include <set>

namespace {

const PrivateTemporaryFolders& toolFolders()
{
    static const PrivateTemporaryFolders folders(QStringLiteral("velto-tool-"));
    return folders;
}

// The let-go tokens of the runs going now.
std::mutex runningMutex;
std::set<std::shared_ptr<GitCancellationToken>> runningLetGoTokens;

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

void ZODivExternalToolRun::letGoOfRunningTools()
{
    std::lock_guard lock(runningMutex);
    for (const std::shared_ptr<GitCancellationToken>& token : runningLetGoTokens)
        token->cancel();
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
    request->letGoToken = GitCancellationToken::make();
    {
        std::lock_guard lock(runningMutex);
        runningLetGoTokens.insert(request->letGoToken);
    }
    GitRunResult result = GitRunner::run(*request);
    {
        std::lock_guard lock(runningMutex);
        runningLetGoTokens.erase(request->letGoToken);
    }
    // git and the tool still use the folder, and the locked files keep it from the clean-ups.
    if (result.isLeftRunning)
        return std::nullopt;
    PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
    if (!result.started || result.cancelled || isFailure(result)) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    return result;
}
