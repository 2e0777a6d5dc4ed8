#include "ModelFixture.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteURL.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"

#include <QComboBox>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// The connection pop-up of the remote sheets offers the accounts of the remote's service, and the
// connection it makes names the account's own keychain items.
class RemoteConnectionAccounts : public ModelFixture {
protected:
    std::shared_ptr<VLServiceAccount> addAccount(const QString& user, Method method, bool tokenForHTTP)
    {
        VLServiceAccountCredentials credentials(VLServiceType::GitLabCEEE);
        credentials.serviceAPIURL = QUrl(QStringLiteral("https://git.example.com"));
        credentials.username = user;
        credentials.authenticationMethod = method;
        credentials.usesAccessTokenForHTTPRemoteURLs = tokenForHTTP;
        ErrorPtr error;
        auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                           .createServiceAccountFromServiceAccountCredentials(credentials, &error);
        EXPECT_TRUE(account) << (error ? error->debugDescription().toStdString() : "");
        return account;
    }
    static QStringList items(QComboBox* popUp)
    {
        QStringList titles;
        for (int i = 0; i < popUp->count(); ++i)
            titles.append(popUp->itemText(i));
        return titles;
    }
};

} // namespace

TEST_F(RemoteConnectionAccounts, theRemotesServiceListsItsAccountsAndAChoiceUsesTheirKeychainNames)
{
    const auto jane = addAccount(QStringLiteral("jane"), Method::PrivateToken, true);
    const auto bob = addAccount(QStringLiteral("bob"), Method::BasicAuth, false);
    auto url = std::make_shared<VLGitRemoteURL>(QStringLiteral("https://git.example.com/group/app.git"));
    VLGitRemoteConnectionViewController controller(url);
    auto* popUp = controller.view()->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
    ASSERT_TRUE(popUp);
    const QString service = jane->service()->name();
    EXPECT_EQ(items(popUp), (QStringList{QStringLiteral("Anonymous"), QStringLiteral("bob (%1)").arg(service),
                                         QStringLiteral("jane (%1)").arg(service)}));
    EXPECT_EQ(popUp->currentIndex(), 0);

    popUp->setCurrentIndex(2);
    const auto token = controller.remoteConnection();
    EXPECT_EQ(token->authenticationMethod, VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken);
    EXPECT_EQ(token->credentialsStoreTokenIdentifier,
              QStringLiteral("Velto:GitLab:https://git.example.com/:jane:PersonalAccessToken"));
    EXPECT_EQ(token->credentialsStoreTokenAccount, QStringLiteral("jane"));
    EXPECT_EQ(token->serviceAccountIdentifier, jane->uuid());

    popUp->setCurrentIndex(1);
    const auto password = controller.remoteConnection();
    EXPECT_TRUE(password->isAuthenticationMethodPassword());
    EXPECT_EQ(password->credentialsStoreRemoteURL.userName(), QStringLiteral("bob"));
    EXPECT_EQ(password->credentialsStoreRemoteURL.host(), QStringLiteral("git.example.com"));

    // A stored connection of an account preselects it; a remote on another host lists none.
    controller.setCurrentRemoteConnection(token);
    controller.update();
    EXPECT_EQ(popUp->currentText(), QStringLiteral("jane (%1)").arg(service));
    url->setURLString(QStringLiteral("https://elsewhere.example/group/app.git"));
    controller.update();
    EXPECT_EQ(items(popUp), QStringList{QStringLiteral("Anonymous")});
}

TEST_F(RemoteConnectionAccounts, storedOptionsNamingAnAccountConnectThroughIt)
{
    const auto jane = addAccount(QStringLiteral("jane"), Method::PrivateToken, true);
    const auto options = mainContext().insert<VLGitRemoteConnectionOptions>();
    options->setRemoteURL(QStringLiteral("https://git.example.com/group/app.git"));
    options->setServiceAccountIdentifier(jane->uuid());
    const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(*options);
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->authenticationMethod,
              VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken);
    EXPECT_EQ(connection->credentialsStoreTokenIdentifier,
              QStringLiteral("Velto:GitLab:https://git.example.com/:jane:PersonalAccessToken"));
    EXPECT_EQ(connection->serviceType, quint64(VLServiceType::GitLabCEEE));

    // An account that is gone leaves the plain connection of the URL.
    options->setServiceAccountIdentifier(QStringLiteral("no-such-account"));
    const auto plain = VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(*options);
    EXPECT_EQ(
        plain->authenticationMethod,
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(options->remoteURL())->authenticationMethod);
    EXPECT_TRUE(plain->credentialsStoreTokenIdentifier.isEmpty());
}
