#include "VLErrorDomainsInitializer.h"

#include "VLAppErrors.h"
#include "VLGitErrors.h"

bool VLErrorDomainsInitializer::initialize(ErrorPtr*)
{
    VLAppErrors::loadErrorDefinitionsForAppErrorDomain();
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    return true;
}
