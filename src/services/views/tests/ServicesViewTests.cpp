#include "BeanstalkDialect.h"
#include "ErrorDescription.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "GitRunner.h"
#include "HeldKeyringDaemon.h"
#include "KDSheet.h"
#include "LabelGaps.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "RecordingURLOpener.h"
#include "RightClickedList.h"
#include "SSHKeyPair.h"
#include "ScopedEnvironmentVariable.h"
#include "ServicesKeyring.h"
#include "ShownChild.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLAvatarImageLoader.h"
#include "VLAvatarImageView.h"
#include "VLDialogueWindowController.h"
#include "VLEmptyViewController.h"
#include "VLErrorController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountManager.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceActivity.h"
#include "VLServiceActivityManager.h"
#include "VLServiceConfig.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePublicKeyController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryController.h"
#include "VLServicesAccountViewController.h"
#include "VLServicesDashboardViewController.h"
#include "VLServicesDetailViewController.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesPublicKeyViewController.h"
#include "VLServicesPublicKeysViewController.h"
#include "VLServicesRemoveAccountsViewController.h"
#include "VLServicesRepositoriesViewController.h"
#include "VLServicesRepositoryListModel.h"
#include "VLServicesSidebarViewController.h"
#include "VLServicesTouchBarController.h"
#include "VLServicesViewController.h"
#include "VLServicesViewStyles.h"
#include "VLSettingsTableView.h"
#include "VLTouchBarStripView.h"
#include "VLUpdateChangeset.h"
#include "VLViewReferenceManager.h"
#include "VLViewStyles.h"
#include "VLWindowRestorationController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Type = VLServiceType;

const QByteArray Token = "glpat-0123456789abcdefghij";
// A key the services list from the start; the page shows its fingerprint
// 65:96:2d:fc:e8:d5:a9:11:64:0c:0f:ea:00:6e:5b:bd.
const QString DesktopPublicKey =
    QStringLiteral("ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl desk");

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// With VELTO_SCREENSHOT_DIR set (a run on a real display server), what the screen shows of the window.
void saveScreenshot(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    window->screen()->grabWindow(window->winId()).save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// The rows of an outline as text: "title[children]".
QString rowsText(const QTreeWidgetItem* row)
{
    QStringList parts;
    for (int i = 0; i < row->childCount(); ++i) {
        const QTreeWidgetItem* child = row->child(i);
        parts << (child->childCount() ? child->text(0) + QLatin1Char('[') + rowsText(child) + QLatin1Char(']')
                                      : child->text(0));
    }
    return parts.join(QLatin1Char(' '));
}

// What a settings table shows: per row its title and value, then its buttons in brackets.
QStringList tableText(const VLSettingsTableView& table)
{
    QStringList rows;
    for (QWidget* cell : table.rowViews()) {
        QStringList parts;
        for (const QLabel* label : cell->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                parts << label->text();
        QStringList buttons;
        for (const QPushButton* button : cell->findChildren<QPushButton*>())
            buttons << button->text();
        if (!buttons.isEmpty())
            parts << QLatin1Char('[') + buttons.join(QLatin1Char('|')) + QLatin1Char(']');
        rows << parts.join(QLatin1Char(' '));
    }
    return rows;
}

// What the Repositories page shows: its settings rows, then per repository row "Private " for a
// private one, the name, " — " and the description when there is one, and its buttons in brackets.
QStringList repositoriesPageText(const VLServicesRepositoriesViewController& page)
{
    QStringList rows = tableText(*page.tableView());
    const QAbstractItemModel& model = *page.repositoriesListView()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        QString text = index.data().toString();
        if (index.data(VLServicesRepositoryListModel::PrivateRole).toBool())
            text.prepend(QStringLiteral("Private "));
        if (index.data(VLServicesRepositoryListModel::HasDescriptionRole).toBool())
            text +=
                QStringLiteral(" — ") + index.data(VLServicesRepositoryListModel::DescriptionRole).toString();
        if (const QStringList buttons =
                index.data(VLServicesRepositoryListModel::ActionTitlesRole).toStringList();
            !buttons.isEmpty())
            text += QStringLiteral(" [") + buttons.join(QLatin1Char('|')) + QLatin1Char(']');
        rows << text;
    }
    return rows;
}

// The Repositories page shown in the window lists ada's repositories under its header, whose
// Create Repository… is drawn whole above the list, not under it.
void expectRepositoriesHeaderAboveTheList(VLMainWindowController& controller)
{
    auto* shown = dynamic_cast<VLServicesViewController*>(
        controller.mainContentViewController().currentViewController());
    ASSERT_NE(shown, nullptr);
    auto& page = shown->detailViewController().repositoriesViewController();
    EXPECT_EQ(
        repositoriesPageText(page).join(QLatin1Char('\n')).toStdString(),
        "Repositories [Create Repository…]\ncompiler — About compiler\nPrivate notes — <b>bold</b> plans");
    QWidget* header = page.tableView();
    QAbstractButton* create = nullptr;
    for (QAbstractButton* button : header->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Create Repository…"))
            create = button;
    ASSERT_TRUE(create);
    EXPECT_TRUE(create->isVisible());
    const QRect button(create->mapTo(page.view(), QPoint()), create->size());
    const QRect table(header->mapTo(page.view(), QPoint()), header->size());
    EXPECT_TRUE(table.contains(button))
        << "the button is drawn whole, not under the list: button " << button.x() << "," << button.y() << " "
        << button.width() << "x" << button.height() << " in the header " << table.x() << "," << table.y()
        << " " << table.width() << "x" << table.height();
    const QRect list(page.repositoriesListView()->mapTo(page.view(), QPoint()),
                     page.repositoriesListView()->size());
    EXPECT_LE(table.bottom(), list.top())
        << "header " << table.top() << "-" << table.bottom() << ", list from " << list.top();
}

// The services view in a window over a real store, its accounts syncing with a GitLab server on
// the loopback server through the real clients and queue, their tokens in a real keychain.
class ServicesView : public ModelFixture {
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
        gitLab.setHost(server.url());
        gitLab.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        gitLab.addGroup(20, QStringLiteral("acme"));
        gitLab.addProject(10, QStringLiteral("compiler"));
        gitLab.addProject(11, QStringLiteral("notes"));
        gitLab.setProjectDetails(11, QStringLiteral("private"), QStringLiteral("<b>bold</b> plans"));
        gitLab.addProject(12, QStringLiteral("website"), 20);
    }
    void TearDown() override
    {
        if (!view)
            return ModelFixture::TearDown();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->close();
        for (int round = 0; round < 3; ++round) {
            VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
        window.reset();
        view.reset();
        drainMainQueue();
        qunsetenv("GIT_CONFIG_GLOBAL");
        ModelFixture::TearDown();
    }

    // A public service's API is at the server URL too.
    std::shared_ptr<VLServiceAccount> account(const QString& username, const QByteArray& token = Token,
                                              const QUrl& serverURL = {}, Type type = Type::GitLabCEEE)
    {
        ErrorPtr error;
        const QUrl url = serverURL.isEmpty() ? server.url() : serverURL;
        std::shared_ptr<VLService> service;
        if (VLService::isPublicServiceType(type)) {
            service = VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
            service->setApiURL(url);
        } else {
            service = VLService::fetchOrCreatePrivateServiceWithType(type, url, mainContext(), &error);
        }
        auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setAccountID(QStringLiteral("1"));
        account->setValid(true);
        EXPECT_TRUE(mainContext().save(&error));
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        EXPECT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error));
        return account;
    }
    void showView()
    {
        view = std::make_unique<VLServicesViewController>();
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(view->view());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }
    // Until the queue is idle and its answers have reached the main thread: two rounds in a row
    // that leave nothing queued, since an answer or a scheduled reload may queue more.
    void settle()
    {
        OperationQueue& queue = VLServiceQueue::sharedQueue().queue();
        for (int round = 0, quiet = 0; round < 50 && quiet < 2; ++round) {
            queue.waitUntilAllOperationsAreFinished();
            drainMainQueue();
            quiet = queue.operationCount() == 0 ? quiet + 1 : 0;
        }
    }
    // The account's Public Keys page in the view, its keys listed; null when it could not show.
    VLServicesPublicKeysViewController* showPublicKeysPage(const QString& username)
    {
        showView();
        select({username});
        auto& detail = view->detailViewController();
        if (!detail.showContentView(VLServicesDetailContentViewType::PublicKeys))
            return nullptr;
        settle();
        return &detail.publicKeysViewController();
    }
    // The Create Public Key sheet, opened as the page's add button does.
    static VLDialogueWindowController* newPublicKeySheet(VLServicesPublicKeysViewController& page)
    {
        page.performAction(QStringLiteral("createServicePublicKey:"), nullptr);
        return page.servicePublicKeyController()->dialogueWindowController();
    }
    VLServicesSidebarViewController& sidebar() const { return view->sidebarViewController(); }
    QString rows() const { return rowsText(sidebar().outlineView()->invisibleRootItem()); }
    QTreeWidgetItem* row(const QString& title) const
    {
        const auto found = sidebar().outlineView()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Remove Account pressed in the removal sheet that has just opened.
    static void confirmAccountRemoval()
    {
        QDialog* sheet = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget);
                    dialog && dialog->isVisible() && !qobject_cast<QMessageBox*>(dialog))
                    sheet = dialog;
            return sheet != nullptr;
        }));
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Remove Account"))
                button->click();
    }
    void select(const QStringList& titles)
    {
        sidebar().outlineView()->clearSelection();
        for (const QString& title : titles)
            row(title)->setSelected(true);
        settle();
    }
    // Create Repository… on the shown account's page, the name (and description) typed into its
    // sheet with the namespace chosen, then submitted.
    void createRepositoryThroughTheSheet(const QString& name, int namespaceIndex,
                                         const QString& description = {})
    {
        auto& page = view->detailViewController().repositoriesViewController();
        QPushButton* button = nullptr;
        for (QWidget* row : page.tableView()->rowViews())
            for (auto* candidate : row->findChildren<QPushButton*>())
                if (candidate->text() == QStringLiteral("Create Repository…"))
                    button = candidate;
        ASSERT_TRUE(button) << repositoryRows();
        QTest::mouseClick(button, Qt::LeftButton);
        VLDialogueWindowController* sheet = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return (sheet = page.serviceRepositoryController()->dialogueWindowController().get()); }));
        auto* dialogue = sheet->dialogueViewController();
        EXPECT_EQ(dialogue->icon().pixmap(64, 64).toImage(),
                  VLServicesImageViewHelpers::serviceLogoImageForServiceType(Type::GitLabCEEE)
                      .pixmap(64, 64)
                      .toImage());
        EXPECT_EQ(dialogue->messageTitle(), QStringLiteral("Create GitLab CE/EE Repository"));
        auto* owners = dialogue->view()->findChild<QComboBox*>(QStringLiteral("ownerPopUpButton"));
        ASSERT_TRUE(owners);
        EXPECT_EQ(owners->count(), 2) << "ada and the group acme";
        owners->setCurrentIndex(namespaceIndex);
        Q_EMIT owners->activated(namespaceIndex);
        QTest::keyClicks(dialogue->view()->findChild<QLineEdit*>(QStringLiteral("titleTextField")), name);
        QTest::keyClicks(dialogue->view()->findChild<QLineEdit*>(QStringLiteral("nameTextField")), name);
        QTest::keyClicks(dialogue->view()->findChild<QLineEdit*>(QStringLiteral("descriptionTextField")),
                         description);
        ASSERT_TRUE(dialogue->submitButton()->isEnabled()) << dialogue->errorMessage().toStdString();
        QTest::mouseClick(dialogue->submitButton(), Qt::LeftButton);
        settle();
    }
    std::string repositoryRows() const
    {
        return repositoriesPageText(view->detailViewController().repositoriesViewController())
            .join(QLatin1Char('\n'))
            .toStdString();
    }

    // What the server answers for an avatar upload: a 404 until a test sets a picture.
    void setAvatarReply(LoopbackHTTPServer::Reply reply)
    {
        const std::lock_guard lock(avatarMutex);
        avatarReply = std::move(reply);
    }
    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request)
    {
        while (holdsAnswers || (holdsUserProjectLists && request.target.startsWith("/api/v4/projects?")))
            QThread::msleep(2);
        if (const char* list = failsNextListLate;
            list && request.target.startsWith(list) && failsNextListLate.exchange(nullptr)) {
            // Read right after this returns, for this answer alone: the next ones leave at once.
            server.setAnswerDelay(3000);
            return {500, R"({"message":"500 Internal Server Error"})"};
        }
        server.setAnswerDelay(0);
        if (failsEverything)
            return {500, R"({"message":"500 Internal Server Error"})"};
        if (rateLimitsNewestAPI && request.target.startsWith("/api/v4/"))
            return {429, R"({"message":"429 Too Many Requests"})", false, {{"Retry-After", "600"}}};
        if (revokesToken)
            return {401, R"({"error":"invalid_token","error_description":"Token was revoked. You have to )"
                         R"(re-authorize from the user profile."})"};
        if (refusesEverything || (refusesWrites && request.method != "GET"))
            return {401, R"({"message":"401 Unauthorized"})"};
        if (!request.target.startsWith("/uploads/")) {
            LoopbackHTTPServer::Reply reply = gitLab.answer(request);
            return request.method != "GET" ? reply.lost(losesWriteAnswers) : reply;
        }
        const std::lock_guard lock(avatarMutex);
        return avatarReply;
    }
    static int requestCount(const LoopbackHTTPServer& server, const QByteArray& target)
    {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.target == target;
        return count;
    }

    GitLabDialect gitLab{Token};
    // Writes are carried out, then their answer is lost that way.
    std::atomic<LoopbackHTTPServer::Reply::Loss> losesWriteAnswers = LoopbackHTTPServer::Reply::Loss::None;
    // Every request is answered as by a server that fails inside.
    std::atomic<bool> failsEverything = false;
    // The newest API's requests are refused for ten minutes, as by a service's rate limit.
    std::atomic<bool> rateLimitsNewestAPI = false;
    // The next list asked for below this path fails, its answer leaving after later ones.
    std::atomic<const char*> failsNextListLate = nullptr;
    // Writes, or all requests, are refused as with a token that expired since the lists were read.
    std::atomic<bool> refusesWrites = false;
    std::atomic<bool> refusesEverything = false;
    // Every request is refused as the service refuses a token revoked on its web pages.
    std::atomic<bool> revokesToken = false;
    // Requests wait for their answers until this is cleared.
    std::atomic<bool> holdsAnswers = false;
    // Likewise the pages of the user's project list alone.
    std::atomic<bool> holdsUserProjectLists = false;
    std::mutex avatarMutex;
    LoopbackHTTPServer::Reply avatarReply{404, R"({"message":"404 Not Found"})"};
    LoopbackHTTPServer server{[this](const LoopbackHTTPServer::Request& request) { return answer(request); }};
    std::unique_ptr<VLServicesViewController> view;
    std::unique_ptr<QWidget> window;
    GitRunner::MainThreadPermission permission;
};

} // namespace

TEST(ServicesViewSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("ServicesView.*"), &output))
        << output.constData();
}

// Shown, the view fetches the accounts and their groups; no selection shows the ten tiles, one
// account its pages, two the placeholder that removes them.
TEST_F(ServicesView, showsTheDashboardOneAccountsPagesOrThePlaceholderBySelection)
{
    account(QStringLiteral("ada"));
    account(QStringLiteral("bob"));
    showView();
    EXPECT_EQ(rows().toStdString(), QStringLiteral("GitLab CE/EE (127.0.0.1:%1)[ada[acme] bob[acme]]")
                                        .arg(server.url().port())
                                        .toStdString());
    EXPECT_EQ(view->contentPane(), view->emptySelectionViewController().view());
    QStringList tiles;
    for (const QLabel* label :
         view->emptySelectionViewController().view()->findChildren<QLabel*>(QStringLiteral("serviceTitle")))
        tiles << label->text();
    EXPECT_EQ(tiles, (QStringList{"GitHub", "Bitbucket", "GitLab", "Azure DevOps", "Beanstalk",
                                  "GitHub Enterprise", "Bitbucket Server", "GitLab Community / Enterprise",
                                  "Azure DevOps Server", "Perforce GitSwarm"}));

    select({QStringLiteral("ada")});
    EXPECT_EQ(view->contentPane(), view->detailViewController().view());
    EXPECT_EQ(view->parentSelectedServiceAccount(), nullptr);
    const QTabBar* segments = view->detailViewController().segmentedControl();
    ASSERT_EQ(segments->count(), 3);
    EXPECT_EQ(segments->tabText(0), QStringLiteral("Repositories"));
    EXPECT_EQ(segments->tabText(1), QStringLiteral("Public Keys"));
    EXPECT_EQ(segments->tabText(2), QStringLiteral("Account"));

    select({QStringLiteral("ada"), QStringLiteral("bob")});
    EXPECT_EQ(view->contentPane(), view->multipleSelectionViewController().view());
    EXPECT_EQ(view->multipleSelectionViewController().titleText(),
              QStringLiteral("2 service accounts selected"));
    EXPECT_EQ(view->multipleSelectionViewController().buttons().size(), 1);

    sidebar().outlineView()->clearSelection();
    settle();
    EXPECT_EQ(view->contentPane(), view->emptySelectionViewController().view());
    QPushButton* addGitLab = nullptr;
    for (auto* button : view->emptySelectionViewController().view()->findChildren<QPushButton*>(
             QStringLiteral("addAccountButton")))
        if (button->property("serviceType").toULongLong() == quint64(Type::GitLabCEEE))
            addGitLab = button;
    ASSERT_TRUE(addGitLab && addGitLab->isEnabled());
    QTest::mouseClick(addGitLab, Qt::LeftButton);
    VLDialogueWindowController* sheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return (
            sheet =
                view->emptySelectionViewController().serviceAccountController().dialogueWindowController());
    }));
    EXPECT_EQ(sheet->dialogueViewController()->messageTitle(), QStringLiteral("Add GitLab CE/EE Account"));
    sheet->dialogueViewController()->cancel();
    settle();
}

// The Repositories page lists what the server reported, private rows marked and service text as
// it was sent (tags and all); the search keeps the rows whose name matches; a group under a user
// lists the group's projects that user reaches.
TEST_F(ServicesView, listsAnAccountsRepositoriesAndFiltersThem)
{
    account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    EXPECT_EQ(
        repositoryRows(),
        "Repositories [Create Repository…]\ncompiler — About compiler\nPrivate notes — <b>bold</b> plans");
    auto& page = view->detailViewController().repositoriesViewController();
    // The private row is drawn on its own background.
    const QListView& list = *page.repositoriesListView();
    const QImage drawn = list.viewport()->grab().toImage();
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        window->grab().save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("services-repositories.png")));
    const auto background = [&](int row) {
        return drawn.pixelColor(4, list.visualRect(list.model()->index(row, 0)).center().y());
    };
    EXPECT_NE(background(0), background(1));
    page.setSearchPattern(QStringLiteral("nts"));
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\nPrivate notes — <b>bold</b> plans");
    page.setSearchPattern(QStringLiteral("nothing-like-it"));
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\nNo repositories");
    page.setSearchPattern({});

    const auto acme = row(QStringLiteral("acme"));
    ASSERT_TRUE(acme);
    select({QStringLiteral("acme")});
    EXPECT_EQ(view->parentSelectedServiceAccount()->username(), QStringLiteral("ada"));
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\nwebsite — About website");
}

// Who shares repositories with the account shows under it as the list is merged, and goes once
// the service lists none of theirs: the sidebar followed account updates alone, so a sharing owner
// showed only after the next one, and one who stopped sharing stayed with an empty page.
TEST_F(ServicesView, theSidebarListsTheOwnersSharingRepositoriesAsTheListChanges)
{
    GitHubDialect sharing{"ghp-shared", "/api/v3"};
    GitHubDialect notSharing{"ghp-shared", "/api/v3"};
    for (GitHubDialect* dialect : {&sharing, &notSharing}) {
        dialect->setUser(1, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        dialect->addUserRepository(100, QStringLiteral("ada"), 1, QStringLiteral("tools"));
    }
    sharing.addUserRepository(101, QStringLiteral("grace"), 7, QStringLiteral("notes"));
    std::atomic<bool> stoppedSharing = false;
    LoopbackHTTPServer gitHub{[&](const LoopbackHTTPServer::Request& request) {
        return (stoppedSharing ? notSharing : sharing).answer(request);
    }};
    account(QStringLiteral("ada"), "ghp-shared", gitHub.url(), Type::GitHubEnterprise);
    showView();
    select({QStringLiteral("ada")});
    const QString service = QStringLiteral("GitHub Enterprise (127.0.0.1:%1)").arg(gitHub.url().port());
    ASSERT_EQ(rows().toStdString(), (service + QStringLiteral("[ada[grace]]")).toStdString());
    select({QStringLiteral("grace")});
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\nnotes — About notes");

    stoppedSharing = true;
    select({QStringLiteral("ada")});
    view->detailViewController().repositoriesViewController().update();
    settle();
    EXPECT_EQ(rows().toStdString(), (service + QStringLiteral("[ada]")).toStdString());
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\ntools — About tools");
}

// A group's list is asked for with its user's token: once the service refuses that token, the
// group's page warns as its user's does, offering the user's credentials, instead of showing the
// stored list as if it were current; a reload the service answers takes the warning away.
TEST_F(ServicesView, aGroupsPageWarnsWhenItsUsersTokenIsRefused)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("acme")});
    ASSERT_EQ(repositoryRows(), "Repositories [Create Repository…]\nwebsite — About website");

    refusesEverything = true;
    view->detailViewController().reloadContentView();
    settle();
    ASSERT_FALSE(ada->isValid());
    EXPECT_EQ(repositoryRows(), "An authentication error occurred. The service said: “401 Unauthorized” "
                                "[Edit Account Credentials]\n"
                                "Repositories [Create Repository…]\nwebsite — About website");

    refusesEverything = false;
    view->performAction(QStringLiteral("reload:"), nullptr);
    settle();
    ASSERT_TRUE(ada->isValid());
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\nwebsite — About website");
}

// A token revoked on the service's web pages: each of the account's pages says so in the service's
// own words, which tell the user what to do, beside the offer to edit the credentials.
TEST_F(ServicesView, aRevokedTokensWarningGivesTheServicesOwnWords)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    ASSERT_EQ(repositoryRows().substr(0, repositoryRows().find('\n')), "Repositories [Create Repository…]");

    revokesToken = true;
    view->detailViewController().reloadContentView();
    settle();
    ASSERT_FALSE(ada->isValid());
    const std::string warning = "An authentication error occurred. The service said: “Token was revoked. You "
                                "have to re-authorize from the user profile.” [Edit Account Credentials]";
    EXPECT_EQ(repositoryRows().substr(0, warning.size()), warning) << repositoryRows();
    ASSERT_TRUE(view->detailViewController().showContentView(VLServicesDetailContentViewType::Account));
    settle();
    EXPECT_EQ(
        tableText(*view->detailViewController().accountViewController().tableView()).first().toStdString(),
        warning);
    ASSERT_TRUE(view->detailViewController().showContentView(VLServicesDetailContentViewType::PublicKeys));
    settle();
    EXPECT_EQ(
        tableText(*view->detailViewController().publicKeysViewController().tableView()).first().toStdString(),
        warning);
}

// A Repositories page given its account before it appears asks for that account's list once: as
// it appears, not once more for the account it was given.
TEST_F(ServicesView, aRepositoriesPageAppearingForItsAccountAsksForItsListOnce)
{
    const auto ada = account(QStringLiteral("ada"));
    VLServicesRepositoriesViewController page;
    QWidget shown;
    shown.resize(900, 600);
    (new QVBoxLayout(&shown))->addWidget(page.view());
    page.setServiceAccount(ada);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    page.update();
    settle();
    EXPECT_EQ(
        repositoriesPageText(page).join(QLatin1Char('\n')).toStdString(),
        "Repositories [Create Repository…]\ncompiler — About compiler\nPrivate notes — <b>bold</b> plans");
    EXPECT_EQ(requestCount(server, "/api/v4/projects?page=1&per_page=100&membership=true"), 1);
}

// The sidebar shows an account with its service's picture and offers each service to add with its
// own icon; the repository rows show the service's repository image.
TEST_F(ServicesView, showsTheServicesPicturesInTheSidebarItsAddMenuAndTheRows)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    const auto picture = [](const QIcon& icon, int side) { return icon.pixmap(QSize(side, side)).toImage(); };
    const QImage avatar = picture(row(QStringLiteral("ada"))->icon(0), 24);
    EXPECT_FALSE(avatar.isNull());
    EXPECT_EQ(avatar, picture(VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(*ada), 24));

    QMenu* addMenu = sidebar().addButton()->menu();
    Q_EMIT addMenu->aboutToShow();
    QList<QImage> icons;
    for (const QAction* item : addMenu->actions()) {
        const QImage icon = picture(item->icon(), 16);
        EXPECT_FALSE(icon.isNull()) << item->text().toStdString();
        EXPECT_FALSE(icons.contains(icon)) << item->text().toStdString();
        icons << icon;
        if (item->text() == QLatin1String("GitLab CE/EE")) {
            EXPECT_EQ(
                icon,
                picture(VLServicesImageViewHelpers::menuItemServiceIconForServiceType(Type::GitLabCEEE), 16));
        }
    }
    EXPECT_EQ(icons.size(), 11);

    select({QStringLiteral("ada")});
    const auto& detail = view->detailViewController();
    EXPECT_EQ(detail.usernameLabel()->text(), QStringLiteral("ada"));
    EXPECT_EQ(detail.displayNameLabel()->text(), QStringLiteral("Ada Lovelace (ada@example.test)"));
    EXPECT_EQ(detail.avatarImageView()->placeholderImage(),
              VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(*ada)
                  .pixmap(QSize(38, 38), detail.avatarImageView()->devicePixelRatioF())
                  .toImage());
    const QAbstractItemModel& rows =
        *view->detailViewController().repositoriesViewController().repositoriesListView()->model();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(
        picture(rows.index(1, 0).data(Qt::DecorationRole).value<QIcon>(), 32),
        picture(VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(Type::GitLabCEEE), 32));
}

// The pane's header follows what a refresh learnt of the shown account: it kept the names read when
// the account was selected.
TEST_F(ServicesView, theHeaderReadsTheNamesARefreshBrought)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    const auto& detail = view->detailViewController();
    ASSERT_EQ(detail.displayNameLabel()->text().toStdString(), "Ada Lovelace (ada@example.test)");
    gitLab.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada King"));
    QMenu menu;
    sidebar().fillMenuForServiceAccounts(menu, {ada});
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Refresh “ada”"))
            action->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return ada->fullName() == QStringLiteral("Ada King"); }, 30000));
    settle();
    EXPECT_EQ(detail.displayNameLabel()->text().toStdString(), "Ada King (ada@example.test)");
}

// An account's row shows the account's own picture once its server sent it, asked for once; until
// then, and when the load fails, the service's drawing stays.
TEST_F(ServicesView, anAccountsRowShowsItsOwnAvatarOnceLoadedAndKeepsTheDrawingWhenTheLoadFails)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(0xd0, 0x30, 0x30));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    setAvatarReply({200, png, false, {{"Content-Type", "image/png"}}});
    // Bob's server has no picture for him.
    GitLabDialect otherLab{Token};
    LoopbackHTTPServer otherServer{[&](const LoopbackHTTPServer::Request& request) {
        return request.target.startsWith("/uploads/") ? LoopbackHTTPServer::Reply{404, "{}"}
                                                      : otherLab.answer(request);
    }};
    otherLab.setHost(otherServer.url());
    otherLab.setUser(2, QStringLiteral("bob"), QStringLiteral("Bob Babbage"));
    const auto ada = account(QStringLiteral("ada"));
    account(QStringLiteral("bob"), Token, otherServer.url());

    const auto rowPicture = [&](const QString& title) {
        return row(title)->icon(0).pixmap(QSize(24, 24)).toImage();
    };
    // Completions of one address run in the order asked, so this one ends after the row's.
    const auto waitForTheRowsLoad = [](const QUrl& url) {
        bool loaded = false;
        VLAvatarImageLoader::sharedLoader().loadImage(url, [&](const QImage&) { loaded = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return loaded; }))
            << qPrintable(url.toString()) << " never loaded";
    };
    const QUrl adasPicture = server.url().resolved(QUrl(QStringLiteral("/uploads/1.png")));
    const QUrl bobsPicture = otherServer.url().resolved(QUrl(QStringLiteral("/uploads/2.png")));
    showView();
    ASSERT_EQ(ada->avatarURL(), adasPicture);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return requestCount(otherServer, "/uploads/2.png") == 1; }))
        << requestCount(otherServer, "/uploads/2.png") << " loads of bob's picture";
    waitForTheRowsLoad(bobsPicture);
    waitForTheRowsLoad(adasPicture);

    EXPECT_EQ(rowPicture(QStringLiteral("ada")).pixelColor(12, 12), QColor(0xd0, 0x30, 0x30));
    EXPECT_EQ(rowPicture(QStringLiteral("ada")).pixelColor(0, 0).alpha(), 0) << "cut to a circle";
    saveScreenshot(window.get(), QStringLiteral("services-sidebar-avatars.png"));
    EXPECT_EQ(rowPicture(QStringLiteral("bob")),
              VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(*ada)
                  .pixmap(QSize(24, 24))
                  .toImage());

    // Reloads update every row and ask for no picture again (the wait above may have asked for
    // bob's once more: a failure is not kept).
    const int bobsLoads = requestCount(otherServer, "/uploads/2.png");
    sidebar().reloadAccounts();
    settle();
    EXPECT_EQ(requestCount(server, "/uploads/1.png"), 1);
    EXPECT_EQ(requestCount(otherServer, "/uploads/2.png"), bobsLoads);
    EXPECT_EQ(rowPicture(QStringLiteral("ada")).pixelColor(12, 12), QColor(0xd0, 0x30, 0x30));

    // An account that is offline shows its picture half transparent, and whole once back.
    const auto centreAlpha = [&] { return rowPicture(QStringLiteral("ada")).pixelColor(12, 12).alpha(); };
    // As a request that cannot reach the server marks it: saved, then announced.
    const auto setOffline = [&](bool offline) {
        ErrorPtr error;
        ada->setOffline(offline);
        ASSERT_TRUE(mainContext().save(&error));
        VLUpdateChangeset changeset;
        changeset.addUpdatedObject(*ada);
        VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
            changeset);
    };
    setOffline(true);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return std::abs(centreAlpha() - 128) <= 2; })) << centreAlpha();
    setOffline(false);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return centreAlpha() == 255; })) << centreAlpha();
}

// An account whose token is refused is marked and says so above its stored rows; a server that
// fails the list shows why until a reload succeeds.
TEST_F(ServicesView, warnsOfRefusedCredentialsAndFailedReloads)
{
    account(QStringLiteral("ada"));
    account(QStringLiteral("eve"), "glpat-wrong-wrong-wrong");
    showView();
    select({QStringLiteral("eve")});
    EXPECT_EQ(repositoryRows().substr(0, 33), "An authentication error occurred.");

    gitLab.failPage(1, 500, QStringLiteral("Internal Server Error"));
    select({QStringLiteral("ada")});
    view->detailViewController().reloadContentView();
    settle();
    EXPECT_EQ(repositoryRows().substr(0, 39), "The repositories could not be reloaded:") << repositoryRows();
}

// A reload that ends after a later one (a slow server that then failed) does not put its failure
// above the list the later one brought, on the Repositories page or the Public Keys page. (A
// server of one API version: no probe asks the list again.)
TEST_F(ServicesView, aReloadEndingAfterALaterOneLeavesTheLaterOnesOutcome)
{
    account(QStringLiteral("ada"), Token, {}, Type::GitLab);
    gitLab.addPublicKey(6, QStringLiteral("Laptop"), DesktopPublicKey);
    showView();
    select({QStringLiteral("ada")});
    const struct {
        VLServicesDetailContentViewType page;
        const char* list;
        const char* listed;
    } cases[] = {{VLServicesDetailContentViewType::Repositories, "/api/v4/projects?", "compiler"},
                 {VLServicesDetailContentViewType::PublicKeys, "/api/v4/user/keys", "Laptop"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto& detail = view->detailViewController();
        ASSERT_TRUE(detail.showContentView(c.page));
        settle();
        const auto pageRows = [&] {
            return (c.page == VLServicesDetailContentViewType::Repositories
                        ? repositoryRows()
                        : tableText(*detail.publicKeysViewController().tableView())
                              .join(QLatin1Char('\n'))
                              .toStdString());
        };
        ASSERT_EQ(pageRows().find("could not be reloaded"), std::string::npos) << pageRows();

        failsNextListLate = c.list;
        detail.reloadContentView();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !failsNextListLate; }));
        detail.reloadContentView();
        settle();
        EXPECT_EQ(pageRows().find("could not be reloaded"), std::string::npos) << pageRows();
        EXPECT_NE(pageRows().find(c.listed), std::string::npos) << pageRows();
    }
}

// Once an account whose token was refused is given one the service takes, its page lists the
// repositories again; it kept the refused reload's warning and no rows until asked by hand.
TEST_F(ServicesView, anAccountGivenAWorkingTokenListsItsRepositoriesAgain)
{
    const auto eve = account(QStringLiteral("eve"), "glpat-wrong-wrong-wrong");
    showView();
    select({QStringLiteral("eve")});
    ASSERT_EQ(repositoryRows().substr(0, 33), "An authentication error occurred.");

    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*eve);
    credentials.accessToken = QString::fromLatin1(Token);
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext())
                    .updateServiceAccount(eve, credentials, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    sidebar().reloadAccounts();
    settle();
    ASSERT_TRUE(eve->isValid());
    EXPECT_EQ(
        repositoryRows(),
        "Repositories [Create Repository…]\ncompiler — About compiler\nPrivate notes — <b>bold</b> plans");
}

// Refreshed from its menu, an account whose server fails inside says so in an alert: unlike a
// refused token or an unreachable host, the failure marks nothing that its rows would show.
TEST_F(ServicesView, aRefreshTheServerFailsInsideSaysSo)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    const auto alertsBefore = VLErrorController::sharedController().alerts().size();
    failsEverything = true;
    QMenu menu;
    sidebar().fillMenuForServiceAccounts(menu, {ada});
    QAction* refresh = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Refresh “ada”"))
            refresh = action;
    ASSERT_TRUE(refresh);
    refresh->trigger();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return VLErrorController::sharedController().alerts().size() > alertsBefore; }, 30000))
        << "the failed refresh said nothing";
    const QMessageBox* alert = VLErrorController::sharedController().alerts().last();
    EXPECT_EQ(alert->text(), QStringLiteral("Can't connect to service host"));
    EXPECT_TRUE(alert->informativeText().contains(QStringLiteral("internal server error")))
        << alert->informativeText().toStdString();
    EXPECT_TRUE(ada->isValid());
    EXPECT_FALSE(ada->isOffline());
}

// An account removed while its refresh runs is gone as asked: the refresh ending after it says
// nothing. It alerted "The record no longer exists." with the record's store address.
TEST_F(ServicesView, anAccountRemovedWhileItsRefreshRunsEndsWithoutAnAlert)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    const auto alertsBefore = VLErrorController::sharedController().alerts().size();
    QMenu menu;
    sidebar().fillMenuForServiceAccounts(menu, {ada});
    QAction* refresh = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Refresh “ada”"))
            refresh = action;
    ASSERT_TRUE(refresh);
    const auto requestsBefore = server.requests().size();
    holdsAnswers = true;
    refresh->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return server.requests().size() > requestsBefore; }, 30000));
    QAction* remove = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Remove “ada”…"))
            remove = action;
    ASSERT_TRUE(remove);
    remove->trigger();
    ASSERT_NO_FATAL_FAILURE(confirmAccountRemoval());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !row(QStringLiteral("ada")); }, 30000));
    holdsAnswers = false;
    settle();
    EXPECT_FALSE(row(QStringLiteral("ada")));
    EXPECT_EQ(VLErrorController::sharedController().alerts().size(), alertsBefore)
        << VLErrorController::sharedController().alerts().last()->informativeText().toStdString();
}

// An account removed while its repositories reload asks nothing more: the list's next pages went
// on being asked with the token just removed.
TEST_F(ServicesView, anAccountRemovedWhileItsListLoadsAsksForNoFurtherPage)
{
    for (int number = 0; number < 150; ++number)
        gitLab.addProject(1000 + number, QStringLiteral("tool-%1").arg(number));
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    QMenu menu;
    sidebar().fillMenuForServiceAccounts(menu, {ada});
    const auto item = [&](const QString& title) {
        for (QAction* action : menu.actions())
            if (action->text() == title)
                return action;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_TRUE(item(QStringLiteral("Remove “ada”…")));
    const auto pagesAsked = [&](const QByteArray& page) {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.target.startsWith("/api/v4/projects?") && request.target.contains(page);
        return count;
    };
    const int firstPagesBefore = pagesAsked("page=1&");
    holdsUserProjectLists = true;
    // Forced, so that the list is asked for again so soon after the first.
    VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(*ada, true, nullptr);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pagesAsked("page=1&") > firstPagesBefore; }, 30000));
    const int secondPagesBefore = pagesAsked("page=2&");
    item(QStringLiteral("Remove “ada”…"))->trigger();
    ASSERT_NO_FATAL_FAILURE(confirmAccountRemoval());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !row(QStringLiteral("ada")); }, 30000));
    holdsUserProjectLists = false;
    settle();
    EXPECT_EQ(pagesAsked("page=2&"), secondPagesBefore);
}

// A server of several API versions that fails every request is probed once for one reload of the
// accounts, not once for each of its actions (the account's profile, its groups, the page's list).
TEST_F(ServicesView, aFailedReloadOfTheAccountsProbesTheServerOnce)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    failsEverything = true;
    const auto probes = [] {
        int count = 0;
        for (const auto& activity : VLServiceActivityManager::sharedManager().activities())
            count += activity->name() == QStringLiteral("Detect Service API Version");
        return count;
    };
    const struct {
        const char* how;
        std::function<void()> reload;
    } cases[] = {
        {"Refresh in the account's menu",
         [&] {
             QMenu menu;
             sidebar().fillMenuForServiceAccounts(menu, {ada});
             for (QAction* action : menu.actions())
                 if (action->text() == QStringLiteral("Refresh “ada”"))
                     action->trigger();
         }},
        {"Reload, which asks for the shown page's list too",
         [&] { view->performAction(QStringLiteral("reload:"), nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const int before = probes();
        c.reload();
        settle();
        EXPECT_EQ(probes() - before, 1);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->close();
    }
}

// A reload the service's rate limit refuses says when to try again. The probe of the API version
// that follows asked the older API too, whose "not found" stood above the rows instead.
TEST_F(ServicesView, aRateLimitedReloadSaysWhenToTryAgainAndAsksNoOlderAPI)
{
    account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    ASSERT_EQ(repositoryRows().find("could not be reloaded"), std::string::npos) << repositoryRows();
    rateLimitsNewestAPI = true;
    view->detailViewController().reloadContentView();
    settle();
    EXPECT_EQ(repositoryRows().substr(0, repositoryRows().find('\n')),
              "The repositories could not be reloaded: The rate limit for the service has been reached. "
              "Please try again in 10 minutes.")
        << repositoryRows();
    EXPECT_EQ(requestCount(server, "/api/v3/user"), 0);
}

// The window becoming main reloads the accounts without an alert when the server fails inside:
// the alert of one reload, closing, made the window main again, and alerts piled up by the
// thousand while the server failed. The user's own refresh still says so, once.
TEST_F(ServicesView, aReloadAsTheWindowBecomesMainShowsNoAlertSoNoneLeadsToTheNext)
{
    const auto ada = account(QStringLiteral("ada"));
    const auto alertsBefore = VLErrorController::sharedController().alerts().size();
    failsEverything = true;
    showView();
    select({QStringLiteral("ada")});
    EXPECT_EQ(VLErrorController::sharedController().alerts().size(), alertsBefore);
    // The failed reload left the account due for another.
    const auto requestsBefore = server.requests().size();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return server.requests().size() > requestsBefore; }, 30000))
        << "nothing reloaded";
    settle();
    EXPECT_EQ(VLErrorController::sharedController().alerts().size(), alertsBefore);

    QMenu menu;
    sidebar().fillMenuForServiceAccounts(menu, {ada});
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Refresh “ada”"))
            action->trigger();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return VLErrorController::sharedController().alerts().size() > alertsBefore; }, 30000));
    // Its alert closing makes the window main again: that reload says nothing.
    VLErrorController::sharedController().alerts().last()->done(QMessageBox::Ok);
    QApplication::sendEvent(window.get(), &activate);
    settle();
    EXPECT_EQ(VLErrorController::sharedController().alerts().size(), alertsBefore);
}

// While the keyring keeps a new account's token waiting (its password prompt up; here a daemon that
// stopped answering), the window becoming main reloads every account: the new one is neither
// listed nor asked for before its token is filed, so no reload reads it without one.
TEST_F(ServicesView, anAccountBeingAddedShowsOnlyOnceTheKeyringHoldsItsToken)
{
    showView();
    VLServiceAccountCredentials credentials(Type::GitLabCEEE);
    credentials.serviceAPIURL = server.url();
    credentials.username = QStringLiteral("ada");
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
    credentials.accessToken = QString::fromLatin1(Token);
    HeldKeyringDaemon keyring;
    ASSERT_TRUE(keyring.hold());
    bool added = false;
    ErrorPtr outcome;
    VLServiceAccountManager(ManagedObjectContext::mainContext())
        .createServiceAccountFromServiceAccountCredentials(
            credentials, [&](const std::shared_ptr<VLServiceAccount>&, const ErrorPtr& error) {
                outcome = error;
                added = true;
            });
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    drainMainQueue();
    ErrorPtr error;
    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(mainContext(), &error);
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->isEmpty()) << "an account without its token is stored";
    EXPECT_EQ(VLServiceQueue::sharedQueue().queue().operationCount(), 0) << "a reload was queued";
    EXPECT_EQ(rows().toStdString(), "");

    keyring.release();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return added; }, 60000));
    EXPECT_EQ(outcome, nullptr) << describe(outcome);
    settle();
    EXPECT_EQ(rows().toStdString(),
              QStringLiteral("GitLab CE/EE (127.0.0.1:%1)[ada]").arg(server.url().port()).toStdString());
}

// Renamed while the keyring keeps the moved token waiting, the account keeps its old name, under
// which the keychain still holds its token, until the token is filed under the new one: a keyring
// that refused it then would have left the account under a name without its token.
TEST_F(ServicesView, anAccountRenamedWhileTheKeyringWaitsKeepsItsNameUntilTheTokenMoved)
{
    const auto ada = account(QStringLiteral("ada"));
    showView();
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    credentials.username = QStringLiteral("grace");
    HeldKeyringDaemon keyring;
    ASSERT_TRUE(keyring.hold());
    std::optional<ErrorPtr> outcome;
    VLServiceAccountManager(ManagedObjectContext::mainContext())
        .updateServiceAccount(ada, credentials, [&](const ErrorPtr& error) { outcome = error; });
    drainMainQueue();
    EXPECT_EQ(ada->username().toStdString(), "ada") << "renamed before the keychain took the token";
    EXPECT_FALSE(ada->hasChanges());

    keyring.release();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
    EXPECT_EQ(*outcome, nullptr) << describe(*outcome);
    EXPECT_EQ(ada->username().toStdString(), "grace");
    auto filed = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    ErrorPtr error;
    EXPECT_EQ(VLServiceAccountCredentialsManager(*ada->service()).store().accessToken(filed, &error),
              QString::fromLatin1(Token))
        << describe(error);
}

// Removing an account asks first, naming it; confirmed, the account leaves the sidebar and the
// store. The menus: eight entries for one account, one for two.
TEST_F(ServicesView, removesAnAccountAfterAskingAndOffersTheMenusOfTheAccountsPointedAt)
{
    const auto ada = account(QStringLiteral("ada"));
    const auto bob = account(QStringLiteral("bob%1"));
    showView();
    QMenu one;
    sidebar().fillMenuForServiceAccounts(one, {bob});
    QStringList titles;
    for (const QAction* action : one.actions())
        titles << (action->isSeparator() ? QStringLiteral("-")
                                         : action->text() + (action->isEnabled() ? "" : " (off)"));
    EXPECT_EQ(titles.join(QLatin1Char('|')).toStdString(),
              "Open “bob%1” in Browser|-|Edit “bob%1”…|Remove “bob%1”…|-|Refresh “bob%1”|-|"
              "Create Repository for “bob%1”…");
    QMenu two;
    sidebar().fillMenuForServiceAccounts(two, {ada, bob});
    ASSERT_EQ(two.actions().size(), 1);
    EXPECT_EQ(two.actions().first()->text(), QStringLiteral("Remove 2 Accounts…"));

    select({QStringLiteral("bob%1")});
    sidebar().performAction(QStringLiteral("delete:"), nullptr);
    auto* sheet = sidebar().serviceAccountController().dialogueWindowController();
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLServicesRemoveAccountsViewController*>(sheet->dialogueViewController());
    EXPECT_EQ(dialogue->messageTitle(), QStringLiteral("Remove Service Account"));
    // The service named too: an account of that name could be on another.
    EXPECT_TRUE(dialogue->messageText().startsWith(
        QStringLiteral("Removes the account “bob%1” of GitLab CE/EE (127.0.0.1:") +
        QString::number(server.url().port()) + QStringLiteral(") from Velto.")))
        << dialogue->messageText().toStdString();
    dialogue->submit();
    settle();
    EXPECT_EQ(rows(), QStringLiteral("GitLab CE/EE (127.0.0.1:%1)[ada[acme]]").arg(server.url().port()));
    ErrorPtr error;
    EXPECT_FALSE(VLServiceAccount::fetchServiceAccountWithUUID(bob->uuid(), mainContext(), &error));
}

// A key added on the service while the window was in the background is listed once the window is
// main again.
TEST_F(ServicesView, thePublicKeysPageReadsTheKeysAgainWhenTheWindowIsMainAgain)
{
    account(QStringLiteral("ada"));
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(page);
    const auto keyRows = [&] { return tableText(*page->tableView()).join(QLatin1Char('\n')); };
    ASSERT_FALSE(keyRows().contains(QStringLiteral("Added on the web"))) << keyRows().toStdString();

    gitLab.addPublicKey(6, QStringLiteral("Added on the web"), DesktopPublicKey);
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activated);
    settle();
    EXPECT_TRUE(keyRows().contains(QStringLiteral("Added on the web"))) << keyRows().toStdString();
}

// The keys of an account whose token was refused are not asked for; once the account is valid
// again (new credentials, then a reload), the page reads them rather than keep "No public keys".
TEST_F(ServicesView, thePublicKeysPageReadsTheKeysOnceTheAccountIsValidAgain)
{
    const auto eve = account(QStringLiteral("eve"), "glpat-wrong-wrong-wrong");
    gitLab.addPublicKey(6, QStringLiteral("Laptop"), DesktopPublicKey);
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("eve"));
    ASSERT_TRUE(page);
    const auto keyRows = [&] { return tableText(*page->tableView()).join(QLatin1Char('\n')); };
    ASSERT_TRUE(keyRows().startsWith(QStringLiteral("An authentication error occurred.")))
        << keyRows().toStdString();
    ASSERT_TRUE(keyRows().contains(QStringLiteral("No public keys"))) << keyRows().toStdString();

    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*eve);
    credentials.accessToken = QString::fromLatin1(Token);
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext())
                    .updateServiceAccount(eve, credentials, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    view->performAction(QStringLiteral("reload:"), nullptr);
    settle();
    ASSERT_TRUE(eve->isValid());
    EXPECT_TRUE(keyRows().contains(QStringLiteral("Laptop"))) << keyRows().toStdString();
    EXPECT_FALSE(keyRows().contains(QStringLiteral("authentication error"))) << keyRows().toStdString();
}

// Delete and Backspace in the sidebar ask to remove the selected account, as the Delete command does;
// cancelled, the account stays.
TEST_F(ServicesView, deleteOrBackspaceInTheSidebarAsksToRemoveTheSelectedAccount)
{
    const auto bob = account(QStringLiteral("bob"));
    showView();
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(int(key));
        select({QStringLiteral("bob")});
        QTest::keyClick(sidebar().outlineView(), key);
        auto* sheet = sidebar().serviceAccountController().dialogueWindowController();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->dialogueViewController()->messageText().startsWith(
            QStringLiteral("Removes the account “bob” of GitLab CE/EE")));
        sheet->dialogueViewController()->cancel();
        settle();
        ErrorPtr error;
        EXPECT_TRUE(VLServiceAccount::fetchServiceAccountWithUUID(bob->uuid(), mainContext(), &error));
    }
}

// A right click on an account outside the selection leaves the selection and the shown pane alone
// and opens that account's menu, ringing its row.
TEST_F(ServicesView, aRightClickOnAnotherAccountOpensItsMenuAndLeavesTheSelectionAlone)
{
    account(QStringLiteral("ada"));
    account(QStringLiteral("bob"));
    showView();
    select({QStringLiteral("ada")});
    const auto shownAccount = [this] {
        const auto& shown = view->detailViewController().serviceAccount();
        return view->contentPane() == view->detailViewController().view() && shown ? shown->username()
                                                                                   : QString();
    };
    ASSERT_EQ(shownAccount(), QStringLiteral("ada"));
    QTreeWidget* outline = sidebar().outlineView();
    expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(
        {outline, outline->visualItemRect(row(QStringLiteral("bob"))), QStringLiteral("Edit “bob”…"),
         shownAccount});
    settle();
}

// Create Repository on the page opens the account's sheet; what it hands back is created on the
// server in the namespace chosen and listed; the server's refusal is an alert on the window.
TEST_F(ServicesView, createsARepositoryFromThePageAndShowsTheServersRefusal)
{
    account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    auto& page = view->detailViewController().repositoriesViewController();
    createRepositoryThroughTheSheet(QStringLiteral("tools"), 0);
    EXPECT_TRUE(repositoriesPageText(page).contains(QStringLiteral("Private tools"))) << repositoryRows();
    EXPECT_EQ(gitLab.projectPaths().last(), QStringLiteral("ada/tools")) << "created on the server";

    // Known to the server only: the local check lets it through, the server refuses it in its words.
    gitLab.addProject(13, QStringLiteral("late"), 20);
    const auto alertsBefore = VLErrorController::sharedController().alerts().size();
    createRepositoryThroughTheSheet(QStringLiteral("late"), 1, QStringLiteral("Build scripts"));
    const auto alerts = VLErrorController::sharedController().alerts();
    ASSERT_EQ(alerts.size(), alertsBefore + 1);
    EXPECT_EQ(alerts.last()->text(), QStringLiteral("Can't create Repository with name “late”"));
    EXPECT_TRUE(alerts.last()->informativeText().contains(QStringLiteral("has already been taken")))
        << alerts.last()->informativeText().toStdString();

    // Dismissed, the alert gives the sheet back with what was typed and the namespace chosen.
    alerts.last()->done(QMessageBox::Ok);
    VLDialogueViewController* givenBack = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            const auto& shown = page.serviceRepositoryController()->dialogueWindowController();
            givenBack = shown ? shown->dialogueViewController() : nullptr;
            return givenBack && givenBack->view() && givenBack->view()->isVisible();
        },
        30000));
    const auto text = [&](const char* field) {
        return givenBack->view()->findChild<QLineEdit*>(QLatin1String(field))->text();
    };
    EXPECT_EQ(text("titleTextField"), QStringLiteral("late"));
    EXPECT_EQ(text("nameTextField"), QStringLiteral("late"));
    EXPECT_EQ(text("descriptionTextField"), QStringLiteral("Build scripts"));
    EXPECT_EQ(givenBack->view()->findChild<QComboBox*>(QStringLiteral("ownerPopUpButton"))->currentText(),
              QStringLiteral("acme"));
    EXPECT_TRUE(givenBack->submitButton()->isEnabled());
    givenBack->cancel();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !page.serviceRepositoryController()->dialogueWindowController(); }));
}

class ServicesViewLostWriteAnswers : public ServicesView,
                                     public testing::WithParamInterface<LoopbackHTTPServer::Reply::Loss> {};

// A create or delete whose answer was lost, or came as a success that cannot be read, says it may
// have been done, not that it failed, and the page is loaded again so that what the service did
// shows; nothing is sent twice. A delete answered with no body at all is simply done.
TEST_P(ServicesViewLostWriteAnswers, sayItMayHaveBeenDoneAndShowWhatTheServiceHolds)
{
    QTemporaryDir keyFolder;
    const SSHKeyPair key(keyFolder.filePath(QStringLiteral("laptop")));
    ASSERT_TRUE(key.isMade()) << key.error().toStdString();
    const QString keyPath = key.path();
    gitLab.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    auto& detail = view->detailViewController();
    const auto writes = [&] {
        int count = 0;
        for (const auto& request : server.requests())
            count += request.method != "GET";
        return count;
    };
    const auto lastAlert = [] {
        const auto alerts = VLErrorController::sharedController().alerts();
        return alerts.isEmpty() ? std::string()
                                : (alerts.last()->text() + QLatin1Char('\n') + alerts.last()->informativeText())
                                      .toStdString();
    };
    // The window is active again once a sheet ends, and reads the lists again then: each step waits
    // for its alert as well as for its rows.
    const auto alertCount = [] { return VLErrorController::sharedController().alerts().size(); };
    losesWriteAnswers = GetParam();

    auto& repositories = detail.repositoriesViewController();
    createRepositoryThroughTheSheet(QStringLiteral("tools"), 0);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return repositoriesPageText(repositories).contains(QStringLiteral("Private tools")) &&
                   alertCount() == 1;
        },
        30000))
        << repositoryRows();
    EXPECT_EQ(lastAlert(), "The Repository “tools” may have been created\n"
                           "The request reached the service, but its answer was lost or could not be "
                           "read. The repositories of account “ada” are being loaded again: check them "
                           "before you try again.");
    EXPECT_EQ(writes(), 1);

    ASSERT_TRUE(detail.showContentView(VLServicesDetailContentViewType::PublicKeys));
    settle();
    auto& keys = detail.publicKeysViewController();
    const auto keyRows = [&] { return tableText(*keys.tableView()).join(QLatin1Char('\n')).toStdString(); };
    auto* sheet = newPublicKeySheet(keys);
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLServicesPublicKeyViewController*>(sheet->dialogueViewController());
    QTest::keyClicks(dialogue->nameField(), QStringLiteral("Laptop"));
    dialogue->contentsField()->setPlainText(fileText(keyPath + QStringLiteral(".pub")));
    dialogue->submit();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return keyRows().find("Laptop\n") != std::string::npos && alertCount() == 2; }, 30000))
        << keyRows();
    EXPECT_EQ(lastAlert(), "The Public Key with title “Laptop” may have been created\n"
                           "The request reached the service, but its answer was lost or could not be "
                           "read. The Public Keys of account “ada” are being loaded again: check them "
                           "before you try again.");
    EXPECT_EQ(writes(), 2);

    QPushButton* deleteDesktop = nullptr;
    for (QWidget* cell : keys.tableView()->rowViews())
        if (auto* value = cell->findChild<QLabel*>(QStringLiteral("value"));
            value && value->text().startsWith(QStringLiteral("Desktop")))
            deleteDesktop = cell->findChild<QPushButton*>(QStringLiteral("deleteServicePublicKey:"));
    ASSERT_TRUE(deleteDesktop);
    keys.performAction(QStringLiteral("deleteServicePublicKey:"), deleteDesktop);
    sheet = keys.servicePublicKeyController()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    sheet->dialogueViewController()->submit();
    const bool deleteAnswerLost = GetParam() == LoopbackHTTPServer::Reply::Loss::Dropped;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            return keyRows().find("Desktop") == std::string::npos && alertCount() == 2 + deleteAnswerLost;
        },
        30000))
        << keyRows();
    EXPECT_EQ(writes(), 3);
    if (deleteAnswerLost) {
        EXPECT_EQ(lastAlert(), "The Public Key with title “Desktop” may have been deleted\n"
                               "The request reached the service, but its answer was lost or could not be "
                               "read. The Public Keys of the account are being loaded again: check them "
                               "before you try again.");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ServicesViewLostWriteAnswers,
                         testing::Values(LoopbackHTTPServer::Reply::Loss::Dropped,
                                         LoopbackHTTPServer::Reply::Loss::CutShort,
                                         LoopbackHTTPServer::Reply::Loss::NotJSON));

// A write refused with a token that expired since the lists were read names the token, as the
// account sheet does, rather than a user name and password the account never had.
TEST_F(ServicesView, aWriteRefusedWithAnExpiredTokenSaysToVerifyTheToken)
{
    QTemporaryDir keyFolder;
    const SSHKeyPair key(keyFolder.filePath(QStringLiteral("laptop")));
    ASSERT_TRUE(key.isMade()) << key.error().toStdString();
    const QString keyPath = key.path();
    gitLab.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    auto& detail = view->detailViewController();
    const auto alertCount = [] { return VLErrorController::sharedController().alerts().size(); };
    const auto lastAlert = [] {
        const auto alerts = VLErrorController::sharedController().alerts();
        return alerts.isEmpty()
                   ? std::string()
                   : (alerts.last()->text() + QLatin1Char('\n') + alerts.last()->informativeText())
                         .toStdString();
    };
    // Each refusal marks the account; a reload that the service answers would clear the mark.
    const auto validAgain = [&] {
        ada->setValid(true);
        ErrorPtr error;
        ASSERT_TRUE(ManagedObjectContext::mainContext()->save(&error));
        settle();
    };
    refusesWrites = true;

    createRepositoryThroughTheSheet(QStringLiteral("tools"), 0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return alertCount() == 1; }, 30000));
    EXPECT_EQ(lastAlert(), "Can't create Repository with name “tools”\n"
                           "Authentication with the server failed. Please verify your token.");
    VLErrorController::sharedController().alerts().last()->done(QMessageBox::Ok);
    settle();
    if (auto shown =
            detail.repositoriesViewController().serviceRepositoryController()->dialogueWindowController())
        shown->dialogueViewController()->cancel();
    validAgain();

    ASSERT_TRUE(detail.showContentView(VLServicesDetailContentViewType::PublicKeys));
    settle();
    auto& keys = detail.publicKeysViewController();
    auto* sheet = newPublicKeySheet(keys);
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLServicesPublicKeyViewController*>(sheet->dialogueViewController());
    QTest::keyClicks(dialogue->nameField(), QStringLiteral("Laptop"));
    dialogue->contentsField()->setPlainText(fileText(keyPath + QStringLiteral(".pub")));
    dialogue->submit();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return lastAlert().find("Public Key") != std::string::npos; }, 30000))
        << lastAlert();
    EXPECT_EQ(lastAlert(), "Can't create Public Key with title “Laptop”\n"
                           "Authentication with the server failed. Please verify your token.");
    VLErrorController::sharedController().alerts().last()->done(QMessageBox::Ok);
    settle();
    if (auto* shown = keys.servicePublicKeyController()->dialogueWindowController())
        shown->dialogueViewController()->cancel();
    validAgain();

    QPushButton* deleteDesktop = nullptr;
    for (QWidget* cell : keys.tableView()->rowViews())
        if (auto* value = cell->findChild<QLabel*>(QStringLiteral("value"));
            value && value->text().startsWith(QStringLiteral("Desktop")))
            deleteDesktop = cell->findChild<QPushButton*>(QStringLiteral("deleteServicePublicKey:"));
    ASSERT_TRUE(deleteDesktop);
    keys.performAction(QStringLiteral("deleteServicePublicKey:"), deleteDesktop);
    sheet = keys.servicePublicKeyController()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    sheet->dialogueViewController()->submit();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return lastAlert().find("delete") != std::string::npos; }, 30000))
        << lastAlert();
    EXPECT_EQ(lastAlert(), "Can't delete Public Key with title “Desktop”\n"
                           "Authentication with the server failed. Please verify your token.");
}

// An account's page opens in the browser only as http or https; the service's page stands in for
// an account without one.
TEST_F(ServicesView, opensAnAccountsWebPageOnlyAsAWebURL)
{
    RecordingURLOpener browser;
    const auto ada = account(QStringLiteral("ada"));
    VLServiceAccountController controller;
    ada->setWebURL(QUrl(QStringLiteral("https://gitlab.example.test/ada")));
    controller.openServiceAccountInBrowser(ada);
    ada->setWebURL(QUrl(QStringLiteral("javascript:alert(1)")));
    ada->service()->setWebURL(QUrl(QStringLiteral("file:///etc/passwd")));
    controller.openServiceAccountInBrowser(ada);
    ada->service()->setWebURL(QUrl(QStringLiteral("http://gitlab.example.test/")));
    controller.openServiceAccountInBrowser(ada);
    EXPECT_EQ(browser.openedURLs(), (QList<QUrl>{QUrl(QStringLiteral("https://gitlab.example.test/ada")),
                                                 QUrl(QStringLiteral("http://gitlab.example.test/"))}));
}

// The account routes of a main window select the account and open the page asked for; an unknown
// account changes nothing. The Public Keys page takes the window's search field.
// The pane's Open in Browser opens the shown account's own page, and only a web address.
TEST_F(ServicesView, thePanesHeaderOpensTheAccountsWebPage)
{
    RecordingURLOpener browser;
    const auto ada = account(QStringLiteral("ada"));
    const auto bob = account(QStringLiteral("bob"));
    showView();
    ada->setWebURL(QUrl(QStringLiteral("https://gitlab.example.test/ada")));
    bob->setWebURL(QUrl(QStringLiteral("javascript:alert(1)")));
    const auto& detail = view->detailViewController();
    select({QStringLiteral("bob")});
    EXPECT_FALSE(detail.openWebURLButton()->isEnabled());
    select({QStringLiteral("ada")});
    ASSERT_TRUE(detail.openWebURLButton()->isEnabled());
    QTest::mouseClick(detail.openWebURLButton(), Qt::LeftButton);
    EXPECT_EQ(browser.openedURLs(), QList<QUrl>{QUrl(QStringLiteral("https://gitlab.example.test/ada"))});
}

TEST_F(ServicesView, theAccountRoutesOpenThatAccountsPage)
{
    gitLab.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    account(QStringLiteral("ada"));
    const auto bob = account(QStringLiteral("bob"));
    VLServicesViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto controller = windows.createWindowController();
    const auto route = [&](const char* identifier, const QString& account) {
        const auto url = VLViewReferenceManager::sharedManager().viewReferenceURLForIdentifier(
            QString::fromLatin1(identifier), {{QStringLiteral("account"), account}});
        ASSERT_TRUE(url.has_value());
        controller->showViewForViewReferenceURL(*url);
    };
    controller->showWindow();
    route("mainView.Services.Account.Info", bob->uuid());
    settle();
    auto* shown = dynamic_cast<VLServicesViewController*>(
        controller->mainContentViewController().currentViewController());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->selectedServiceAccount(), bob);
    EXPECT_EQ(shown->detailViewController().selectedContentViewType(),
              VLServicesDetailContentViewType::Account);
    EXPECT_TRUE(tableText(*shown->detailViewController().accountViewController().tableView())
                    .contains(QStringLiteral("Username bob")));
    // The window names the account and the page, and stands at the page's own route.
    const auto routeOf = [&](const char* identifier, const QString& account) {
        return VLViewReferenceManager::sharedManager()
            .viewReferenceURLForIdentifier(QString::fromLatin1(identifier),
                                           {{QStringLiteral("account"), account}})
            .value_or(QUrl());
    };
    const auto navigation = controller->navigationController();
    EXPECT_EQ(controller->window()->windowTitle().toStdString(), "bob (GitLab CE/EE) – Account Settings");
    EXPECT_EQ(navigation->navigationURL(), routeOf("mainView.Services.Account.Info", bob->uuid()));

    route("mainView.Services.Account.Repositories", QStringLiteral("no-such-account"));
    settle();
    EXPECT_EQ(shown->selectedServiceAccount(), bob);
    EXPECT_EQ(shown->detailViewController().selectedContentViewType(),
              VLServicesDetailContentViewType::Account);

    // Switching pages by the segments moves the window on, and Back returns to the page before.
    const auto segment = [&](const QString& title) {
        QTabBar* segments = shown->detailViewController().segmentedControl();
        for (int index = 0; index < segments->count(); ++index)
            if (segments->tabText(index) == title)
                QTest::mouseClick(segments, Qt::LeftButton, {}, segments->tabRect(index).center());
        settle();
    };
    segment(QStringLiteral("Repositories"));
    EXPECT_EQ(controller->window()->windowTitle().toStdString(), "bob (GitLab CE/EE) – 2 Repositories");
    EXPECT_EQ(navigation->navigationURL(), routeOf("mainView.Services.Account.Repositories", bob->uuid()));
    controller->performAction(QStringLiteral("navigateBack:"), nullptr);
    settle();
    EXPECT_EQ(shown->detailViewController().selectedContentViewType(),
              VLServicesDetailContentViewType::Account);
    EXPECT_EQ(controller->window()->windowTitle().toStdString(), "bob (GitLab CE/EE) – Account Settings");

    // The Public Keys page is searched from the window's field, by name or fingerprint.
    route("mainView.Services.Account.PublicKeys", bob->uuid());
    settle();
    auto* search = VLSearchControllerManager::sharedManager().searchControllerForWindow(controller->window());
    ASSERT_TRUE(search && search->activeSearchScopeConfiguration());
    EXPECT_EQ(search->activeSearchScopeConfiguration()->searchScope().name(),
              QStringLiteral("Service Public Keys"));
    const auto keyRows = [&] {
        return tableText(*shown->detailViewController().publicKeysViewController().tableView())
            .join(QLatin1Char('\n'));
    };
    EXPECT_TRUE(keyRows().contains(QStringLiteral("Desktop"))) << keyRows().toStdString();
    EXPECT_EQ(controller->window()->windowTitle().toStdString(), "bob (GitLab CE/EE) – 1 Public Key");
    EXPECT_EQ(navigation->navigationURL(), routeOf("mainView.Services.Account.PublicKeys", bob->uuid()));
    search->performSearchWithText(QStringLiteral("Laptop"));
    settle();
    EXPECT_TRUE(keyRows().endsWith(QStringLiteral("No public keys"))) << keyRows().toStdString();
    // The placeholder starts where the heading above it, and the keys it stands for, start.
    const auto leftOf = [&](const QString& text) {
        VLSettingsTableView* table = shown->detailViewController().publicKeysViewController().tableView();
        for (const QLabel* label : table->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text)
                return label->mapTo(table, QPoint()).x();
        return -1;
    };
    EXPECT_GE(leftOf(QStringLiteral("Public Keys")), 0);
    EXPECT_EQ(leftOf(QStringLiteral("No public keys")), leftOf(QStringLiteral("Public Keys")));
    search->performSearchWithText(QStringLiteral("65:96:2d"));
    settle();
    EXPECT_TRUE(keyRows().contains(QStringLiteral("Desktop"))) << keyRows().toStdString();
    windows.closeAllWindows();
    windows.removeAllWindowControllers();
}

// The Public Keys page lists the account's keys with their fingerprints; Create Public Key checks
// the pasted text before anything is sent (a private key is refused), then the new key is listed;
// Delete… asks, then the key is gone from the service and the page.
// Tab in the new key's text goes on to the sheet's buttons: it typed a tab into the key, and a
// keyboard never left the field.
TEST_F(ServicesView, tabInANewPublicKeysTextGoesOnToTheSheetsButtons)
{
    account(QStringLiteral("ada"));
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(page);
    auto* sheet = newPublicKeySheet(*page);
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLServicesPublicKeyViewController*>(sheet->dialogueViewController());
    QApplication::setActiveWindow(dialogue->contentsField()->window());
    dialogue->contentsField()->setFocus();
    QTest::keyClicks(dialogue->contentsField(), DesktopPublicKey.trimmed());
    QTest::keyClick(dialogue->contentsField(), Qt::Key_Tab);
    EXPECT_FALSE(dialogue->contentsField()->hasFocus());
    EXPECT_EQ(dialogue->contentsField()->toPlainText().toStdString(), DesktopPublicKey.trimmed().toStdString());
    sheet->window()->close();
}

// While the pasted key is checked the sheet's fields take no input, as the account sheets' do; once
// the key is refused they take it again, the keyboard back in the key's text.
TEST_F(ServicesView, theNewPublicKeySheetsFieldsWaitForTheCheckOfTheKey)
{
    account(QStringLiteral("ada"));
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(page);
    auto* sheet = newPublicKeySheet(*page);
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLServicesPublicKeyViewController*>(sheet->dialogueViewController());
    QTest::keyClicks(dialogue->nameField(), QStringLiteral("Laptop"));
    dialogue->contentsField()->setPlainText(QStringLiteral("ssh-ed25519 AAAAnot-a-key laptop@home"));
    QApplication::setActiveWindow(dialogue->contentsField()->window());
    dialogue->contentsField()->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return dialogue->contentsField()->hasFocus(); }));
    dialogue->submit();
    ASSERT_EQ(dialogue->progressMessage(), QStringLiteral("Validating Key Format…"));
    EXPECT_FALSE(dialogue->nameField()->isEnabled());
    EXPECT_FALSE(dialogue->contentsField()->isEnabled());
    QTest::keyClicks(dialogue->nameField(), QStringLiteral("-typed-meanwhile"));
    EXPECT_EQ(dialogue->nameField()->text().toStdString(), "Laptop");

    ASSERT_TRUE(pumpMainQueueUntil([&] { return dialogue->progressMessage().isEmpty(); }));
    EXPECT_TRUE(dialogue->errorMessage().startsWith(QStringLiteral("The text is not one public SSH key")))
        << dialogue->errorMessage().toStdString();
    EXPECT_TRUE(dialogue->nameField()->isEnabled());
    EXPECT_TRUE(dialogue->contentsField()->isEnabled());
    EXPECT_TRUE(dialogue->contentsField()->hasFocus());
    sheet->window()->close();
}

// The Create Public Key sheet's labels stand against their fields, as on the other sheets; they
// stood at the left edge, "Name:" and "Key:" each its own distance from its field.
TEST_F(ServicesView, theNewPublicKeySheetsLabelsStandAgainstTheirFields)
{
    account(QStringLiteral("ada"));
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(page);
    auto* sheet = newPublicKeySheet(*page);
    ASSERT_TRUE(sheet);
    const QStringList gaps = labelGaps(sheet->dialogueViewController()->view());
    EXPECT_EQ(gaps.size(), 2) << gaps.join(u',').toStdString();
    EXPECT_TRUE(isOneGap(gaps)) << gaps.join(u',').toStdString();
    sheet->window()->close();
}

// A key's Delete… shows only under the pointer, and hidden it took no focus: Tab from Create Public
// Key now reaches it through its row and shows it, Space asks to delete that key, and Shift+Tab goes
// back to Create Public Key.
TEST_F(ServicesView, tabReachesAKeysDeleteButtonWhichShowsWhileTheKeyboardIsOnIt)
{
    gitLab.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    account(QStringLiteral("ada"));
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(page);
    VLSettingsTableView& table = *page->tableView();
    ASSERT_EQ(table.rowViews().size(), 2);
    auto* create = table.rowViews()[0]->findChild<QPushButton*>(QStringLiteral("createServicePublicKey:"));
    auto* remove = table.rowViews()[1]->findChild<QPushButton*>(QStringLiteral("deleteServicePublicKey:"));
    ASSERT_TRUE(create && remove);
    EXPECT_FALSE(remove->isVisible());
    QApplication::setActiveWindow(table.window());
    create->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(create->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(remove->isVisible());
    EXPECT_TRUE(remove->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(create->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_FALSE(remove->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(remove->hasFocus());
    QTest::keyClick(remove, Qt::Key_Space);
    auto* sheet = page->servicePublicKeyController()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dialogueViewController()->messageText(),
              QStringLiteral("This will delete the public key “Desktop” from your GitLab CE/EE service account. "
                             "This cannot be undone."));
    sheet->window()->close();
}

// A sheet of the Public Keys page opened from the keyboard and cancelled: once the page has read
// the keys again, the keyboard is back on the list, on the button that opened the sheet when its
// row still shows it, rather than on the first control of the window.
TEST_F(ServicesView, theKeyboardIsBackOnTheKeysListAfterItsSheetEnds)
{
    gitLab.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    account(QStringLiteral("ada"));
    VLServicesPublicKeysViewController* page = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(page);
    VLSettingsTableView& table = *page->tableView();
    struct Case {
        int row;
        const char* button;
        // The control that has the keyboard afterwards; the list itself when empty.
        const char* focused;
    };
    const QList<Case> cases = {
        {0, "createServicePublicKey:", "createServicePublicKey:"},
        {1, "deleteServicePublicKey:", ""},
    };
    for (const Case& one : cases) {
        ASSERT_EQ(table.rowViews().size(), 2);
        QApplication::setActiveWindow(table.window());
        auto* button = table.rowViews()[one.row]->findChild<QPushButton*>(QLatin1String(one.button));
        ASSERT_TRUE(button) << one.button;
        // Tab from the first row's button reaches the next row's, which shows only then.
        table.rowViews()[0]
            ->findChild<QPushButton*>(QStringLiteral("createServicePublicKey:"))
            ->setFocus(Qt::TabFocusReason);
        for (int row = 0; row < one.row; ++row)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(button->hasFocus()) << one.button;
        QTest::keyClick(button, Qt::Key_Space);
        auto* sheet = page->servicePublicKeyController()->dialogueWindowController();
        ASSERT_TRUE(sheet) << one.button;
        QTest::mouseClick(sheet->dialogueViewController()->cancelButton(), Qt::LeftButton);
        QApplication::setActiveWindow(table.window());
        settle();
        QWidget* focus = table.window()->focusWidget();
        ASSERT_TRUE(focus) << one.button;
        if (*one.focused)
            EXPECT_EQ(focus->objectName().toStdString(), one.focused) << one.button;
        else
            EXPECT_EQ(focus, &table) << focus->objectName().toStdString();
        EXPECT_TRUE(focus == &table || table.isAncestorOf(focus)) << focus->objectName().toStdString();
    }
}

TEST_F(ServicesView, managesAnAccountsPublicKeys)
{
    QTemporaryDir keyFolder;
    const SSHKeyPair key(keyFolder.filePath(QStringLiteral("laptop")));
    ASSERT_TRUE(key.isMade()) << key.error().toStdString();
    const QString keyPath = key.path();
    const auto read = fileText;
    gitLab.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    account(QStringLiteral("ada"));
    auto* shownPage = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(shownPage);
    auto& page = *shownPage;
    const auto pageRows = [&] { return tableText(*page.tableView()).join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(pageRows(),
              "Public Keys [Create Public Key]\n"
              "Desktop\n65:96:2d:fc:e8:d5:a9:11:64:0c:0f:ea:00:6e:5b:bd\ncreated 2024-05-06 [Delete…]")
        << pageRows();
    const QLabel* keyImage = page.tableView()->rowViews().at(1)->findChild<QLabel*>(QStringLiteral("image"));
    ASSERT_TRUE(keyImage);
    EXPECT_EQ(keyImage->pixmap().toImage(),
              VLViewStyles::styles<VLServicesViewStyles>().sshKeyImage.pixmap(QSize(24, 24)).toImage());
    // The key's icon starts where the heading's text does, its text right after the icon.
    const QLabel* heading = page.tableView()->rowViews().at(0)->findChild<QLabel*>(QStringLiteral("title"));
    const QLabel* keyText = page.tableView()->rowViews().at(1)->findChild<QLabel*>(QStringLiteral("value"));
    ASSERT_TRUE(heading && keyText);
    const auto left = [](const QLabel* label) {
        return label->mapTo(label->window(), label->contentsRect().topLeft()).x();
    };
    EXPECT_LE(qAbs(left(keyImage) - left(heading)), 4) << left(keyImage) << " " << left(heading);
    EXPECT_LE(left(keyText) - (left(keyImage) + keyImage->width()), 12) << left(keyText);

    auto* sheet = newPublicKeySheet(page);
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLServicesPublicKeyViewController*>(sheet->dialogueViewController());
    EXPECT_EQ(dialogue->messageTitle(), QStringLiteral("Create GitLab CE/EE Public Key"));
    EXPECT_EQ(dialogue->messageText(),
              QStringLiteral("Creates a new public key for your GitLab CE/EE account “ada”."));
    EXPECT_EQ(dialogue->icon().pixmap(64, 64).toImage(),
              VLServicesImageViewHelpers::serviceLogoImageForServiceType(Type::GitLabCEEE)
                  .pixmap(64, 64)
                  .toImage());
    QTest::keyClicks(dialogue->nameField(), QStringLiteral("Laptop"));
    // A key the account has already, under another comment, is refused before anything is sent.
    dialogue->contentsField()->setPlainText(DesktopPublicKey.chopped(4) + QStringLiteral("laptop@home\n"));
    EXPECT_EQ(dialogue->errorMessage(), QStringLiteral("This public key already exists"));
    EXPECT_FALSE(dialogue->validatesSubmitButton());
    dialogue->contentsField()->setPlainText(read(keyPath));
    EXPECT_TRUE(dialogue->errorMessage().isEmpty());
    dialogue->submit();
    EXPECT_EQ(dialogue->progressMessage(), QStringLiteral("Validating Key Format…"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return dialogue->progressMessage().isEmpty(); }));
    EXPECT_TRUE(dialogue->errorMessage().startsWith(QStringLiteral("The text is not one public SSH key")))
        << dialogue->errorMessage().toStdString();
    EXPECT_EQ(gitLab.publicKeys().size(), 1);

    dialogue->contentsField()->setPlainText(read(keyPath + QStringLiteral(".pub")));
    dialogue->submit();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return gitLab.publicKeys().size() == 2; }, 30000));
    settle();
    EXPECT_NE(pageRows().find("Laptop\n"), std::string::npos) << pageRows();

    QPushButton* deleteDesktop = nullptr;
    for (QWidget* cell : page.tableView()->rowViews())
        if (cell->findChild<QLabel*>(QStringLiteral("value")) &&
            cell->findChild<QLabel*>(QStringLiteral("value"))->text().startsWith(QStringLiteral("Desktop")))
            deleteDesktop = cell->findChild<QPushButton*>(QStringLiteral("deleteServicePublicKey:"));
    ASSERT_TRUE(deleteDesktop);
    page.performAction(QStringLiteral("deleteServicePublicKey:"), deleteDesktop);
    sheet = page.servicePublicKeyController()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dialogueViewController()->messageText(),
              QStringLiteral(
                  "This will delete the public key “Desktop” from your GitLab CE/EE service account. This "
                  "cannot be undone."));
    sheet->dialogueViewController()->submit();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return gitLab.publicKeys().size() == 1; }, 30000));
    settle();
    EXPECT_EQ(pageRows().find("Desktop"), std::string::npos) << pageRows();
}

// A Beanstalk account has its Public Keys page too: its user's keys with their fingerprints; a
// created key is listed, a key the service refuses is told in the service's words, Delete… asks,
// then the key is gone from the service and the page.
TEST_F(ServicesView, managesABeanstalkAccountsPublicKeys)
{
    QTemporaryDir keyFolder;
    const SSHKeyPair key(keyFolder.filePath(QStringLiteral("laptop")));
    ASSERT_TRUE(key.isMade()) << key.error().toStdString();
    const QString keyPath = key.path();
    const QString publicKey = fileText(keyPath + QStringLiteral(".pub"));
    ASSERT_FALSE(publicKey.isEmpty());

    BeanstalkDialect beanstalk(QStringLiteral("ada"), Token);
    beanstalk.setUser(1, QStringLiteral("Ada Lovelace"));
    beanstalk.addPublicKey(5, QStringLiteral("Desktop"), DesktopPublicKey);
    LoopbackHTTPServer beanstalkServer([&](const auto& request) { return beanstalk.answer(request); });
    account(QStringLiteral("ada"), Token, beanstalkServer.url().resolved(QUrl(QStringLiteral("/api"))),
            Type::Beanstalk);
    auto* shownPage = showPublicKeysPage(QStringLiteral("ada"));
    ASSERT_TRUE(shownPage);
    auto& page = *shownPage;
    const auto pageRows = [&] { return tableText(*page.tableView()).join(QLatin1Char('\n')).toStdString(); };
    EXPECT_EQ(pageRows(),
              "Public Keys [Create Public Key]\n"
              "Desktop\n65:96:2d:fc:e8:d5:a9:11:64:0c:0f:ea:00:6e:5b:bd\ncreated 2024-05-06 [Delete…]")
        << pageRows();

    const auto create = [&](const QString& name, const QString& contents) {
        auto* sheet = newPublicKeySheet(page);
        ASSERT_TRUE(sheet);
        auto* dialogue = static_cast<VLServicesPublicKeyViewController*>(sheet->dialogueViewController());
        EXPECT_EQ(dialogue->messageTitle(), QStringLiteral("Create Beanstalk Public Key"));
        QTest::keyClicks(dialogue->nameField(), name);
        dialogue->contentsField()->setPlainText(contents);
        dialogue->submit();
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return !page.servicePublicKeyController()->dialogueWindowController(); }, 30000));
        settle();
    };
    create(QStringLiteral("Laptop"), publicKey);
    ASSERT_EQ(beanstalk.publicKeys().size(), 2);
    EXPECT_EQ(beanstalk.publicKeys().last().value(QStringLiteral("content")).toString(), publicKey.trimmed());
    EXPECT_NE(pageRows().find("Laptop\n"), std::string::npos) << pageRows();
    saveScreenshot(window.get(), QStringLiteral("services-beanstalk-public-keys.png"));

    // A key the page lists already is refused before anything is sent.
    auto* again = newPublicKeySheet(page);
    ASSERT_TRUE(again);
    auto* againDialogue = static_cast<VLServicesPublicKeyViewController*>(again->dialogueViewController());
    QTest::keyClicks(againDialogue->nameField(), QStringLiteral("Again"));
    againDialogue->contentsField()->setPlainText(publicKey);
    EXPECT_EQ(againDialogue->errorMessage(), QStringLiteral("This public key already exists"));
    EXPECT_FALSE(againDialogue->validatesSubmitButton());
    againDialogue->cancel();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !page.servicePublicKeyController()->dialogueWindowController(); }));

    // One the service has but the page does not list yet is refused in the service's words.
    QTemporaryDir otherKeyFolder;
    const SSHKeyPair otherKeyPair(otherKeyFolder.filePath(QStringLiteral("laptop")));
    const QString otherKey = QString::fromUtf8(otherKeyPair.publicKey());
    ASSERT_FALSE(otherKey.isEmpty());
    beanstalk.addPublicKey(7, QStringLiteral("Elsewhere"), otherKey.trimmed());
    const auto alertsBefore = VLErrorController::sharedController().alerts().size();
    create(QStringLiteral("Again"), otherKey);
    const auto alerts = VLErrorController::sharedController().alerts();
    ASSERT_EQ(alerts.size(), alertsBefore + 1);
    EXPECT_EQ(alerts.last()->text(), QStringLiteral("Can't create Public Key with title “Again”"));
    EXPECT_EQ(alerts.last()->informativeText(), QStringLiteral("Content has already been taken"));
    EXPECT_EQ(beanstalk.publicKeys().size(), 3);
    // Dismissed, the alert gives the form back with what was typed.
    alerts.last()->done(QMessageBox::Ok);
    VLServicesPublicKeyViewController* givenBack = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            auto* shown = page.servicePublicKeyController()->dialogueWindowController();
            givenBack = shown
                            ? static_cast<VLServicesPublicKeyViewController*>(shown->dialogueViewController())
                            : nullptr;
            return givenBack && givenBack->view() && givenBack->view()->isVisible();
        },
        30000));
    EXPECT_EQ(givenBack->nameField()->text(), QStringLiteral("Again"));
    EXPECT_EQ(givenBack->contentsField()->toPlainText(), otherKey.trimmed());
    givenBack->cancel();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !page.servicePublicKeyController()->dialogueWindowController(); }));

    QPushButton* deleteDesktop = nullptr;
    for (QWidget* cell : page.tableView()->rowViews())
        if (cell->findChild<QLabel*>(QStringLiteral("value")) &&
            cell->findChild<QLabel*>(QStringLiteral("value"))->text().startsWith(QStringLiteral("Desktop")))
            deleteDesktop = cell->findChild<QPushButton*>(QStringLiteral("deleteServicePublicKey:"));
    ASSERT_TRUE(deleteDesktop);
    page.performAction(QStringLiteral("deleteServicePublicKey:"), deleteDesktop);
    auto* sheet = page.servicePublicKeyController()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(
        sheet->dialogueViewController()->messageText(),
        QStringLiteral("This will delete the public key “Desktop” from your Beanstalk service account. This "
                       "cannot be undone."));
    sheet->dialogueViewController()->submit();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return beanstalk.publicKeys().size() == 2; }, 30000));
    settle();
    EXPECT_EQ(pageRows().find("Desktop"), std::string::npos) << pageRows();
    EXPECT_NE(pageRows().find("Laptop\n"), std::string::npos) << pageRows();
}

// The Account page reads what is known of the account in the settings table's rows: a user's
// settings with Edit, what the service told of it and the Git connection settings (the key's
// path under home with a tilde, Edit and Unset; without one "None" and Set); an organisation
// neither warnings, nor Edit, nor the Git connection rows; a refused token its warning first.
TEST_F(ServicesView, theAccountPageListsTheAccountsSettingsAndConnection)
{
    const auto ada = account(QStringLiteral("ada"));
    account(QStringLiteral("eve"), "glpat-wrong-wrong-wrong");
    showView();
    const auto accountRows = [&](const QString& title) {
        select({title});
        EXPECT_TRUE(view->detailViewController().showContentView(VLServicesDetailContentViewType::Account));
        settle();
        return tableText(*view->detailViewController().accountViewController().tableView())
            .join(QLatin1Char('\n'))
            .toStdString();
    };
    const std::string host = server.url().toString().toStdString() + "/";
    EXPECT_EQ(accountRows(QStringLiteral("ada")),
              "Account Settings [Edit]\nService GitLab CE/EE (" + server.url().authority().toStdString() +
                  ")\nAuthentication Personal Access Token\nHost " + host +
                  "\nUsername ada\nAccount Info\nFull Name Ada Lovelace\nEmail Address ada@example.test\nGit "
                  "Connection "
                  "Settings\nDefault Clone Protocol\nHTTP(S) Authentication Account Password\nPrivate SSH "
                  "Key None [Set]");

    ErrorPtr error;
    ASSERT_TRUE(
        VLServiceAccountManager(ManagedObjectContext::mainContext())
            .setPrivateSSHKey(QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral(".ssh/id_ed25519"))),
                              ada, &error));
    settle();
    EXPECT_NE(accountRows(QStringLiteral("ada")).find("Private SSH Key ~/.ssh/id_ed25519 [Edit|Unset]"),
              std::string::npos);

    EXPECT_EQ(accountRows(QStringLiteral("acme")),
              "Account Settings\nService GitLab CE/EE (" + server.url().authority().toStdString() +
                  ")\nHost " + host + "\nUsername acme\nAccount Info\nFull Name ACME\nEmail Address");
    const std::string refused = "An authentication error occurred. The service said: “401 Unauthorized” "
                                "[Edit Account Credentials]\nAccount Settings [Edit]";
    EXPECT_EQ(accountRows(QStringLiteral("eve")).substr(0, refused.size()), refused);
}

// A custom server has no API to prove an account later: the one its sheet proved reads as usable.
TEST_F(ServicesView, aCustomServerAccountFromProvenCredentialsShowsNoAuthenticationError)
{
    VLServiceAccountCredentials credentials(Type::Custom);
    credentials.serviceAPIURL = QUrl(QStringLiteral("http://127.0.0.1:1/git/project"));
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::BasicAuth;
    credentials.username = QStringLiteral("ann");
    credentials.password = QStringLiteral("s3cret");
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext())
                    .createServiceAccountFromServiceAccountCredentials(credentials, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    showView();
    select({QStringLiteral("ann")});
    ASSERT_TRUE(view->detailViewController().showContentView(VLServicesDetailContentViewType::Account));
    settle();
    const QStringList rows = tableText(*view->detailViewController().accountViewController().tableView());
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), QStringLiteral("Account Settings [Edit]")) << rows.join('\n').toStdString();
}

// An account whose host is edited moves under its new server's row and stays selected, its pages shown.
TEST_F(ServicesView, anAccountEditedOntoAnotherHostStaysSelected)
{
    VLServiceAccountCredentials credentials(Type::Custom);
    credentials.serviceAPIURL = QUrl(QStringLiteral("http://127.0.0.1:1/git/project"));
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::BasicAuth;
    credentials.username = QStringLiteral("ann");
    credentials.password = QStringLiteral("s3cret");
    const VLServiceAccountManager manager(ManagedObjectContext::mainContext());
    ErrorPtr error;
    const auto ann = manager.createServiceAccountFromServiceAccountCredentials(credentials, &error);
    ASSERT_TRUE(ann) << (error ? error->debugDescription().toStdString() : std::string());
    showView();
    select({QStringLiteral("ann")});
    ASSERT_EQ(view->contentPane(), view->detailViewController().view());

    credentials.serviceAPIURL = QUrl(QStringLiteral("http://127.0.0.2:1/git/project"));
    ASSERT_TRUE(manager.updateServiceAccount(ann, credentials, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    settle();
    EXPECT_EQ(rows().toStdString(), "Custom Server (127.0.0.2:1)[ann]");
    ASSERT_TRUE(row(QStringLiteral("ann")));
    EXPECT_TRUE(row(QStringLiteral("ann"))->isSelected());
    EXPECT_EQ(sidebar().selectedObjects(), QList<std::shared_ptr<VLServiceAccount>>{ann});
    EXPECT_EQ(view->contentPane(), view->detailViewController().view());
    EXPECT_EQ(view->detailViewController().serviceAccount(), ann);
}

// A server's row, cut short in a narrow sidebar, keeps the host and port its title ends in and
// shows its whole title as its tooltip; an account's row shows the account's full name.
TEST_F(ServicesView, aServersRowShowsItsWholeTitleAsItsTooltip)
{
    account(QStringLiteral("ada"));
    showView();
    const QString title = QStringLiteral("GitLab CE/EE (127.0.0.1:%1)").arg(server.url().port());
    ASSERT_TRUE(row(title));
    EXPECT_EQ(row(title)->treeWidget()->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(row(title)->toolTip(0), title);
    ASSERT_TRUE(row(QStringLiteral("ada")));
    EXPECT_EQ(row(QStringLiteral("ada"))->toolTip(0), QStringLiteral("Ada Lovelace"));
}

// The Repositories page of an account whose host is edited lists the new host's repositories; it
// kept the old host's until the account was selected again.
TEST_F(ServicesView, anAccountEditedOntoAnotherHostListsThatHostsRepositories)
{
    GitLabDialect moved{Token};
    moved.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    moved.addProject(30, QStringLiteral("relocated"));
    LoopbackHTTPServer movedServer([&](const auto& request) { return moved.answer(request); });
    moved.setHost(movedServer.url());
    const auto ada = account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    ASSERT_EQ(
        repositoryRows(),
        "Repositories [Create Repository…]\ncompiler — About compiler\nPrivate notes — <b>bold</b> plans");

    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*ada);
    credentials.serviceAPIURL = movedServer.url();
    credentials.accessToken = QString::fromLatin1(Token);
    ErrorPtr error;
    ASSERT_TRUE(VLServiceAccountManager(ManagedObjectContext::mainContext()).updateServiceAccount(ada, credentials, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    settle();
    ASSERT_EQ(view->detailViewController().serviceAccount(), ada);
    EXPECT_EQ(repositoryRows(), "Repositories [Create Repository…]\nrelocated — About relocated");
}

// The strip under the toolbar switches the selected account's pages and sends the command of the
// page shown; Remove Accounts asks to remove the selected accounts.
TEST_F(ServicesView, theTouchBarStripSwitchesTheAccountsPagesAndSendsThePagesCommands)
{
    const auto ada = account(QStringLiteral("ada"));
    account(QStringLiteral("bob"));
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip),
                                                  true);
    VLServicesViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto controller = windows.createWindowController();
    controller->updateTouchBarStripVisibility();
    controller->showWindow();
    const auto url = VLViewReferenceManager::sharedManager().viewReferenceURLForIdentifier(
        QStringLiteral("mainView.Services.Account.Repositories"), {{QStringLiteral("account"), ada->uuid()}});
    ASSERT_TRUE(url.has_value());
    controller->showViewForViewReferenceURL(*url);
    settle();
    auto* shown = dynamic_cast<VLServicesViewController*>(
        controller->mainContentViewController().currentViewController());
    ASSERT_NE(shown, nullptr);
    const VLTouchBarStripView* strip = controller->touchBarStrip();
    const auto button = [&](const char* name) {
        return shownChild<QToolButton>(strip, VLServicesTouchBarController::identifier(name));
    };
    // Per button its text, " (off)" when disabled and " *" for the segment selected.
    const auto buttons = [&] {
        QStringList states;
        for (const char* name : {"ServiceSectionRepositoriesItem", "ServiceSectionPublicKeysItem",
                                 "ServiceSectionAccountItem", "CreateRepositoryItem", "CreatePubicKeyItem",
                                 "EditServiceAccountItem", "RemoveServiceAccountsItem"}) {
            const QToolButton* shownButton = button(name);
            states << (!shownButton ? QStringLiteral("-")
                                    : shownButton->text() + (shownButton->isEnabled() ? "" : " (off)") +
                                          (shownButton->isChecked() ? " *" : ""));
        }
        return states.join(QLatin1Char('|'));
    };
    {
        const QString expected = QStringLiteral("Repositories *|Public Keys|Account|Create Repository|"
                                                "Create Public Key (off)|Edit Account (off)|Remove Accounts");
        pumpMainQueueUntil([&] { return buttons() == expected; });
        EXPECT_EQ(buttons(), expected);
    }

    QTest::mouseClick(button("ServiceSectionPublicKeysItem"), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return shown->detailViewController().selectedContentViewType() ==
               VLServicesDetailContentViewType::PublicKeys;
    }));
    {
        const QString expected = QStringLiteral("Repositories|Public Keys *|Account|Create Repository (off)|"
                                                "Create Public Key|Edit Account (off)|Remove Accounts");
        pumpMainQueueUntil([&] { return buttons() == expected; });
        EXPECT_EQ(buttons(), expected);
    }
    saveScreenshot(controller->window(), QStringLiteral("services-touch-bar-strip.png"));
    QTest::mouseClick(button("CreatePubicKeyItem"), Qt::LeftButton);
    VLDialogueWindowController* sheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return (sheet = shown->detailViewController()
                            .publicKeysViewController()
                            .servicePublicKeyController()
                            ->dialogueWindowController());
    })) << qPrintable(buttons());
    EXPECT_EQ(sheet->dialogueViewController()->messageTitle(),
              QStringLiteral("Create GitLab CE/EE Public Key"));
    sheet->dialogueViewController()->cancel();
    settle();

    QTest::mouseClick(button("ServiceSectionAccountItem"), Qt::LeftButton);
    {
        const QString expected = QStringLiteral("Repositories|Public Keys|Account *|Create Repository (off)|"
                                                "Create Public Key (off)|Edit Account|Remove Accounts");
        pumpMainQueueUntil([&] { return buttons() == expected; });
        EXPECT_EQ(buttons(), expected);
    }

    QTreeWidget* outline = shown->sidebarViewController().outlineView();
    for (const QString& title : {QStringLiteral("ada"), QStringLiteral("bob")})
        outline->findItems(title, Qt::MatchExactly | Qt::MatchRecursive).first()->setSelected(true);
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return button("RemoveServiceAccountsItem") && button("RemoveServiceAccountsItem")->isEnabled() &&
               !button("CreateRepositoryItem")->isEnabled();
    })) << qPrintable(buttons());
    QTest::mouseClick(button("RemoveServiceAccountsItem"), Qt::LeftButton);
    // The sidebar answers while it has the focus, else the view.
    VLDialogueWindowController* removal = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        removal = shown->sidebarViewController().serviceAccountController().dialogueWindowController();
        if (!removal)
            removal = shown->serviceAccountController().dialogueWindowController();
        return removal != nullptr;
    }));
    EXPECT_EQ(removal->dialogueViewController()->messageText(),
              QStringLiteral("Removes the selected service accounts from Velto."));
    removal->dialogueViewController()->cancel();
    settle();

    // With no account selected no page command has anything to act on.
    outline->clearSelection();
    settle();
    const QString noAccount =
        QStringLiteral("Repositories (off)|Public Keys (off)|Account (off)|"
                       "Create Repository (off)|Create Public Key (off)|Edit Account (off)");
    const auto pageButtons = [&] {
        return buttons().section(QLatin1Char('|'), 0, 5).remove(QStringLiteral(" *"));
    };
    pumpMainQueueUntil([&] { return pageButtons() == noAccount; });
    EXPECT_EQ(pageButtons(), noAccount);
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip),
                                                  false);
    windows.closeAllWindows();
    windows.removeAllWindowControllers();
}

// A Repositories page opened by its route in a new window, as a window is restored, stands its
// header with Create Repository… above the list, whole, as a page chosen in the sidebar does.
TEST_F(ServicesView, aRestoredRepositoriesPageShowsItsHeaderAboveTheList)
{
    const auto ada = account(QStringLiteral("ada"));
    VLServicesViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto controller = windows.createWindowController();
    const auto url = VLViewReferenceManager::sharedManager().viewReferenceURLForIdentifier(
        QStringLiteral("mainView.Services.Account.Repositories"), {{QStringLiteral("account"), ada->uuid()}});
    ASSERT_TRUE(url.has_value());
    controller->showViewForViewReferenceURL(*url);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    settle();
    expectRepositoriesHeaderAboveTheList(*controller);
    windows.closeAllWindows();
    windows.removeAllWindowControllers();
}

// A window restored at start on an account's Repositories page, whose repositories the store holds
// from before, stands the page's header with Create Repository… above the list from its first
// paint on, at the size it was saved with and maximised alike.
TEST_F(ServicesView, aRepositoriesPageRestoredWithItsWindowShowsItsHeaderAboveTheList)
{
    const auto ada = account(QStringLiteral("ada"));
    VLServicesViewController::registerContentViewControllerFactory();
    auto& windows = VLMainWindowControllerManager::sharedManager();
    const auto url = VLViewReferenceManager::sharedManager().viewReferenceURLForIdentifier(
        QStringLiteral("mainView.Services.Account.Repositories"), {{QStringLiteral("account"), ada->uuid()}});
    ASSERT_TRUE(url.has_value());
    const QString state = folders.path(QStringLiteral("WindowState.json"));
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximised" : "at its size");
        {
            const auto saved = windows.createWindowController();
            saved->showViewForViewReferenceURL(*url);
            saved->window()->setGeometry(80, 60, 820, 520);
            if (maximized)
                saved->window()->showMaximized();
            else
                saved->showWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(saved->window()));
            settle();
            ASSERT_TRUE(VLWindowRestorationController::saveWindowState(state));
            windows.closeAllWindows();
            windows.removeAllWindowControllers();
            drainMainQueue();
        }
        ASSERT_EQ(VLWindowRestorationController::restoreWindows(state), 1);
        const auto restored = windows.mainWindowControllers().value(0);
        ASSERT_TRUE(restored);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(restored->window()));
        QCoreApplication::processEvents();
        expectRepositoriesHeaderAboveTheList(*restored);
        settle();
        expectRepositoriesHeaderAboveTheList(*restored);
        windows.closeAllWindows();
        windows.removeAllWindowControllers();
        drainMainQueue();
    }
}

// The Account page's Edit sheet, opened from the keyboard and submitted: once the updated account
// has come back to the page, the keyboard is on the Edit button again, not on the window's first
// control (the navigation bar's Repositories).
TEST_F(ServicesView, theKeyboardIsBackOnTheAccountPagesEditButtonAfterItsSheetEnds)
{
    account(QStringLiteral("ada"));
    showView();
    select({QStringLiteral("ada")});
    ASSERT_TRUE(view->detailViewController().showContentView(VLServicesDetailContentViewType::Account));
    settle();
    VLSettingsTableView& table = *view->detailViewController().accountViewController().tableView();
    ASSERT_FALSE(table.rowViews().isEmpty());
    QApplication::setActiveWindow(table.window());
    auto* edit = table.rowViews()[0]->findChild<QPushButton*>(QStringLiteral("editServiceAccount:"));
    ASSERT_TRUE(edit);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Space);
    QDialog* sheet = KDAttachedSheet(table.window());
    ASSERT_TRUE(sheet);
    QPushButton* update = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Update Account"))
            update = button;
    ASSERT_TRUE(update);
    // A private token's account is sent with its password, which the sheet does not keep.
    auto* password = sheet->findChild<QLineEdit*>(QStringLiteral("passwordField"));
    ASSERT_TRUE(password);
    QTest::keyClicks(password, QStringLiteral("secret"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return update->isEnabled(); }));
    QPointer<QWidget> oldEdit = edit;
    update->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(table.window()) && !oldEdit; }, 30000));
    QApplication::setActiveWindow(table.window());
    settle();
    QWidget* focus = table.window()->focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->objectName().toStdString(), "editServiceAccount:");
    EXPECT_TRUE(table.isAncestorOf(focus));
}
