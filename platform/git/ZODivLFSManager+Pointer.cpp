#include "ZODivLFSManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitCancellationToken.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QSaveFile>

namespace {

ErrorPtr conversionError(const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

std::optional<ZODivLFSPointer>
ZODivLFSManager::createPointerFromFileAtPath(const QString& absoluteFilePath,
                                             const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                             ErrorPtr* error) const
{
    // One argument: a path that starts with "-" stays the option's value.
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository,
        {QStringLiteral("lfs"), QStringLiteral("pointer"), QStringLiteral("--file=") + absoluteFilePath},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->cancellationToken = cancellationToken;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    std::optional<ZODivLFSPointer> pointer = ZODivLFSPointer::pointerFromData(*output);
    if (!pointer)
        setError(error, conversionError(QStringLiteral("git lfs pointer gave no pointer.")));
    return pointer;
}

bool ZODivLFSManager::createFileFromPointer(const ZODivLFSPointer& pointer, const QString& outputPath,
                                            const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                            ErrorPtr* error) const
{
    QSaveFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, conversionError(file.errorString()));
        return false;
    }
    const bool smudged = smudge(
        pointer, [&file](const QByteArray& data) { return file.write(data) == data.size(); },
        cancellationToken, error);
    if (!smudged) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, conversionError(file.errorString()));
        return false;
    }
    return true;
}

std::optional<QByteArray>
ZODivLFSManager::createFileDataFromPointer(const ZODivLFSPointer& pointer,
                                           const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                           ErrorPtr* error) const
{
    QByteArray content;
    if (!smudge(
            pointer,
            [&content](const QByteArray& data) {
                content.append(data);
                return true;
            },
            cancellationToken, error))
        return std::nullopt;
    return content;
}

bool ZODivLFSManager::smudge(const ZODivLFSPointer& pointer,
                             const std::function<bool(const QByteArray&)>& contentHandler,
                             const std::shared_ptr<GitCancellationToken>& cancellationToken,
                             ErrorPtr* error) const
{
    GitArguments arguments{QStringLiteral("lfs"), QStringLiteral("smudge")};
    arguments.setStandardInput(pointer.stringRepresentation().toUtf8());
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return false;
    const std::shared_ptr<GitCancellationToken> token =
        cancellationToken ? cancellationToken : GitCancellationToken::make();
    request->cancellationToken = token;
    bool handled = true;
    request->standardOutputHandler = [&](const QByteArray& data) {
        if (handled && !contentHandler(data)) {
            handled = false;
            token->cancel();
        }
    };
    const GitRunResult result = GitRunner::run(*request);
    if (!handled) {
        setError(error, conversionError(QStringLiteral("The content could not be written.")));
        return false;
    }
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return false;
    }
    return true;
}
