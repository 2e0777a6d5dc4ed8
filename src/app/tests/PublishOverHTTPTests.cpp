#include "GitHubDialect.h"
#include "KDSheet.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "TemporaryHTTPGitServer.h"
#include "VLAreaInitializers.h"
#include "VLDialogueWindowController.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBranchManager.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitTagManager.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <mutex>

namespace {

// Publish as the application installs it, end to end: a GitHub account whose creation call
// (https://docs.github.com/en/rest/repos/repos#create-a-repository-for-the-authenticated-user)
// answers on the loopback server with a clone URL that names a bare repository behind lighttpd and
// `git http-backend`, so that the remote is added and pushed to by the real git.
class PublishOverHTTP : public ModelFixture {
protected:
    static void SetUpTestSuite() { VLAreaInitializers::install(); }
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        if (!gitServer.start())
            GTEST_SKIP() << gitServer.error().toStdString();
        gitServer.makeRepository(QStringLiteral("shop.git"));
        // Anonymous pushes, so that the test needs no password prompt.
        QProcess::execute(QStringLiteral("git"), {"-C", gitServer.repositoryPath(QStringLiteral("shop.git")),
                                                  "config", "http.receivepack", "true"});
        // As the application maps them: the window is the repository's alone.
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>& shown) -> QWidget* {
                return shown && shown == repository ? &window : nullptr;
            }));
        window.show();

        VLServiceAccountCredentials credentials(VLServiceType::GitHub);
        credentials.serviceAPIURL = api.url();
        credentials.username = QStringLiteral("octo");
        credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
        credentials.accessToken = QStringLiteral("ghp-right");
        ErrorPtr error;
        account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                      .createServiceAccountFromServiceAccountCredentials(credentials, &error);
        ASSERT_TRUE(account) << (error ? error->debugDescription().toStdString() : "");
        account->service()->setApiURL(api.url());
        account->setAccountID(QStringLiteral("7"));
        account->setValid(true);
        ASSERT_TRUE(mainContext().save(&error));
    }
    void TearDown() override
    {
        if (repository)
            if (auto* sheet = VLGitRepositoryController::sharedControllerForRepository(repository)
                                  ->dialogueWindowController())
                sheet->dialogueViewController()->cancel();
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request)
    {
        if (request.method != "POST" || !request.target.endsWith("/user/repos"))
            return gitHub.answer(request);
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        {
            const std::lock_guard lock(mutex);
            created.append(body);
        }
        const QString name = body.value(QStringLiteral("name")).toString();
        if (name == QLatin1String("taken"))
            return {
                422,
                R"({"message":"Repository creation failed.","errors":[{"resource":"Repository","code":"custom","field":"name","message":"name already exists on this account"}]})"};
        return {201, QJsonDocument(QJsonObject{{"id", 801},
                                               {"name", name},
                                               {"full_name", "octo/" + name},
                                               {"clone_url", gitServer.serverURL() + "/git/" + name + ".git"},
                                               {"private", body.value("private")},
                                               {"html_url", api.url().toString() + "/octo/" + name}})
                         .toJson()};
    }

    // Publish Repository… as the window's command opens it.
    VLDialogueWindowController* openPublishSheet()
    {
        VLRepositoryViewController::performRepositoryCommand(QStringLiteral("publishRepository:"), repository,
                                                             nullptr);
        return VLGitRepositoryController::sharedControllerForRepository(repository)
            ->dialogueWindowController();
    }
    void reloadRefs()
    {
        std::optional<ErrorPtr> branches, tags;
        VLGitBranchManager::managerWithRepository(repository)
            ->reloadWithCompletionHandler([&](const ErrorPtr& error) { branches = error; });
        VLGitTagManager::managerWithRepository(repository)
            ->reloadWithCompletionHandler([&](const ErrorPtr& error) { tags = error; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return branches && tags; }, 60000));
        drainMainQueue();
    }
    QStringList publishedRefs() const
    {
        QProcess git;
        git.start(QStringLiteral("git"), {"-C", gitServer.repositoryPath(QStringLiteral("shop.git")),
                                          "for-each-ref", "--format=%(refname)"});
        git.waitForFinished(30000);
        return QString::fromUtf8(git.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QString shownAlert()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            for (auto* box : widget->findChildren<QMessageBox*>())
                if (box->isVisible())
                    return box->text() + QStringLiteral(": ") + box->informativeText();
        return {};
    }

    TemporaryHTTPGitServer gitServer{QString(), QString()};
    GitHubDialect gitHub{"ghp-right"};
    std::mutex mutex;
    QList<QJsonObject> created;
    LoopbackHTTPServer api{[this](const auto& request) { return answer(request); }};
    QWidget window;
    ModalDialogFailure modalDialogFailure;
    std::shared_ptr<VLServiceAccount> account;
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST(PublishOverHTTPSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PublishOverHTTP.*"), &output))
        << output.constData();
}

// Working Copy ▸ Publish… with the suggested remote and the account: the repository is created
// under the folder's name as chosen (Private), added as "origin" with the account's user in its
// URL, and gets the branches and tags alone; another remote's tracking refs stay home.
TEST_F(PublishOverHTTP, createsAddsTheRemoteAndPushesBranchesAndTagsOnly)
{
    folders.makeRepository(QStringLiteral("shop"));
    folders.git({"tag", "v1"}, QStringLiteral("shop"));
    folders.git({"branch", "topic"}, QStringLiteral("shop"));
    folders.git({"update-ref", "refs/remotes/other/x", "HEAD"}, QStringLiteral("shop"));
    repository = makeRecord(QStringLiteral("shop"));
    reloadRefs();

    auto* sheet = openPublishSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dialogueViewController()->messageTitle(), QStringLiteral("Publish Repository"));
    sheet->dialogueViewController()->submit();

    const QStringList expected{"refs/heads/main", "refs/heads/topic", "refs/tags/v1"};
    QElapsedTimer sinceLook;
    sinceLook.start();
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] {
            if (!shownAlert().isEmpty())
                return true;
            // git is asked a few times a second, not at every turn of the loop.
            if (sinceLook.elapsed() < 250)
                return false;
            sinceLook.restart();
            return publishedRefs() == expected;
        },
        120000));
    EXPECT_EQ(shownAlert(), QString());
    EXPECT_EQ(publishedRefs(), expected);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.first().value(QStringLiteral("name")).toString(), QStringLiteral("shop"));
    EXPECT_TRUE(created.first().value(QStringLiteral("private")).toBool());
    EXPECT_EQ(folders.git({"config", "remote.origin.url"}, QStringLiteral("shop")).trimmed(),
              (gitServer.serverURL().replace("http://", "http://octo@") + "/git/shop.git").toUtf8());
}

// Repository ▸ Remotes ▸ Update Service Repositories links each remote to the repository its URL
// names on the account's service; a repository the service does not know is shown as the error,
// a sheet of the repository's window, which the handler gets too, and the other remote is linked
// all the same.
TEST_F(PublishOverHTTP, updatingServiceRepositoriesLinksTheRemotesAndShowsAFailure)
{
    gitHub.setUser(7, QStringLiteral("octo"), QStringLiteral("Octo"));
    gitHub.addUserRepository(31, QStringLiteral("octo"), 7, QStringLiteral("shop"));
    repository = makeRepositoryRecord(RepositoryState::NoCommits);
    const auto addRemote = [&](const QString& name, const QString& url) {
        const auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        remote->setURL(url);
        repository->addToMany(QStringLiteral("remotes"), remote);
        return remote;
    };
    const auto origin =
        addRemote(QStringLiteral("origin"), QStringLiteral("https://github.com/octo/shop.git"));
    addRemote(QStringLiteral("gone"), QStringLiteral("https://github.com/octo/gone.git"));
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));
    ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled(
        QStringLiteral("updateServiceRepositories:"), *repository));

    std::optional<ErrorPtr> outcome;
    VLRemotesRepositoryCommands::forRepository(repository).updateServiceRepositoriesWithCompletionHandler(
        [&](const ErrorPtr& ended) { outcome = ended; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
    drainMainQueue();
    ASSERT_TRUE(*outcome) << "octo/gone is not on the service";
    const auto* alert = qobject_cast<QMessageBox*>(KDAttachedSheet(&window));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Can't execute API request"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return origin->serviceRepository() != nullptr; }, 20000));
    ASSERT_TRUE(origin->serviceRepository());
    EXPECT_EQ(origin->serviceRepository()->name(), QStringLiteral("shop"));
}

// A name the account already has on the service: the service's refusal is shown once, the
// repository gets no remote, and the creation is not sent again by itself.
TEST_F(PublishOverHTTP, aNameTakenOnTheServiceIsShownAndNotSentAgain)
{
    folders.makeRepository(QStringLiteral("taken"));
    repository = makeRecord(QStringLiteral("taken"));
    reloadRefs();
    auto* sheet = openPublishSheet();
    ASSERT_TRUE(sheet);
    sheet->dialogueViewController()->submit();

    ASSERT_TRUE(pumpMainQueueUntil([&] { return !shownAlert().isEmpty(); }, 60000));
    EXPECT_EQ(shownAlert(), QStringLiteral("Can't create Repository with name “taken”: Repository creation failed.\n"
                                           "name already exists on this account"));
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(folders.git({"remote"}, QStringLiteral("taken")), QByteArray());
}

// The server refuses the push after the repository was created and added as the remote: the
// alert says what stands where, so the user pushes again rather than publishing a second time,
// and nothing is sent again by itself.
TEST_F(PublishOverHTTP, aPushRefusedAfterTheCreationSaysWhatWasLeft)
{
    const QString hook = gitServer.repositoryPath(QStringLiteral("shop.git")) + QStringLiteral("/hooks/pre-receive");
    QFile file(hook);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho 'quota exceeded' >&2\nexit 1\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    folders.makeRepository(QStringLiteral("shop"));
    repository = makeRecord(QStringLiteral("shop"));
    reloadRefs();

    auto* sheet = openPublishSheet();
    ASSERT_TRUE(sheet);
    sheet->dialogueViewController()->submit();

    // The refusal is a dialogue of its own: what its labels read.
    const auto shownRefusal = [] {
        QStringList texts;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget) && widget->isVisible())
                for (const QLabel* label : widget->findChildren<QLabel*>())
                    texts.append(label->text());
        return texts.join(QLatin1Char('\n'));
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRefusal().contains("quota exceeded"); }, 120000))
        << shownRefusal().toStdString();
    EXPECT_TRUE(shownRefusal().contains(
        QStringLiteral("“shop” was created on the service and added as the remote “origin”: push to it "
                       "once the cause is mended; publishing it again would be refused as a taken name.")))
        << shownRefusal().toStdString();
    VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(publishedRefs(), QStringList());
    EXPECT_EQ(folders.git({"remote"}, QStringLiteral("shop")).trimmed(), QByteArray("origin"));
}
