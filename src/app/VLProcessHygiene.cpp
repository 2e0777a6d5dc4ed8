#include "VLProcessHygiene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

std::atomic<bool> eventLoopReturned{false};

// Qt ends the process with exit(1) from inside the event loop when its display goes away. Static
// objects would then be destroyed while windows still lay out and workers still run git (a queue's
// destructor waits for its operations by running events), which crashes: such an ending skips them.
// Qt's warning comes just before its exit(), ahead of every destructor; the exit handler, registered
// last before the loop, catches any other exit() from inside it before what start-up made goes.
// Qt hands back its default handler when none was installed before.
QtMessageHandler messageHandlerBeforeOurs = nullptr;

void endOnLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    messageHandlerBeforeOurs(type, context, message);
    if (type == QtWarningMsg && message.startsWith(u"The X11 connection broke"))
        ::_exit(1);
}

// The rows and paints that follow the first paint are done within a few hundred milliseconds; what
// they make and free again lies on pages the first trim had handed back.
constexpr int StartSettleMilliseconds = 500;

} // namespace

// Without a session bus libdbus starts one for the X display (dbus-launch --autolaunch) each time
// Qt tries to connect, a dozen times at start; a session that has no bus keeps none. The user
// session's own socket is used as libdbus would.
void VLProcessHygiene::withoutSessionBusAutolaunch()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QString socket = QDir(runtime).filePath(QStringLiteral("bus"));
        if (!runtime.isEmpty() && QFileInfo(socket).exists())
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(socket));
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
}

// A descriptor Velto was started with (a pipe of the program that launched it) is none of Velto's:
// inherited, git, its hooks and every other child would see it and hold it open while they run.
// Velto's own descriptors are opened close-on-exec. Kernels before 5.11 have no such call.
void VLProcessHygiene::keepInheritedDescriptorsFromChildren()
{
    ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
}

// A write to a closed pipe then fails with EPIPE instead of ending Velto, as Qt arranges once it has
// started a process; the children get the default back (GitRunner's spawn, QProcess).
void VLProcessHygiene::ignoreBrokenPipes()
{
    ::signal(SIGPIPE, SIG_IGN);
}

void VLProcessHygiene::endImmediatelyOnExitFromTheEventLoop()
{
    messageHandlerBeforeOurs = qInstallMessageHandler(endOnLostDisplay);
    std::atexit([] {
        if (!eventLoopReturned)
            ::_exit(1);
    });
}

void VLProcessHygiene::eventLoopDidReturn()
{
    eventLoopReturned = true;
}

// What the start read and made only to put the window up (store rows, images, git output, the
// loader's and fonts' scratch) leaves freed memory all over the heap, which malloc keeps for the
// process: a program that runs for days hands it back.
void VLProcessHygiene::handBackStartUpMemory(QObject* context)
{
    malloc_trim(0);
    QTimer::singleShot(StartSettleMilliseconds, context, [] { malloc_trim(0); });
}
