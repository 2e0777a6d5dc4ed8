#include "VLServiceConfig.h"

VLServiceConfig& VLServiceConfig::sharedConfig()
{
    static VLServiceConfig config;
    return config;
}
