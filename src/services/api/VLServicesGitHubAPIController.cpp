/*
 * Runs four kinds of GitHub request, one at a time: a credentials check, and creating, listing and
 * deleting authorization records. Each public request method claims the controller with
 * beginCheck, builds a new client from the credentials it is given and starts a request whose
 * handler ends in finishCheck. Listing is the exception in shape, as its handler may start a
 * further page before the check ends. Failures of all four go through
 * serviceErrorWithCredentialsCheckError.
 */
#include "VLServicesGitHubAPIController.h"

#include "GitHubAPIAuthorizationRequests.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

bool VLServicesGitHubAPIController::validateCredentials(const GitHubAPICredentials& credentials,
                                                        Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    // The first lambda captures locals by reference, so startRequest has to call it before this
    // method returns. The second runs on the answer and holds only this.
    startRequest<GitHubAPIAccount>(
        [&](auto done) { return m_apiClient->fetchCurrentUser(std::move(done)); },
        [this](const auto& response) { controllerDidReceiveValidateCredentialsAPIResponse(response); });
    return true;
}

void VLServicesGitHubAPIController::controllerDidReceiveValidateCredentialsAPIResponse(
    const HostingAPIResponse<GitHubAPIAccount>& response)
{
    // Stored before finishCheck, so the answer is in place for whatever the end of the check sets
    // off.
    m_lastResponse = response;
    finishCheck(response.hasError() ? serviceErrorWithCredentialsCheckError(
                                          response.error, m_apiClient->credentials().isEnterpriseServer)
                                    : nullptr);
}

bool VLServicesGitHubAPIController::createAuthorization(const GitHubAPICredentials& credentials,
                                                        const GitHubAPIAuthorizationRequest& wanted,
                                                        Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    // Reset up front, so after a failure there is no record left from an earlier call.
    m_lastAuthorization.reset();
    startRequest<GitHubAPIAuthorization>(
        [&](auto done) {
            // The requests object is a temporary that is gone when this lambda returns; the client
            // it is built from lives on in the member.
            return GitHubAPIAuthorizationRequests(*m_apiClient).createAuthorization(wanted, std::move(done));
        },
        [this](const auto& response) {
            if (!response.hasError())
                m_lastAuthorization = response.result;
            // Passes true whatever the credentials' own flag says, so a 404 here is reported as a
            // host that is not a GitHub Enterprise server.
            finishCheck(response.hasError() ? serviceErrorWithCredentialsCheckError(response.error, true)
                                            : nullptr);
        });
    return true;
}

bool VLServicesGitHubAPIController::fetchAllAuthorizations(const GitHubAPICredentials& credentials,
                                                           Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    // Emptied here and not in fetchAuthorizationsPage, which appends to the list and would
    // otherwise lose the pages before.
    m_lastAuthorizations.clear();
    fetchAuthorizationsPage(1);
    return true;
}

void VLServicesGitHubAPIController::fetchAuthorizationsPage(qint64 page)
{
    // Pages of a hundred; a user with more records than this bound has far more than one machine.
    constexpr qint64 MaximumPages = 100;
    // Later pages come through here without another beginCheck, since the check begun for page 1
    // is still running. The handler takes the page number by value because the answer may come
    // after this call has returned.
    startRequest<QList<GitHubAPIAuthorization>>(
        [&](auto done) {
            return GitHubAPIAuthorizationRequests(*m_apiClient)
                .fetchAllAuthorizations({.page = page}, std::move(done));
        },
        [this, page](const auto& response) {
            if (response.hasError()) {
                // If page 3 fails, the records of pages 1 and 2 are dropped too, so an error does
                // not come with part of a list.
                m_lastAuthorizations.clear();
                finishCheck(serviceErrorWithCredentialsCheckError(response.error, true));
                return;
            }
            // The next page number must be greater than this one, or a server naming the same page
            // again would keep the loop going. Page 99 can still lead to page 100; page 100 leads
            // no further, and the check ends with a null error.
            m_lastAuthorizations += response.result;
            if (response.paging.hasNextPage && response.paging.nextPageNumber > page && page < MaximumPages)
                fetchAuthorizationsPage(response.paging.nextPageNumber);
            else
                finishCheck(nullptr);
        });
}

bool VLServicesGitHubAPIController::deleteAuthorization(const GitHubAPIAuthorization& authorization,
                                                        const GitHubAPICredentials& credentials,
                                                        Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    // Only the record's identifier takes part in the request; its other fields are not looked at.
    const qint64 identifier = authorization.identifier;
    startRequest<bool>(
        [&](auto done) {
            return GitHubAPIAuthorizationRequests(*m_apiClient)
                .deleteAuthorizationWithID(identifier, std::move(done));
        },
        [this](const auto& response) {
            finishCheck(response.hasError() ? serviceErrorWithCredentialsCheckError(response.error, true)
                                            : nullptr);
        });
    return true;
}

int VLServicesGitHubAPIController::apiErrorCode(const ErrorPtr& error)
{
    // Goes from the outermost error inwards and stops at the first one in the GitHub API domain: a
    // service error around an API error 422 gives 422. A null error, or a chain without such an
    // error, gives 0.
    for (ErrorPtr cause = error; cause; cause = cause->underlyingError())
        if (cause->domain() == QLatin1String(GitHubAPIErrorDomain))
            return cause->code();
    return 0;
}

ErrorPtr VLServicesGitHubAPIController::serviceErrorWithCredentialsCheckError(const ErrorPtr& apiError,
                                                                              bool isEnterpriseServer)
{
    // The error must not be null. With the Enterprise flag set, a 404 gets the host error below
    // and a 401 is mapped; without the flag both are mapped.
    const int code = apiError->code();
    if (!isEnterpriseServer || (code != int(HostingAPIErrorCode::InvalidResponse) && code != 404))
        return VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(apiError);
    return VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceAuthenticationError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          QCoreApplication::translate("VLServicesGitHubAPIController",
                                      "Can't Connect to GitHub Enterprise Server")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QCoreApplication::translate("VLServicesGitHubAPIController",
                                      "The host is not a GitHub Enterprise server.")},
         {QString::fromLatin1(ErrorUnderlyingErrorKey),
          variantFromError(VLServiceAPIErrorMapper::obfuscateAPIError(apiError))}});
}
