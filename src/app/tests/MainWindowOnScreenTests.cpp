/*
 * Runs the built application as a child process, on an Xvfb display or offscreen, and judges from
 * outside whether it starts, shows its window and ends in order. The two tests with a display take
 * the screenshot file as the sign that the window was shown, and are skipped where Xvfb is not
 * installed. How a run ended is read from its exit and from the files left in the sandbox.
 */
#include "OnScreenTestSupport.h"
#include "Screenshots.h"
#include "VeltoProcess.h"

#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>


TEST(VeltoOnScreen, startsUnderXvfbShowsItsMainWindowAndQuitsCleanlyOnSIGTERM)
{
    if (!XvfbServer::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    const XvfbServer server;
    ASSERT_TRUE(server.isReady()) << server.failure().toStdString();
    VeltoSandbox sandbox;
    const QString screenshot = sandbox.path("main-window.png");
    QProcess velto;
    ASSERT_TRUE(startVeltoOnScreen(velto, sandbox, server, screenshot)) << velto.readAll().constData();

    const QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    Screenshots::keep(image, QStringLiteral("main-window"));
    EXPECT_GE(image.width(), 400);
    EXPECT_GT(Screenshots::colourCount(image), 1) << "the main window's picture is blank";

    EXPECT_EQ(terminateProcess(velto), 0) << velto.readAll().constData();
    // SQLite removes the write-ahead log when the last connection closes in order, so a file left
    // behind means the process ended with the store still open.
    EXPECT_TRUE(QDir(sandbox.dataFolder()).entryList({"*.sqlite3-wal"}, QDir::Files | QDir::Hidden).isEmpty())
        << "the store was not closed";
}

// Qt ends the process itself when its display goes away; Velto must not crash on the way out.
TEST(VeltoOnScreen, endsWithoutCrashingWhenItsDisplayGoesAway)
{
    const QString xvfbServer = QStandardPaths::findExecutable("Xvfb");
    if (xvfbServer.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    VeltoSandbox sandbox;
    // A repository window, whose views observe the repository to the end.
    const QString repository = sandbox.path("repo");
    ASSERT_EQ(QProcess::execute("git", {"init", "-q", repository}), 0);

    QProcess server;
    // With -displayfd the server picks a free display number itself and writes it to the given
    // descriptor, here standard output, so runs side by side do not collide.
    server.start(xvfbServer, {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray display;
    // The number can arrive in pieces, so reading goes on to the newline or until 30 seconds bring
    // nothing. An output of "99\n" then gives the display ":99".
    while (!display.endsWith('\n') && server.waitForReadyRead(30000))
        display += server.readAllStandardOutput();
    ASSERT_FALSE(display.trimmed().isEmpty());

    const QString screenshot = sandbox.path("shown.png");
    QProcess velto;
    QProcessEnvironment environment = sandbox.environment("xcb");
    environment.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    velto.setProcessEnvironment(environment);
    velto.setProcessChannelMode(QProcess::MergedChannels);
    velto.start(QStringLiteral(VELTO_EXECUTABLE), {"--screenshot", screenshot, repository});
    ASSERT_TRUE(velto.waitForStarted());
    // Waits up to 600 times 100 ms, a minute in all, for the picture. waitForFinished serves as
    // the pause and returns at once when the process has already ended, so an early death does not
    // cost the full minute.
    for (int attempt = 0; attempt < 600 && !QFileInfo::exists(screenshot); ++attempt)
        velto.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(screenshot)) << velto.readAll().constData();

    server.terminate();
    ASSERT_TRUE(server.waitForFinished(30000));
    ASSERT_TRUE(velto.waitForFinished(30000));
    const QByteArray output = velto.readAll();
    // Only the way of ending is checked, not the exit code, since Qt leaves with an error code
    // when its display connection breaks.
    EXPECT_EQ(velto.exitStatus(), QProcess::NormalExit) << output.constData();
    // Qt says so when another thread got to it first; that thread would then get the display's
    // wake-ups, and Velto would not see the display go.
    EXPECT_FALSE(output.contains("not created in the main() thread")) << output.constData();
}

TEST(VeltoOnScreen, keepsRunningOffscreenAndQuitsCleanlyOnSIGTERM)
{
    VeltoSandbox sandbox;
    QProcess velto;
    ASSERT_TRUE(startVelto(velto, sandbox)) << velto.readAll().constData();
    // False means that the process was still running after a second.
    EXPECT_FALSE(velto.waitForFinished(1000));
    EXPECT_EQ(terminateProcess(velto), 0) << velto.readAll().constData();
    EXPECT_TRUE(
        QDir(sandbox.dataFolder()).entryList({"*.sqlite3-wal"}, QDir::Files | QDir::Hidden).isEmpty());
    // No file named "running" may remain after an orderly quit. The list is also empty when the
    // folder does not exist.
    EXPECT_TRUE(QDir(sandbox.dataFolder() + "/CrashReports").entryList({"running"}, QDir::Files).isEmpty());
}
