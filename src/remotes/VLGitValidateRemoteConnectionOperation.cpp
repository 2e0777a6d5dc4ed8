#include "VLGitValidateRemoteConnectionOperation.h"

#include "Assert.h"
#include "Error.h"
#include "GitCancellationToken.h"
#include "GitRunner.h"
#include "VLAppErrors.h"
#include "VLAskpassRunAnswers.h"
#include "VLGitErrors.h"
#include "VLGitRemoteConnectionDoctor.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "ZODivCloneCommands.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRemoteCommands.h"

#include <QDir>
#include <QTemporaryDir>

VLGitValidateRemoteConnectionOperation::VLGitValidateRemoteConnectionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, VLGitRemoteConnectionPtr remoteConnection,
    QString repositoryFolderPath)
    : VLGitOperation(std::move(managedObjectContext))
    , m_remoteConnection(std::move(remoteConnection))
    , m_repositoryFolderPath(std::move(repositoryFolderPath))
    , m_cancellationToken(GitCancellationToken::make())
{
    VL_PARAMETER_ASSERT(m_remoteConnection, "remoteConnection");
}

void VLGitValidateRemoteConnectionOperation::cancel()
{
    VLGitOperation::cancel();
    m_cancellationToken->cancel();
}

ErrorPtr VLGitValidateRemoteConnectionOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    // git's "could not read Username" after the user cancelled the question is no missing password.
    if (VLAskpassRunAnswers::sharedAnswers().wasDeclinedByUser(
            m_runEnvironment.value(QStringLiteral("VELTO_ASKPASS_RUN"))))
        return VLAppErrors::appCancellationError();
    const ErrorPtr mapped = VLGitOperation::mappedErrorForGitError(gitError);
    const ErrorPtr diagnosed = VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(
        *m_remoteConnection, mapped, m_runEnvironment);
    return diagnosed ? diagnosed : mapped;
}

void VLGitValidateRemoteConnectionOperation::execute()
{
    const QString url = m_remoteConnection->remoteURL;
    if (!ZODivRemoteCommands::isAcceptableRemoteURL(url)) {
        finishWithError(
            VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitRemoteConnectionError,
                                             {{QString::fromLatin1(VLGitRemoteConnectionURLErrorKey), url}}));
        return;
    }
    m_runEnvironment =
        VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*m_remoteConnection);
    const QMap<QString, QString>& environment = m_runEnvironment;
    GitRunRequest request;
    // A private folder for each check, removed with it: a second check must not find the first's clone.
    std::optional<QTemporaryDir> cloneFolder;
    if (m_remoteConnection->isSVNSCMType()) {
        cloneFolder.emplace(QDir::temp().filePath(QStringLiteral("velto-svn-check-XXXXXX")));
        request = ZODivCloneCommands::gitSVNCloneRequest(
            url, QDir(cloneFolder->path()).filePath(QStringLiteral("clone")),
            {.revisionRange = QStringLiteral("0:0")});
        request.environment = environment;
    } else {
        request = ZODivRemoteCommands::lsRemoteHeadsRequest(url, environment);
        // git finds the repository from its folder and reads its configuration, as the fetch does.
        if (!m_repositoryFolderPath.isEmpty())
            request.workingDirectoryPath = m_repositoryFolderPath;
        // git rewrites the URL into the configured one itself: its password stays off the argv.
        const QString configured = m_remoteConnection->configuredRemoteURL;
        if (!configured.isEmpty() && configured != url)
            VLGitRemoteConnectionEnvironmentGenerator::addConfigurationValue(
                request.environment, QStringLiteral("url.%1.insteadOf").arg(configured), url);
    }
    request.cancellationToken = m_cancellationToken;
    const GitRunResult result = GitRunner::run(request);
    if (result.succeeded()) {
        m_valid = true;
        return;
    }
    finishWithError(ZODivErrorClassifier::errorForRun(request, result));
}
