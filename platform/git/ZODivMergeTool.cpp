#include "ZODivMergeTool.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivExternalToolRun.h"

ZODivMergeTool::ZODivMergeTool(ZODivRepository repository, QString mergeToolName)
    : m_repository(std::move(repository))
    , m_mergeToolName(std::move(mergeToolName))
{
}

std::optional<bool>
ZODivMergeTool::launchForFilePath(const QString& filePath, bool keepsBackup,
                                  const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                  ErrorPtr* error) const
{
    // The stages go to the private TMPDIR, not beside the file in the working tree.
    GitArguments arguments{QStringLiteral("-c"),
                           QStringLiteral("mergetool.writeToTemp=true"),
                           QStringLiteral("-c"),
                           QStringLiteral("mergetool.keepBackup=") +
                               (keepsBackup ? QStringLiteral("true") : QStringLiteral("false")),
                           QStringLiteral("mergetool"),
                           QStringLiteral("--no-prompt"),
                           QStringLiteral("--tool=") + m_mergeToolName};
    arguments.addPath(filePath);
    const std::optional<GitRunResult> result =
        ZODivExternalToolRun::run(m_repository, arguments, cancellationToken, error);
    if (!result)
        return std::nullopt;
    if (result->exitStatus == 0)
        return true;
    setError(error,
             Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                         {{QString::fromLatin1(ErrorFailureReasonKey),
                           QString::fromUtf8((result->standardError + result->standardOutput).trimmed())}}));
    return false;
}
