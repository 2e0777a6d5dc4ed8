#include "VLServiceAPIClientFactory.h"

#include "VLServiceAccountCredentials.h"

namespace {

QByteArray trustedKey(const VLServiceAccountCredentials& credentials)
{
    return credentials.trustsServer ? credentials.serverTrustExceptionCookie : QByteArray();
}

} // namespace

GitHubAPICredentials
VLServiceAPIClientFactory::gitHubAPICredentials(const VLServiceAccountCredentials& credentials)
{
    GitHubAPICredentials api;
    api.serverURL = credentials.serviceAPIURL;
    api.isEnterpriseServer = credentials.serviceType == VLServiceType::GitHubEnterprise;
    api.username = credentials.username;
    if (credentials.isAuthenticationMethodPrivateToken() || credentials.isAuthenticationMethodAccessToken())
        api.token = credentials.accessToken;
    else
        api.password = credentials.password;
    api.serverTrustExceptionCookie = trustedKey(credentials);
    return api;
}

GitHubAPIClient VLServiceAPIClientFactory::gitHubAPIClient(const VLServiceAccountCredentials& credentials)
{
    return GitHubAPIClient(gitHubAPICredentials(credentials));
}

GitLabAPICredentials
VLServiceAPIClientFactory::gitLabAPICredentials(const VLServiceAccountCredentials& credentials)
{
    GitLabAPICredentials api;
    api.serverURL = credentials.serviceAPIURL;
    if (credentials.serviceAPIVersion)
        api.serverAPIVersion = credentials.serviceAPIVersion;
    if (credentials.isAuthenticationMethodAccessToken())
        api.accessToken = credentials.accessToken;
    else
        api.privateToken = credentials.accessToken;
    api.serverTrustExceptionCookie = trustedKey(credentials);
    return api;
}

GitLabAPIClient VLServiceAPIClientFactory::gitLabAPIClient(const VLServiceAccountCredentials& credentials)
{
    return GitLabAPIClient(gitLabAPICredentials(credentials));
}
