#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLSearchController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivitySearchScopeConfiguration.h"
#include "VLServiceActivityViewController.h"
#include "VLServiceErrors.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class ServiceActivityPage : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        ErrorPtr error;
        const auto service =
            VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        bob = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("bob"));
        ASSERT_TRUE(mainContext().save(&error));
    }
    void TearDown() override
    {
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        ModelFixture::TearDown();
    }
    void run(const QString& identifier, const QString& name, const std::shared_ptr<VLServiceAccount>& account,
             VLServiceActivityStatus status, int finishedSecondsAgo = 0, const ErrorPtr& error = nullptr)
    {
        VLServiceActivityInfo info;
        info.identifier = identifier;
        info.name = name;
        info.serviceAccountID = account->objectID();
        info.status = status;
        info.parameters = {{QStringLiteral("title"), QStringLiteral("<b>Laptop</b>")}};
        info.error = error;
        info.dateStarted = QDateTime::currentDateTime().addSecs(-60);
        if (status != VLServiceActivityStatus::Running)
            info.dateFinished = QDateTime::currentDateTime().addSecs(-finishedSecondsAgo);
        VLServiceActivityManager::sharedManager().createOrUpdateServiceActivityWithServiceActivityInfo(info);
    }
    QStringList rows() const
    {
        QStringList rows;
        QTreeWidget* list = page.activityList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << QStringLiteral("%1 | %2 | %3")
                        .arg(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1),
                             list->topLevelItem(i)->text(2));
        return rows;
    }

    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceAccount> bob;
    VLServiceActivityViewController page{VLServiceActivityManager::sharedManager()};
};

} // namespace

// Running runs first, then failed, succeeded and cancelled (the latest first within each); the
// filter keeps one account's; the detail shows what a run was given and how it ended, as text;
// Clear keeps only what runs.
TEST_F(ServiceActivityPage, listsTheRunsByStatusFiltersByAccountAndClearsTheFinished)
{
    page.view()->show();
    run(QStringLiteral("1"), QStringLiteral("Update Service Account Repositories"), ada,
        VLServiceActivityStatus::Succeeded, 30);
    run(QStringLiteral("2"), QStringLiteral("Create Service Account Public Key"), bob,
        VLServiceActivityStatus::Failed, 20,
        VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceAuthenticationError));
    run(QStringLiteral("3"), QStringLiteral("Update Service Account Public Keys"), ada,
        VLServiceActivityStatus::Running);
    run(QStringLiteral("4"), QStringLiteral("Update Service Account"), bob,
        VLServiceActivityStatus::Succeeded, 5);
    drainMainQueue();
    EXPECT_EQ(rows().join(QLatin1Char('\n')).toStdString(),
              "Update Service Account Public Keys | ada | Running\n"
              "Create Service Account Public Key | bob | Failed\n"
              "Update Service Account | bob | Succeeded\n"
              "Update Service Account Repositories | ada | Succeeded");

    // The search field's scope filters by account.
    QLineEdit field;
    VLSearchController search;
    search.setSearchField(&field);
    page.setSearchController(&search);
    search.activateSearchScopeConfiguration(page.searchScopeConfiguration());
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Filter by Service Account"));
    QTest::keyClicks(&field, QStringLiteral("BO"));
    EXPECT_EQ(rows().size(), 2);
    page.activityList()->clearSelection();
    page.activityList()->topLevelItem(0)->setSelected(true);
    const QString detail = page.detailView()->toPlainText();
    EXPECT_TRUE(detail.startsWith(QStringLiteral("Name: Create Service Account Public Key\nAccount: bob\n")))
        << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("title: <b>Laptop</b>")));
    EXPECT_TRUE(detail.contains(QStringLiteral("Can't authenticate with server")));

    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(rows().size(), 4) << "the search ended";
    page.setSearchController(nullptr);
    QTest::mouseClick(page.view()->findChild<QPushButton*>(QStringLiteral("clearServiceActivitiesButton")),
                      Qt::LeftButton);
    drainMainQueue();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Update Service Account Public Keys | ada | Running")});
    EXPECT_FALSE(
        page.view()->findChild<QPushButton*>(QStringLiteral("clearServiceActivitiesButton"))->isEnabled());
}

// A failed run's detail gives the error's description, "Error Code:" and "Error Reason:", and the
// same three lines for the error underneath it when there is one.
TEST_F(ServiceActivityPage, aFailedRunsDetailGivesTheErrorsCodeReasonAndUnderlyingError)
{
    const ErrorPtr answer =
        Error::make(QStringLiteral("GitHubAPIErrorDomain"), 401,
                    {{QLatin1String(ErrorDescriptionKey), QStringLiteral("Bad credentials")},
                     {QLatin1String(ErrorFailureReasonKey), QStringLiteral("The token expired")}});
    const QString authentication = QStringLiteral(
        "Can't authenticate with server\nError Code: 7\n"
        "Error Reason: Authentication with the server failed. Please verify your username and password.");
    const struct {
        const char* identifier;
        ErrorPtr error;
        QString block;
    } cases[] = {
        {"plain", VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceAuthenticationError),
         authentication + QStringLiteral("\n")},
        {"underneath",
         VLServiceErrors::serviceErrorWithCode(
             VLServiceErrorCode::VLServiceAuthenticationError,
             {{QLatin1String(ErrorUnderlyingErrorKey), variantFromError(answer)}}),
         authentication + QStringLiteral("\n\n--- Underlying Error ---\nBad credentials\nError Code: 401\n"
                                         "Error Reason: The token expired\n")},
    };
    page.view()->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        run(QLatin1String(c.identifier), QStringLiteral("Update Service Account"), ada,
            VLServiceActivityStatus::Failed, 1, c.error);
        drainMainQueue();
        page.activityList()->clearSelection();
        page.activityList()->topLevelItem(0)->setSelected(true);
        const QString detail = page.detailView()->toPlainText();
        EXPECT_TRUE(detail.endsWith(QStringLiteral("title: <b>Laptop</b>\n\n") + c.block))
            << detail.toStdString();
    }
}
