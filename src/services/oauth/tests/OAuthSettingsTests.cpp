/*
 * Checks how OAuth settings are read from the user defaults: which values are accepted, which are
 * refused with an error and which are cleaned up on the way. One test builds up the GitLab entries
 * step by step, so later checks rest on the client ID and scopes set earlier.
 */
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLServiceOAuthSettings.h"

#include <gtest/gtest.h>

namespace {

using Type = VLServiceType;

class OAuthSettings : public ModelFixture {
protected:
    void set(Type type, const char* name, const QVariant& value)
    {
        UserDefaults::standardUserDefaults().setValue(
            VLServiceOAuthSettings::userDefaultsKey(type, QString::fromLatin1(name)), value);
    }
};

} // namespace

// Nothing is built in: without a client ID a type has no OAuth, and an address that would carry
// codes in clear text over a network is refused; only the four services sign in this way.
TEST_F(OAuthSettings, comeFromTheUserDefaultsAndRefuseWhatCannotServe)
{
    // No client ID is set yet, so the refusal has to name it.
    ErrorPtr error;
    EXPECT_FALSE(VLServiceOAuthSettings::settingsForServiceType(Type::GitLab, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->localizedFailureReason().contains(QStringLiteral("client ID")));

    set(Type::GitLab, "clientID", QStringLiteral(" app-id "));
    set(Type::GitLab, "scopes", QStringList{QStringLiteral("api"), QStringLiteral("read_user")});
    // In these rows clear HTTP passes only for the loopback hosts. Each unusable row has one bad
    // address beside a good one: HTTP to a named host, a scheme other than HTTP, or no host at
    // all.
    const struct {
        const char* authorizeURL;
        const char* tokenURL;
        bool usable;
    } cases[] = {
        {"https://gitlab.example.com/oauth/authorize", "https://gitlab.example.com/oauth/token", true},
        {"http://127.0.0.1:8080/authorize", "http://localhost:8080/token", true},
        {"http://gitlab.example.com/oauth/authorize", "https://gitlab.example.com/oauth/token", false},
        {"https://gitlab.example.com/oauth/authorize", "ftp://gitlab.example.com/token", false},
        {"https:///authorize", "https://gitlab.example.com/oauth/token", false},
    };
    for (const auto& c : cases) {
        set(Type::GitLab, "authorizeURL", QString::fromLatin1(c.authorizeURL));
        set(Type::GitLab, "tokenURL", QString::fromLatin1(c.tokenURL));
        // Emptied for each row, or an error left by a refused one would count against the next.
        error.reset();
        const auto settings = VLServiceOAuthSettings::settingsForServiceType(Type::GitLab, &error);
        EXPECT_EQ(settings.has_value(), c.usable) << c.authorizeURL << " " << c.tokenURL;
        EXPECT_EQ(error == nullptr, c.usable);
        if (settings) {
            // The spaces around the stored ID are trimmed.
            EXPECT_EQ(settings->clientID, QStringLiteral("app-id"));
            EXPECT_EQ(settings->scopes, (QStringList{QStringLiteral("api"), QStringLiteral("read_user")}));
            EXPECT_TRUE(settings->clientSecret.isEmpty())
                << "the secret is the keychain's, read off the main thread";
        }
    }
    for (const Type type : {Type::GitHubEnterprise, Type::GitLabCEEE, Type::Custom, Type::Stash}) {
        set(type, "clientID", QStringLiteral("id"));
        // A client ID is present, so its absence cannot be the reason here.
        EXPECT_FALSE(VLServiceOAuthSettings::settingsForServiceType(type, nullptr)) << int(type);
    }
}
