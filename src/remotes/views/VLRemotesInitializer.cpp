#include "VLRemotesInitializer.h"

#include "VLGitRemotesManagers.h"

void VLRemotesInitializer::install()
{
    VLGitRemotesManagers::install();
}
