#include "GitLabDialect.h"
#include "GitRunner.h"
#include "HeldKeyringDaemon.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "PrivateSessionBus.h"
#include "ScopedEnvironmentVariable.h"
#include "ServicesKeyring.h"
#include "VLGettingStartedServicesViewController.h"
#include "VLGettingStartedWindowController.h"
#include "VLImages.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceConfig.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServicesAccountDialogueViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

using Type = VLServiceType;

// The Service Accounts step over a GitLab server on the loopback server, the accounts it makes
// with their tokens in a real keychain.
class GettingStartedServices : public ModelFixture {
protected:
    // The run sets it for every test: it is given back, not unset, when the test ends.
    ScopedEnvironmentVariable noSystemConfig{"GIT_CONFIG_NOSYSTEM", "1"};

    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
        VLServiceConfig::sharedConfig().backupFileURL =
            QUrl::fromLocalFile(folders.path(QStringLiteral("service-accounts-v3.plist")));
        gitLab.setUser(7, QStringLiteral("ann"), QStringLiteral("Ann"));
    }
    void TearDown() override
    {
        settle();
        qunsetenv("GIT_CONFIG_GLOBAL");
        ModelFixture::TearDown();
    }
    void settle()
    {
        for (int round = 0; round < 4; ++round) {
            VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    // Fills the shown GitLab CE/EE form; its token field, where typing ended.
    QLineEdit* fillGitLabForm(VLGettingStartedServicesViewController& page, const QString& token)
    {
        auto& dialogue = page.accountDialogue(Type::GitLabCEEE);
        const auto type = [&](const char* name, const QString& text) {
            auto* field = dialogue.view()->findChild<QLineEdit*>(QLatin1String(name));
            field->selectAll();
            field->del();
            QTest::keyClicks(field, text);
            return field;
        };
        type("hostField", server.url().toString());
        type("userNameField", QStringLiteral("ann"));
        return type("privateTokenField", token);
    }
    // Until the shown form's check has ended; the page's status then.
    QString checkedStatus(VLGettingStartedServicesViewController& page)
    {
        pumpMainQueueUntil([&] { return !page.accountDialogue(Type::GitLabCEEE).isValidating(); }, 20000);
        settle();
        return status(page);
    }
    // Fills the shown GitLab CE/EE form and adds the account; the page's status afterwards.
    QString addGitLabAccount(VLGettingStartedServicesViewController& page, const QString& token)
    {
        fillGitLabForm(page, token);
        auto& dialogue = page.accountDialogue(Type::GitLabCEEE);
        EXPECT_EQ(dialogue.submitButton()->text(), QStringLiteral("Add Account"));
        dialogue.submitButton()->click();
        return checkedStatus(page);
    }
    static QString status(VLGettingStartedServicesViewController& page)
    {
        for (const QLabel* label : page.view()->findChildren<QLabel*>(QStringLiteral("statusMessage")))
            if (label->isVisibleTo(page.view()) && !label->text().isEmpty())
                return label->text();
        return {};
    }
    static QPushButton* removeButton(VLGettingStartedServicesViewController& page)
    {
        for (auto* button : page.view()->findChildren<QPushButton*>(QStringLiteral("removeAccountButton")))
            if (button->isVisibleTo(page.view()))
                return button;
        return nullptr;
    }
    void choose(VLGettingStartedServicesViewController& page, const QString& service)
    {
        const int index = page.servicePopUpButton()->findText(service);
        ASSERT_GE(index, 0) << service.toStdString();
        page.servicePopUpButton()->setCurrentIndex(index);
        Q_EMIT page.servicePopUpButton()->activated(index);
    }

    GitLabDialect gitLab{"glpat-right"};
    LoopbackHTTPServer server{
        [this](const LoopbackHTTPServer::Request& request) { return gitLab.answer(request); }};
    GitRunner::MainThreadPermission permission;
};

} // namespace

TEST(GettingStartedServicesSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("GettingStartedServices.*"), &output))
        << output.constData();
}

// The page starts on GitHub; an account checked with its service reads "Account added." and
// survives a visit to another service; Remove Account forgets it; a refused token adds nothing.
// When getting started ends the kept account is created, its token in the keychain.
TEST_F(GettingStartedServices, keepsCheckedAccountsAndCreatesThemWhenGettingStartedEnds)
{
    VLGettingStartedServicesViewController page;
    QWidget* view = page.view();
    view->resize(700, 500);
    view->show();
    EXPECT_EQ(page.servicePopUpButton()->currentText(), QStringLiteral("GitHub"));
    QStringList services;
    for (int index = 0; index < page.servicePopUpButton()->count(); ++index)
        services << page.servicePopUpButton()->itemText(index);
    EXPECT_EQ(services,
              (QStringList{"GitHub", "Beanstalk", "GitLab", "Bitbucket", "GitHub Enterprise", "GitLab CE/EE",
                           "Perforce GitSwarm", "Bitbucket Server", "Azure DevOps", "Azure DevOps Server"}));

    choose(page, QStringLiteral("GitLab CE/EE"));
    EXPECT_EQ(addGitLabAccount(page, QStringLiteral("glpat-wrong")), QString()) << "refused: nothing kept";
    EXPECT_TRUE(page.allServiceAccountCredentials().isEmpty());
    const auto alerts = page.accountDialogue(Type::GitLabCEEE).errorController().alerts();
    ASSERT_EQ(alerts.size(), 1) << "the refusal is shown";
    alerts.first()->close();

    EXPECT_EQ(addGitLabAccount(page, QStringLiteral("glpat-right")), QStringLiteral("Account added. ann"));
    choose(page, QStringLiteral("GitHub"));
    choose(page, QStringLiteral("GitLab CE/EE"));
    EXPECT_EQ(status(page), QStringLiteral("Account added. ann")) << "kept across services";
    ASSERT_EQ(page.allServiceAccountCredentials().size(), 1);

    ASSERT_TRUE(removeButton(page));
    removeButton(page)->click();
    drainMainQueue();
    EXPECT_EQ(status(page), QString());
    EXPECT_TRUE(page.allServiceAccountCredentials().isEmpty());
    EXPECT_EQ(page.accountDialogue(Type::GitLabCEEE)
                  .view()
                  ->findChild<QLineEdit*>(QStringLiteral("privateTokenField"))
                  ->text(),
              QString())
        << "the form starts again";

    EXPECT_EQ(addGitLabAccount(page, QStringLiteral("glpat-right")), QStringLiteral("Account added. ann"));
    ErrorPtr error;
    const auto before = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->isEmpty()) << "nothing stored before the end";

    // The account is announced once the keychain holds its secret, which the main thread does not
    // wait for.
    bool announced = false;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServiceAccountsDidUpdateNotification), nullptr,
        [&](const Notification&) { announced = true; });
    page.gettingStartedDidEnd();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return announced; }, 30000));
    settle();
    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    ASSERT_TRUE(accounts);
    ASSERT_EQ(accounts->size(), 1);
    EXPECT_EQ(accounts->first()->username(), QStringLiteral("ann"));
    const auto credentials = VLServiceAccountCredentialsManager(*accounts->first()->service())
                                 .serviceAccountCredentialsForServiceAccount(*accounts->first(), &error);
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->accessToken, QStringLiteral("glpat-right"));
}

// An account the page said was added, whose secret the keychain does not take when getting started
// ends (here a keyring that stopped answering), is not made: the user is told, not only the log.
TEST_F(GettingStartedServices, anAccountThatCannotBeMadeWhenGettingStartedEndsIsSaidSo)
{
    VLGettingStartedServicesViewController page;
    page.view()->resize(700, 500);
    page.view()->show();
    choose(page, QStringLiteral("GitLab CE/EE"));
    ASSERT_EQ(addGitLabAccount(page, QStringLiteral("glpat-right")), QStringLiteral("Account added. ann"));
    HeldKeyringDaemon keyring;
    ASSERT_TRUE(keyring.hold());
    QString alertTitle;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* alert = qobject_cast<QMessageBox*>(top); alert && alert->isVisible()) {
                alertTitle = alert->text();
                alert->close();
            }
    });
    closer.start(100);
    page.gettingStartedDidEnd();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !alertTitle.isEmpty(); }, 30000)) << "nothing said";
    keyring.release();
    settle();
    ErrorPtr error;
    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->isEmpty());
}

// Installed, the page is the window's second step instead of a disabled row.
TEST_F(GettingStartedServices, theWindowShowsThePageAsItsSecondStep)
{
    VLGettingStartedWindowController::setServicesPageFactory(
        [] { return std::make_unique<VLGettingStartedServicesViewController>(); });
    {
        VLGettingStartedWindowController window;
        EXPECT_TRUE(dynamic_cast<VLGettingStartedServicesViewController*>(window.pageForStep(1)));
        EXPECT_TRUE(window.sidebar()->item(1)->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(window.sidebar()->item(1)->text(), QStringLiteral("Service Accounts"));
    }
    VLGettingStartedWindowController::setServicesPageFactory({});
}

// Return after typing an account's token adds the account, as in its own sheet, and the step stays: the
// window went on to the next step, leaving the account out without a word.
TEST_F(GettingStartedServices, returnInAFilledAccountFormAddsTheAccount)
{
    VLGettingStartedWindowController::setServicesPageFactory(
        [] { return std::make_unique<VLGettingStartedServicesViewController>(); });
    const auto resetFactory =
        qScopeGuard([] { VLGettingStartedWindowController::setServicesPageFactory({}); });
    VLGettingStartedWindowController window;
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.window()));
    window.next();
    auto* page = dynamic_cast<VLGettingStartedServicesViewController*>(window.pageForStep(1));
    ASSERT_TRUE(page);
    choose(*page, QStringLiteral("GitLab CE/EE"));
    QTest::keyClick(fillGitLabForm(*page, QStringLiteral("glpat-right")), Qt::Key_Return);
    EXPECT_EQ(window.sidebar()->currentItem()->text(), QStringLiteral("Service Accounts"));
    EXPECT_EQ(checkedStatus(*page), QStringLiteral("Account added. ann"));
}

// The GitHub page shows the GitHub logo at the head of its form, the other services their
// dialogue's own icon; each service of the pop-up carries its mark.
TEST_F(GettingStartedServices, theGitHubPageShowsItsLogoAndThePopUpEachServicesMark)
{
    VLGettingStartedServicesViewController page;
    QWidget* view = page.view();
    view->resize(700, 500);
    view->show();
    // The header's icon is the one 64-point picture of the form.
    const auto shownIcon = [](VLDialogueViewController& dialogue) {
        for (const QLabel* label : dialogue.view()->findChildren<QLabel*>())
            if (label->size() == QSize(64, 64) && !label->pixmap().isNull())
                return label->pixmap().toImage();
        return QImage();
    };
    const QImage logo = VLImages::imageNamed(QStringLiteral("services_logo_github")).pixmap(64, 64).toImage();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(shownIcon(page.accountDialogue(Type::GitHub)), logo);
    choose(page, QStringLiteral("GitLab"));
    const QImage gitLabIcon = shownIcon(page.accountDialogue(Type::GitLab));
    EXPECT_NE(gitLabIcon, logo);
    for (int index = 0; index < page.servicePopUpButton()->count(); ++index)
        EXPECT_FALSE(page.servicePopUpButton()->itemIcon(index).isNull())
            << page.servicePopUpButton()->itemText(index).toStdString();
}
