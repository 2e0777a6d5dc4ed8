/*
 * Checks Bitbucket credentials in two steps: the current-user request must succeed, and the user
 * it returns must bear the user name in the credentials if they give one. The user is stored only
 * when both hold. Either failure is logged and passed to finishCheck, which gets a null error on
 * success.
 */
#include "VLServicesBitbucketAPIController.h"

#include "VLLog.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

bool VLServicesBitbucketAPIController::validateCredentials(const BitbucketAPICredentials& credentials,
                                                           Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    // Cleared before the request starts, so a check that fails leaves no user from an earlier one.
    m_authenticatedUser.reset();
    startRequest<BitbucketAPIUser>(
        [&](auto done) { return m_apiClient->fetchCurrentUser(std::move(done)); },
        [this](const auto& response) { controllerDidReceiveAPIResponse(response); });
    return true;
}

void VLServicesBitbucketAPIController::controllerDidReceiveAPIResponse(
    const HostingAPIResponse<BitbucketAPIUser>& response)
{
    ErrorPtr error;
    // A reference into m_apiClient, good only until the next emplace. With "anna" here, an answer
    // of "Anna" is a mismatch; with an empty name the comparison is skipped.
    const QString& username = m_apiClient->credentials().username;
    if (response.hasError()) {
        error = withHostValidation(
            VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response.error));
    } else if (!username.isEmpty() && response.result.username != username) {
        // A token alone names no user: it signs in as whoever it belongs to.
        error = VLServiceErrors::serviceErrorWithCode(
            VLServiceErrorCode::VLServiceAuthenticationError,
            {{QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate(
                  "VLServicesBitbucketAPIController",
                  "The given username “%1” does not match the authenticated username “%2”.")
                  .arg(username, response.result.username)}});
    } else {
        m_authenticatedUser = response.result;
    }
    if (error)
        VLLog::write(VLLog::Category::Default, error->debugDescription());
    finishCheck(error);
}
