/*
 * Builds a fetch request from the records a service gave for a pull request, then hands it to the
 * repository's transfer manager. requestForPullRequest does the checking and returns either a
 * complete URL and refspec or nothing, so fetchForkData needs no checks of its own on the URL. The
 * transfer runs after the call has returned.
 */
#include "VLPullRequestForkDataFetcher.h"

#include "VLGitRemoteConnection.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRemoteURL.h"
#include "VLLog.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "ZODivRef.h"

std::optional<VLPullRequestForkDataFetcher::Request>
VLPullRequestForkDataFetcher::requestForPullRequest(const VLServicePullRequest& pullRequest, QString* reason)
{
    // Shared exit for the refusals below. The reason is optional, so a caller that passes null
    // just gets the empty result.
    auto fail = [reason](const QString& text) -> std::optional<Request> {
        if (reason)
            *reason = text;
        return std::nullopt;
    };
    // Each step yields null when the one before it did, so testing the fork below also proves that
    // the head exists, and head is used without a test from there on.
    const auto head = pullRequest.branch();
    const auto fork = head ? head->repository() : nullptr;
    const auto account = fork ? fork->configuredAccount() : nullptr;
    if (!fork || !account)
        return fail(QStringLiteral("Error. Cannot autofetch fork data without the fork's service repository or account."));
    const QString urlString = fork->defaultUserCloneURLString();
    VLGitRemoteURL url = VLGitRemoteURL::gitRemoteURLWithString(urlString);
    // A leading dash would let git read the URL as a command line option. The host is tested for
    // the same thing further down.
    if (urlString.isEmpty() || urlString.startsWith(QLatin1Char('-')) || !url.isValid())
        return fail(QStringLiteral("Error. Cannot autofetch fork data due to missing default clone URL for service "
                                   "repository with name '%1'.")
                        .arg(fork->name()));
    // The login name comes from the account configured for the fork and replaces one in the clone
    // URL. The git protocol has no login, so such a URL stays as it is; other schemes end here.
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        url.setUsername(account->defaultHTTPUsername());
    else if (scheme == QLatin1String("ssh"))
        url.setUsername(account->defaultSSHUsername());
    else if (scheme != QLatin1String("git"))
        return fail(QStringLiteral("Error. Cannot autofetch fork data from a '%1' URL.").arg(scheme));
    if (url.host().isEmpty() || url.host().startsWith(QLatin1Char('-')))
        return fail(QStringLiteral("Error. Cannot autofetch fork data from a URL without host."));
    const QString forkRefName = pullRequest.forkDataRefName();
    // The service gives the bare branch name. With a head "fix" and a fork ref
    // "refs/pullrequests/dev/fix" the refspec becomes "+refs/heads/fix:refs/pullrequests/dev/fix".
    const QString headRefName = QStringLiteral("refs/heads/") + head->refName();
    if (forkRefName.isEmpty() || !ZODivRef::isValidRefName(headRefName))
        return fail(QStringLiteral("Error. Cannot autofetch fork data of the branch '%1'.").arg(head->refName()));
    return Request{url.URLString(), QStringLiteral("+%1:%2").arg(headRefName, forkRefName)};
}

bool VLPullRequestForkDataFetcher::fetchForkData(const VLServicePullRequest& pullRequest,
                                                 const std::shared_ptr<VLGitRepository>& repository)
{
    QString reason;
    const auto request = requestForPullRequest(pullRequest, &reason);
    if (!request || !repository) {
        VLLog::write(VLLog::Category::Default, reason);
        return false;
    }
    VLGitRemoteTransferManager::managerWithRepository(repository)->fetchRemoteURL(
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(request->remoteURL), request->refSpec, {});
    // True means that the fetch was handed over, not that it succeeded.
    return true;
}
