#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "PrivateSessionBus.h"
#include "RepositoryWindowFixture.h"
#include "ServicesKeyring.h"
#include "VLContentViewControllerFactory.h"
#include "VLDialogueWindowController.h"
#include "VLGitRemote.h"
#include "VLPullRequestsInitializer.h"
#include "VLPullRequestsViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServicePullRequestController.h"
#include "VLServicePullRequestMergeViewController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServicesPullRequestCommentViewController.h"
#include "VLServicesPullRequestViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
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

namespace {

// The dialogue the coordinator shows now, once it is there.
template <class Dialogue> Dialogue* shownDialogue()
{
    Dialogue* shown = nullptr;
    pumpMainQueueUntil(
        [&] {
            const auto* window =
                VLServicePullRequestController::sharedController().dialogueWindowController();
            shown = window ? dynamic_cast<Dialogue*>(window->dialogueViewController()) : nullptr;
            return shown && shown->view() && shown->view()->isVisible();
        },
        10000);
    return shown;
}

QAction* menuItem(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// From the list: New Pull Request… makes a row, Add Comment… shows in the conversation, Merge… with
// the service's merge types takes the row away; the merge dialogue is drawn, not blank.
TEST_F(PullRequestsView, theRowMenuOpensCommentsAndMergesThroughTheDialogues)
{
    showWindow(QSize(1100, 700));
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    ASSERT_TRUE(waitForRows({QStringLiteral("1 | First change | Open | ada | topic-1 → main | – | –"),
                             QStringLiteral("2 | Second change | Open | ada | topic-2 → main | – | –")}));

    auto* create = window->window()->findChild<QPushButton*>(QStringLiteral("newPullRequest"));
    ASSERT_TRUE(create && create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    auto* form = shownDialogue<VLServicesPullRequestViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accountLabel()->text(), QStringLiteral("ada"));
    EXPECT_FALSE(form->submitButton()->isEnabled()) << "no title yet";
    QTest::keyClicks(form->titleField(), QStringLiteral("Login page"));
    form->headBranchField()->setCurrentText(QStringLiteral("login"));
    form->baseBranchField()->setCurrentText(QStringLiteral("main"));
    ASSERT_TRUE(form->submitButton()->isEnabled());
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRows({QStringLiteral("3 | Login page | Open | ada | login → main | – | –"),
                             QStringLiteral("1 | First change | Open | ada | topic-1 → main | – | –"),
                             QStringLiteral("2 | Second change | Open | ada | topic-2 → main | – | –")}))
        << rowTexts(*list()).join(QLatin1Char('\n')).toStdString();

    // A right click on the row, then the item, as the user picks it from the popup.
    const auto chooseFromRowMenu = [&](int row, const QString& text) {
        bool found = false;
        QTimer::singleShot(200, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* item = popup ? menuItem(*popup, text) : nullptr;
            found = item && item->isEnabled();
            if (!popup)
                return;
            if (found)
                popup->setActiveAction(item);
            QTest::keyClick(popup, found ? Qt::Key_Return : Qt::Key_Escape);
        });
        Q_EMIT list()->customContextMenuRequested(list()->visualItemRect(list()->topLevelItem(row)).center());
        return found;
    };
    ASSERT_TRUE(chooseFromRowMenu(0, QStringLiteral("Add Comment…")));
    auto* comment = shownDialogue<VLServicesPullRequestCommentViewController>();
    ASSERT_TRUE(comment);
    QTest::keyClicks(comment->bodyField(), QStringLiteral("Ready for review."));
    QTest::mouseClick(comment->submitButton(), Qt::LeftButton);
    list()->setCurrentItem(list()->topLevelItem(0));
    auto* detail = window->window()->findChild<QPlainTextEdit*>(QStringLiteral("pullRequestDetail"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return detail->toPlainText().contains(QStringLiteral("Ready for review.")); }, 30000))
        << detail->toPlainText().toStdString();

    ASSERT_TRUE(chooseFromRowMenu(1, QStringLiteral("Merge…")));
    auto* merge = shownDialogue<VLServicePullRequestMergeViewController>();
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->mergeTypeField()->currentText(), QStringLiteral("No merge options"));
    EXPECT_FALSE(merge->mergeTypeField()->isEnabled());
    EXPECT_EQ(merge->removeBranchField()->text(), QStringLiteral("Delete branch after merge"));
    const QImage drawn = merge->view()->window()->grab().toImage();
    EXPECT_GT(drawn.width(), 0);
    bool varied = false;
    for (int y = 0; y < drawn.height() && !varied; y += 4)
        for (int x = 0; x < drawn.width() && !varied; x += 4)
            varied = drawn.pixel(x, y) != drawn.pixel(0, 0);
    EXPECT_TRUE(varied) << "the merge dialogue is drawn";
    QTest::mouseClick(merge->submitButton(), Qt::LeftButton);
    const auto titles = [&] {
        QStringList shown;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            shown.append(list()->topLevelItem(i)->text(1));
        return shown;
    };
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return titles() == QStringList{QStringLiteral("Login page"), QStringLiteral("Second change")};
        },
        30000))
        << titles().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialect.mergeRequests(QStringLiteral("ada/tool")).size() == 2) << "merged on the server";
}
