#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"

inline constexpr char VLServiceErrorDomain[] = "VLServiceErrorDomain";

// The failures of every talk with a hosting service. The numbers are the account model's: 7 marks
// an account invalid, 2 offline, 3 offers a trust exception.
enum class VLServiceErrorCode {
    VLServiceGenericAPIError = 1,
    VLServiceURLConnectionError = 2,
    VLServiceServerTrustError = 3,
    VLServiceInternalServerError = 4,
    VLServiceHostValidationError = 5,
    VLServiceRateLimitExceededError = 6,
    VLServiceAuthenticationError = 7,
    VLServiceTwoFactorAuthenticationError = 8,
    VLServiceLoginAttemptLimitExceededError = 9,
    VLServiceAccessTokenExpiredError = 10,
    VLServiceInvalidRequestError = 11,
    VLServiceInvalidResponseError = 12,
    VLServicePermissionError = 13,
    VLServiceResourceNotFoundError = 14,
    VLServiceActionValidationError = 15,
    // A write that went out and lost its answer: unlike 2, the host was reached and may have done
    // it, so the account is not marked offline and the user checks before sending it again.
    VLServiceUnansweredWriteError = 16,
};

// The failed request and its answer; each key holds its own name. Header values that carry a
// secret are masked, bodies never hold one (the mapper keeps only the service's own message).
inline constexpr char VLServiceAPIRequestURLErrorKey[] = "VLServiceAPIRequestURLErrorKey";
inline constexpr char VLServiceAPIRequestPathErrorKey[] = "VLServiceAPIRequestPathErrorKey";
inline constexpr char VLServiceAPIRequestBodyErrorKey[] = "VLServiceAPIRequestBodyErrorKey";
inline constexpr char VLServiceAPIRequestHeadersErrorKey[] = "VLServiceAPIRequestHeadersErrorKey";
inline constexpr char VLServiceAPIResponseStatusCodeErrorKey[] = "VLServiceAPIResponseStatusCodeErrorKey";
inline constexpr char VLServiceAPIResponseHeadersErrorKey[] = "VLServiceAPIResponseHeadersErrorKey";
inline constexpr char VLServiceAPIResponseBodyErrorKey[] = "VLServiceAPIResponseBodyErrorKey";

// Errors of the hosting services, with registered texts.
namespace VLServiceErrors {

void loadErrorDefinitionsForServiceErrorDomain();
ErrorPtr serviceErrorWithCode(VLServiceErrorCode code, const QVariantMap& userInfo = {});
// Code 5, the host answered but not as the service does, over the API's error that a mapped
// error of code 12 or 14 holds.
ErrorPtr serviceHostValidationErrorWithServiceAPIError(const ErrorPtr& serviceError);
bool isServiceErrorDomain(const ErrorPtr& error);
bool isServiceError(const ErrorPtr& error, VLServiceErrorCode code);
// What the service itself said of a mapped error: its API error's reason (the API error keeps only
// the service's message, redacted); empty when it said nothing.
QString serviceMessageOfServiceError(const ErrorPtr& serviceError);
// The service's general refusal of a sign-in asks for a username and password: an account that
// gives a token or a key is told to check that instead. A refusal with its own reason keeps it.
ErrorPtr authenticationErrorNamingSecret(const ErrorPtr& error, VLServiceAccountAuthenticationMethod method);

} // namespace VLServiceErrors
