/*
 * Keeps the state of one check at a time: a held request means busy, and every way a check ends
 * clears it. A finished check calls its completion; a cancelled one drops it.
 */
#include "VLServicesAPIController.h"

#include "Assert.h"
#include "VLServiceErrors.h"

VLServicesAPIController::VLServicesAPIController() = default;

VLServicesAPIController::~VLServicesAPIController()
{
    if (m_request)
        m_request->cancel();
}

void VLServicesAPIController::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_request)
        return;
    m_request->cancel();
    // An answer already posted to the main queue can't be recalled by cancelling the request; the
    // new number makes it stale there.
    ++m_generation;
    m_completion = nullptr;
    checkDidEnd();
    setRequest(nullptr);
}

bool VLServicesAPIController::beginCheck(Completion completion)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_request)
        return false;
    // The check's request follows once its client is made.
    HostingAPIClient::expectRequest();
    m_completion = std::move(completion);
    return true;
}

void VLServicesAPIController::finishCheck(const ErrorPtr& error)
{
    // The completion is taken out and the request cleared before the call, so the completion may
    // itself begin another check.
    const Completion completion = std::exchange(m_completion, nullptr);
    setRequest(nullptr);
    if (completion)
        completion(error);
}

void VLServicesAPIController::setRequest(std::shared_ptr<HostingAPIRequest> request)
{
    m_request = std::move(request);
}

ErrorPtr VLServicesAPIController::withHostValidation(const ErrorPtr& mappedError)
{
    if (VLServiceErrors::isServiceError(mappedError, VLServiceErrorCode::VLServiceResourceNotFoundError) ||
        VLServiceErrors::isServiceError(mappedError, VLServiceErrorCode::VLServiceInvalidResponseError))
        return VLServiceErrors::serviceHostValidationErrorWithServiceAPIError(mappedError);
    return mappedError;
}
