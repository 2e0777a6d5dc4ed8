#include "OnScreenTestSupport.h"
#include "Screenshots.h"
#include "VeltoProcess.h"

#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <csignal>

namespace {

// Velto runs as xvfb-run's child; it quits on SIGTERM, and xvfb-run with it.
void terminateVeltoUnder(const QProcess& xvfb)
{
    const QString executable = QFileInfo(QStringLiteral(VELTO_EXECUTABLE)).canonicalFilePath();
    if (const qint64 velto = childRunning(xvfb.processId(), executable))
        ::kill(pid_t(velto), SIGTERM);
}

} // namespace

// The palette opened from the repository window, with a text typed into its field.
TEST(VeltoOnScreen, theQuickActionsPaletteWithTypedTextShowsUnderXvfb)
{
    const QString xvfbRun = QStandardPaths::findExecutable("xvfb-run");
    if (xvfbRun.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    VeltoSandbox sandbox;
    const QString repository = sandbox.path("home/repo");
    QDir().mkpath(repository);
    gitInFolder({"init", "-q", "-b", "main"}, repository);
    gitInFolder({"-c", "user.name=Tester", "-c", "user.email=tester@example.com", "commit", "-q", "--allow-empty",
         "-m", "First"},
        repository);
    for (const char* branch : {"feature/login", "feature/search", "fix/typo"})
        gitInFolder({"branch", branch}, repository);

    // Kept in the build folder so that a failed run can be looked at.
    const QString screenshot = QDir::current().absoluteFilePath("velto-quick-actions.png");
    QFile::remove(screenshot);
    QProcess xvfb;
    xvfb.setProcessEnvironment(sandbox.environment("xcb"));
    xvfb.setProcessChannelMode(QProcess::MergedChannels);
    xvfb.start(xvfbRun, {"-a", "-s", "-screen 0 1280x800x24", QStringLiteral(VELTO_EXECUTABLE), "--perform",
                         "showQuickActions:", "--screenshot", screenshot, "--screenshot-delay", "500",
                         "--screenshot-type", "feat", repository});
    ASSERT_TRUE(xvfb.waitForStarted());
    for (int attempt = 0; attempt < 1200 && !QFileInfo::exists(screenshot); ++attempt)
        xvfb.waitForFinished(100);
    ASSERT_TRUE(QFileInfo::exists(screenshot)) << xvfb.readAll().constData();
    const QImage image(screenshot);
    ASSERT_FALSE(image.isNull());
    // The whole screen is taken only while a tool window, the palette, is active in front of the
    // main window (1100 by 700), whose own picture it would be otherwise.
    EXPECT_EQ(image.size(), QSize(1280, 800)) << "the palette was not in front";
    EXPECT_GT(Screenshots::colourCount(image), 16) << "the palette's picture is blank";
    terminateVeltoUnder(xvfb);
    EXPECT_TRUE(xvfb.waitForFinished(30000));
}
