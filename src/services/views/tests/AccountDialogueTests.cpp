#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "StashDialect.h"
#include "UserDefaults.h"
#include "VLDialogueWindowController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceOAuthSettings.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {

using Type = VLServiceType;

// One account sheet on a shown window, as the services window opens it.
class AccountSheet {
public:
    explicit AccountSheet(Type type, std::shared_ptr<VLServiceAccount> account = nullptr)
    {
        parent.show();
        auto dialogue =
            VLServicesAccountDialogueViewController::dialogueForServiceType(type, std::move(account));
        this->dialogue = dialogue.get();
        window = VLDialogueWindowController::dialogueWithViewController(std::move(dialogue));
        window->beginSheetModalForWindow(&parent, [this](int code) { response = code; });
    }
    template <typename T = QLineEdit> T* find(const char* name) const
    {
        return dialogue->view()->findChild<T*>(QLatin1String(name));
    }
    QString text(const char* name) const { return find<QLabel>(name)->text(); }
    void type(const char* field, const QString& text) const
    {
        auto* edit = find(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void choose(const QString& method) const
    {
        auto* popUp = find<QComboBox>("authenticationMethodPopUp");
        popUp->setCurrentIndex(popUp->findText(method));
        Q_EMIT popUp->activated(popUp->currentIndex());
    }
    bool shows(QWidget* widget) const { return widget->isVisibleTo(dialogue->view()); }
    QString errorArea() const { return dialogue->errorMessage(); }
    QString progress() const { return text("progressMessage"); }

    QWidget parent;
    VLServicesAccountDialogueViewController* dialogue = nullptr;
    std::shared_ptr<VLDialogueWindowController> window;
    int response = -1;
};

class AccountDialogues : public ModelFixture {};

} // namespace

TEST_F(AccountDialogues, everyTypeHasItsAddTitleAndFields)
{
    const QList<std::tuple<Type, QString, QStringList>> table = {
        {Type::GitHub, "Add GitHub Account", {}},
        {Type::GitHubEnterprise, "Add GitHub Enterprise Account", {"hostField"}},
        {Type::Beanstalk, "Add Beanstalk Account", {"accountNameField"}},
        {Type::Bitbucket, "Add Bitbucket Account", {}},
        {Type::Stash, "Add Bitbucket Server Account", {"hostField"}},
        {Type::GitLab, "Add GitLab Account", {}},
        {Type::GitLabCEEE, "Add GitLab CE/EE Account", {"hostField"}},
        {Type::GitSwarm, "Add GitSwarm Account", {"hostField"}},
        {Type::AzureDevOps, "Add Azure DevOps Account", {"accountNameField"}},
        {Type::AzureDevOpsServer, "Add Azure DevOps Server Account", {"hostField", "collectionNameField"}},
    };
    for (const auto& [type, title, fields] : table) {
        AccountSheet sheet(type);
        EXPECT_EQ(sheet.text("messageTitle"), title);
        EXPECT_TRUE(sheet.text("messageText").startsWith(QLatin1String("Enter your ")))
            << title.toStdString();
        EXPECT_EQ(sheet.dialogue->submitButton()->text(), QStringLiteral("Add Account"));
        EXPECT_FALSE(sheet.dialogue->submitButton()->isEnabled()) << title.toStdString();
        for (const char* name : {"hostField", "accountNameField", "collectionNameField"})
            EXPECT_EQ(bool(sheet.find(name)), fields.contains(QLatin1String(name)))
                << title.toStdString() << name;
    }
    EXPECT_FALSE(VLServicesAccountDialogueViewController::dialogueForServiceType(Type::Custom));
}

// The submit button follows the input checks; what is wrong shows in the error area, an empty
// field only keeps the button off, and a plain-http server is accepted with a warning.
TEST_F(AccountDialogues, theErrorAreaSaysWhatIsWrongAndSubmitFollowsTheChecks)
{
    AccountSheet sheet(Type::GitHubEnterprise);
    auto* warning = sheet.find<QLabel>("insecureHostWarning");
    sheet.type("hostField", QStringLiteral("ftp://ghe.example.org"));
    sheet.type("userNameField", QStringLiteral("octo"));
    sheet.type("passwordField", QStringLiteral("secret"));
    EXPECT_EQ(sheet.errorArea(), QStringLiteral("Host is not valid"));
    EXPECT_FALSE(sheet.dialogue->submitButton()->isEnabled());
    EXPECT_FALSE(sheet.shows(warning));

    sheet.type("hostField", QStringLiteral("http://ghe.example.org"));
    EXPECT_TRUE(sheet.errorArea().isEmpty());
    EXPECT_TRUE(sheet.dialogue->submitButton()->isEnabled());
    EXPECT_TRUE(sheet.shows(warning));
    EXPECT_TRUE(warning->text().contains(QLatin1String("unencrypted")));

    sheet.type("userNameField", QStringLiteral("octo@example.org"));
    EXPECT_EQ(sheet.errorArea(), QStringLiteral("This GitHub username is not valid"));
    sheet.type("userNameField", QStringLiteral("octo"));
    sheet.find("passwordField")->clear();
    Q_EMIT sheet.find("passwordField")->textEdited(QString());
    EXPECT_TRUE(sheet.errorArea().isEmpty());
    EXPECT_FALSE(sheet.dialogue->submitButton()->isEnabled());
}

// The rows follow the method chosen; a hidden row takes no room and cannot be typed into. The token
// row and its placeholder use the method's own name: a personal access token is never asked for as
// a private token.
TEST_F(AccountDialogues, theFormRowsFollowTheMethod)
{
    struct Row {
        Type type;
        QString method;
        bool password;
        bool token;
        QString tokenLabel;
    };
    const QList<Row> rows = {
        {Type::Bitbucket, "OAuth Access Token", false, false, ""},
        {Type::Bitbucket, "Basic Auth", true, false, ""},
        {Type::Stash, "Personal Access Token", false, true, "Personal Access Token:"},
        {Type::Stash, "Basic Auth", true, false, ""},
        {Type::GitLab, "Personal Access Token", false, true, "Personal Access Token:"},
        {Type::GitLab, "Private Token", true, true, "Private Token:"},
        {Type::GitLab, "OAuth Access Token", true, false, ""},
        {Type::GitLabCEEE, "Private Token", true, true, "Private Token:"},
        {Type::GitSwarm, "Private Token", true, true, "Private Token:"},
        {Type::Beanstalk, "Personal Access Token", true, true, "Personal Access Token:"},
        {Type::Beanstalk, "Basic Auth", true, false, ""},
        {Type::AzureDevOps, "Alternate Authentication Credentials", true, false, ""},
        {Type::AzureDevOps, "Personal Access Token", false, true, "Personal Access Token:"},
        {Type::AzureDevOpsServer, "Personal Access Token", false, true, "Personal Access Token:"},
        {Type::AzureDevOpsServer, "NTLM", true, false, ""},
    };
    for (const auto& row : rows) {
        AccountSheet sheet(row.type);
        // Away and back, so that each row is reached by a change of method.
        auto* popUp = sheet.find<QComboBox>("authenticationMethodPopUp");
        sheet.choose(popUp->itemText(popUp->count() - 1));
        sheet.choose(row.method);
        auto* form = sheet.dialogue->view()->findChild<VLServicesAccountView*>();
        const auto where = std::to_string(int(row.type)) + " " + row.method.toStdString();
        EXPECT_TRUE(sheet.shows(form->userNameField())) << where;
        EXPECT_EQ(sheet.shows(form->passwordField()), row.password) << where;
        EXPECT_EQ(form->passwordField()->isEnabled(), row.password) << where;
        EXPECT_EQ(sheet.shows(form->privateTokenField()), row.token) << where;
        if (row.token) {
            EXPECT_EQ(form->privateTokenLabel()->text(), row.tokenLabel) << where;
            EXPECT_EQ((form->privateTokenField()->placeholderText() + QLatin1Char(':')).toStdString(),
                      row.tokenLabel.toStdString())
                << where;
        }
    }
}

// GitHub's secret field holds a password or a token as the method says: what the empty field shows
// names what its label asks for, for every method of the pop-up, and the sheet's message asks for a
// password only where the field takes one.
TEST_F(AccountDialogues, theSecretFieldsPlaceholderNamesWhatItsLabelAsksFor)
{
    const QList<std::pair<Type, QStringList>> table = {
        {Type::GitHub, {"Personal Access Token:"}},
        {Type::GitHubEnterprise, {"Password:", "Token:"}},
    };
    for (const auto& [type, labels] : table) {
        AccountSheet sheet(type);
        auto* popUp = sheet.find<QComboBox>("authenticationMethodPopUp");
        auto* form = sheet.dialogue->view()->findChild<VLServicesAccountView*>();
        QStringList seen;
        for (int index = 0; index < popUp->count(); ++index) {
            const QString method = popUp->itemText(index);
            sheet.choose(method);
            const QString label = form->passwordLabel()->text();
            seen.append(label);
            EXPECT_EQ(form->passwordField()->placeholderText() + QLatin1Char(':'), label)
                << int(type) << " " << method.toStdString();
            EXPECT_EQ(sheet.text("messageText").contains(QLatin1String("password")), label == "Password:")
                << int(type) << " " << method.toStdString() << ": "
                << sheet.text("messageText").toStdString();
        }
        for (const QString& label : labels)
            EXPECT_TRUE(seen.contains(label)) << int(type) << " " << qPrintable(seen.join(", "));
    }
}

// Every sheet's message asks for a password only where a password row shows, and names the token
// where a token row takes the password's place, whichever method of the pop-up is chosen.
TEST_F(AccountDialogues, theMessageAsksForWhatTheShownRowsTake)
{
    for (const Type type : {Type::GitHub, Type::GitHubEnterprise, Type::Beanstalk, Type::Bitbucket,
                            Type::Stash, Type::GitLab, Type::GitLabCEEE, Type::GitSwarm,
                            Type::AzureDevOps, Type::AzureDevOpsServer}) {
        AccountSheet sheet(type);
        auto* popUp = sheet.find<QComboBox>("authenticationMethodPopUp");
        auto* form = sheet.dialogue->view()->findChild<VLServicesAccountView*>();
        for (int index = 0; index < popUp->count(); ++index) {
            const QString method = popUp->itemText(index);
            sheet.choose(method);
            const QString message = sheet.text("messageText");
            const bool asksPassword = sheet.shows(form->passwordField()) &&
                                      form->passwordLabel()->text() == QLatin1String("Password:");
            const auto where = std::to_string(int(type)) + " " + method.toStdString() + ": " +
                               message.toStdString();
            EXPECT_EQ(message.contains(QLatin1String("password")), asksPassword) << where;
            if (!asksPassword && sheet.shows(form->privateTokenField())) {
                EXPECT_TRUE(message.contains(QLatin1String("token"))) << where;
            }
        }
    }
}

TEST(AccountFormView, aHiddenRowTakesNoRoomAndIsDisabled)
{
    VLServicesAccountView form;
    form.show();
    const int full = form.sizeHint().height();
    form.hidePasswordField();
    form.hidePasswordField();
    const int shorter = form.sizeHint().height();
    EXPECT_LT(shorter, full);
    EXPECT_FALSE(form.passwordField()->isEnabled());
    EXPECT_EQ(form.passwordField()->parentWidget(), &form) << "the field stays in the view";
    form.passwordField()->setEnabled(true);
    form.hidePasswordField();
    EXPECT_FALSE(form.passwordField()->isEnabled());
    form.showPasswordField();
    form.showPasswordField();
    EXPECT_EQ(form.sizeHint().height(), full);
    EXPECT_TRUE(form.passwordField()->isEnabled());
}

// Submitting checks with the service while the sheet shows "Validating…"; the first Cancel stops
// the check and keeps the sheet, the second ends it without credentials. A failed check shows
// its error over the sheet and leaves the form as it was.
TEST_F(AccountDialogues, cancelStopsTheCheckFirstAndThenEndsTheSheet)
{
    StashDialect stash("the-token", QStringLiteral("ann"));
    LoopbackHTTPServer server([&](const auto& request) { return stash.answer(request); });
    AccountSheet sheet(Type::Stash);
    sheet.type("hostField", server.url().toString());
    sheet.type("userNameField", QStringLiteral("ann"));
    sheet.type("passwordField", QStringLiteral("secret"));
    sheet.dialogue->submitButton()->click();
    EXPECT_EQ(sheet.progress(), QStringLiteral("Validating…"));
    EXPECT_TRUE(sheet.dialogue->isValidating());
    EXPECT_FALSE(sheet.dialogue->submitButton()->isEnabled());

    sheet.dialogue->cancelButton()->click();
    EXPECT_EQ(sheet.response, -1) << "still open";
    EXPECT_FALSE(sheet.dialogue->isValidating());
    EXPECT_TRUE(sheet.progress().isEmpty());
    drainMainQueue();
    EXPECT_TRUE(sheet.dialogue->errorController().alerts().isEmpty()) << "a stopped check reports nothing";

    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !sheet.dialogue->errorController().alerts().isEmpty(); }, 20000));
    EXPECT_EQ(sheet.dialogue->errorController().alerts().first()->text(),
              QStringLiteral("Can't authenticate with server"));
    EXPECT_FALSE(sheet.dialogue->isValidating());
    EXPECT_EQ(sheet.find("userNameField")->text(), QStringLiteral("ann"));
    sheet.dialogue->errorController().alerts().first()->reject();

    sheet.dialogue->cancelButton()->click();
    EXPECT_EQ(sheet.response, 0);
    EXPECT_FALSE(sheet.dialogue->serviceAccountCredentials());
}

// The alert of a check that reached no server covers the sheet from edge to edge: narrower, it left
// the right edge of the address field beneath it showing beside its button, as a stray mark.
TEST_F(AccountDialogues, anAlertOverTheSheetCoversItFromEdgeToEdge)
{
    QUrl closed;
    {
        LoopbackHTTPServer gone([](const auto&) { return LoopbackHTTPServer::Reply{404, {}}; });
        closed = gone.url();
    }
    AccountSheet sheet(Type::Stash);
    QWidget* sheetWindow = sheet.dialogue->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheetWindow));
    sheet.type("hostField", closed.toString());
    sheet.type("userNameField", QStringLiteral("ann"));
    sheet.type("passwordField", QStringLiteral("secret"));
    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !sheet.dialogue->errorController().alerts().isEmpty(); }, 20000));
    QMessageBox* alert = sheet.dialogue->errorController().alerts().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert));
    EXPECT_EQ(alert->text(), QStringLiteral("Can't connect to service host"));
    EXPECT_EQ(alert->informativeText(),
              QStringLiteral("The connection to the service host could not be established because the "
                             "service host couldn't be reached."));
    const QRect covered = alert->frameGeometry();
    const QRect beneath = sheetWindow->frameGeometry();
    EXPECT_LE(covered.left(), beneath.left());
    EXPECT_GE(covered.right(), beneath.right());
    alert->reject();
}

// While the service checks the credentials the form cannot be edited, so what is typed meanwhile
// cannot slip unchecked into the saved account; once the check has failed the form takes input
// again where the user left it, the keyboard back in the field they were in.
TEST_F(AccountDialogues, theFormWaitsForTheCheckOfWhatItHolds)
{
    const auto focusedName = [] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName().toStdString() : std::string("nothing");
    };
    StashDialect stash("the-token", QStringLiteral("ann"));
    std::atomic<bool> holdsAnswers = true;
    LoopbackHTTPServer server([&](const auto& request) {
        while (holdsAnswers)
            QThread::msleep(2);
        return stash.answer(request);
    });
    AccountSheet sheet(Type::Stash);
    sheet.type("hostField", server.url().toString());
    sheet.type("userNameField", QStringLiteral("ann"));
    sheet.type("passwordField", QStringLiteral("wrong"));
    QLineEdit* password = sheet.find("passwordField");
    password->window()->activateWindow();
    password->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == password; })) << focusedName();
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(sheet.dialogue->isValidating());
    for (const char* name : {"hostField", "userNameField", "passwordField"})
        EXPECT_FALSE(sheet.find(name)->isEnabled()) << name;
    EXPECT_FALSE(sheet.find<QComboBox>("authenticationMethodPopUp")->isEnabled());
    QTest::keyClicks(password, QStringLiteral("-typed-meanwhile"));
    EXPECT_EQ(password->text().toStdString(), "wrong");

    holdsAnswers = false;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !sheet.dialogue->errorController().alerts().isEmpty(); }, 20000));
    sheet.dialogue->errorController().alerts().first()->reject();
    for (const char* name : {"hostField", "userNameField", "passwordField"})
        EXPECT_TRUE(sheet.find(name)->isEnabled()) << name;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == password; })) << focusedName();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-again"));
    EXPECT_EQ(password->text().toStdString(), "wrong-again");

    sheet.type("passwordField", QStringLiteral("the-token"));
    sheet.dialogue->submitButton()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sheet.response == 1; }, 20000));
    ASSERT_TRUE(sheet.dialogue->serviceAccountCredentials());
    EXPECT_EQ(sheet.dialogue->serviceAccountCredentials()->password.toStdString(), "the-token");
}

// Until an OAuth application is set up for the type, the browser sign-in takes its client ID (and
// its secret where the service needs one) in the sheet: their rows show while it is chosen, and only
// then, and the sheet signs in once they are typed. A new form starts on a method it can use.
TEST_F(AccountDialogues, aSignInWithoutItsApplicationShowsItsClientRowsOnlyWhileChosen)
{
    for (const Type type : {Type::GitHub, Type::Bitbucket, Type::GitLab, Type::AzureDevOps}) {
        AccountSheet sheet(type);
        auto* popUp = sheet.find<QComboBox>("authenticationMethodPopUp");
        auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
        const int oauth = popUp->findText(QStringLiteral("OAuth Access Token"));
        ASSERT_GE(oauth, 0) << int(type);
        EXPECT_TRUE(model->item(oauth)->isEnabled()) << int(type);
        const QString other = popUp->currentText();
        EXPECT_NE(other, QStringLiteral("OAuth Access Token")) << int(type);
        QLineEdit* idField = sheet.find("oauthClientIDField");
        ASSERT_TRUE(idField) << int(type);
        QLineEdit* secretField = sheet.find("oauthClientSecretField");
        EXPECT_EQ(secretField != nullptr, type != Type::GitLab) << "GitLab's applications may be public";
        EXPECT_FALSE(sheet.shows(idField)) << int(type) << " under " << other.toStdString();
        if (secretField) {
            EXPECT_FALSE(sheet.shows(secretField)) << int(type);
        }

        sheet.choose(QStringLiteral("OAuth Access Token"));
        EXPECT_TRUE(sheet.shows(idField)) << int(type);
        if (sheet.find("accountNameField"))
            sheet.type("accountNameField", QStringLiteral("acme"));
        sheet.type("userNameField", QStringLiteral("octo"));
        // GitLab's browser sign-in takes the password too.
        if (QLineEdit* password = sheet.find("passwordField"); sheet.shows(password) && password->isEnabled())
            sheet.type("passwordField", QStringLiteral("secret"));
        EXPECT_FALSE(sheet.dialogue->validatesSubmitButton()) << int(type);
        EXPECT_FALSE(sheet.errorArea().isEmpty()) << int(type);
        sheet.type("oauthClientIDField", QStringLiteral("the-id"));
        EXPECT_EQ(sheet.dialogue->accountController().oauthClientID, QStringLiteral("the-id"));
        if (secretField) {
            EXPECT_TRUE(sheet.shows(secretField)) << int(type);
            EXPECT_EQ(secretField->echoMode(), QLineEdit::Password);
            EXPECT_FALSE(sheet.dialogue->validatesSubmitButton()) << int(type);
            sheet.type("oauthClientSecretField", QStringLiteral("the-secret"));
        }
        EXPECT_TRUE(sheet.dialogue->validatesSubmitButton())
            << int(type) << " " << sheet.errorArea().toStdString();

        sheet.choose(other);
        EXPECT_FALSE(sheet.shows(idField)) << int(type);
    }

    UserDefaults::standardUserDefaults().setValue(
        VLServiceOAuthSettings::userDefaultsKey(Type::GitLab, QStringLiteral("clientID")),
        QStringLiteral("set"));
    AccountSheet configured(Type::GitLab);
    EXPECT_FALSE(configured.find("oauthClientIDField")) << "an application is set up";
}

// Typing as an account sheet opens goes into its first shown field, also where the method popup
// leads the form: the popup takes letters as a search, and "octo" chose the browser sign-in.
TEST_F(AccountDialogues, typingAsTheSheetOpensFillsTheFirstFieldAndKeepsTheMethod)
{
    UserDefaults::standardUserDefaults().setValue(
        VLServiceOAuthSettings::userDefaultsKey(Type::GitLab, QStringLiteral("clientID")),
        QStringLiteral("set"));
    for (const Type type : {Type::GitLab, Type::GitHubEnterprise}) {
        SCOPED_TRACE(int(type));
        AccountSheet sheet(type);
        auto* popUp = sheet.find<QComboBox>("authenticationMethodPopUp");
        const QString method = popUp->currentText();
        ASSERT_TRUE(pumpMainQueueUntil([] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("octo"));
        EXPECT_EQ(popUp->currentText(), method);
        QLineEdit* first = nullptr;
        for (QWidget* widget = popUp->window()->nextInFocusChain(); !first && widget != popUp->window();
             widget = widget->nextInFocusChain())
            if (auto* field = qobject_cast<QLineEdit*>(widget); field && field->isVisible())
                first = field;
        ASSERT_TRUE(first);
        EXPECT_EQ(first->text(), QStringLiteral("octo")) << first->objectName().toStdString();
    }
}

// An account sheet opens as tall as its rows ask, and the buttons follow the last field of a sheet
// with an address as closely as they do in a sheet without one: the plain-HTTP warning takes its
// lines only while it shows, under the fields, which stay where they were; the sheet grows to it
// and gives its room back.
TEST_F(AccountDialogues, thePlainHTTPWarningTakesRoomOnlyWhileItShows)
{
    const auto top = [](const AccountSheet& sheet, QWidget* widget) {
        return widget->mapTo(sheet.dialogue->view(), QPoint()).y();
    };
    const auto lastField = [](const AccountSheet& sheet) {
        QWidget* last = nullptr;
        for (auto* field : sheet.dialogue->view()->findChildren<QLineEdit*>())
            if (sheet.shows(field) &&
                (!last || field->mapToGlobal(QPoint()).y() > last->mapToGlobal(QPoint()).y()))
                last = field;
        return last;
    };
    const auto gap = [&](const AccountSheet& sheet) {
        QApplication::processEvents();
        QWidget* last = lastField(sheet);
        return top(sheet, sheet.dialogue->submitButton()) - (top(sheet, last) + last->height());
    };
    AccountSheet withoutAddress(Type::GitHub);
    QWidget* plainSheet = withoutAddress.dialogue->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plainSheet));
    const int plainGap = gap(withoutAddress);
    EXPECT_EQ(plainSheet->height(), plainSheet->heightForWidth(plainSheet->width())) << "no blank band";
    for (const Type type : {Type::GitHubEnterprise, Type::Stash, Type::GitLabCEEE, Type::AzureDevOpsServer}) {
        SCOPED_TRACE(int(type));
        AccountSheet sheet(type);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.dialogue->view()->window()));
        auto* warning = sheet.find<QLabel>("insecureHostWarning");
        sheet.type("hostField", QStringLiteral("https://git.example.test"));
        EXPECT_LE(gap(sheet), plainGap);
        QWidget* last = lastField(sheet);
        const int lastTop = top(sheet, last);

        sheet.type("hostField", QStringLiteral("http://git.example.test"));
        QApplication::processEvents();
        ASSERT_TRUE(sheet.shows(warning));
        EXPECT_EQ(top(sheet, last), lastTop);
        EXPECT_GE(top(sheet, warning), lastTop + last->height());
        EXPECT_LE(top(sheet, warning) + warning->height(), top(sheet, sheet.dialogue->submitButton()));
        EXPECT_GE(warning->height(), warning->heightForWidth(warning->width())) << "not squeezed";

        sheet.type("hostField", QStringLiteral("https://git.example.test"));
        EXPECT_FALSE(sheet.shows(warning));
        EXPECT_LE(gap(sheet), plainGap);
    }
}

// Editing an account on a plain HTTP address warns from the start; one over https does not.
TEST_F(AccountDialogues, anAccountEditedAgainOnAPlainHTTPAddressWarnsAtOnce)
{
    for (const auto& [address, warns] :
         {std::pair{"http://git.example.test", true}, std::pair{"https://git.example.test", false}}) {
        SCOPED_TRACE(address);
        ErrorPtr error;
        const auto service = VLService::fetchOrCreatePrivateServiceWithType(
            Type::GitLabCEEE, QUrl(QString::fromLatin1(address)), mainContext(), &error);
        ASSERT_TRUE(service) << error;
        auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ASSERT_TRUE(mainContext().save(&error));
        AccountSheet sheet(Type::GitLabCEEE, account);
        ASSERT_TRUE(sheet.find("hostField")->text().startsWith(QString::fromLatin1(address)));
        EXPECT_EQ(sheet.shows(sheet.find<QLabel>("insecureHostWarning")), warns);
    }
}

// While a check runs the sheet also shows its progress line, under the plain-HTTP warning: the
// sheet grows to both, and no field is squeezed below the height it asks for.
TEST_F(AccountDialogues, theSheetGrowsToTheProgressLineWithoutSqueezingItsFields)
{
    LoopbackHTTPServer unanswering([](const auto&) {
        LoopbackHTTPServer::Reply reply;
        reply.silent = true;
        return reply;
    });
    AccountSheet sheet(Type::Stash);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.dialogue->view()->window()));
    sheet.type("hostField", unanswering.url().toString());
    sheet.type("userNameField", QStringLiteral("ann"));
    sheet.type("passwordField", QStringLiteral("secret"));
    QApplication::processEvents();
    sheet.dialogue->submitButton()->click();
    ASSERT_EQ(sheet.progress(), QStringLiteral("Validating…"));
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    QWidget* root = sheet.dialogue->view();
    ASSERT_TRUE(sheet.shows(sheet.find<QLabel>("insecureHostWarning")));
    ASSERT_TRUE(sheet.shows(sheet.find<QLabel>("progressMessage")));
    for (auto* field : root->findChildren<QLineEdit*>()) {
        if (sheet.shows(field)) {
            EXPECT_GE(field->height(), field->sizeHint().height()) << field->objectName().toStdString();
        }
    }
    const auto* progress = sheet.find<QLabel>("progressMessage");
    EXPECT_LE(progress->mapTo(root, QPoint()).y() + progress->height(),
              sheet.dialogue->submitButton()->mapTo(root, QPoint()).y());
    sheet.dialogue->cancelButton()->click();
}
