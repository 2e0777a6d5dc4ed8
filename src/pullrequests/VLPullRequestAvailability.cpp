/*
 * Works out whether a remote's pull requests can be used, returning at the first obstacle found. A
 * linked repository is asked for its service and account; otherwise both are looked up from the
 * remote's URL. The two paths share the account check and differ in what a usable account means.
 */
#include "VLPullRequestAvailability.h"

#include "VLGitRemote.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceRemoteAccounts.h"
#include "VLServiceRepository.h"

namespace {

// Invalid is tested before offline, so an account that is both reads as AccountInvalid.
VLPullRequestAvailabilityStatus accountAvailability(const VLServiceAccount& account,
                                                    VLPullRequestAvailabilityStatus usable)
{
    if (!account.isValid())
        return VLPullRequestAvailabilityStatus::AccountInvalid;
    if (account.isOffline())
        return VLPullRequestAvailabilityStatus::AccountOffline;
    return usable;
}

} // namespace

VLPullRequestAvailabilityStatus VLPullRequestAvailability::pullRequestAvailability(const VLGitRemote& remote)
{
    // A linked repository decides alone: when it has no account, the URL is not tried instead.
    if (const auto linked = remote.serviceRepository()) {
        const auto service = linked->service();
        if (!service || !service->supportsPullRequests())
            return VLPullRequestAvailabilityStatus::ServiceUnsupported;
        const auto account = linked->configuredAccount();
        if (!account)
            return VLPullRequestAvailabilityStatus::NoAccount;
        return accountAvailability(*account, VLPullRequestAvailabilityStatus::Configured);
    }
    const auto matcher = VLServiceHostURLMatcher::mainContextMatcher();
    // Without a matcher the service is null too, so the matcher can be dereferenced further down.
    const auto service = matcher ? matcher->serviceForGitRemoteURL(remote.url()) : nullptr;
    if (!service)
        return VLPullRequestAvailabilityStatus::AccountUnconfigured;
    if (!service->supportsPullRequests())
        return VLPullRequestAvailabilityStatus::ServiceUnsupported;
    const auto account = VLServiceRemoteAccounts::defaultServiceAPIAccountForRemote(remote, *matcher);
    if (!account)
        return VLPullRequestAvailabilityStatus::NoAccount;
    return accountAvailability(*account, VLPullRequestAvailabilityStatus::ServiceRepositoryMissing);
}
