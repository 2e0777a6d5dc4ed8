/*
 * Runs the test executable a second time against a private X server, and grabs windows from such a
 * server. The parent passes a marker variable, the platform and the display through the child's
 * environment, then judges the run by its exit and its output.
 */
#include "XvfbSession.h"

#include "XvfbServer.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <qtestsupport_widgets.h>
#include <QWidget>

namespace {

constexpr char InnerRunVariable[] = "VELTO_TEST_UNDER_XVFB";

} // namespace

bool XvfbSession::isRunningUnderXvfb()
{
    return qEnvironmentVariableIsSet(InnerRunVariable);
}

bool XvfbSession::isAvailable()
{
    return XvfbServer::isAvailable();
}

bool XvfbSession::runTestsUnderXvfb(const QString& gtestFilter, QByteArray* output)
{
    output->clear();
    if (!isAvailable())
        return false;
    // Declared before the process and so destroyed after it: the display outlasts the child.
    const XvfbServer server;
    if (!server.isReady()) {
        *output = server.failure().toLocal8Bit();
        return false;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InnerRunVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter});
    const bool finished = process.waitForFinished(120000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    *output += process.readAll();
    // Skipped tests still let gtest exit with 0, so the output is searched for them too; a run
    // that skipped anything does not count as passed.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           output->contains("[  PASSED  ]") && !output->contains("[  SKIPPED ]");
}

QImage XvfbSession::grabWindowOf(QWidget* widget)
{
    QWidget* window = widget->window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 20000))
        return {};
    // Painted and flushed to the server now; the server answers the grab after that drawing.
    window->repaint();
    // Grabbing by window ID reads the server's pixels, whereas QWidget::grab would make the widget
    // paint itself again.
    return window->screen()->grabWindow(window->winId()).toImage();
}
