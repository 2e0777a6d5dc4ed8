#include "CustomServiceDialect.h"
#include "LabelGaps.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "TemporaryHTTPGitServer.h"
#include "VLDialogueWindowController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceServerTrustEvaluator.h"
#include "VLServicesCustomAccountController.h"
#include "VLServicesCustomAccountViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

class CustomAccountDialogue : public ModelFixture {
protected:
    std::shared_ptr<VLServiceAccount> addCustomAccount(const QString& apiURL, const QString& username,
                                                       Method method = Method::BasicAuth)
    {
        ErrorPtr error;
        const auto service = VLService::fetchOrCreatePrivateServiceWithType(
            VLServiceType::Custom, QUrl(apiURL), mainContext(), &error);
        const auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAuthenticationMethod(method);
        EXPECT_TRUE(mainContext().save(&error));
        return account;
    }

    // The sheet on a window, with what the user reads and does.
    struct Sheet {
        explicit Sheet(std::shared_ptr<VLServiceAccount> account = nullptr)
        {
            parent.show();
            auto made = std::make_unique<VLServicesCustomAccountViewController>(std::move(account));
            dialogue = made.get();
            window = VLDialogueWindowController::dialogueWithViewController(std::move(made));
            window->beginSheetModalForWindow(&parent, [this](int code) { response = code; });
        }
        QLineEdit* field(const char* name) const
        {
            return dialogue->view()->findChild<QLineEdit*>(QLatin1String(name));
        }
        QComboBox* popUp(const char* name) const
        {
            return dialogue->view()->findChild<QComboBox*>(QLatin1String(name));
        }
        void type(const char* name, const QString& text) const
        {
            field(name)->clear();
            QTest::keyClicks(field(name), text);
        }
        void choose(const char* name, const QString& title) const
        {
            QComboBox* box = popUp(name);
            const int index = box->findText(title);
            ASSERT_GE(index, 0) << title.toStdString();
            box->setCurrentIndex(index);
            Q_EMIT box->activated(index);
        }
        QString errorMessage() const { return dialogue->errorMessage(); }
        bool canSubmit() const { return dialogue->submitButton()->isEnabled(); }
        bool shows(const char* name) const { return field(name)->isVisibleTo(dialogue->view()); }
        // The text of the error alert shown on the sheet's window, "" for none.
        QString alertText() const
        {
            const auto alerts = dialogue->errorController().alerts();
            return alerts.isEmpty() ? QString() : alerts.first()->text();
        }

        QWidget parent;
        VLServicesCustomAccountViewController* dialogue = nullptr;
        std::shared_ptr<VLDialogueWindowController> window;
        int response = -1;
    };
};

} // namespace

// The input checks in their order, on the controller the sheet edits: a user name (trimmed),
// unique on that server only, an address git reaches over HTTP(S) or SSH, then the SSH password
// or key the method needs; each address decides the credentials' method and API URL.
TEST_F(CustomAccountDialogue, theInputChecksAndTheCredentialsFollowTheAddress)
{
    addCustomAccount(QStringLiteral("https://git.example.org/"), QStringLiteral("bob"));
    struct Case {
        QString url, user, password, key;
        Method method;
        bool valid;
        QString message, apiURL;
        Method credentialsMethod;
    };
    const QList<Case> cases = {
        {"https://git.example.org", "  ", "", "", Method::SSHPassword, false, "", "https://git.example.org",
         Method::BasicAuth},
        {"https://git.example.org", " bob ", "pw", "", Method::SSHPassword, false,
         "An account with this username already exists", "https://git.example.org", Method::BasicAuth},
        {"https://other.example.org/git", " bob ", "pw", "", Method::SSHPassword, true, "",
         "https://other.example.org/git", Method::BasicAuth},
        {"https://ann@git.example.org/repo#x", "ann", "", "", Method::SSHPrivateKey, true, "",
         "https://git.example.org/repo", Method::BasicAuth},
        {"ftp://git.example.org/", "ann", "pw", "", Method::SSHPassword, false, "Invalid remote URL", "",
         Method::None},
        {"git://git.example.org/repo", "ann", "pw", "", Method::SSHPassword, false, "Invalid remote URL", "",
         Method::None},
        {"/srv/git/repo", "ann", "pw", "", Method::SSHPassword, false, "Invalid remote URL", "",
         Method::None},
        {"-oProxyCommand=touch x", "ann", "pw", "", Method::SSHPassword, false, "Invalid remote URL", "",
         Method::None},
        {"ssh://git.example.org:2222/srv/repo", "ann", " ", "", Method::SSHPassword, false, "",
         "ssh://git.example.org:2222/", Method::SSHPassword},
        {"ssh://git.example.org/", "ann", "", "", Method::SSHPrivateKey, false, "", "ssh://git.example.org/",
         Method::SSHPrivateKey},
        {"git@git.example.org:team/repo.git", "ann", "", "/home/ann/.ssh/id", Method::SSHPrivateKey, true, "",
         "ssh://git.example.org/", Method::SSHPrivateKey},
        {"svn+ssh://git.example.org/svn", "bob", "pw", "", Method::SSHPassword, true, "",
         "svn+ssh://git.example.org/", Method::SSHPassword},
    };
    for (const Case& c : cases) {
        VLServicesCustomAccountController controller;
        controller.setRemoteURLString(c.url);
        controller.username = c.user;
        controller.password = c.password;
        controller.privateSSHKeyFileURL = c.key.isEmpty() ? QUrl() : QUrl::fromLocalFile(c.key);
        controller.authenticationMethodValue = qint64(c.method);
        ErrorPtr error;
        EXPECT_EQ(controller.validate(&error), c.valid) << c.url.toStdString();
        EXPECT_EQ(error ? error->localizedFailureReason() : QString(), c.message) << c.url.toStdString();
        const VLServiceAccountCredentials credentials = controller.serviceAccountCredentials();
        EXPECT_EQ(credentials.serviceType, VLServiceType::Custom);
        EXPECT_EQ(credentials.authenticationMethod, c.credentialsMethod) << c.url.toStdString();
        EXPECT_EQ(credentials.serviceAPIURL.toString(), c.apiURL) << c.url.toStdString();
        if (credentials.authenticationMethod != Method::None) {
            EXPECT_EQ(credentials.username, c.user.trimmed());
        }
    }
}

// A new account starts with the SSH password; an SSH address keeps the SSH method chosen; an
// edited HTTPS account moved to SSH takes the password method; editing keeps the account's own name.
TEST_F(CustomAccountDialogue, anSSHAddressKeepsAnSSHMethodAndEditingKeepsItsName)
{
    VLServicesCustomAccountController added;
    added.setRemoteURLString(QStringLiteral("ssh://git.example.org/"));
    EXPECT_EQ(added.authenticationMethod(), Method::SSHPassword);
    added.authenticationMethodValue = qint64(Method::SSHPrivateKey);
    added.setRemoteURLString(QStringLiteral("ssh://other.example.org/"));
    EXPECT_EQ(added.authenticationMethod(), Method::SSHPrivateKey);

    const auto bob = addCustomAccount(QStringLiteral("https://git.example.org/"), QStringLiteral("bob"));
    VLServicesCustomAccountController edited(bob);
    EXPECT_EQ(edited.remoteURLString(), QStringLiteral("https://git.example.org/"));
    EXPECT_EQ(edited.username, QStringLiteral("bob"));
    EXPECT_EQ(edited.authenticationMethod(), Method::BasicAuth);
    EXPECT_TRUE(edited.validate(nullptr)) << "its own name is no duplicate";
    edited.setRemoteURLString(QStringLiteral("ssh://git.example.org/"));
    EXPECT_EQ(edited.authenticationMethod(), Method::SSHPassword);
}

// The sheet shows the HTTP(S) or the SSH credentials as the typed address asks, none for an
// address it cannot test, the password or key row as the SSH method asks, and says what is wrong.
TEST_F(CustomAccountDialogue, theSheetShowsTheCredentialsTheAddressNeeds)
{
    addCustomAccount(QStringLiteral("https://git.example.org/"), QStringLiteral("bob"));
    Sheet sheet;
    EXPECT_EQ(sheet.dialogue->messageTitle(), QStringLiteral("Add Custom Server Account"));
    EXPECT_EQ(sheet.dialogue->submitButton()->text(), QStringLiteral("Add Account"));
    EXPECT_FALSE(sheet.canSubmit());

    sheet.type("remoteURLField", QStringLiteral("https://git.example.org"));
    EXPECT_TRUE(sheet.shows("httpUsernameField"));
    EXPECT_FALSE(sheet.shows("sshUsernameField"));
    sheet.type("httpUsernameField", QStringLiteral("bob"));
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("An account with this username already exists"));
    EXPECT_FALSE(sheet.canSubmit());
    sheet.type("httpUsernameField", QStringLiteral("ann"));
    EXPECT_EQ(sheet.errorMessage(), QString());
    EXPECT_TRUE(sheet.canSubmit());

    sheet.type("remoteURLField", QStringLiteral("ftp://git.example.org"));
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("Invalid remote URL"));
    EXPECT_FALSE(sheet.shows("httpUsernameField"));
    EXPECT_FALSE(sheet.shows("sshUsernameField"));

    sheet.type("remoteURLField", QStringLiteral("ssh://git.example.org/"));
    EXPECT_TRUE(sheet.shows("sshUsernameField"));
    EXPECT_EQ(sheet.field("sshUsernameField")->text(), QStringLiteral("ann")) << "one user name for both";
    EXPECT_EQ(sheet.popUp("sshAuthenticationMethodPopUp")->currentText(), QStringLiteral("Password"));
    EXPECT_TRUE(sheet.shows("sshPasswordField"));
    EXPECT_FALSE(sheet.canSubmit()) << "an SSH password is needed";
    sheet.type("sshPasswordField", QStringLiteral("pw"));
    EXPECT_TRUE(sheet.canSubmit());
    sheet.choose("sshAuthenticationMethodPopUp", QStringLiteral("Private Key"));
    EXPECT_FALSE(sheet.shows("sshPasswordField"));
    EXPECT_TRUE(sheet.popUp("privateKeyField")->isVisibleTo(sheet.dialogue->view()));
    EXPECT_EQ(sheet.popUp("privateKeyField")->currentText(), QStringLiteral("None"));
    EXPECT_FALSE(sheet.canSubmit()) << "a key is needed";
}

// An address the sheet cannot test hides the user name, so a fresh sheet says why it cannot add.
TEST_F(CustomAccountDialogue, aFreshSheetNamesAnAddressItCannotTest)
{
    for (const QString& url :
         {QStringLiteral("file:///srv/git/repo.git"), QStringLiteral("git://git.example.org/repo")}) {
        Sheet sheet;
        sheet.type("remoteURLField", url);
        EXPECT_EQ(sheet.errorMessage(), QStringLiteral("Invalid remote URL")) << url.toStdString();
        EXPECT_FALSE(sheet.canSubmit());
        QTest::keyClick(sheet.field("remoteURLField"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(sheet.field("remoteURLField"), Qt::Key_Backspace);
        EXPECT_EQ(sheet.errorMessage(), QString()) << "an address typed away is no error yet";
    }
}

// Over HTTP(S) the server's answer to the address decides: a self-signed server asks "Trust
// Server" and trusting pins the key it showed; a wrong password is the server's refusal in an alert;
// the right one ends the sheet with the credentials. Cancel stops a test and keeps the input.
TEST_F(CustomAccountDialogue, anHTTPSServerIsTrustedByItsKeyAndProvesThePassword)
{
    CustomServiceDialect dialect(QStringLiteral("ann"), "s3cret");
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); },
                              LoopbackHTTPServer::Scheme::HTTPS);
    Sheet sheet;
    sheet.type("remoteURLField", server.url().toString() + QStringLiteral("/git/"));
    sheet.type("httpUsernameField", QStringLiteral("ann"));
    sheet.type("httpPasswordField", QStringLiteral("wrong"));
    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sheet.dialogue->alert() != nullptr; }, 20000));
    EXPECT_EQ(sheet.dialogue->alert()->text(), QStringLiteral("SSL Host Verification Failed"));
    EXPECT_TRUE(sheet.dialogue->alert()->informativeText().contains(
        QString::fromLatin1(server.publicKeySHA256().toHex(':'))));
    for (auto* button : sheet.dialogue->alert()->buttons())
        if (button->text() == QStringLiteral("Trust Server"))
            button->click();

    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !sheet.alertText().isEmpty() && !sheet.dialogue->isValidating(); }, 20000));
    EXPECT_EQ(sheet.alertText(), QStringLiteral("Can't authenticate with server"));
    EXPECT_EQ(sheet.response, -1);
    for (auto* box : sheet.dialogue->errorController().alerts())
        box->done(QMessageBox::Ok);
    drainMainQueue();

    sheet.type("httpPasswordField", QStringLiteral("s3cret"));
    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sheet.response != -1; }, 20000));
    EXPECT_EQ(sheet.response, 1);
    ASSERT_TRUE(sheet.dialogue->serviceAccountCredentials());
    const VLServiceAccountCredentials credentials = *sheet.dialogue->serviceAccountCredentials();
    EXPECT_EQ(credentials.authenticationMethod, Method::BasicAuth);
    EXPECT_EQ(credentials.password, QStringLiteral("s3cret"));
    EXPECT_TRUE(credentials.trustsServer);
    EXPECT_EQ(
        credentials.serverTrustExceptionCookie,
        VLServiceServerTrustEvaluator::serverTrustExceptionCookie(server.url(), server.publicKeySHA256()));

    // The pinned key does not vouch for another server's.
    LoopbackHTTPServer other([&](const auto& request) { return dialect.answer(request); },
                             LoopbackHTTPServer::Scheme::HTTPS);
    VLServicesCustomAccountController controller;
    controller.setRemoteURLString(other.url().toString());
    controller.username = QStringLiteral("ann");
    controller.password = QStringLiteral("s3cret");
    controller.trustsServer = true;
    controller.serverTrustExceptionCookie =
        VLServiceServerTrustEvaluator::serverTrustExceptionCookie(other.url(), server.publicKeySHA256());
    EXPECT_EQ(controller.customServiceAPICredentials().serverTrustExceptionCookie,
              controller.serverTrustExceptionCookie);
}

// A plain git server behind basic authentication answers a repository's address with 404 once it
// took the password, and with 401 when it did not.
TEST_F(CustomAccountDialogue, aPlainGitServerProvesTheRightPasswordAndRefusesAWrongOne)
{
    TemporaryHTTPGitServer server(QStringLiteral("ann"), QStringLiteral("s3cret"));
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    Sheet sheet;
    sheet.type("remoteURLField", server.makeRepository(QStringLiteral("project")));
    sheet.type("httpUsernameField", QStringLiteral("ann"));
    sheet.type("httpPasswordField", QStringLiteral("wrong"));
    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !sheet.alertText().isEmpty() && !sheet.dialogue->isValidating(); }, 20000));
    EXPECT_EQ(sheet.alertText(), QStringLiteral("Can't authenticate with server"));
    EXPECT_EQ(sheet.response, -1);
    for (auto* box : sheet.dialogue->errorController().alerts())
        box->done(QMessageBox::Ok);
    drainMainQueue();

    sheet.type("httpPasswordField", QStringLiteral("s3cret"));
    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sheet.response != -1; }, 20000))
        << sheet.alertText().toStdString();
    EXPECT_EQ(sheet.response, 1);
    ASSERT_TRUE(sheet.dialogue->serviceAccountCredentials());
    EXPECT_EQ(sheet.dialogue->serviceAccountCredentials()->password, QStringLiteral("s3cret"));
}

TEST_F(CustomAccountDialogue, cancelStopsTheTestAndKeepsTheInput)
{
    LoopbackHTTPServer silent([](const auto&) { return LoopbackHTTPServer::Reply{200, {}, true}; });
    Sheet sheet;
    sheet.type("remoteURLField", silent.url().toString());
    sheet.type("httpUsernameField", QStringLiteral("ann"));
    sheet.dialogue->submitButton()->click();
    EXPECT_TRUE(sheet.dialogue->isValidating());
    EXPECT_EQ(sheet.dialogue->progressMessage(), QStringLiteral("Validating…"));
    EXPECT_FALSE(sheet.canSubmit());
    sheet.dialogue->cancel();
    drainMainQueue();
    EXPECT_EQ(sheet.response, -1) << "the first Cancel stops the test";
    EXPECT_FALSE(sheet.dialogue->isValidating());
    EXPECT_EQ(sheet.dialogue->progressMessage(), QString());
    EXPECT_EQ(sheet.field("httpUsernameField")->text(), QStringLiteral("ann"));
    EXPECT_TRUE(sheet.canSubmit());
    EXPECT_EQ(sheet.alertText(), QString()) << "a cancelled test shows nothing";
    sheet.dialogue->cancel();
    drainMainQueue();
    EXPECT_EQ(sheet.response, 0);
}

// An address over plain HTTP brings a warning that the password goes unencrypted; the fields stay
// where they are while it comes and goes.
TEST_F(CustomAccountDialogue, aPlainHTTPAddressWarnsWithoutMovingTheFields)
{
    Sheet sheet;
    auto* warning = sheet.dialogue->view()->findChild<QLabel*>(QStringLiteral("insecureHostWarning"));
    ASSERT_TRUE(warning);
    sheet.type("remoteURLField", QStringLiteral("https://git.example.test/tool.git"));
    ASSERT_TRUE(sheet.shows("httpUsernameField"));
    EXPECT_FALSE(warning->isVisibleTo(sheet.dialogue->view()));
    const auto place = [&] {
        return sheet.field("httpUsernameField")->mapTo(sheet.dialogue->view(), QPoint());
    };
    QApplication::processEvents();
    const QPoint before = place();
    sheet.type("remoteURLField", QStringLiteral("http://git.example.test/tool.git"));
    QApplication::processEvents();
    EXPECT_TRUE(warning->isVisibleTo(sheet.dialogue->view()));
    EXPECT_TRUE(warning->text().contains(QLatin1String("unencrypted")));
    EXPECT_EQ(place(), before);
    sheet.type("remoteURLField", QStringLiteral("ssh://git@git.example.test/tool.git"));
    EXPECT_FALSE(warning->isVisibleTo(sheet.dialogue->view()));
}

// The credentials follow the URL row as closely as their own rows follow one another, whichever
// credentials show: the room the hidden warning keeps is not between them, nor the hidden pane's.
TEST_F(CustomAccountDialogue, theCredentialsFollowTheURLWithoutABlankBand)
{
    const struct {
        const char* url;
        const char* firstRow;
        const char* secondRow;
    } cases[] = {
        {"ssh://git@git.example.test/tool.git", "sshAuthenticationMethodPopUp", "sshUsernameField"},
        {"https://git.example.test/tool.git", "httpUsernameField", "httpPasswordField"},
    };
    for (const auto& [address, firstRow, secondRow] : cases) {
        SCOPED_TRACE(address);
        Sheet sheet;
        sheet.type("remoteURLField", QString::fromLatin1(address));
        QApplication::processEvents();
        ASSERT_TRUE(sheet.shows(secondRow));
        const auto top = [&](QWidget* widget) { return widget->mapTo(sheet.dialogue->view(), QPoint()).y(); };
        const auto bottom = [&](QWidget* widget) { return top(widget) + widget->height(); };
        const auto row = [&](const char* name) {
            return sheet.dialogue->view()->findChild<QWidget*>(QLatin1String(name));
        };
        QWidget* url = sheet.field("remoteURLField");
        QWidget* first = row(firstRow);
        QWidget* second = row(secondRow);
        EXPECT_LE(top(first) - bottom(url), top(second) - bottom(first) + 2);
    }
}

// The sheet fits the rows shown as the URL is typed: the credentials of an ssh:// address, then
// of an https:// one (their one row fewer), or an address typed over "http:/", which reads as a
// host and a path, leave no blank band above the buttons.
TEST_F(CustomAccountDialogue, theSheetFitsTheCredentialsShownAsTheURLIsTyped)
{
    Sheet sheet;
    QWidget* window = sheet.dialogue->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto fitted = [&] {
        return window->hasHeightForWidth() ? window->heightForWidth(window->width())
                                           : window->sizeHint().height();
    };
    for (const char* url : {"ssh://git@git.example.test/tool.git", "https://git.example.test/tool.git",
                            "ssh://git@git.example.test/tool.git", "http://git.example.test/tool.git"}) {
        SCOPED_TRACE(url);
        sheet.type("remoteURLField", QString::fromLatin1(url));
        QApplication::processEvents();
        EXPECT_EQ(window->height(), std::max(fitted(), window->minimumHeight())) << "no blank band";
    }
}

// The URL's field and the credentials' fields start at one place, whichever credentials show.
TEST_F(CustomAccountDialogue, theURLAndTheCredentialsFieldsLineUp)
{
    const struct {
        const char* url;
        const char* usernameField;
    } cases[] = {
        {"ssh://git@git.example.test/tool.git", "sshUsernameField"},
        {"https://git.example.test/tool.git", "httpUsernameField"},
    };
    for (const auto& [url, usernameField] : cases) {
        SCOPED_TRACE(url);
        Sheet sheet;
        sheet.type("remoteURLField", QString::fromLatin1(url));
        QApplication::processEvents();
        ASSERT_TRUE(sheet.shows(usernameField));
        const auto left = [&](QWidget* widget) {
            return widget->mapTo(sheet.dialogue->view(), QPoint()).x();
        };
        EXPECT_EQ(left(sheet.field("remoteURLField")), left(sheet.field(usernameField)));
    }
}

// Each label ends where its field begins, however long it is, as on the other account sheets.
TEST_F(CustomAccountDialogue, theLabelsStandAgainstTheirFields)
{
    for (const char* url : {"ssh://git@git.example.test/tool.git", "https://git.example.test/tool.git"}) {
        SCOPED_TRACE(url);
        Sheet sheet;
        sheet.type("remoteURLField", QString::fromLatin1(url));
        QApplication::processEvents();
        const QStringList gaps = labelGaps(sheet.dialogue->view());
        EXPECT_GE(gaps.size(), 3) << gaps.join(u',').toStdString();
        EXPECT_TRUE(isOneGap(gaps)) << gaps.join(u',').toStdString();
    }
}

// The sheet opens with the URL alone; the credentials the address then brings get the room they
// ask for, each field as tall as the URL's rather than squeezed into the sheet's first size.
TEST_F(CustomAccountDialogue, theCredentialsTheAddressBringsAreNotSqueezed)
{
    const struct {
        const char* url;
        const char* usernameField;
        const char* passwordField;
    } cases[] = {
        {"ssh://git@git.example.test/tool.git", "sshUsernameField", "sshPasswordField"},
        {"https://git.example.test/tool.git", "httpUsernameField", "httpPasswordField"},
    };
    for (const auto& [url, usernameField, passwordField] : cases) {
        SCOPED_TRACE(url);
        Sheet sheet;
        QWidget* window = sheet.dialogue->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        sheet.type("remoteURLField", QString::fromLatin1(url));
        QApplication::processEvents();
        ASSERT_TRUE(sheet.shows(passwordField));
        const int height = sheet.field("remoteURLField")->height();
        for (const char* name : {usernameField, passwordField})
            EXPECT_GE(sheet.field(name)->height(), height) << name;
    }
}
