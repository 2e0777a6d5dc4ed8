#include "VLGitFlowOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepository.h"
#include "ZODivGitFlowCommands.h"

bool VLGitFlowOperation::runGitFlowCommand(const QStringList& arguments)
{
    ErrorPtr error;
    // The git-flow remote's fetch connection gives the script's fetches and pushes their
    // askpass, key, proxy and TLS settings; a repository without one runs without them.
    VLGitRemoteConnectionPtr connection;
    bool foundRepository = false;
    managedObjectContext()->performAndWait([&] {
        const auto repository =
            VLGitRepository::repositoryWithID(repositoryID(), *managedObjectContext(), &error);
        foundRepository = bool(repository);
        if (const auto remote = repository ? repository->gitFlowRemote() : nullptr)
            connection =
                VLGitRemoteInfo::remoteConnectionOfRemote(*remote, VLGitRemoteConnectionType::Downstream);
    });
    if (!foundRepository) {
        finishWithError(error);
        return false;
    }
    const auto environment =
        connection ? VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*connection)
                   : VLGitRemoteConnectionEnvironmentGenerator::Environment();
    const auto command =
        ZODivGitFlowCommands::gitFlowCommandWithRepository(gitRepository(), arguments, &error);
    if (command && ZODivGitFlowCommands::run(*command, environment, &error))
        return true;
    finishWithError(error);
    return false;
}
