/*
 * Turns what the service says about a pull request into a connection and a refspec for git. The
 * head comes either from its branch or from a ref the service keeps in the pull request's own
 * repository, and isFromDeletedFork makes the connection and the refspec agree on which one. A
 * caller must therefore pair remoteConnectionForPullRequest with refSpecForPullRequest, or use
 * both parts of the Source from pullRequestRefSourceForForkHead. Failures come back as a null or
 * empty result, with a reason where an error pointer is taken.
 */
#include "VLServicePullRequestForkSource.h"

#include "VLAppErrors.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteURL.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "ZODivRefCommands.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLServicePullRequestForkSource", source);
}

// A pull request from a fork whose record the service's answer dropped, as it does for a deleted
// fork: its head is still kept under the service's ref in the pull request's own repository.
bool isFromDeletedFork(const VLServicePullRequest& pullRequest, const VLServicePullRequestBranch& head)
{
    // All four conditions are needed. If the service keeps no ref, the result is false and the
    // missing fork record is later reported as an unknown repository.
    return pullRequest.isForkedRepository() && !head.repository() && pullRequest.repository() &&
           !VLServicePullRequestForkSource::pullRequestHeadRefName(pullRequest).isEmpty();
}

} // namespace

bool VLServicePullRequestForkSource::isServiceCommitHash(const QString& text)
{
    // Compiled once and shared by later calls. An abbreviated hash of 12 digits passes in either
    // case, while "--output=x" does not and so cannot reach git as an option.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{7,64}$"));
    return hex.match(text).hasMatch();
}

ErrorPtr VLServicePullRequestForkSource::errorWithReason(const QString& reason)
{
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                         {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

std::shared_ptr<const VLGitRemoteConnection>
VLServicePullRequestForkSource::remoteConnectionForPullRequest(const VLServicePullRequest& pullRequest,
                                                               ErrorPtr* error)
{
    const auto head = pullRequest.branch();
    if (!head) {
        setError(error, errorWithReason(text("The pull request has no head branch.")));
        return nullptr;
    }
    // head->repository() may be null here; remoteConnectionForRepository turns that into an error.
    return remoteConnectionForRepository(
        isFromDeletedFork(pullRequest, *head) ? pullRequest.repository() : head->repository(), error);
}

VLServicePullRequestForkSource::Source VLServicePullRequestForkSource::pullRequestRefSourceForForkHead(
    const VLServicePullRequest& pullRequest, const QString& destinationFullRefName, bool forced)
{
    const auto head = pullRequest.branch();
    // A deleted fork's head comes from there in the first place.
    if (!pullRequest.isForkedRepository() || !head || isFromDeletedFork(pullRequest, *head))
        return {};
    // Null error pointers are passed because a missing second source is no failure of its own: the
    // caller gets an empty Source and tests its connection.
    auto connection = remoteConnectionForRepository(pullRequest.repository(), nullptr);
    const QString refSpec =
        connection ? refSpecForPullRequestHead(pullRequest, destinationFullRefName, nullptr) : QString();
    if (refSpec.isEmpty())
        return {};
    // The refspec arrives unforced, so the "+" is added here, as in
    // "+refs/pull/7/head:refs/pullrequests/ann/fix/login".
    return {std::move(connection), (forced ? QStringLiteral("+") : QString()) + refSpec};
}

// Despite its parameter's name this also serves the pull request's own repository, for a deleted
// fork or the second source. The URL is checked before the account's user name is put into it.
std::shared_ptr<const VLGitRemoteConnection> VLServicePullRequestForkSource::remoteConnectionForRepository(
    const std::shared_ptr<VLServiceRepository>& fork, ErrorPtr* error)
{
    if (!fork) {
        setError(error, errorWithReason(text("The repository of the pull request's head branch is not known. "
                                             "Reload the pull request and try again.")));
        return nullptr;
    }
    // The account supplies the user name for the URL and is handed to the connection, so nothing
    // can be built without one.
    const auto account = fork->configuredAccount();
    if (!account) {
        setError(
            error,
            errorWithReason(
                text("No account is configured for the repository \u201c%1\u201d.").arg(fork->fullName())));
        return nullptr;
    }
    VLGitRemoteURL url = VLGitRemoteURL::gitRemoteURLWithString(fork->defaultUserCloneURLString());
    if (url.URLString().isEmpty()) {
        setError(error, errorWithReason(
                            text("The repository \u201c%1\u201d has no clone URL.").arg(fork->fullName())));
        return nullptr;
    }
    // The URL comes from the service: a local path, file:// or a transport that runs a command
    // would let an answer read or run what is on this machine.
    const bool isRemoteScheme = url.isHTTPProtocol() || url.isSSHScheme() || url.isGitScheme();
    // A leading "-" is refused because git could read such a URL as an option.
    if (url.URLString().startsWith(QLatin1Char('-')) || !url.isValid() || !isRemoteScheme) {
        setError(
            error,
            errorWithReason(
                text("\u201c%1\u201d is no URL a pull request can be fetched from.").arg(url.URLString())));
        return nullptr;
    }
    // HTTP and SSH have separate user names in the account; a URL of neither protocol is left as
    // it came.
    if (url.isHTTPProtocol())
        url.setUsername(account->defaultHTTPUsername());
    else if (url.isSSHProtocol())
        url.setUsername(account->defaultSSHUsername());
    auto connection = VLGitRemoteConnection::remoteConnectionWithServiceAccount(url.URLString(), *account);
    connection->allowsOnlyNetworkTransports = true;
    return connection;
}

QString VLServicePullRequestForkSource::refSpecForHeadBranch(const VLServicePullRequestBranch& headBranch,
                                                             const QString& destinationFullRefName,
                                                             bool forced, ErrorPtr* error)
{
    // An empty branch name would leave the bare prefix "refs/heads/", hence the separate test for
    // it below.
    const QString source = QStringLiteral("refs/heads/") + headBranch.refName();
    if (headBranch.refName().isEmpty() || !ZODivRefCommands::isValidFullRefName(source)) {
        setError(error, errorWithReason(
                            text("\u201c%1\u201d is not a valid branch name.").arg(headBranch.refName())));
        return {};
    }
    // Both sides are checked before they are joined, since a ":" inside a name such as "a:b" would
    // shift the border between source and destination.
    if (!ZODivRefCommands::isValidFullRefName(destinationFullRefName)) {
        setError(error, errorWithReason(
                            text("\u201c%1\u201d is not a valid ref name.").arg(destinationFullRefName)));
        return {};
    }
    // Forced, "fix/login" gives "+refs/heads/fix/login:refs/pullrequests/ann/fix/login".
    return (forced ? QStringLiteral("+") : QString()) + source + QLatin1Char(':') + destinationFullRefName;
}

QString VLServicePullRequestForkSource::pullRequestHeadRefName(const VLServicePullRequest& pullRequest)
{
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    if (!service)
        return {};
    // Bitbucket Server gives no number (-1): its refs name a pull request by its ID.
    const qint64 shown =
        service->type() == VLServiceType::Stash ? pullRequest.identifier().toLongLong() : pullRequest.number();
    // Stops a missing number (-1) as well as an ID that is not numeric, which toLongLong turns
    // into 0.
    if (shown < 1)
        return {};
    const QString number = QString::number(shown);
    // Pull request 7 becomes "refs/pull/7/head", "refs/merge-requests/7/head" or
    // "refs/pull-requests/7/from", depending on the service. A type not listed gives an empty
    // name, which callers take as "no ref kept".
    switch (service->type()) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return QStringLiteral("refs/pull/%1/head").arg(number);
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
    case VLServiceType::GitSwarm:
        return QStringLiteral("refs/merge-requests/%1/head").arg(number);
    case VLServiceType::Stash:
        return QStringLiteral("refs/pull-requests/%1/from").arg(number);
    default:
        // Azure DevOps keeps only the merge result, Bitbucket Cloud nothing.
        return {};
    }
}

QString VLServicePullRequestForkSource::refSpecForPullRequestHead(const VLServicePullRequest& pullRequest,
                                                                  const QString& destinationFullRefName,
                                                                  ErrorPtr* error)
{
    const QString source = pullRequestHeadRefName(pullRequest);
    if (source.isEmpty()) {
        setError(error, errorWithReason(headBranchGoneReason(pullRequest)));
        return {};
    }
    if (!ZODivRefCommands::isValidFullRefName(destinationFullRefName)) {
        setError(error, errorWithReason(
                            text("\u201c%1\u201d is not a valid ref name.").arg(destinationFullRefName)));
        return {};
    }
    // Without a "+" git refuses to move an existing branch to a commit that does not descend from
    // it; callers that want force add the sign themselves.
    return source + QLatin1Char(':') + destinationFullRefName;
}

QString VLServicePullRequestForkSource::refSpecForPullRequest(const VLServicePullRequest& pullRequest,
                                                              const QString& destinationFullRefName,
                                                              bool forced, ErrorPtr* error)
{
    const auto head = pullRequest.branch();
    if (!head) {
        setError(error, errorWithReason(text("The pull request has no head branch.")));
        return {};
    }
    // Runs even when its result is not used: for the service's ref it still serves as the check of
    // the branch name and the destination, and sets the error if one is invalid.
    const QString branchRefSpec = refSpecForHeadBranch(*head, destinationFullRefName, forced, error);
    if (branchRefSpec.isEmpty() ||
        (pullRequest.isForkedRepository() && !isFromDeletedFork(pullRequest, *head)))
        return branchRefSpec;
    const QString refSpec = refSpecForPullRequestHead(pullRequest, destinationFullRefName, error);
    // An empty refspec must stay empty. A lone "+" would pass the caller's isEmpty test and be
    // fetched as if it were a refspec.
    return forced && !refSpec.isEmpty() ? QLatin1Char('+') + refSpec : refSpec;
}

QString VLServicePullRequestForkSource::headBranchGoneReason(const VLServicePullRequest& pullRequest)
{
    // Without a head the message is still built, with an empty branch name.
    const auto head = pullRequest.branch();
    return text("The branch \u201c%1\u201d of the pull request is no longer on the server, which keeps no "
                "other copy of it to check out. Its commits fetched before are still shown in the Commits "
                "and Changeset tabs.")
        .arg(head ? head->refName() : QString());
}
