#include "AzureDevOpsAPIClient.h"
#include "BeanstalkAPIClient.h"
#include "BitbucketAPIClient.h"
#include "GitHubAPIClient.h"
#include "GitLabAPIClient.h"
#include "StashAPIClient.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

#include <gtest/gtest.h>

namespace {

using Code = VLServiceErrorCode;

ErrorPtr apiError(const char* domain, int code, const QVariantMap& userInfo = {})
{
    return Error::make(QString::fromLatin1(domain), code, userInfo);
}

// Every value an error carries, unredacted, nested errors included: what a log or a report could
// ever show of it.
QString everything(const QVariant& value)
{
    if (const ErrorPtr error = errorFromVariant(value))
        return everything(error->userInfo());
    if (value.typeId() == QMetaType::QVariantMap) {
        QString text;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            text += it.key() + QLatin1Char('=') + everything(it.value()) + QLatin1Char(';');
        return text;
    }
    return value.toString();
}

} // namespace

// One code table per service: where the services disagree, each keeps its own value.
TEST(ServiceAPIErrorMapper, eachServiceMapsItsCodesByItsOwnTable)
{
    const struct {
        const char* domain;
        VLServiceAPIErrorMapper mapper;
        int apiCode;
        Code serviceCode;
    } rows[] = {
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 40102,
         Code::VLServiceTwoFactorAuthenticationError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 40302,
         Code::VLServiceRateLimitExceededError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 429,
         Code::VLServiceRateLimitExceededError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 403,
         Code::VLServiceLoginAttemptLimitExceededError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 400,
         Code::VLServiceInvalidRequestError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 3,
         Code::VLServiceInvalidResponseError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 2,
         Code::VLServiceURLConnectionError},
        {GitHubAPIErrorDomain, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(), 418,
         Code::VLServiceGenericAPIError},
        {GitLabAPIErrorDomain, VLServiceAPIErrorMapper::gitLabAPIErrorMapper(), 400,
         Code::VLServiceActionValidationError},
        {GitLabAPIErrorDomain, VLServiceAPIErrorMapper::gitLabAPIErrorMapper(), 403,
         Code::VLServicePermissionError},
        {GitLabAPIErrorDomain, VLServiceAPIErrorMapper::gitLabAPIErrorMapper(), 401,
         Code::VLServiceAuthenticationError},
        {GitLabAPIErrorDomain, VLServiceAPIErrorMapper::gitLabAPIErrorMapper(), 40102,
         Code::VLServiceGenericAPIError},
        {GitLabAPIErrorDomain, VLServiceAPIErrorMapper::gitLabAPIErrorMapper(), 500,
         Code::VLServiceInternalServerError},
        {GitLabAPIErrorDomain, VLServiceAPIErrorMapper::gitLabAPIErrorMapper(), 429,
         Code::VLServiceRateLimitExceededError},
        {BitbucketAPIErrorDomain, VLServiceAPIErrorMapper::bitbucketAPIErrorMapper(), 400,
         Code::VLServiceInvalidRequestError},
        {BitbucketAPIErrorDomain, VLServiceAPIErrorMapper::bitbucketAPIErrorMapper(), 422,
         Code::VLServiceActionValidationError},
        {BitbucketAPIErrorDomain, VLServiceAPIErrorMapper::bitbucketAPIErrorMapper(), 415,
         Code::VLServiceGenericAPIError},
        {StashAPIErrorDomain, VLServiceAPIErrorMapper::stashAPIErrorMapper(), 415,
         Code::VLServiceActionValidationError},
        {StashAPIErrorDomain, VLServiceAPIErrorMapper::stashAPIErrorMapper(), 422,
         Code::VLServiceGenericAPIError},
        {StashAPIErrorDomain, VLServiceAPIErrorMapper::stashAPIErrorMapper(), 403,
         Code::VLServicePermissionError},
        {AzureDevOpsAPIErrorDomain, VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper(), 405,
         Code::VLServiceGenericAPIError},
        {AzureDevOpsAPIErrorDomain, VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper(), 409,
         Code::VLServiceActionValidationError},
        {AzureDevOpsAPIErrorDomain, VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper(), 3,
         Code::VLServiceInvalidResponseError},
        {BeanstalkAPIErrorDomain, VLServiceAPIErrorMapper::beanstalkAPIErrorMapper(), 401,
         Code::VLServiceAuthenticationError},
        {BeanstalkAPIErrorDomain, VLServiceAPIErrorMapper::beanstalkAPIErrorMapper(), 2,
         Code::VLServiceURLConnectionError},
        {BeanstalkAPIErrorDomain, VLServiceAPIErrorMapper::beanstalkAPIErrorMapper(), 404,
         Code::VLServiceGenericAPIError},
    };
    for (const auto& row : rows) {
        const ErrorPtr mapped = row.mapper.mapAPIError(apiError(row.domain, row.apiCode));
        EXPECT_TRUE(VLServiceErrors::isServiceError(mapped, row.serviceCode))
            << row.domain << " " << row.apiCode << " became " << mapped->code();
        EXPECT_EQ(mapped->underlyingError()->code(), row.apiCode);
    }
    // Another domain (the transport's, say) is code 1 over it, whatever its code.
    const ErrorPtr foreign = VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(
        apiError(KDRESTAPIErrorDomain, 2, {{ErrorFailureReasonKey, QStringLiteral("Connection refused")}}));
    EXPECT_TRUE(VLServiceErrors::isServiceError(foreign, Code::VLServiceGenericAPIError));
    EXPECT_EQ(foreign->localizedFailureReason(), QStringLiteral("Connection refused"));
}

// Secret header values are masked at any depth, their scheme word kept, before anything leaves.
TEST(ServiceAPIErrorMapper, secretHeadersAreMaskedAtEveryDepth)
{
    const HostingAPIErrorDomain domain = GitHubAPIClient::errorDomain();
    const QVariantMap nested{{QStringLiteral("PRIVATE-TOKEN"), QStringLiteral("glpat-secret")},
                             {QStringLiteral("x-github-otp"), QStringLiteral("123456")}};
    const ErrorPtr inner = apiError(GitLabAPIErrorDomain, 401, {{QStringLiteral("headers"), nested}});
    const ErrorPtr error =
        apiError(GitHubAPIErrorDomain, 401,
                 {{domain.requestHeadersKey(),
                   QVariantMap{{QStringLiteral("Authorization"), QStringLiteral("token ghp_secret")},
                               {QStringLiteral("Accept"), QStringLiteral("application/json")}}},
                  {domain.responseHeadersKey(),
                   QVariantMap{{QStringLiteral("Set-Cookie"), QStringLiteral("session=s3cr3t")}}},
                  {QStringLiteral("deeper"),
                   QVariantMap{{QStringLiteral("level"),
                                QVariantMap{{QStringLiteral("Cookie"), QStringLiteral("a=b")}}}}},
                  {QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(inner)}});
    const ErrorPtr mapped = VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(
        error, {{ErrorDescriptionKey, QStringLiteral("Can't reload")}});
    const QVariantMap headers =
        mapped->userInfo().value(QString::fromLatin1(VLServiceAPIRequestHeadersErrorKey)).toMap();
    EXPECT_EQ(headers.value(QStringLiteral("Authorization")).toString(),
              QStringLiteral("token <OBFUSCATED>"));
    EXPECT_EQ(headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/json"));
    EXPECT_EQ(mapped->localizedDescription(), QStringLiteral("Can't reload"));
    const QString carried = everything(mapped->userInfo());
    for (const char* secret : {"ghp_secret", "glpat-secret", "123456", "s3cr3t", "a=b"})
        EXPECT_FALSE(carried.contains(QLatin1String(secret))) << secret;
    EXPECT_EQ(HostingAPIErrors::obfuscatedHTTPHeaderFields(
                  {{QStringLiteral("Authorization"), QStringLiteral("Bearer  x")}})
                  .value(QStringLiteral("Authorization"))
                  .toString(),
              QStringLiteral("Bearer <OBFUSCATED> <OBFUSCATED>"));
}

// An internal server error, or a gateway's answer for a server down, tells the service's own words
// under its reason, unless the caller gave its own reason; other codes keep their reasons as they
// stand.
TEST(ServiceAPIErrorMapper, anInternalServerErrorAddsTheServicesOwnMessageToItsReason)
{
    const QString message = QStringLiteral("The database is down for maintenance.");
    const QVariantMap said{{GitHubAPIClient::errorDomain().responseBodyKey(), message}};
    const QString internal = QStringLiteral("The connection to the service host failed because the server "
                                            "responded with an internal server error.");
    const QString generic = QStringLiteral("An error occurred while communicating with the service API.");
    // A gateway's answer for a server down or overloaded.
    const auto gatewaySaid = [&](int status) {
        QVariantMap details = said;
        details.insert(GitHubAPIClient::errorDomain().responseStatusCodeKey(), status);
        return details;
    };
    const struct {
        int apiCode;
        QVariantMap details;
        QVariantMap extra;
        QString reason;
    } cases[] = {
        {500, said, {}, internal + QStringLiteral("\n\n") + message},
        {500, {}, {}, internal},
        {502, gatewaySaid(502), {}, generic + QStringLiteral("\n\n") + message},
        {503, gatewaySaid(503), {}, generic + QStringLiteral("\n\n") + message},
        {503, {}, {}, generic},
        {500,
         said,
         {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("The caller's own.")}},
         QStringLiteral("The caller's own.")},
        {404,
         said,
         {},
         QStringLiteral("The resource could not be found. It may have been deleted or your account does not "
                        "have sufficient rights to access the resource.")},
    };
    const VLServiceAPIErrorMapper mapper = VLServiceAPIErrorMapper::gitHubAPIErrorMapper();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apiCode);
        const ErrorPtr mapped =
            mapper.mapAPIError(apiError(GitHubAPIErrorDomain, c.apiCode, c.details), c.extra);
        EXPECT_EQ(mapped->localizedFailureReason().toStdString(), c.reason.toStdString());
    }
}
