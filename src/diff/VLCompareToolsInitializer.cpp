#include "VLCompareToolsInitializer.h"

#include "VLCompareToolLoader.h"

bool VLCompareToolsInitializer::initialize(ErrorPtr*)
{
    // Read at their first use: looking for each tool's program on PATH need not hold up a start.
    VLCompareToolLoader::sharedInstance().setSearchPaths(VLCompareToolLoader::defaultSearchPaths());
    return true;
}
