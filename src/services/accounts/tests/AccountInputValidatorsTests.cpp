/*
 * Exercises the account input validators one at a time, without a form. The address and title
 * tests use plain values, while the last test runs on the model fixture because its validators
 * take a GitHub service, some also a saved account. A validator may refuse with or without an
 * error, and that test tells the two apart.
 */
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAuthenticationMethodInfo.h"
#include "VLServiceAuthenticationMethodValidator.h"
#include "VLServiceHostURLFormatValidator.h"
#include "VLServiceUniqueUsernameValidator.h"
#include "VLServiceUsernameFormatValidator.h"

using Method = VLServiceAccountAuthenticationMethod;

TEST(AccountInputValidators, aServerAddressIsHTTPOrHTTPSWithAHostAndNoUser)
{
    const QList<std::pair<QString, bool>> table = {
        {"https://git.example.org", true},
        {"http://git.example.org:8080/gitlab", true},
        {"HTTPS://git.example.org", true},
        {"https://me@git.example.org", false},
        {"https://me:pw@git.example.org", false},
        {"ftp://git.example.org", false},
        {"git.example.org", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [text, valid] : table)
        EXPECT_EQ(VLServiceHostURLFormatValidator::validateServiceHostURLFormat(QUrl(text), nullptr), valid)
            << text.toStdString();
    EXPECT_TRUE(VLServiceHostURLFormatValidator::isInsecureServiceHostURL(QUrl("http://git.example.org")));
    EXPECT_FALSE(VLServiceHostURLFormatValidator::isInsecureServiceHostURL(QUrl("https://git.example.org")));
}

TEST(AccountInputValidators, methodTitlesStandAsTheyAre)
{
    const QStringList titles = {"None",
                                "Basic Auth",
                                "Personal Access Token",
                                "OAuth Access Token",
                                "SSH Password",
                                "SSH Private Key",
                                "NTLM"};
    // Walks the enum by number, so the titles must stand in enum order: index 2 is the personal
    // access token.
    for (int method = 0; method <= 6; ++method) {
        const VLServiceAccountAuthenticationMethodInfo info(VLServiceType::Custom, Method(method));
        EXPECT_EQ(info.title(), titles[method]);
        EXPECT_EQ(info.value(), method);
    }
}

class AccountInputServiceValidators : public ModelFixture {};

TEST_F(AccountInputServiceValidators, theServiceChecksNameFormatMethodAndUniqueness)
{
    ErrorPtr error;
    const auto gitHub =
        VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
    const auto octo = VLServiceAccount::userServiceAccountWithService(gitHub, QStringLiteral("octo"));
    ASSERT_TRUE(mainContext().save(&error));
    // Takes an rvalue so temporaries can be passed directly. A refusal that leaves the error null
    // gets its own text instead of being dereferenced.
    const auto reason = [](VLUserInputValidation&& validator) {
        ErrorPtr failure;
        return validator.validate(&failure) ? QStringLiteral("ok")
               : failure                    ? failure->localizedFailureReason()
                                            : "no error";
    };
    EXPECT_EQ(reason(VLServiceUsernameFormatValidator(gitHub, QStringLiteral("a@b"))),
              QStringLiteral("This GitHub username is not valid."));
    // An absent name is no format error.
    EXPECT_EQ(reason(VLServiceUsernameFormatValidator(gitHub, std::nullopt)), QStringLiteral("ok"));
    EXPECT_EQ(reason(VLServiceAuthenticationMethodValidator(gitHub, Method::BasicAuth)),
              QStringLiteral("Authentication method is no longer supported by the service."));
    // None passes, so an unset method isn't reported as unsupported.
    EXPECT_EQ(reason(VLServiceAuthenticationMethodValidator(gitHub, Method::None)), QStringLiteral("ok"));
    EXPECT_EQ(reason(VLServiceUniqueUsernameValidator(gitHub, nullptr, QStringLiteral("octo"))),
              QStringLiteral("An account with this username already exists"));
    // Passing octo as the account being edited exempts it from its own name; the null above stands
    // for a new account.
    EXPECT_EQ(reason(VLServiceUniqueUsernameValidator(gitHub, octo, QStringLiteral("octo"))),
              QStringLiteral("ok"));
    EXPECT_EQ(reason(VLServiceUniqueUsernameValidator(gitHub, nullptr, QStringLiteral("Octo"))),
              QStringLiteral("ok"));

    VLServiceUniqueUsernameValidator silent(gitHub, nullptr, QStringLiteral("octo"));
    // This drops the error but not the refusal: octo is still a duplicate, so validate returns
    // false and leaves the error null.
    silent.setSkipsValidationError(true);
    EXPECT_EQ(reason(std::move(silent)), QStringLiteral("no error"));
}
