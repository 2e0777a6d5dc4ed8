#pragma once

#include "VLServiceEnumerations.h"

// The API a service type speaks: GitHub Enterprise speaks GitHub's, GitLab CE/EE and GitSwarm speak
// GitLab's, Azure DevOps Server speaks Azure DevOps'. A custom server speaks none; it is only a host.
enum class VLServiceAPIFamily { None, GitHub, GitLab, Bitbucket, Stash, AzureDevOps, Beanstalk, Custom };

VLServiceAPIFamily apiFamily(VLServiceType type);
