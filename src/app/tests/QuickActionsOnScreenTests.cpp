#include "OnScreenTestSupport.h"
#include "Screenshots.h"
#include "VeltoProcess.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A repository with a few branches, made by git in the sandbox's home.
QString makeRepository(const VeltoSandbox& sandbox)
{
    const QString repository = sandbox.path("home/repo");
    QDir().mkpath(repository);
    gitInFolder({"init", "-q", "-b", "main"}, repository);
    gitInFolder({"-c", "user.name=Tester", "-c", "user.email=tester@example.com", "commit", "-q", "--allow-empty",
         "-m", "First"},
        repository);
    for (const char* branch : {"feature/login", "feature/search", "fix/typo"})
        gitInFolder({"branch", branch}, repository);
    return repository;
}

// Velto on an X server of its own with the arguments, until it saved the picture; then it quits,
// saving its windows. Answers the picture, empty when none came; it is kept as "velto-<name>.png"
// in the build folder, so that a failed run can be looked at.
QImage pictureOfLaunch(const VeltoSandbox& sandbox, const QString& name, const QStringList& arguments)
{
    const XvfbServer server;
    EXPECT_TRUE(server.isReady()) << server.failure().toStdString();
    const QString screenshot = sandbox.path(name + QStringLiteral(".png"));
    QProcess velto;
    EXPECT_TRUE(startVeltoOnScreen(velto, sandbox, server, screenshot, arguments)) << velto.readAll().constData();
    const QImage image(screenshot);
    EXPECT_EQ(terminateProcess(velto), 0) << velto.readAll().constData();
    if (!image.isNull())
        Screenshots::keep(image, name);
    return image;
}

// The whole screen is taken only while a tool window, the palette, is active in front of the
// main window (1100 by 700), whose own picture it would be otherwise.
void expectPaletteInFront(const QImage& image)
{
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 800)) << "the palette was not in front";
    EXPECT_GT(Screenshots::colourCount(image), 16) << "the palette's picture is blank";
}

} // namespace

// The palette opened from the repository window, with a text typed into its field.
TEST(VeltoOnScreen, theQuickActionsPaletteWithTypedTextShowsUnderXvfb)
{
    if (!XvfbServer::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    VeltoSandbox sandbox;
    const QString repository = makeRepository(sandbox);
    expectPaletteInFront(pictureOfLaunch(sandbox, QStringLiteral("quick-actions"),
                                         {"--perform", "showQuickActions:", "--screenshot-delay", "500",
                                          "--screenshot-type", "feat", repository}));
}

// Two windows restored, the repository's first: the launch brings it to front after both showed,
// and the palette opens there, in the key window, rather than in the other one, where the
// repository window's activation would close it.
TEST(VeltoOnScreen, theQuickActionsPaletteOpensInTheKeyWindowOfTwoRestoredOnes)
{
    if (!XvfbServer::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    VeltoSandbox sandbox;
    const QString repository = makeRepository(sandbox);
    const QString name = QStringLiteral("quick-actions-two-windows");
    ASSERT_FALSE(pictureOfLaunch(sandbox, name, {repository}).isNull());

    QFile state(sandbox.dataFolder() + QStringLiteral("/WindowState.json"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    QJsonObject saved = QJsonDocument::fromJson(state.readAll()).object();
    state.close();
    QJsonArray windows = saved.value(QStringLiteral("windows")).toArray();
    ASSERT_EQ(windows.size(), 1) << "the repository's window was saved";
    windows.append(QJsonObject{{"identifier", "VLMainWindowIdentifier"},
                               {"viewReferenceURL", "/bookmarks"},
                               {"frame", QJsonArray{100, 60, 1100, 700}},
                               {"maximized", false}});
    saved.insert(QStringLiteral("windows"), windows);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write(QJsonDocument(saved).toJson());
    state.close();

    expectPaletteInFront(pictureOfLaunch(sandbox, name,
                                         {"--perform", "showQuickActions:", "--screenshot-delay", "1500",
                                          "--screenshot-type", "text", repository}));
}
