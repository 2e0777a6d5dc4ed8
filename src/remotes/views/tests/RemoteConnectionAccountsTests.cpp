/*
 * Sets up GitLab accounts through the account manager, then checks how a remote URL and those
 * accounts together decide what the connection pop-up lists, selects and connects with. The view
 * controller is driven from outside: a test finds the combo box in its view, moves the index, and
 * reads back the connection or the shared URL object. Picks that should count as the user's also
 * emit the activated signal by hand. The last test leaves the pop-up out and resolves an account
 * from stored options instead.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLDialogueWindowController.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteConnectionViewController.h"
#include "VLGitRemoteURL.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceAccountManager.h"
#include "VLServicesImageViewHelpers.h"

#include <QComboBox>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// The connection pop-up of the remote sheets offers the accounts of the remote's service, and the
// connection it makes names the account's own keychain items.
class RemoteConnectionAccounts : public ModelFixture {
protected:
    // The accounts share one API host, git.example.com, which is also the host of the GitLab
    // remotes below; that match is what puts them in the pop-up. A failed creation is recorded
    // with the error's debug text, but does not end the test, and the empty pointer is still
    // returned.
    std::shared_ptr<VLServiceAccount> addAccount(const QString& user, Method method, bool tokenForHTTP)
    {
        VLServiceAccountCredentials credentials(VLServiceType::GitLabCEEE);
        credentials.serviceAPIURL = QUrl(QStringLiteral("https://git.example.com"));
        credentials.username = user;
        credentials.authenticationMethod = method;
        // Decides which secret an HTTPS remote uses: jane, added with true, yields an access token
        // connection, while bob, added with false and basic authentication, yields a password one.
        credentials.usesAccessTokenForHTTPRemoteURLs = tokenForHTTP;
        ErrorPtr error;
        auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                           .createServiceAccountFromServiceAccountCredentials(credentials, &error);
        EXPECT_TRUE(account) << (error ? error->debugDescription().toStdString() : "");
        return account;
    }
    // Separators count as items in a combo box and have no text, so they come back as "" and hold
    // their place in the expected lists and in the indexes looked up from them.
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
    // The controller shares this object, so the user names it writes later can be read straight
    // from url.
    auto url = std::make_shared<VLGitRemoteURL>(QStringLiteral("https://git.example.com/group/app.git"));
    VLGitRemoteConnectionViewController controller(url);
    // The lookup goes by object name and yields null when the name or widget type differs, hence
    // the assertion before the first use.
    auto* popUp = controller.view()->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
    ASSERT_TRUE(popUp);
    // jane was created first, yet bob is listed ahead of her: the order is not that of creation.
    EXPECT_EQ(items(popUp), (QStringList{"Anonymous", "", "GitLab CE/EE Accounts", "bob", "jane", "",
                                         "Add New GitLab CE/EE Account…"}));
    // The URL carries no user name, so no account is preselected.
    EXPECT_EQ(popUp->currentIndex(), 0);
    // The accounts and the add item show the service's menu icon; the other items none.
    const QImage serviceIcon =
        VLServicesImageViewHelpers::menuItemServiceIconForServiceType(VLServiceType::GitLabCEEE)
            .pixmap(16, 16)
            .toImage();
    for (int i = 0; i < popUp->count(); ++i) {
        const bool showsIcon =
            QStringList{"bob", "jane", "Add New GitLab CE/EE Account…"}.contains(popUp->itemText(i));
        const QIcon icon = popUp->itemIcon(i);
        // QIcon has no equality operator, so the icons are compared as rendered 16 by 16 images.
        // This check alone would accept a wrong icon on an item meant to have none; the next one
        // demands a null icon there.
        EXPECT_EQ(!icon.isNull() && icon.pixmap(16, 16).toImage() == serviceIcon, showsIcon) << i;
        EXPECT_EQ(icon.isNull(), !showsIcon) << i;
    }

    // jane sits at index 4 of the seven items. setCurrentIndex does not emit activated, so
    // remoteConnection() must follow the current item without that signal.
    popUp->setCurrentIndex(int(items(popUp).indexOf("jane")));
    const auto token = controller.remoteConnection();
    EXPECT_EQ(token->authenticationMethod, VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken);
    // The identifier joins service, API URL, user and kind of secret with colons. The API URL
    // appears with a trailing slash although the account was given none.
    EXPECT_EQ(token->credentialsStoreTokenIdentifier,
              QStringLiteral("Velto:GitLab:https://git.example.com/:jane:PersonalAccessToken"));
    EXPECT_EQ(token->credentialsStoreTokenAccount, QStringLiteral("jane"));
    EXPECT_EQ(token->serviceAccountIdentifier, jane->uuid());

    popUp->setCurrentIndex(int(items(popUp).indexOf("bob")));
    const auto password = controller.remoteConnection();
    EXPECT_TRUE(password->isAuthenticationMethodPassword());
    // The remote URL has no user name, so bob here comes from the account.
    EXPECT_EQ(password->credentialsStoreRemoteURL.userName(), QStringLiteral("bob"));
    EXPECT_EQ(password->credentialsStoreRemoteURL.host(), QStringLiteral("git.example.com"));

    // A stored connection of an account preselects it.
    controller.setCurrentRemoteConnection(token);
    // bob is still current at this point, so seeing jane afterwards proves that the selection came
    // from the stored connection.
    controller.update();
    EXPECT_EQ(popUp->currentText(), "jane");

    // The user's pick writes the user it connects as into the URL; Anonymous takes it out.
    int changes = 0;
    QObject::connect(&controller, &VLGitRemoteConnectionViewController::remoteURLDidChange,
                     [&changes] { ++changes; });
    // Qt emits activated for a user's action and not for setCurrentIndex, so the pick needs both
    // calls. The index is looked up anew each time because the list may have changed, and update()
    // then shows whether the selection survives a refresh from the URL.
    const auto pick = [&](const QString& title) {
        const int index = int(items(popUp).indexOf(title));
        popUp->setCurrentIndex(index);
        Q_EMIT popUp->activated(index);
        controller.update();
    };
    pick("bob");
    EXPECT_EQ(url->URLString(), "https://bob@git.example.com/group/app.git");
    EXPECT_EQ(popUp->currentText(), "bob");
    pick("Anonymous");
    EXPECT_EQ(url->URLString(), "https://git.example.com/group/app.git");
    EXPECT_EQ(popUp->currentText(), "Anonymous");
    // One change for each of the two picks; the update() calls add none.
    EXPECT_EQ(changes, 2);
}

// What the pop-up lists and chooses for a URL: its user name picks the account going by it, names
// itself when no account does (and the add items offer it), SSH lists the key items, and a host of
// no known service offers the self-hosted types and a custom server.
TEST_F(RemoteConnectionAccounts, theItemsFollowTheURLsUserAndKind)
{
    addAccount(QStringLiteral("jane"), Method::PrivateToken, true);
    addAccount(QStringLiteral("bob"), Method::BasicAuth, false);
    const QStringList accounts{"GitLab CE/EE Accounts", "bob", "jane"};
    // The user git of the SSH case gets no item of its own, whereas ann, on an unknown host, does.
    const struct {
        const char* url;
        QStringList items;
        QString selected;
    } cases[] = {
        {"https://bob@git.example.com/group/app.git",
         QStringList{"Anonymous", ""} + accounts + QStringList{"", "Add New GitLab CE/EE Account…"}, "bob"},
        {"https://zoe@git.example.com/group/app.git",
         QStringList{"Anonymous", ""} + accounts +
             QStringList{"zoe", "", "Add New GitLab CE/EE Account for “zoe”…"},
         "zoe"},
        {"ssh://git@git.example.com/group/app.git",
         QStringList{"No Service Account", ""} + accounts +
             QStringList{"", "Configure Private Key for Account", "    bob…", "    jane…", "",
                         "Add New GitLab CE/EE Account…"},
         "No Service Account"},
        {"ssh://ann@elsewhere.example/app.git",
         {"No Service Account", "", "ann", "", "Add New GitHub Enterprise Account for “ann”…",
          "Add New GitLab CE/EE Account for “ann”…", "Add New Bitbucket Server Account for “ann”…",
          "Add New Perforce GitSwarm Account for “ann”…", "Add New Azure DevOps Server Account for “ann”…",
          "", "Add New Custom Server Account for “ann”…"},
         "ann"},
        {"no scheme", {"No Service Accounts Found"}, "No Service Accounts Found"},
    };
    for (const auto& c : cases) {
        auto url = std::make_shared<VLGitRemoteURL>(QString::fromUtf8(c.url));
        // A fresh controller for each case keeps a selection from carrying over to the next.
        VLGitRemoteConnectionViewController controller(url);
        auto* popUp = controller.view()->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
        EXPECT_EQ(items(popUp), c.items) << c.url;
        EXPECT_EQ(popUp->currentText(), c.selected) << c.url;
    }
}

// An add item opens the account sheet of the URL's service type and leaves the connection chosen;
// the account added shows in the pop-up at once.
TEST_F(RemoteConnectionAccounts, addingAnAccountFromThePopUpKeepsTheChoiceAndListsTheNewAccount)
{
    addAccount(QStringLiteral("jane"), Method::PrivateToken, true);
    auto url = std::make_shared<VLGitRemoteURL>(QStringLiteral("https://git.example.com/group/app.git"));
    VLGitRemoteConnectionViewController controller(url);
    QWidget window;
    // The view is put into the window before show(), since Qt leaves a child hidden when it is
    // added to a window already visible.
    controller.view()->setParent(&window);
    window.show();
    auto* popUp = controller.view()->findChild<QComboBox*>(QStringLiteral("serviceAccountsPopUpButton"));
    const int add = int(items(popUp).indexOf("Add New GitLab CE/EE Account…"));
    // A missing title gives -1, and setCurrentIndex(-1) would clear the selection instead of
    // picking the add item.
    ASSERT_GE(add, 0);
    popUp->setCurrentIndex(add);
    Q_EMIT popUp->activated(add);
    EXPECT_EQ(popUp->currentText(), "Anonymous") << "the connection chosen before stays";
    VLDialogueWindowController* sheet = controller.serviceAccountController().dialogueWindowController();
    ASSERT_TRUE(sheet) << "the account sheet is shown";
    EXPECT_TRUE(sheet->window()->isVisible());
    sheet->window()->close();

    // The account goes in through the manager, not the sheet, so the pop-up has to notice the
    // change by itself.
    addAccount(QStringLiteral("kim"), Method::BasicAuth, false);
    // The new item need not be there when addAccount returns, so the main queue runs until it
    // appears; the titles are read afresh on every check.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return items(popUp).contains("kim"); }));
    EXPECT_EQ(popUp->currentText(), "Anonymous");
}

TEST_F(RemoteConnectionAccounts, storedOptionsNamingAnAccountConnectThroughIt)
{
    const auto jane = addAccount(QStringLiteral("jane"), Method::PrivateToken, true);
    const auto options = mainContext().insert<VLGitRemoteConnectionOptions>();
    options->setRemoteURL(QStringLiteral("https://git.example.com/group/app.git"));
    // The options name the account by its uuid alone; the token identifier expected below, the
    // same one the pop-up gave for jane, has to be derived from the account found.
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
    // Compared with what the bare URL yields, so the test does not fix which method that is.
    EXPECT_EQ(
        plain->authenticationMethod,
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(options->remoteURL())->authenticationMethod);
    EXPECT_TRUE(plain->credentialsStoreTokenIdentifier.isEmpty());
}
