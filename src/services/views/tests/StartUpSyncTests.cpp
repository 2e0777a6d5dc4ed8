#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "VLGitRepositoryReportController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivityViewController.h"
#include "VLServiceQueue.h"
#include "VLServicesAreaInitializer.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// The application's start as the area installs it, over the real keychain on a private bus.
class StartUpSync : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
};

} // namespace

TEST(StartUpSyncSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("StartUpSync.*"), &output))
        << output.constData();
}

// A token account on a GitLab CE/EE server syncs at start, and the diagnose report's
// "serviceAccounts" shows the full name the server gave.
TEST_F(StartUpSync, aTokenAccountSyncsAtStartAndTheReportShowsItsFetchedName)
{
    GitLabDialect dialect("glpat-startup-token");
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    dialect.addProject(1000, QStringLiteral("engine"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE,
                                                                        server.url(), mainContext(), &error);
    const auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    ada->setValid(true);
    ASSERT_TRUE(mainContext().save(&error));
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    credentials.accessToken = QStringLiteral("glpat-startup-token");
    ASSERT_TRUE(
        VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(credentials, &error));

    VLServicesAreaInitializer::install();
    VLServicesAreaInitializer::syncConfiguredAccounts();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return ada->allRepositories().size() == 1; }, 30000));
    const auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
    const QVariantMap report = VLGitRepositoryReportController::reportForRepository(record);
    QStringList names;
    for (const QVariant& account : report.value(QStringLiteral("serviceAccounts")).toList())
        names.append(account.toMap().value(QStringLiteral("fullName")).toString());
    EXPECT_EQ(names, QStringList{QStringLiteral("Ada Lovelace")});
}

// A background reload the server refuses because the stored token went stale: the activity's
// detail names the token and where to change it, not a username and password.
TEST_F(StartUpSync, aReloadRefusedForItsStoredTokenSaysToEnterANewTokenInTheActivity)
{
    GitLabDialect dialect("glpat-current-token");
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE,
                                                                        server.url(), mainContext(), &error);
    const auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    ada->setValid(true);
    ASSERT_TRUE(mainContext().save(&error));
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    credentials.accessToken = QStringLiteral("glpat-revoked-token");
    ASSERT_TRUE(
        VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(credentials, &error));
    VLServiceActivityManager::sharedManager().removeAllServiceActivities();
    VLServiceActivityViewController page{VLServiceActivityManager::sharedManager()};
    page.view()->show();

    VLServicesAreaInitializer::install();
    VLServicesAreaInitializer::syncConfiguredAccounts();
    QTreeWidget* list = page.activityList();
    const auto failedRow = [&]() -> QTreeWidgetItem* {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(2) == QStringLiteral("Failed"))
                return list->topLevelItem(i);
        return nullptr;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return failedRow() != nullptr; }, 30000));
    list->clearSelection();
    failedRow()->setSelected(true);
    const QString detail = page.detailView()->toPlainText();
    EXPECT_TRUE(detail.contains(QStringLiteral(
        "Error Reason: Authentication with the server failed. Please verify your token. Edit Account "
        "Credentials, on the account's page, takes a new one.")))
        << detail.toStdString();
    EXPECT_FALSE(detail.contains(QStringLiteral("username and password"))) << detail.toStdString();
    VLServiceActivityManager::sharedManager().removeAllServiceActivities();
}
