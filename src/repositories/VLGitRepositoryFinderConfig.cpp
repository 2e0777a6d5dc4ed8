/*
 * Holds the one configuration object shared by the whole process.
 */
#include "VLGitRepositoryFinderConfig.h"

VLGitRepositoryFinderConfig& VLGitRepositoryFinderConfig::defaultConfig()
{
    static VLGitRepositoryFinderConfig config;
    return config;
}
