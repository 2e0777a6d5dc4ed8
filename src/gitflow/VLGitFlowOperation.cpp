#include "VLGitFlowOperation.h"

#include "ZODivGitFlowCommands.h"

bool VLGitFlowOperation::runGitFlowCommand(const QStringList& arguments)
{
    ErrorPtr error;
    const auto command =
        ZODivGitFlowCommands::gitFlowCommandWithRepository(gitRepository(), arguments, &error);
    // Pending(remotes): the git-flow remote's fetch connection gives the command its environment
    // (askpass, SSH key, proxy); until remote connections exist the script runs without one.
    if (command && ZODivGitFlowCommands::run(*command, {}, &error))
        return true;
    finishWithError(error);
    return false;
}
