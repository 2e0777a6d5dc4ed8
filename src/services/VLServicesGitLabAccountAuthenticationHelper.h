#pragma once

#include "VLServiceEnumerations.h"

// The sign-in choices of the GitLab account dialogues.
enum class VLServicesGitLabAuthenticationMethod {
    None = 0,
    PersonalAccessToken = 1,
    OAuthAccessToken = 2,
    PrivateToken = 3,
};

// Between an account record's authentication method and the GitLab dialogues' choice: both token
// choices are the record's private token, told apart by whether git over https uses the token.
class VLServicesGitLabAccountAuthenticationHelper {
public:
    static VLServiceAccountAuthenticationMethod
    serviceAuthenticationMethodForGitLabAuthenticationMethod(VLServicesGitLabAuthenticationMethod method);
    static VLServicesGitLabAuthenticationMethod
    gitLabAuthenticationMethodForServiceAuthenticationMethod(VLServiceAccountAuthenticationMethod method,
                                                             bool usesAccessTokenForGitHTTPSAuthentication);
};
