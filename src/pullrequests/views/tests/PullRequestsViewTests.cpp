#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "PrivateSessionBus.h"
#include "RepositoryWindowFixture.h"
#include "ServicesKeyring.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitRemote.h"
#include "VLPullRequestsInitializer.h"
#include "VLPullRequestsViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QByteArray Token = "glpat-view0123456789abcdef";

QStringList rowTexts(const QTreeWidget& view)
{
    QStringList rows;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        QStringList columns;
        for (int column = 0; column < view.columnCount(); ++column)
            columns.append(view.topLevelItem(i)->text(column));
        rows.append(columns.join(QStringLiteral(" | ")));
    }
    return rows;
}

// The Pull Requests item of a real window over a repository made by git whose origin is linked to
// a project of a GitLab server (the loopback dialect); the token on the keychain of a private bus.
class PullRequestsView : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        QString why;
        if (!ServicesKeyring::isReady(&why)) {
            ASSERT_FALSE(PrivateSessionBus::isRunningOnPrivateBus()) << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        VLPullRequestsInitializer::install();
        dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
        dialect.addProject(1, QStringLiteral("tool"));
        dialect.setNotes(
            QStringLiteral("ada/tool"), 2,
            {GitLabDialect::noteJSON(700, QStringLiteral("Merged main in."), dialect.userJSON(), true),
             GitLabDialect::noteJSON(701, QStringLiteral("Nice work.\nOne nit."), dialect.userJSON())});
        addMergeRequest(1, QStringLiteral("First change"));
        addMergeRequest(2, QStringLiteral("Second\nchange"));

        ErrorPtr error;
        auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE, server.url(),
                                                                      mainContext(), &error);
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setAccountID(QStringLiteral("7"));
        ada->setValid(true);
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        record = makeRepositoryRecord(RepositoryState::DetachedHead);
        folders.git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
                     QStringLiteral("https://gitlab.example.test/ada/tool.git")},
                    QStringLiteral("repo"));
        auto origin = mainContext().insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        record->addToMany(QStringLiteral("remotes"), origin);
        origin->setServiceRepository(tool);
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
        credentials.accessToken = QString::fromLatin1(Token);
        ASSERT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error));
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QString::fromLatin1(VLPullRequestsNavigationIdentifier));
        RepositoryWindowFixture::TearDown();
    }
    void addMergeRequest(qint64 iid, const QString& title, const QString& state = QStringLiteral("opened"))
    {
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                GitLabDialect::mergeRequestJSON(900 + iid, iid, title, dialect.userJSON(),
                                                                QStringLiteral("topic-%1").arg(iid),
                                                                QStringLiteral("main"),
                                                                QStringLiteral("a").repeated(40), state));
    }
    QTreeWidget* list() const
    {
        return window->window()->findChild<QTreeWidget*>(QStringLiteral("pullRequests"));
    }
    bool waitForRows(const QStringList& expected)
    {
        return pumpMainQueueUntil([&] { return list() && rowTexts(*list()) == expected; }, 30000);
    }

    GitLabDialect dialect{Token};
    LoopbackHTTPServer server{[this](const auto& request) { return dialect.answer(request); }};
};

} // namespace

TEST(PullRequestsViewSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PullRequestsView.*"), &output))
        << output.constData();
}

// Shown, the list loads the open merge requests; after Reload one added on the server is there and
// a closed one has left. A selected row shows its description and, once loaded, its conversation.
TEST_F(PullRequestsView, rowsFollowTheServerAfterReload)
{
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    const QStringList first{QStringLiteral("1 | First change | Open | ada | topic-1 → main | – | –"),
                            QStringLiteral("2 | Second change | Open | ada | topic-2 → main | – | –")};
    auto* status = window->window()->findChild<QLabel*>(QStringLiteral("pullRequestsStatus"));
    ASSERT_TRUE(waitForRows(first)) << rowTexts(*list()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(status->text(), QStringLiteral("2 open pull requests of “ada/tool”"));

    addMergeRequest(3, QStringLiteral("Third change"));
    addMergeRequest(1, QStringLiteral("First change"), QStringLiteral("closed"));
    auto* reload = window->window()->findChild<QPushButton*>(QStringLiteral("reloadPullRequests"));
    ASSERT_TRUE(reload && reload->isEnabled());
    QTest::mouseClick(reload, Qt::LeftButton);
    ASSERT_TRUE(waitForRows({QStringLiteral("2 | Second change | Open | ada | topic-2 → main | – | –"),
                             QStringLiteral("3 | Third change | Open | ada | topic-3 → main | – | –")}))
        << rowTexts(*list()).join(QLatin1Char('\n')).toStdString();

    list()->setCurrentItem(list()->topLevelItem(0));
    auto* detail = window->window()->findChild<QPlainTextEdit*>(QStringLiteral("pullRequestDetail"));
    EXPECT_TRUE(detail->toPlainText().startsWith(QStringLiteral("Second\nchange\nada\n")));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return detail->toPlainText().contains(QStringLiteral("One nit.")); }, 30000))
        << detail->toPlainText().toStdString();
    EXPECT_TRUE(detail->toPlainText().contains(QStringLiteral("ada — ")));
    EXPECT_FALSE(detail->toPlainText().contains(QStringLiteral("Merged main in.")))
        << "the server's own note";
}
