// The preferences window: its first opening to the General pane's first paint, each pane's first
// showing, and the Git Config pane over a global configuration of 200 keys and 100 user profiles:
// the git and gpg runs the main thread waited on (counted through wrappers: a run during which the
// main thread's heartbeat stopped), and the pane's reload beside `git config --global -z --list`
// and `gpg -K --with-colons` run alone.
#include "BenchGitRunLog.h"
#include "BenchStore.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "TemporaryGPGHome.h"
#include "TemporaryRepository.h"
#include "UserPreferencesTabViewController.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUserProfileManager.h"
#include "VLUserPreferencesWindowController.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <vector>

namespace {

// Notes the first paint of a widget or its children once armed.
class FirstPaintWatcher : public QObject {
public:
    QPointer<QWidget> target;
    qint64 paintedAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && target && !paintedAt && widget &&
            (widget == target || target->isAncestorOf(widget)))
            paintedAt = BenchGitRunLog::realtimeNanoseconds();
        return false;
    }
};

// A wrapper that logs each run's span into the log and holds the run a while, so that a main
// thread that waits on it misses heartbeats.
QString makeWrapper(const QString& path, const QString& program, const QString& log, bool holds)
{
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\ns=$(date +%s%N)\n" + QByteArray(holds ? "sleep 0.05\n" : "") + "\"" +
                 program.toUtf8() + "\" \"$@\"\nrc=$?\necho \"$s $(date +%s%N)\" >> \"" + log.toUtf8() +
                 "\"\nexit $rc\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Runs whose whole span saw no heartbeat of the main thread: it was waiting on them.
int runsWaitedOn(const QString& log, const std::vector<qint64>& heartbeats)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> span = line.split(' ');
        if (span.size() != 2)
            continue;
        const qint64 start = span[0].toLongLong(), stop = span[1].toLongLong();
        const bool beat = std::any_of(heartbeats.cbegin(), heartbeats.cend(),
                                      [&](qint64 at) { return at > start && at < stop; });
        count += beat ? 0 : 1;
    }
    return count;
}

double millisecondsOfRun(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    TemporaryGPGHome home;
    home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    const QString gpg = QStandardPaths::findExecutable(QStringLiteral("gpg"));
    QFile config(folders.path(QStringLiteral("gitconfig")));
    config.open(QIODevice::WriteOnly);
    config.write("[user]\n\tname = Ada Lovelace\n\temail = ada@example.com\n");
    for (int i = 0; i < 198; ++i)
        config.write(QStringLiteral("[bench \"section%1\"]\n\tkey = value %1\n").arg(i).toUtf8());
    config.close();
    VLGitGlobalConfigInitializer globalConfig;
    {
        const GitRunner::MainThreadPermission permission;
        globalConfig.initialize(nullptr);
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(gpg));
        VLGPGKeyManager::sharedManager().reload(nullptr);
    }
    for (int i = 0; i < 100; ++i)
        VLGitUserProfileManager::sharedManager().createGitUserProfile(
            {QStringLiteral("Profile %1").arg(i), QStringLiteral("Ada %1").arg(i),
             QStringLiteral("ada%1@example.com").arg(i), QString()},
            nullptr);
    drainMainQueue();

    // Every later git and gpg run goes through a wrapper that holds it 50 ms.
    const QString log = folders.path(QStringLiteral("runs.log"));
    const QString bin = folders.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString gitWrapper = makeWrapper(bin + QStringLiteral("/git"), git, log, true);
    makeWrapper(bin + QStringLiteral("/gpg"), gpg, log, true);
    GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = gitWrapper; });
    qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));
    std::vector<qint64> heartbeats;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout,
                     [&heartbeats] { heartbeats.push_back(BenchGitRunLog::realtimeNanoseconds()); });
    heartbeat.start(5);

    FirstPaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    VLUserPreferencesWindowController* controller = nullptr;
    qint64 begin = BenchGitRunLog::realtimeNanoseconds();
    controller = &VLUserPreferencesWindowController::shared();
    auto* panes = controller->window()->findChild<QStackedWidget*>(QStringLiteral("preferencesPanes"));
    watcher.target = panes->widget(0);
    controller->showWindow();
    pumpMainQueueUntil([&] { return watcher.paintedAt != 0; }, 10000);
    std::printf("preferences window opened to the General pane's first paint: %.1f ms\n",
                double(watcher.paintedAt - begin) / 1e6);
    pumpMainQueueUntil([] { return false; }, 500);

    const QList<QAction*> items = controller->toolbar()->actions();
    for (int index = 1; index < items.size() + 1; ++index) {
        const int tab = index % int(items.size());
        watcher.target = panes->widget(tab);
        watcher.paintedAt = 0;
        begin = BenchGitRunLog::realtimeNanoseconds();
        items.at(tab)->trigger();
        const double work = double(BenchGitRunLog::realtimeNanoseconds() - begin) / 1e6;
        pumpMainQueueUntil([&] { return watcher.paintedAt != 0; }, 10000);
        std::printf("%-13s first showing: %.1f ms of work on the main thread, first paint after the 0.2 s "
                    "resize at %.1f ms\n",
                    qPrintable(items.at(tab)->text()), work, double(watcher.paintedAt - begin) / 1e6);
        pumpMainQueueUntil([] { return false; }, 600);
    }
    controller->showGitConfigTab();
    pumpMainQueueUntil([] { return false; }, 1500);
    std::printf("git and gpg runs the main thread waited on while the panes showed: %d\n",
                runsWaitedOn(log, heartbeats));

    // The reload the Git Config pane asks for when it shows, against the two commands alone.
    GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = git; });
    std::vector<double> reloads, alone;
    for (int round = 0; round < 15; ++round) {
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler(
            [&done](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&done] { return done; }, 10000);
        reloads.push_back(double(timer.nsecsElapsed()) / 1e6);
        alone.push_back(millisecondsOfRun(git, {QStringLiteral("config"), QStringLiteral("--global"),
                                                QStringLiteral("-z"), QStringLiteral("--list")}) +
                        millisecondsOfRun(gpg, {QStringLiteral("-K"), QStringLiteral("--with-colons")}));
    }
    std::printf(
        "Git Config reload with 200 keys and 100 profiles: median %.1f ms; git config --list and gpg -K "
        "alone: median %.1f ms (ratio %.2f)\n",
        benchPercentile(reloads, 0.5), benchPercentile(alone, 0.5),
        benchPercentile(reloads, 0.5) / benchPercentile(alone, 0.5));
    heartbeat.stop();
    controller->window()->hide();
    drainMainQueue();
    globalConfig.uninitialize();
    return 0;
}
