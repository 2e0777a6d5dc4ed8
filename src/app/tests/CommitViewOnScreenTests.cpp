/*
 * Starts Velto as a separate process in a sandbox and checks what it remembers and draws through
 * its window state file. One test lets a first run write the repository's URL, turns that into a
 * commit URL, and has a second run draw it on a virtual X server for a screenshot. The other quits
 * and relaunches without arguments and expects the same URL in the file. Both poll that file, as
 * it is how the running process shows that the repository is open.
 */
#include "OnScreenTestSupport.h"
#include "Screenshots.h"
#include "VeltoProcess.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The view-reference URL the window state remembers for the first window, once there is one.
QString rememberedURL(const QString& stateFile)
{
    // A missing file, text that is not valid JSON and an empty window list each give an empty
    // string, so this can be called in a loop before Velto has written its state.
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray windows = QJsonDocument::fromJson(file.readAll()).object().value("windows").toArray();
    return windows.isEmpty() ? QString() : windows.first().toObject().value("viewReferenceURL").toString();
}

} // namespace

TEST(VeltoOnScreen, theCommitViewOfANavigationURLShowsUnderXvfb)
{
    if (!XvfbServer::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server;
    ASSERT_TRUE(server.isReady()) << server.failure().toStdString();
    VeltoSandbox sandbox;
    const QString repository = sandbox.path("home/repo");
    QDir().mkpath(repository);
    gitInFolder({"init", "-q", "-b", "main"}, repository);
    // A commit needs an author; set in the repository, it does not depend on the configuration of
    // whoever runs the test.
    gitInFolder({"config", "user.name", "Tester"}, repository);
    gitInFolder({"config", "user.email", "tester@example.com"}, repository);
    QFile file(repository + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one\ntwo\n");
    file.close();
    gitInFolder({"add", "notes.txt"}, repository);
    gitInFolder({"commit", "-q", "-m", "Notes"}, repository);
    const QString hash = QString::fromLatin1(gitInFolder({"rev-parse", "HEAD"}, repository).trimmed());

    // A first run opens the repository, so that the store knows it and the window state names it.
    const QString stateFile = sandbox.dataFolder() + "/WindowState.json";
    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox, {repository})) << first.readAll().constData();
    // Waits for at most 300 times 100 ms, about 30 seconds. waitForFinished serves as the pause
    // and returns early if Velto exits.
    for (int attempt = 0; attempt < 300 && !rememberedURL(stateFile).contains("/repository/"); ++attempt)
        first.waitForFinished(100);
    const QString remembered = rememberedURL(stateFile);
    ASSERT_EQ(terminateProcess(first), 0) << first.readAll().constData();
    // Keeps everything up to the repository's own path segment: from "x/repository/7/status" it
    // captures "x/repository/7", because [^/]+ stops at the next slash.
    const QRegularExpressionMatch match = QRegularExpression("^(.*/repository/[^/]+)").match(remembered);
    ASSERT_TRUE(match.hasMatch()) << remembered.toStdString();

    // The next run restores the window at the commit view's navigation URL.
    const QString commitURL = match.captured(1) + "/commit/" + hash;
    // Written only after the first run has exited, so its quit can't overwrite this state, and
    // closed before the next launch, so that run reads it whole.
    QFile state(stateFile);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(QJsonDocument(QJsonObject{{"version", 1},
                                          {"windows", QJsonArray{QJsonObject{{"identifier", "VLMainWindowIdentifier"},
                                                                             {"viewReferenceURL", commitURL}}}}})
                    .toJson());
    state.close();
    const QString screenshot = sandbox.path("commit-view.png");
    QProcess velto;
    ASSERT_TRUE(startVeltoOnScreen(velto, sandbox, server, screenshot)) << velto.readAll().constData();
    const QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    Screenshots::keep(image, QStringLiteral("commit-view"));
    // A blank window would also give a valid image, so the number of different colours stands for
    // something having been drawn.
    EXPECT_GT(Screenshots::colourCount(image), 16) << "the commit view's picture is blank";
    EXPECT_EQ(terminateProcess(velto), 0) << velto.readAll().constData();
}

TEST(VeltoOnScreen, theWindowOpenAtQuitComesBackAtTheNextLaunch)
{
    VeltoSandbox sandbox;
    const QString repository = sandbox.path("home/repo");
    QDir().mkpath(repository);
    gitInFolder({"init", "-q", "-b", "main"}, repository);
    const QString stateFile = sandbox.dataFolder() + "/WindowState.json";

    QProcess first;
    ASSERT_TRUE(startVelto(first, sandbox, {repository})) << first.readAll().constData();
    for (int attempt = 0; attempt < 300 && !rememberedURL(stateFile).contains("/repository/"); ++attempt)
        first.waitForFinished(100);
    const QString remembered = rememberedURL(stateFile);
    ASSERT_TRUE(remembered.contains("/repository/")) << remembered.toStdString();
    // SIGTERM quits as File ▸ Quit does; the window it closes stays in the state.
    ASSERT_EQ(terminateProcess(first), 0) << first.readAll().constData();
    EXPECT_EQ(rememberedURL(stateFile), remembered);

    // The next launch, without arguments, brings the window back, which the next quit keeps again.
    QProcess second;
    // No repository is passed this time, so the window can only come from the remembered state.
    ASSERT_TRUE(startVelto(second, sandbox)) << second.readAll().constData();
    // A fixed pause of up to three seconds: the file already holds the expected URL, so polling it
    // would not tell when the window is back.
    second.waitForFinished(3000);
    ASSERT_EQ(terminateProcess(second), 0) << second.readAll().constData();
    EXPECT_EQ(rememberedURL(stateFile), remembered);
}
