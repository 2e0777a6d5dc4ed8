// Repositories handed to a running Velto: each message on the instance socket (what a second launch
// or the command-line tool sends) names one repository, which is bookmarked, and the running
// instance's window shows the last of those that came together. Prints how many a second the
// instance takes in, sent back to back over the socket and as real second launches, each counted
// once Velto logs that it shows or bookmarked the repository.
#include "VLInstanceChannel.h"
#include "VeltoSandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Repositories = 40;

class Instance {
public:
    Instance()
    {
        // The detailed log says when a repository shows.
        m_sandbox.enableDetailedLogging();
        m_environment = m_sandbox.environment();
        // This process sends on the instance's socket too, which is named after the store's folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("runtime")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
    }
    ~Instance()
    {
        m_velto.terminate();
        if (!m_velto.waitForFinished(30000))
            m_velto.kill();
        m_velto.waitForFinished();
    }

    QString path(const QString& relative) const { return m_sandbox.path(relative); }
    // What Velto has logged so far.
    const QByteArray& log() const { return m_output; }
    const QProcessEnvironment& environment() const { return m_environment; }

    bool start()
    {
        QFile(path("velto.log")).open(QIODevice::WriteOnly);
        m_log.setFileName(path("velto.log"));
        if (!m_log.open(QIODevice::ReadOnly))
            return false;
        m_velto.setProcessEnvironment(m_environment);
        // A file, never a pipe: a pipe left unread while messages go out would stop Velto's log.
        m_velto.setProcessChannelMode(QProcess::MergedChannels);
        m_velto.setStandardOutputFile(path("velto.log"));
        m_velto.start(QStringLiteral(VELTO_EXECUTABLE), {});
        for (int attempt = 0; attempt < 600 && !QFile::exists(VLInstanceChannel::socketPath()); ++attempt)
            m_velto.waitForFinished(100);
        return m_velto.state() == QProcess::Running && QFile::exists(VLInstanceChannel::socketPath());
    }

    // Reads Velto's log until each folder has shown or been bookmarked (in any order); false after a
    // minute.
    bool waitUntilShown(const QStringList& folders)
    {
        QElapsedTimer waited;
        waited.start();
        for (const QString& folder : folders) {
            const QByteArray shown = ("Showing repository " + folder + '\n').toUtf8();
            const QByteArray bookmarked = ("Bookmarked repository " + folder + '\n').toUtf8();
            while (!m_output.contains(shown) && !m_output.contains(bookmarked)) {
                if (waited.elapsed() > 60000 || m_velto.state() != QProcess::Running)
                    return false;
                m_velto.waitForFinished(20);
                m_output += m_log.read(1 << 20);
            }
        }
        return true;
    }

private:
    VeltoSandbox m_sandbox;
    QProcessEnvironment m_environment;
    QProcess m_velto;
    QFile m_log;
    QByteArray m_output;
};

// As a second launch does: an instance busy on the main thread answers late, so ask again.
bool forward(const QString& folder, const QString& workingDirectory)
{
    QElapsedTimer waited;
    waited.start();
    while (!VLInstanceChannel::forwardArguments({folder}, workingDirectory))
        if (waited.elapsed() > 60000)
            return false;
    return true;
}

bool makeRepository(const QString& folder)
{
    return QProcess::execute(QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q"), folder}) ==
           0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir root;
    Instance instance;
    QStringList socketFolders;
    QStringList launchFolders;
    for (int index = 0; index <= Repositories; ++index) {
        const QString folder = instance.path(QStringLiteral("repositories/socket-%1").arg(index));
        const QString launched = instance.path(QStringLiteral("repositories/launch-%1").arg(index));
        if (!makeRepository(folder) || !makeRepository(launched)) {
            std::fprintf(stderr, "git init failed.\n");
            return 1;
        }
        socketFolders.append(folder);
        launchFolders.append(launched);
    }
    if (!instance.start()) {
        std::fprintf(stderr, "Velto did not start.\n");
        return 1;
    }
    // The first repository opens the window; the others then come into a window that is up.
    if (!forward(socketFolders.takeFirst(), root.path()) ||
        !forward(launchFolders.takeFirst(), root.path()) ||
        !instance.waitUntilShown(
            {instance.path("repositories/socket-0"), instance.path("repositories/launch-0")})) {
        std::fprintf(stderr, "Velto did not show the first repository:\n%s\n", instance.log().constData());
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    for (const QString& folder : std::as_const(socketFolders)) {
        if (!forward(folder, root.path())) {
            std::fprintf(stderr, "Velto did not take %s.\n", qPrintable(folder));
            return 1;
        }
    }
    const double sent = double(timer.nsecsElapsed()) / 1e9;
    if (!instance.waitUntilShown(socketFolders)) {
        std::fprintf(stderr, "Velto did not show every repository sent:\n%s\n",
                     instance.log().right(3000).constData());
        return 1;
    }
    const double socketSeconds = double(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    for (const QString& folder : std::as_const(launchFolders)) {
        QProcess launch;
        launch.setProcessEnvironment(instance.environment());
        launch.start(QStringLiteral(VELTO_EXECUTABLE), {folder});
        if (!launch.waitForFinished(60000) || launch.exitCode() != 0) {
            std::fprintf(stderr, "A second launch with %s failed.\n", qPrintable(folder));
            return 1;
        }
    }
    const double launched = double(timer.nsecsElapsed()) / 1e9;
    if (!instance.waitUntilShown(launchFolders)) {
        std::fprintf(stderr, "Velto did not show every repository launched.\n");
        return 1;
    }
    const double launchSeconds = double(timer.nsecsElapsed()) / 1e9;

    std::printf("%d repositories over the instance socket: sent in %.2f s, all shown after %.2f s "
                "(%.1f a second)\n",
                Repositories, sent, socketSeconds, Repositories / socketSeconds);
    std::printf("%d second launches, one after another: done in %.2f s, all shown after %.2f s "
                "(%.1f a second)\n",
                Repositories, launched, launchSeconds, Repositories / launchSeconds);
    return 0;
}
