/*
 * Translates an account's stored credentials into the form each hosting service's client expects.
 * For each service one function copies the API address and picks the secret by the authentication
 * method, and a second builds a client from that result; the custom service has only the first
 * step. Fields that do not fit the method are left at their defaults. Nothing is cached here, so
 * each call reads the credentials as they stand.
 */
#include "VLServiceAPIClientFactory.h"

#include "VLServiceAccountCredentials.h"

namespace {

// The pinned key counts only while the account trusts the server: one still stored after
// trustsServer is turned off is not passed on.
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
    // Decided by the service type alone, whatever the address looks like.
    api.isEnterpriseServer = credentials.serviceType == VLServiceType::GitHubEnterprise;
    api.username = credentials.username;
    // Both token methods fill the same field; any other method sends the password, so exactly one
    // of the two secrets is set.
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
    // Without a stored version the field keeps its own default instead of being overwritten with
    // an empty one.
    if (credentials.serviceAPIVersion)
        api.serverAPIVersion = credentials.serviceAPIVersion;
    // GitLab takes an OAuth token and a personal one in different headers, hence two fields, both
    // filled from the account's accessToken. Any method other than the access token one ends in
    // the second branch.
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

BitbucketAPICredentials
VLServiceAPIClientFactory::bitbucketAPICredentials(const VLServiceAccountCredentials& credentials)
{
    BitbucketAPICredentials api;
    api.serverURL = credentials.serviceAPIURL;
    // The user name is set only together with a secret. A password account with an empty password
    // matches neither branch, so its credentials hold nothing but the server address.
    if (credentials.isAuthenticationMethodBasicAuth() && !credentials.password.isEmpty()) {
        api.username = credentials.username;
        api.password = credentials.password;
    } else if (credentials.isAuthenticationMethodAccessToken() && !credentials.accessToken.isEmpty()) {
        api.username = credentials.username;
        api.accessToken = credentials.accessToken;
    }
    return api;
}

BitbucketAPIClient
VLServiceAPIClientFactory::bitbucketAPIClient(const VLServiceAccountCredentials& credentials)
{
    return BitbucketAPIClient(bitbucketAPICredentials(credentials));
}

StashAPICredentials
VLServiceAPIClientFactory::stashAPICredentials(const VLServiceAccountCredentials& credentials)
{
    StashAPICredentials api;
    api.serverURL = credentials.serviceAPIURL;
    api.username = credentials.username;
    api.userslug = credentials.userslug;
    // There is no final else: under any other method both secrets stay unset, though the user name
    // and slug are still filled in.
    if (credentials.isAuthenticationMethodBasicAuth())
        api.password = credentials.password;
    else if (credentials.isAuthenticationMethodPrivateToken())
        api.accessToken = credentials.accessToken;
    api.serverTrustExceptionCookie = trustedKey(credentials);
    return api;
}

StashAPIClient VLServiceAPIClientFactory::stashAPIClient(const VLServiceAccountCredentials& credentials)
{
    return StashAPIClient(stashAPICredentials(credentials));
}

AzureDevOpsAPICredentials
VLServiceAPIClientFactory::azureDevOpsAPICredentials(const VLServiceAccountCredentials& credentials)
{
    AzureDevOpsAPICredentials api;
    api.serverURL = credentials.serviceAPIURL;
    api.collectionName = credentials.accountName;
    api.username = credentials.username;
    // NTLM proves the user by password, as Basic does, so the two share a branch. Azure DevOps
    // takes a personal access token in the password's place too, while an OAuth token is sent in
    // another way and needs its own field.
    if (credentials.isAuthenticationMethodBasicAuth() || credentials.isAuthenticationMethodNTLM())
        api.password = credentials.password;
    else if (credentials.isAuthenticationMethodPrivateToken())
        api.password = credentials.accessToken;
    else if (credentials.isAuthenticationMethodAccessToken())
        api.accessToken = credentials.accessToken;
    api.serverTrustExceptionCookie = trustedKey(credentials);
    return api;
}

AzureDevOpsAPIClient
VLServiceAPIClientFactory::azureDevOpsAPIClient(const VLServiceAccountCredentials& credentials)
{
    return AzureDevOpsAPIClient(azureDevOpsAPICredentials(credentials));
}

BeanstalkAPICredentials
VLServiceAPIClientFactory::beanstalkAPICredentials(const VLServiceAccountCredentials& credentials)
{
    BeanstalkAPICredentials api;
    api.accountName = credentials.accountName;
    api.serverURL = credentials.serviceAPIURL;
    api.username = credentials.username;
    // Password and token have separate fields here, and at most one of them is filled.
    if (credentials.isAuthenticationMethodBasicAuth())
        api.password = credentials.password;
    else if (credentials.isAuthenticationMethodPrivateToken())
        api.accessToken = credentials.accessToken;
    return api;
}

BeanstalkAPIClient
VLServiceAPIClientFactory::beanstalkAPIClient(const VLServiceAccountCredentials& credentials)
{
    return BeanstalkAPIClient(beanstalkAPICredentials(credentials));
}

CustomServiceAPICredentials
VLServiceAPIClientFactory::customServiceAPICredentials(const VLServiceAccountCredentials& credentials)
{
    CustomServiceAPICredentials api;
    api.serverURL = credentials.serviceAPIURL;
    api.username = credentials.username;
    // These credentials are given a single secret, so an account that does not sign in by password
    // has its token put in the password's place.
    api.password =
        credentials.isAuthenticationMethodBasicAuth() ? credentials.password : credentials.accessToken;
    api.serverTrustExceptionCookie = trustedKey(credentials);
    return api;
}
