#pragma once

#include "AzureDevOpsAPIClient.h"
#include "BeanstalkAPIClient.h"
#include "BitbucketAPIClient.h"
#include "CustomServiceAPIClient.h"
#include "GitHubAPIClient.h"
#include "GitLabAPIClient.h"
#include "StashAPIClient.h"

class VLServiceAccountCredentials;

// The hosting-API clients of an account's credentials: the service's API address, the token of a
// token account (else the user's name and password), the accepted certificate's pinned key.
class VLServiceAPIClientFactory {
public:
    static GitHubAPICredentials gitHubAPICredentials(const VLServiceAccountCredentials& credentials);
    static GitHubAPIClient gitHubAPIClient(const VLServiceAccountCredentials& credentials);
    static GitLabAPICredentials gitLabAPICredentials(const VLServiceAccountCredentials& credentials);
    static GitLabAPIClient gitLabAPIClient(const VLServiceAccountCredentials& credentials);
    // A password account sends its password, an OAuth account its token; any other, nothing.
    static BitbucketAPICredentials bitbucketAPICredentials(const VLServiceAccountCredentials& credentials);
    static BitbucketAPIClient bitbucketAPIClient(const VLServiceAccountCredentials& credentials);
    static StashAPICredentials stashAPICredentials(const VLServiceAccountCredentials& credentials);
    static StashAPIClient stashAPIClient(const VLServiceAccountCredentials& credentials);
    // The organisation (or a server's collection) is the account name; a personal access token
    // goes as the password.
    static AzureDevOpsAPICredentials
    azureDevOpsAPICredentials(const VLServiceAccountCredentials& credentials);
    static AzureDevOpsAPIClient azureDevOpsAPIClient(const VLServiceAccountCredentials& credentials);
    static BeanstalkAPICredentials beanstalkAPICredentials(const VLServiceAccountCredentials& credentials);
    static BeanstalkAPIClient beanstalkAPIClient(const VLServiceAccountCredentials& credentials);
    static CustomServiceAPICredentials
    customServiceAPICredentials(const VLServiceAccountCredentials& credentials);
};
