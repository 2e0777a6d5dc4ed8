/*
 * Maps each service type to the API it speaks, so hosted and self-hosted variants can share one
 * code path; GitSwarm, for example, gives GitLab.
 */
#include "VLServiceAPIFamily.h"

VLServiceAPIFamily apiFamily(VLServiceType type)
{
    switch (type) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return VLServiceAPIFamily::GitHub;
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
    case VLServiceType::GitSwarm:
        return VLServiceAPIFamily::GitLab;
    case VLServiceType::Bitbucket:
        return VLServiceAPIFamily::Bitbucket;
    case VLServiceType::Stash:
        return VLServiceAPIFamily::Stash;
    case VLServiceType::AzureDevOps:
    case VLServiceType::AzureDevOpsServer:
        return VLServiceAPIFamily::AzureDevOps;
    case VLServiceType::Beanstalk:
        return VLServiceAPIFamily::Beanstalk;
    case VLServiceType::Custom:
        return VLServiceAPIFamily::Custom;
    case VLServiceType::None:
        break;
    }
    // The switch has no default, so None and any number outside the enumeration both end here.
    return VLServiceAPIFamily::None;
}
