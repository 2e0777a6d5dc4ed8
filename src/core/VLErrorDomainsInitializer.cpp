/*
 * Runs the five domain loaders one after another. None of them reports a result, so the step
 * always succeeds and leaves the error argument untouched.
 */
#include "VLErrorDomainsInitializer.h"

#include "VLAppErrors.h"
#include "VLDiffImageRendererErrors.h"
#include "VLGPGErrors.h"
#include "VLGitErrors.h"
#include "VLServiceErrors.h"

bool VLErrorDomainsInitializer::initialize(ErrorPtr*)
{
    VLAppErrors::loadErrorDefinitionsForAppErrorDomain();
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    VLDiffImageRendererErrors::loadErrorDefinitions();
    VLGPGErrors::loadDefinitionsForGPGErrorDomain();
    VLServiceErrors::loadErrorDefinitionsForServiceErrorDomain();
    return true;
}
