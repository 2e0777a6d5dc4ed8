#pragma once

#include "GitHubAPIClient.h"
#include "GitLabAPIClient.h"

class VLServiceAccountCredentials;

// The hosting-API clients of an account's credentials: the service's API address, the token of a
// token account (else the user's name and password), the accepted certificate's pinned key.
class VLServiceAPIClientFactory {
public:
    static GitHubAPICredentials gitHubAPICredentials(const VLServiceAccountCredentials& credentials);
    static GitHubAPIClient gitHubAPIClient(const VLServiceAccountCredentials& credentials);
    static GitLabAPICredentials gitLabAPICredentials(const VLServiceAccountCredentials& credentials);
    static GitLabAPIClient gitLabAPIClient(const VLServiceAccountCredentials& credentials);
};
