#include "VLErrorDomainsInitializer.h"

#include "VLAppErrors.h"
#include "VLDiffImageRendererErrors.h"
#include "VLGPGErrors.h"
#include "VLGitErrors.h"

bool VLErrorDomainsInitializer::initialize(ErrorPtr*)
{
    VLAppErrors::loadErrorDefinitionsForAppErrorDomain();
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    VLDiffImageRendererErrors::loadErrorDefinitions();
    VLGPGErrors::loadDefinitionsForGPGErrorDomain();
    return true;
}
