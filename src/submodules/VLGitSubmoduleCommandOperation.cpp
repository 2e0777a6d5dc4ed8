/*
 * Runs a submodule command on the operation's worker thread and links it to the operation: the
 * connection's environment goes in, while progress and failure come out. The mutex guards the
 * connection and the askpass run, which can be read or set from other threads. The cancellation
 * token is shared with the command, so a cancel reaches it while it runs.
 */
#include "VLGitSubmoduleCommandOperation.h"

#include "GitCancellationToken.h"
#include "VLAppErrors.h"
#include "VLAskpassRunAnswers.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "ZODivSubmoduleCommand.h"

VLGitSubmoduleCommandOperation::~VLGitSubmoduleCommandOperation() = default;

VLGitRemoteConnectionPtr VLGitSubmoduleCommandOperation::remoteConnection() const
{
    std::lock_guard lock(m_mutex);
    return m_remoteConnection;
}

void VLGitSubmoduleCommandOperation::setRemoteConnection(VLGitRemoteConnectionPtr connection)
{
    std::lock_guard lock(m_mutex);
    m_remoteConnection = std::move(connection);
}

ErrorPtr VLGitSubmoduleCommandOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    // The run is copied out so that the lock is not held while the shared answers are asked.
    QString run;
    {
        std::lock_guard lock(m_mutex);
        run = m_askpassRun;
    }
    if (VLAskpassRunAnswers::sharedAnswers().wasDeclinedByUser(run))
        return VLAppErrors::appCancellationError();
    return VLGitRepositoryOperation::mappedErrorForGitError(gitError);
}

void VLGitSubmoduleCommandOperation::cancel()
{
    VLGitRepositoryOperation::cancel();
    // The token lives as long as the operation, so a cancel that comes before the command exists
    // is still seen by a command that is given the token later.
    m_cancellationToken->cancel();
}

void VLGitSubmoduleCommandOperation::executeSubmoduleCommand(std::unique_ptr<ZODivSubmoduleCommand> command)
{
    if (const ErrorPtr error = runSubmoduleCommand(std::move(command)))
        finishWithError(error);
}

ErrorPtr VLGitSubmoduleCommandOperation::runSubmoduleCommand(std::unique_ptr<ZODivSubmoduleCommand> command)
{
    // The connection is taken once, under the lock; replacing it afterwards does not alter the
    // command being prepared.
    if (const VLGitRemoteConnectionPtr connection = remoteConnection()) {
        const auto environment =
            VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*connection);
        {
            // Kept before the command starts, so that a failure can be matched with the questions
            // asked during this very run.
            std::lock_guard lock(m_mutex);
            m_askpassRun = environment.value(QStringLiteral("VELTO_ASKPASS_RUN"));
        }
        command->addEnvironment(environment);
    }
    command->setCancellationToken(m_cancellationToken);
    command->setProgressHandler([this](const ZODivCommandProgress& progress) {
        updateProgress([&progress](VLProgress& own) {
            own.setValue(progress.overallProgress());
            own.setOutput(progress.currentProgressOutput());
        });
        operationDidUpdateProgress();
        if (m_progressHandler)
            m_progressHandler(progress.overallProgress(), progress.currentProgressOutput());
    });
    // The error is read only after start returns, so the environment, token and progress handler
    // must all be in place before it.
    command->start();
    return command->error();
}
