/*
 * Checks Beanstalk credentials with one request for the current user and sorts the answer three
 * ways: no error ends the check with null, a 404 or an invalid response gets an error built here,
 * and any other failure goes through the shared mapper. Each way calls finishCheck once.
 */
#include "VLServicesBeanstalkAPIController.h"

#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

bool VLServicesBeanstalkAPIController::validateCredentials(const BeanstalkAPICredentials& credentials,
                                                           Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    startRequest<BeanstalkAPIUser>(
        [&](auto done) { return m_apiClient->fetchCurrentUser(std::move(done)); },
        [this](const auto& response) { controllerDidReceiveAPIResponse(response); });
    return true;
}

void VLServicesBeanstalkAPIController::controllerDidReceiveAPIResponse(
    const HostingAPIResponse<BeanstalkAPIUser>& response)
{
    if (!response.hasError()) {
        finishCheck(nullptr);
        return;
    }
    const int code = response.error->code();
    // A 401 differs from both codes, so it is mapped and the check ends here; a 404 fails the
    // second comparison and falls through to the account-name error.
    if (code != int(HostingAPIErrorCode::InvalidResponse) && code != 404) {
        finishCheck(VLServiceAPIErrorMapper::beanstalkAPIErrorMapper().mapAPIError(response.error));
        return;
    }
    // The API's failure goes along in the underlying-error slot, so the text about the account
    // name does not take the place of the cause.
    finishCheck(VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceAuthenticationError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          QCoreApplication::translate("VLServicesBeanstalkAPIController",
                                      "Can't Connect to Beanstalk Server")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QCoreApplication::translate("VLServicesBeanstalkAPIController", "The account name is not valid.")},
         {QString::fromLatin1(ErrorUnderlyingErrorKey),
          variantFromError(VLServiceAPIErrorMapper::obfuscateAPIError(response.error))}}));
}
