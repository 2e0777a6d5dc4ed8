#include "VLCompareToolsInitializer.h"

#include "VLCompareToolLoader.h"

bool VLCompareToolsInitializer::initialize(ErrorPtr*)
{
    VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
    loader.setSearchPaths(VLCompareToolLoader::defaultSearchPaths());
    loader.reloadCompareToolConfigurations();
    return true;
}
