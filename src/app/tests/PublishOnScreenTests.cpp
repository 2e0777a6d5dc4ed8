#include "KDCoreDataStore.h"
#include "KDEnvironment.h"
#include "ManagedObjectContext.h"
#include "OnScreenTestSupport.h"
#include "Screenshots.h"
#include "VLManagedObjectModel.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VeltoProcess.h"
#include "XvfbServer.h"

#include <QFileInfo>
#include <QImage>

namespace {

// A configured GitLab CE/EE account with one organisation, written into the store the sandboxed
// Velto opens. Its server is a closed local port, so that the sync at start fails at once.
void storeAnAccount(const VeltoSandbox& sandbox)
{
    QDir().mkpath(sandbox.dataFolder());
    const QString name = KDIsDebugEnvironment() ? QStringLiteral("Velto-Debug") : QStringLiteral("Velto");
    KDCoreDataStore store(QDir(sandbox.dataFolder()).filePath(name + QStringLiteral(".sqlite3")),
                          QString::fromLatin1(SQLiteStoreType), {}, VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    ASSERT_TRUE(store.initialize(&error)) << error->debugDescription().toStdString();
    const auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store.persistentStoreCoordinator());
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://127.0.0.1:9/")), *context, &error);
    ASSERT_TRUE(service);
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    account->addOrganization(
        VLServiceAccount::organizationServiceAccountWithService(service, QStringLiteral("analytical-engines")));
    ASSERT_TRUE(context->save(&error)) << error->debugDescription().toStdString();
}

} // namespace

// Working Copy ▸ Publish… of a repository with commits and an account to publish with: the sheet on
// a real X server, drawn.
TEST(VeltoOnScreen, thePublishSheetShowsOnAnXServer)
{
    if (!XvfbServer::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server;
    ASSERT_TRUE(server.isReady()) << server.failure().toStdString();
    VeltoSandbox sandbox;
    storeAnAccount(sandbox);
    if (testing::Test::HasFatalFailure())
        return;
    const QString repository = sandbox.path("home/engine");
    QDir().mkpath(repository);
    gitInFolder({"init", "-q", "-b", "main"}, repository);
    gitInFolder({"-c", "user.name=Tester", "-c", "user.email=tester@example.com", "commit", "-q", "--allow-empty",
                 "-m", "First"},
                repository);

    const QString screenshot = sandbox.path("publish-repository.png");
    QProcessEnvironment environment = sandbox.environment("xcb");
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    // No keychain: the sync at start fails without looking for a session bus to start.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + sandbox.path("runtime/no-bus"));
    QProcess velto;
    velto.setProcessEnvironment(environment);
    velto.setProcessChannelMode(QProcess::MergedChannels);
    velto.start(QStringLiteral(VELTO_EXECUTABLE), {"--perform", "publishRepository:", "--screenshot", screenshot,
                                                   "--screenshot-delay", "500", repository});
    ASSERT_TRUE(velto.waitForStarted());
    for (int attempt = 0; attempt < 1200 && !QFileInfo::exists(screenshot); ++attempt)
        velto.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(screenshot)) << velto.readAll().constData();
    const QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    Screenshots::keep(image, QStringLiteral("publish-repository"));
    // The sheet's own picture, not the main window's (1100 by 700) behind it.
    EXPECT_LT(image.width(), 1100) << "the sheet was not in front";
    EXPECT_GT(image.height(), 150);
    EXPECT_GT(Screenshots::colourCount(image), 16) << "the sheet's picture is blank";
    EXPECT_EQ(terminateProcess(velto), 0);
}
