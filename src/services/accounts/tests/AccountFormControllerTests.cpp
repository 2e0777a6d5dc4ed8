/*
 * Tests the account forms mostly through their common base class: the methods they offer, the
 * verdict of their input checks, the credentials they produce and the values they load from a
 * stored account. Most of the work is done by tables whose rows fill a form's public fields and
 * compare the outcome. Accounts that a form may collide with are saved in the model fixture's main
 * context beforehand. The tests that also need stored secrets have a fixture of their own, which
 * skips without a ready keyring, and a separate suite runs them on a private session bus.
 */
#include "ErrorDescription.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "VLAppErrors.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceErrors.h"
#include "VLServicesAccountController.h"
#include "VLServicesAzureDevOpsServerAccountController.h"

#include <functional>

namespace {

using Type = VLServiceType;
using Method = VLServiceAccountAuthenticationMethod;
using Form = VLServicesAccountFormController;

// Without an account the form is one for a new account. A missing form is recorded as a failure
// but null is still returned, so call this only for types the factory supports.
std::unique_ptr<Form> formOf(Type type, std::shared_ptr<VLServiceAccount> account = nullptr)
{
    auto form = Form::accountControllerWithServiceType(type, std::move(account));
    EXPECT_TRUE(form) << int(type);
    return form;
}

// What the form's submit button and error area would show.
QString verdict(const Form& form)
{
    ErrorPtr error;
    if (form.validate(&error))
        return QStringLiteral("ok");
    // A check that fails without setting an error gets a word of its own, so a row can tell a
    // missing field from a refusal that explains itself.
    return error ? error->localizedFailureReason() : QStringLiteral("disabled");
}

class AccountForms : public ModelFixture {
protected:
    // Saves an account directly, without a form and without any secret. The address is used only
    // when the type counts as a private service; for a public one the type alone selects the
    // service, which is why the GitHub and Bitbucket calls can pass an empty string.
    std::shared_ptr<VLServiceAccount> addAccount(Type type, const QString& apiURL, const QString& username,
                                                 const QString& accountName = QString(),
                                                 Method method = Method::PrivateToken)
    {
        ErrorPtr error;
        const auto service =
            VLService::isPrivateServiceType(type)
                ? VLService::fetchOrCreatePrivateServiceWithType(type, QUrl(apiURL), mainContext(), &error)
                : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        EXPECT_TRUE(service) << describe(error);
        const auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAccountName(accountName);
        account->setAuthenticationMethod(method);
        // Saved before returning, so a form built afterwards meets this as an existing account.
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        return account;
    }
};

} // namespace

// Without an OAuth application in the settings, a new form starts on the first method it can
// offer (a GitHub Enterprise server's own authorizations need none).
TEST_F(AccountForms, eachTypeOffersItsMethodsAndStartsOnTheFirstItCan)
{
    // The last column is the number the form starts on. For GitHub, Bitbucket and Azure DevOps it
    // is the value of the method enum: Bitbucket lists OAuth first but starts on 1, Basic Auth, as
    // no OAuth application is set. The GitLab forms number their own choices instead, so 1 there
    // means the personal access token.
    const QList<std::tuple<Type, QStringList, qint64>> table = {
        {Type::GitHub, {"Personal Access Token", "OAuth Access Token"}, 2},
        {Type::GitHubEnterprise, {"OAuth Access Token", "Personal Access Token", "Basic Auth"}, 3},
        {Type::Beanstalk, {"Basic Auth", "Personal Access Token"}, 1},
        {Type::Bitbucket, {"OAuth Access Token", "Basic Auth"}, 1},
        {Type::Stash, {"Basic Auth", "Personal Access Token"}, 1},
        {Type::GitLab, {"Personal Access Token", "OAuth Access Token", "Private Token"}, 1},
        {Type::GitLabCEEE, {"Personal Access Token", "Private Token"}, 1},
        {Type::GitSwarm, {"Private Token"}, 2},
        {Type::AzureDevOps,
         {"OAuth Access Token", "Personal Access Token", "Alternate Authentication Credentials"},
         2},
        {Type::AzureDevOpsServer, {"NTLM", "Personal Access Token", "Basic Auth"}, 6},
    };
    for (const auto& [type, titles, start] : table) {
        const auto form = formOf(type);
        QStringList offered;
        for (const auto& info : form->authenticationMethods())
            offered << info.title();
        EXPECT_EQ(offered, titles) << int(type);
        EXPECT_EQ(form->authenticationMethod(), start) << int(type);
    }
    // Asked of the factory directly, because formOf would report the null as a failure.
    EXPECT_FALSE(Form::accountControllerWithServiceType(Type::Custom));
}

// Every type's input checks in their order: the first failure decides, an empty required field
// only disables the button, the rest say why.
TEST_F(AccountForms, theInputChecksOfEveryTypeStopAtTheFirstFailure)
{
    // These are the accounts the duplicate rows collide with. Nothing is stored for Stash, GitLab,
    // GitSwarm or AzureDevOps, so a row of those types can't fail on uniqueness; adding an account
    // here may change the verdict of rows further down.
    addAccount(Type::GitHub, QString(), QStringLiteral("octo"));
    addAccount(Type::GitHubEnterprise, QStringLiteral("https://ghe.example.org/api/v3/"),
               QStringLiteral("octo"));
    addAccount(Type::Beanstalk, QStringLiteral("https://acme.beanstalkapp.com/api/"), QStringLiteral("ann"),
               QStringLiteral("acme"));
    addAccount(Type::Bitbucket, QString(), QStringLiteral("ann"));
    addAccount(Type::GitLabCEEE, QStringLiteral("https://gitlab.example.org/"), QStringLiteral("ann@corp"));
    addAccount(Type::AzureDevOpsServer, QStringLiteral("https://tfs.example.org/tfs/"), QStringLiteral("ann"),
               QStringLiteral("DefaultCollection"));
    using Fill = std::function<void(Form&)>;
    const QString dup = QStringLiteral("An account with this username already exists");
    const QString badHost = QStringLiteral("Host is not valid");
    // One case. The fill function sets only the fields that matter to it, so whatever it leaves
    // alone, the method included, is tested at the form's starting value.
    struct Row {
        Type type;
        const char* what;
        Fill fill;
        QString expected;
    };
    const QList<Row> rows = {
        {Type::GitHub, "blank name",
         [](Form& f) {
             // Spaces and a newline count as an empty name, so the verdict carries no reason even
             // though a token is present.
             f.username = "  \n";
             f.password = "t";
         },
         "disabled"},
        {Type::GitHub, "duplicate, trimmed",
         [](Form& f) {
             // The name is trimmed before it is compared, so this matches the stored octo.
             f.username = " octo ";
             f.password = "t";
         },
         dup},
        {Type::GitHub, "other case is another user",
         [](Form& f) {
             // The comparison respects case: Octo and the stored octo are two different users.
             f.username = "Octo";
             f.password = "t";
         },
         "ok"},
        {Type::GitHub, "at sign",
         [](Form& f) {
             // The expected text ends in a full stop here, while the Enterprise form's text has
             // none. Texts are compared exactly, so the two can't be shared.
             f.username = "a@b";
             f.password = "t";
         },
         "This GitHub username is not valid."},
        {Type::GitHub, "no token", [](Form& f) { f.username = "new"; }, "disabled"},
        {Type::GitHub, "basic auth is gone",
         [](Form& f) {
             f.username = "new";
             f.password = "p";
             // The GitHub form doesn't offer Basic Auth, so the value is forced in. Name and
             // password are filled to make the method the check that fails.
             f.authenticationMethodValue = qint64(Method::BasicAuth);
         },
         "Authentication method is no longer supported by the service."},
        {Type::GitHubEnterprise, "no host",
         [](Form& f) {
             f.username = "u";
             f.password = "p";
         },
         "disabled"},
        {Type::GitHubEnterprise, "ftp host",
         [](Form& f) {
             // A well-formed address with a host still fails when its scheme is neither http nor
             // https.
             f.host = "ftp://ghe.example.org";
             f.username = "u";
             f.password = "p";
         },
         badHost},
        {Type::GitHubEnterprise, "user in the host",
         [](Form& f) {
             f.host = "https://me@ghe.example.org";
             f.username = "u";
             f.password = "p";
         },
         badHost},
        {Type::GitHubEnterprise, "bare host name",
         [](Form& f) {
             // The form doesn't complete a bare name to https. QUrl reads such text as a relative
             // path, which leaves the host empty.
             f.host = "ghe.example.org";
             f.username = "u";
             f.password = "p";
         },
         badHost},
        {Type::GitHubEnterprise, "at sign",
         [](Form& f) {
             // The host is valid here, so the name format is the check that decides.
             f.host = "https://ghe.example.org/api/v3";
             f.username = "a@b";
             f.password = "p";
         },
         "This GitHub username is not valid"},
        {Type::GitHubEnterprise, "same host without the slash",
         [](Form& f) {
             // The stored address ends in a slash and this one doesn't. They collide because the
             // form normalizes its address, so .../api/v3 becomes .../api/v3/ before the accounts
             // are compared.
             f.host = "https://ghe.example.org/api/v3";
             f.username = "octo";
             f.password = "p";
         },
         dup},
        {Type::GitHubEnterprise, "same name on another host",
         [](Form& f) {
             // Uniqueness holds per server: the stored octo belongs to ghe.example.org. The row
             // also shows that plain http passes the host check.
             f.host = "http://other.example.org";
             f.username = "octo";
             f.password = "p";
         },
         "ok"},
        {Type::Beanstalk, "at sign",
         [](Form& f) {
             f.accountName = "acme";
             f.username = "a@b";
             f.password = "p";
         },
         "This Beanstalk username is not valid"},
        {Type::Beanstalk, "duplicate in the account",
         [](Form& f) {
             // The leading space is dropped, which leaves acme and ann, the stored pair.
             f.accountName = " acme";
             f.username = "ann";
             f.password = "p";
         },
         dup},
        {Type::Beanstalk, "same name in another account",
         [](Form& f) {
             // On Beanstalk the account name is part of the identity, so ann may exist once under
             // acme and once under other.
             f.accountName = "other";
             f.username = "ann";
             f.password = "p";
         },
         "ok"},
        {Type::Beanstalk, "token method still needs the password",
         [](Form& f) {
             f.accountName = "other";
             f.username = "ann";
             f.privateToken = "t";
             // Choosing the token method doesn't lift the password requirement: the token is
             // filled, the password is empty, and the button stays disabled.
             f.authenticationMethodValue = qint64(Method::PrivateToken);
         },
         "disabled"},
        {Type::Bitbucket, "duplicate", [](Form& f) { f.username = "ann"; }, dup},
        {Type::Bitbucket, "OAuth needs no password, at sign allowed",
         [](Form& f) {
             f.username = "a@b";
             f.authenticationMethodValue = qint64(Method::AccessToken);
         },
         "ok"},
        {Type::Bitbucket, "basic auth needs the password",
         [](Form& f) {
             // The name has to be a new one. With ann the uniqueness check would answer first, as
             // the duplicate row shows with its password empty as well.
             f.username = "bob";
             f.authenticationMethodValue = qint64(Method::BasicAuth);
         },
         "disabled"},
        {Type::Stash, "token in the password field",
         [](Form& f) {
             f.host = "https://bbs.example.org";
             // Stash runs no check on the format of the name, so the at sign passes. The token
             // goes into password because that form reads its secret from this one field.
             f.username = "a@b";
             f.password = "t";
             f.authenticationMethodValue = qint64(Method::PrivateToken);
         },
         "ok"},
        {Type::GitLab, "at sign",
         [](Form& f) {
             f.username = "a@b";
             f.privateToken = "t";
         },
         "This GitLab username is not valid"},
        {Type::GitLab, "personal access token alone",
         [](Form& f) {
             f.username = "ann";
             f.privateToken = "t";
         },
         "ok"},
        {Type::GitLab, "private token needs the password too",
         [](Form& f) {
             f.username = "ann";
             f.privateToken = "t";
             // In GitLab's own numbering 3 is the private token. The same name and token pass
             // under the starting choice 1, so the empty password is what disables this row.
             f.authenticationMethodValue = 3;
         },
         "disabled"},
        {Type::GitLab, "OAuth needs the password",
         [](Form& f) {
             f.username = "ann";
             // Here 2 is the OAuth choice of the GitLab form, not the enum value 2, which stands
             // for the token method.
             f.authenticationMethodValue = 2;
         },
         "disabled"},
        {Type::GitLabCEEE, "at sign allowed, duplicate",
         [](Form& f) {
             // Neither the at sign nor the missing slash matters for this type: the name is
             // accepted, the address is normalized to the stored one, and uniqueness is what
             // fails.
             f.host = "https://gitlab.example.org";
             f.username = "ann@corp";
             f.privateToken = "t";
         },
         dup},
        {Type::GitSwarm, "at sign",
         [](Form& f) {
             // Password and token are both filled, so only the name can fail. The message says
             // GitLab although the type is GitSwarm.
             f.host = "https://swarm.example.org";
             f.username = "a@b";
             f.password = "p";
             f.privateToken = "t";
         },
         "This GitLab username is not valid"},
        {Type::GitSwarm, "private token needed",
         [](Form& f) {
             // A password alone isn't enough for GitSwarm; the row differs from a complete one
             // only by the empty token.
             f.host = "https://swarm.example.org";
             f.username = "ann";
             f.password = "p";
         },
         "disabled"},
        {Type::AzureDevOps, "no organisation", [](Form& f) { f.username = "ann"; }, "disabled"},
        {Type::AzureDevOps, "OAuth asks nothing more",
         [](Form& f) {
             // The organisation is required under OAuth too, as the row above shows by leaving it
             // out, but neither a password nor a token is.
             f.accountName = "acme";
             f.username = "a@b";
             f.authenticationMethodValue = qint64(Method::AccessToken);
         },
         "ok"},
        {Type::AzureDevOps, "token method needs the token",
         [](Form& f) {
             f.accountName = "acme";
             f.username = "ann";
             f.authenticationMethodValue = qint64(Method::PrivateToken);
         },
         "disabled"},
        {Type::AzureDevOpsServer, "the default collection is the stored one",
         [](Form& f) {
             // The collection is left alone and stands for DefaultCollection, the stored account's
             // name. With the slash added to the address, all three parts of the identity match.
             f.host = "https://tfs.example.org/tfs";
             f.username = "ann";
             f.password = "p";
         },
         dup},
        {Type::AzureDevOpsServer, "another collection",
         [](Form& f) {
             f.host = "https://tfs.example.org/tfs";
             // The collection is part of the identity, so ann may have one account per collection
             // on the same server.
             f.collectionName = "Other";
             f.username = "ann";
             f.password = "p";
         },
         "ok"},
    };
    for (const auto& row : rows) {
        // A new form for each row keeps fields from leaking into the next one. The stored accounts
        // are shared by all rows, which is fine because validating adds none.
        const auto form = formOf(row.type);
        row.fill(*form);
        EXPECT_EQ(verdict(*form), row.expected) << int(row.type) << " " << row.what;
    }
}

TEST_F(AccountForms, anEditedAccountMayKeepItsOwnIdentity)
{
    const auto octo = addAccount(Type::GitHubEnterprise, QStringLiteral("https://ghe.example.org/"),
                                 QStringLiteral("octo"));
    // A second user on the same server shows that the exemption covers the edited account alone
    // and not duplicates in general.
    addAccount(Type::GitHubEnterprise, QStringLiteral("https://ghe.example.org/"), QStringLiteral("mona"));
    const auto form = formOf(Type::GitHubEnterprise, octo);
    // These assignments replace whatever the form loaded, so the verdicts below rest on known
    // values. The saved address has a slash and this one doesn't, which normalizing evens out.
    form->host = QStringLiteral("https://ghe.example.org");
    form->username = QStringLiteral("octo");
    form->password = QStringLiteral("p");
    // The same values in a form for a new account would be a duplicate; they pass because the form
    // knows it is editing octo.
    EXPECT_EQ(verdict(*form), QStringLiteral("ok"));
    form->username = QStringLiteral("mona");
    EXPECT_EQ(verdict(*form), QStringLiteral("An account with this username already exists"));
}

// What leaves a form: its type's address, method and the secrets the method uses, nothing else.
TEST_F(AccountForms, theCredentialsRecordCarriesOnlyWhatTheMethodUses)
{
    // The record expected from one filled form. The tokenForHTTP value is compared for GitLab and
    // GitLabCEEE only; in the other rows it has no effect on the result.
    struct Row {
        Type type;
        std::function<void(Form&)> fill;
        QString apiURL;
        Method method;
        QString password;
        QString accessToken;
        bool tokenForHTTP;
    };
    const QList<Row> rows = {
        {Type::GitHub, [](Form& f) { f.password = "ghp"; }, "https://api.github.com/", Method::PrivateToken,
         "", "ghp", true},
        {Type::GitHub,
         [](Form& f) {
             // For GitHub 3 is the access token method, which takes its secret from accessToken.
             // Under the token method of the row above, the secret comes from the password field
             // instead.
             f.authenticationMethodValue = 3;
             f.accessToken = "oauth";
             f.refreshToken = "r";
         },
         "https://api.github.com/", Method::AccessToken, "", "oauth", true},
        {Type::GitHubEnterprise,
         [](Form& f) {
             f.host = "https://ghe.example.org/api/v3";
             f.password = "ghp";
             f.authenticationMethodValue = 2;
         },
         "https://ghe.example.org/api/v3/", Method::PrivateToken, "", "ghp", true},
        {Type::Beanstalk,
         [](Form& f) {
             f.accountName = " acme ";
             f.password = "p";
             f.privateToken = "t";
         },
         "https://acme.beanstalkapp.com/api/", Method::BasicAuth, "p", "t", false},
        {Type::Bitbucket,
         [](Form& f) {
             // A password left in the field must not reach the record once OAuth is chosen, so the
             // expected password is empty.
             f.password = "typed";
             f.accessToken = "oauth";
             f.authenticationMethodValue = 3;
         },
         "https://api.bitbucket.org/", Method::AccessToken, "", "oauth", false},
        {Type::Stash,
         [](Form& f) {
             f.host = "https://bbs.example.org";
             f.password = "pat";
             // 2 is the token method, so the text typed as password leaves as the access token and
             // the password stays empty.
             f.authenticationMethodValue = 2;
         },
         "https://bbs.example.org/", Method::PrivateToken, "", "pat", false},
        {Type::GitLab,
         [](Form& f) {
             // The starting choice 1 and the choice 3 in the next row both leave as
             // Method::PrivateToken. Only the flag for HTTP remotes tells them apart, true here
             // and false there, and an edited form needs it to find the right choice again.
             f.password = "p";
             f.privateToken = "glpat";
         },
         "https://gitlab.com/api/v4/", Method::PrivateToken, "p", "glpat", true},
        {Type::GitLab,
         [](Form& f) {
             f.password = "p";
             f.privateToken = "glpt";
             f.authenticationMethodValue = 3;
         },
         "https://gitlab.com/api/v4/", Method::PrivateToken, "p", "glpt", false},
        {Type::GitLabCEEE,
         [](Form& f) {
             f.host = "https://gitlab.example.org";
             // No method is set, so the starting choice, the personal access token, applies and
             // turns the flag on.
             f.privateToken = "glpat";
         },
         "https://gitlab.example.org/", Method::PrivateToken, "", "glpat", true},
        {Type::GitSwarm,
         [](Form& f) {
             f.host = "https://swarm.example.org";
             f.password = "p";
             f.privateToken = "t";
         },
         "https://swarm.example.org/", Method::PrivateToken, "p", "t", false},
        {Type::AzureDevOps,
         [](Form& f) {
             f.accountName = "acme";
             f.password = "p";
             f.privateToken = "pat";
             f.authenticationMethodValue = 2;
         },
         "https://dev.azure.com/", Method::PrivateToken, "", "pat", true},
        {Type::AzureDevOpsServer,
         [](Form& f) {
             f.host = "https://tfs.example.org/tfs";
             f.password = "p";
             // The form starts on NTLM, which uses the password, so this token must be missing
             // from the record.
             f.privateToken = "t";
         },
         "https://tfs.example.org/tfs/", Method::NTLM, "p", "", true},
    };
    for (const auto& row : rows) {
        const auto form = formOf(row.type);
        // No fill function touches the name, so each row also checks that the spaces around ann
        // are trimmed.
        form->username = QStringLiteral(" ann ");
        row.fill(*form);
        // Taken without validating first, so the test covers the conversion of the fields alone.
        const auto credentials = form->serviceAccountCredentials();
        const auto where = std::to_string(int(row.type)) + " " + row.apiURL.toStdString();
        EXPECT_EQ(credentials.serviceType, row.type) << where;
        EXPECT_EQ(credentials.username, QStringLiteral("ann")) << where;
        EXPECT_EQ(credentials.serviceAPIURL.toString(), row.apiURL) << where;
        EXPECT_EQ(credentials.authenticationMethod, row.method) << where;
        EXPECT_EQ(credentials.password, row.password) << where;
        EXPECT_EQ(credentials.accessToken, row.accessToken) << where;
        if (row.type == Type::GitLab || row.type == Type::GitLabCEEE) {
            EXPECT_EQ(credentials.usesAccessTokenForHTTPRemoteURLs, row.tokenForHTTP) << where;
        }
    }
}

// The server's address is the service; the collection, typed at its end or in its own field, is
// the account's. One form goes through the rows as the user edits it, the address following each
// change of the host or of the collection alone.
TEST(AzureDevOpsServerForm, aCollectionTypedAtTheEndOfTheAddressIsLeftToItsField)
{
    // Columns are the typed host, the typed collection, the resulting address and the resulting
    // account name. A last path segment that equals the trimmed collection, ignoring case, is cut:
    // /tfs/team with Team gives /tfs/. With Other nothing matches, so team stays in the address.
    // In team.example.org the word is part of the host name and not a path segment, so it stays
    // too. An empty host gives an empty address, not a lone slash.
    const QList<std::tuple<QString, QString, QString, QString>> table = {
        {"https://tfs.example.org/tfs", "", "https://tfs.example.org/tfs/", "DefaultCollection"},
        {"https://tfs.example.org/tfs/Team/", " Team ", "https://tfs.example.org/tfs/", "Team"},
        {"https://tfs.example.org/tfs/team", "Team", "https://tfs.example.org/tfs/", "Team"},
        {"https://tfs.example.org/tfs/team", "Other", "https://tfs.example.org/tfs/team/", "Other"},
        {"https://team.example.org", "Team", "https://team.example.org/", "Team"},
        {"", "Team", "", "Team"},
    };
    // Must outlive the loop body. Between the third and fourth rows only the collection changes,
    // so an address remembered per host would still be /tfs/ and fail the fourth.
    VLServicesAzureDevOpsServerAccountController form;
    for (const auto& [host, collection, apiURL, accountName] : table) {
        form.host = host;
        form.collectionName = collection;
        EXPECT_EQ(form.normalizedAPIURL().toString(), apiURL) << host.toStdString();
        EXPECT_EQ(form.serviceAccountCredentials().accountName, accountName) << host.toStdString();
    }
}

// Editing reads the stored secrets from the keychain: tokens land in the fields where the form
// edits them, a browser sign-in is asked again.
class StoredAccountForms : public AccountForms {
protected:
    void SetUp() override
    {
        AccountForms::SetUp();
        // A skip raised in SetUp keeps the test body from running, so nothing is stored when no
        // keyring is ready.
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    }
    // Goes through the account manager with the full credentials, secrets included, where
    // addAccount writes only the account record. A form opened on the result can therefore load
    // the secrets back.
    std::shared_ptr<VLServiceAccount> store(const VLServiceAccountCredentials& credentials)
    {
        ErrorPtr error;
        auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                           .createServiceAccountFromServiceAccountCredentials(credentials, &error);
        EXPECT_TRUE(account) << describe(error);
        return account;
    }
};

// Runs the keyring tests in a session of their own and passes when that run does. Its output is
// captured and printed only on failure.
TEST(StoredAccountFormsSuite, runsOnAPrivateBus)
{
    // A machine without the tool skips the suite instead of failing it.
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The dot in the filter matters: StoredAccountForms.* doesn't match StoredAccountFormsSuite,
    // so the inner run can't start itself again.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("StoredAccountForms.*"), &output))
        << output.constData();
}

TEST_F(StoredAccountForms, anEditedFormStartsWithTheStoredValues)
{
    VLServiceAccountCredentials gitLab(Type::GitLab);
    gitLab.username = QStringLiteral("ann");
    gitLab.authenticationMethod = Method::PrivateToken;
    // The flag is what decides here. The stored method alone fits both token choices of the GitLab
    // form; with the flag off it maps to 3, the private token.
    gitLab.usesAccessTokenForHTTPRemoteURLs = false;
    gitLab.password = QStringLiteral("secret");
    gitLab.accessToken = QStringLiteral("glpt-1");
    auto form = formOf(Type::GitLab, store(gitLab));
    EXPECT_EQ(form->authenticationMethod(), 3) << "a private token without the https flag";
    EXPECT_EQ(form->privateToken, QStringLiteral("glpt-1"));

    VLServiceAccountCredentials ceee(Type::GitLabCEEE);
    ceee.serviceAPIURL = QUrl(QStringLiteral("https://gitlab.example.org/"));
    ceee.username = QStringLiteral("ann");
    // The GitLabCEEE form offers only the two token methods, so a stored browser sign-in has no
    // choice of its own. The form falls back to 1 and leaves the token field empty, so the OAuth
    // token isn't shown as if the user had typed it.
    ceee.authenticationMethod = Method::AccessToken;
    ceee.accessToken = QStringLiteral("oauth-1");
    form = formOf(Type::GitLabCEEE, store(ceee));
    EXPECT_EQ(form->authenticationMethod(), 1) << "a server's sign-in becomes a personal access token";
    EXPECT_TRUE(form->privateToken.isEmpty());
    EXPECT_EQ(form->host, QStringLiteral("https://gitlab.example.org/"));

    VLServiceAccountCredentials server(Type::AzureDevOpsServer);
    server.serviceAPIURL = QUrl(QStringLiteral("https://tfs.example.org/tfs/"));
    server.accountName = QStringLiteral("Team");
    server.username = QStringLiteral("ann");
    server.authenticationMethod = Method::NTLM;
    server.password = QStringLiteral("pw");
    form = formOf(Type::AzureDevOpsServer, store(server));
    EXPECT_EQ(form->host, QStringLiteral("https://tfs.example.org/tfs/"));
    EXPECT_EQ(form->collectionName, QStringLiteral("Team"));
    EXPECT_EQ(form->password, QStringLiteral("pw"));
    // Nothing was edited, so this shows that the loaded fields are complete enough to submit and
    // that the account doesn't collide with itself.
    EXPECT_EQ(verdict(*form), QStringLiteral("ok")) << "its own identity";

    VLServiceAccountCredentials gitHub(Type::GitHub);
    gitHub.username = QStringLiteral("octo");
    gitHub.authenticationMethod = Method::PrivateToken;
    gitHub.accessToken = QStringLiteral("ghp-1");
    form = formOf(Type::GitHub, store(gitHub));
    // The GitLab form above loads its token into privateToken; GitHub's form loads it into
    // password, the field it also reads when it builds the record.
    EXPECT_EQ(form->password, QStringLiteral("ghp-1")) << "the token is edited in the password field";
    EXPECT_EQ(form->authenticationMethod(), qint64(Method::PrivateToken));
}
