/*
 * Checks two stateless conversions, Azure DevOps addresses between their legacy and current hosts
 * and GitLab sign-in choices to and from stored authentication methods. Both work on plain values
 * without a store, so the tests use no fixture and simply run through tables of input and expected
 * result.
 */
#include "VLServicesGitLabAccountAuthenticationHelper.h"
#include "VLVisualStudioToAzureDevOpsURLTransformer.h"

#include <gtest/gtest.h>

// A remote under an organisation's legacy host and the same under the current host find each
// other; a host of four labels, a look-alike domain or a path without organisation do not.
TEST(VLVisualStudioToAzureDevOpsURLTransformer, translatesBetweenTheLegacyAndTheCurrentHost)
{
    // The host's first label becomes the first path segment: contoso.visualstudio.com/P turns into
    // dev.azure.com/contoso/P. The user is kept, while port, query and fragment are dropped, as
    // the second row shows. An address already in the current form is not translated either.
    const struct {
        const char* legacy;
        const char* current; // empty: no translation
    } forward[] = {
        {"https://contoso.visualstudio.com/Project/_git/repo",
         "https://dev.azure.com/contoso/Project/_git/repo"},
        {"https://me@contoso.visualstudio.com:8443/P/_git/r?x=1#f",
         "https://me@dev.azure.com/contoso/P/_git/r"},
        {"https://contoso.VisualStudio.com/P", "https://dev.azure.com/contoso/P"},
        {"https://a.contoso.visualstudio.com/P/_git/r", ""},
        {"https://contoso.notvisualstudio.com/P", ""},
        {"https://visualstudio.com/P", ""},
        {"https://dev.azure.com/contoso/P", ""},
    };
    // An empty QUrl prints as an empty string, which is how the rows without a translation are
    // compared.
    for (const auto& c : forward)
        EXPECT_EQ(
            VLVisualStudioToAzureDevOpsURLTransformer::transformedURL(QUrl(QString::fromLatin1(c.legacy)))
                .toString(),
            QString::fromLatin1(c.current))
            << c.legacy;
    // The way back moves the first path segment into the host. It is no exact inverse: the result
    // is https even for an ssh address, and an organisation without further path gets "/" as its
    // path. Without a first segment there is nothing to build the host from, so the result is
    // empty.
    const struct {
        const char* current;
        const char* legacy;
    } reverse[] = {
        {"https://dev.azure.com/contoso/Project/_git/repo",
         "https://contoso.visualstudio.com/Project/_git/repo"},
        {"ssh://me@dev.azure.com/contoso/P", "https://me@contoso.visualstudio.com/P"},
        {"https://dev.azure.com/contoso", "https://contoso.visualstudio.com/"},
        {"https://dev.azure.com/", ""},
        {"https://dev.azure.com.example.org/contoso/P", ""},
        {"https://contoso.visualstudio.com/P", ""},
    };
    for (const auto& c : reverse)
        EXPECT_EQ(VLVisualStudioToAzureDevOpsURLTransformer::reverseTransformedURL(
                      QUrl(QString::fromLatin1(c.current)))
                      .toString(),
                  QString::fromLatin1(c.legacy))
            << c.current;
}

// The GitLab dialogues' three choices and the record's methods, both ways.
TEST(VLServicesGitLabAccountAuthenticationHelper, mapsTheDialoguesChoicesToTheRecordsMethodsAndBack)
{
    using Choice = VLServicesGitLabAuthenticationMethod;
    using Method = VLServiceAccountAuthenticationMethod;
    using Helper = VLServicesGitLabAccountAuthenticationHelper;
    // Two choices, PersonalAccessToken and PrivateToken, end in the same method, so the method
    // alone cannot restore the choice. Choice(4) is made from a bare number and has to fall back
    // to None.
    const std::pair<Choice, Method> toMethod[] = {{Choice::None, Method::None},
                                                  {Choice::PersonalAccessToken, Method::PrivateToken},
                                                  {Choice::OAuthAccessToken, Method::AccessToken},
                                                  {Choice::PrivateToken, Method::PrivateToken},
                                                  {Choice(4), Method::None}};
    for (const auto& [choice, method] : toMethod)
        EXPECT_EQ(Helper::serviceAuthenticationMethodForGitLabAuthenticationMethod(choice), method)
            << int(choice);
    // The flag settles what the method leaves open: PrivateToken with true gives
    // PersonalAccessToken, with false PrivateToken. It does not turn other methods into a token
    // choice, as BasicAuth with true still gives None.
    const struct {
        Method method;
        bool usesTokenForHTTPS;
        Choice choice;
    } toChoice[] = {
        {Method::PrivateToken, true, Choice::PersonalAccessToken},
        {Method::PrivateToken, false, Choice::PrivateToken},
        {Method::AccessToken, false, Choice::OAuthAccessToken},
        {Method::BasicAuth, true, Choice::None},
        {Method::SSHPrivateKey, false, Choice::None},
    };
    // On failure the message shows the method as a number, followed directly by the flag as 1 or
    // 0, which together identify the row.
    for (const auto& c : toChoice)
        EXPECT_EQ(
            Helper::gitLabAuthenticationMethodForServiceAuthenticationMethod(c.method, c.usesTokenForHTTPS),
            c.choice)
            << int(c.method) << c.usesTokenForHTTPS;
}
