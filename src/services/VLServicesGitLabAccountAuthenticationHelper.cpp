/*
 * Maps the GitLab dialogues' sign-in choice to an account record's authentication method and back,
 * without keeping any state.
 */
#include "VLServicesGitLabAccountAuthenticationHelper.h"

using Choice = VLServicesGitLabAuthenticationMethod;
using Method = VLServiceAccountAuthenticationMethod;

Method VLServicesGitLabAccountAuthenticationHelper::serviceAuthenticationMethodForGitLabAuthenticationMethod(
    Choice method)
{
    switch (method) {
    case Choice::PersonalAccessToken:
    case Choice::PrivateToken:
        return Method::PrivateToken;
    case Choice::OAuthAccessToken:
        return Method::AccessToken;
    case Choice::None:
        break;
    }
    return Method::None;
}

Choice VLServicesGitLabAccountAuthenticationHelper::gitLabAuthenticationMethodForServiceAuthenticationMethod(
    Method method, bool usesAccessTokenForGitHTTPSAuthentication)
{
    if (method == Method::AccessToken)
        return Choice::OAuthAccessToken;
    // Two choices were merged into this one method, so the flag has to part them again; for the
    // other methods it is ignored.
    if (method == Method::PrivateToken)
        return usesAccessTokenForGitHTTPSAuthentication ? Choice::PersonalAccessToken : Choice::PrivateToken;
    return Choice::None;
}
