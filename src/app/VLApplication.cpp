#include "VLApplication.h"

#include "GitRunner.h"
#include "KDResponderChain.h"
#include "KDViewController.h"
#include "TerminationSignalHandler.h"
#include "VLApplicationController.h"
#include "VLCommandLine.h"
#include "VLErrorDomainsInitializer.h"
#include "VLGitRepositoryValidator.h"
#include "VLInstanceChannel.h"
#include "VLLaunchArgument.h"
#include "VLLog.h"
#include "VLSecretRedactor.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

// How long a launch waits for the running instance to come up, or to go, before it gives up.
constexpr int ElectionTimeout = 10000;
constexpr int ElectionRetryInterval = 100;

} // namespace

VLApplication::VLApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_argc(argc)
    , m_argv(argv)
{
    setApplicationName(QStringLiteral("Velto"));
    setApplicationVersion(QStringLiteral(VELTO_VERSION));
    setDesktopFileName(QStringLiteral("velto"));
    setWindowIcon(applicationIcon());
    // Before anything can fail, so that every error of the run carries its texts.
    VLErrorDomainsInitializer().initialize(nullptr);
}

QIcon VLApplication::applicationIcon()
{
    return QIcon::fromTheme(QStringLiteral("velto"), QIcon(QStringLiteral(":/images/velto.svg")));
}

int VLApplication::run()
{
    QTextStream errorStream(stderr);
    VLCommandLine commandLine;
    if (!commandLine.parse(m_argc, m_argv)) {
        errorStream << commandLine.errorText() << Qt::endl;
        return 2;
    }
    if (const std::optional<QString> information = commandLine.requestedInformation()) {
        QTextStream(stdout) << *information;
        return 0;
    }
    const QString workingDirectory = QDir::currentPath();
    QStringList items;
    bool hasRefusals = false;
    // A start-up check: a folder outside any repository is refused before Velto starts.
    const auto isInRepository = [](const QUrl& folder) {
        const GitRunner::MainThreadPermission startUpCheck;
        return VLGitRepositoryValidator::validateGitRepositoryAtURL(folder, nullptr);
    };
    for (const VLLaunchArgument& argument : commandLine.launchArguments(workingDirectory)) {
        QString refusal = argument.refusal();
        if (argument.kind() == VLLaunchArgument::Kind::Folder && !isInRepository(argument.url()))
            refusal = tr("“%1” is not in a Git repository.").arg(argument.url().toLocalFile());
        if (refusal.isEmpty()) {
            items.append(argument.forwardedText());
        } else {
            // An argument may be a URL with credentials in it.
            errorStream << "velto: " << VLSecretRedactor::redactedString(refusal) << Qt::endl;
            hasRefusals = true;
        }
    }

    auto& controller = VLApplicationController::sharedController();
    // Start-up waits for its store with the event loop running, so a second launch may speak before
    // the URL handlers exist: what it says is held until the launch is done.
    bool launched = false;
    QList<std::pair<QStringList, QString>> earlyArguments;
    VLInstanceChannel channel([&](const QStringList& arguments, const QString& directory) {
        if (launched)
            controller.handleCommandLineArguments(arguments, directory);
        else
            earlyArguments.append({arguments, directory});
    });
    if (const std::optional<int> exitCode =
            forwardToRunningInstance(items, hasRefusals, commandLine.isRestoreFromBackupsSet(), channel))
        return *exitCode;
    TerminationSignalHandler terminationSignalHandler;
    connect(this, &QCoreApplication::aboutToQuit, this, [&controller] { controller.terminate(); });

    const Qt::KeyboardModifiers restoreModifiers = Qt::AltModifier | Qt::ShiftModifier;
    const bool forceRestore = commandLine.isRestoreFromBackupsSet() ||
                              (queryKeyboardModifiers() & restoreModifiers) == restoreModifiers;
    controller.launch(forceRestore);
    launched = true;
    if (!items.isEmpty())
        earlyArguments.prepend({items, workingDirectory});
    if (!earlyArguments.isEmpty()) {
        QTimer::singleShot(0, this, [&controller, arguments = std::move(earlyArguments)] {
            for (const auto& [items, directory] : arguments)
                controller.handleCommandLineArguments(items, directory);
        });
    }
    if (const std::optional<QString> command = commandLine.performedCommand())
        performCommandWhenShown(*command);
    if (const std::optional<QString> selectedFilePath = commandLine.selectedFilePath())
        selectFileWhenShown(*selectedFilePath);
    if (const std::optional<QString> screenshotPath = commandLine.screenshotPath())
        saveScreenshotWhenShown(*screenshotPath, commandLine.screenshotDelay(),
                                commandLine.screenshotContextMenuPosition(), commandLine.screenshotClickPosition(),
                                commandLine.screenshotTypedText());
    // A signal during the launch, whose waits run events but no event loop, quits now.
    if (terminationSignalHandler.isTerminationRequested())
        QTimer::singleShot(0, this, &QCoreApplication::quit);
    return exec();
}

std::optional<int> VLApplication::forwardToRunningInstance(const QStringList& items, bool hasRefusals,
                                                           bool asksToRestore, VLInstanceChannel& channel)
{
    // The winner of the lock may not listen yet, or may be quitting: try again for a while.
    const QDeadlineTimer deadline(ElectionTimeout);
    for (;;) {
        ErrorPtr error;
        if (channel.listen(&error))
            return std::nullopt;
        if (error) {
            // Without a lock there is no telling who runs: this process runs alone.
            VLLog::write(VLLog::Category::Default, error->debugDescription());
            return std::nullopt;
        }
        if (asksToRestore) {
            QTextStream(stderr) << "velto: "
                                << tr("--restore-from-backups takes effect only when Velto is not running.")
                                << Qt::endl;
            asksToRestore = false;
            hasRefusals = true;
        }
        if (items.isEmpty() && hasRefusals)
            return 1;
        if (VLInstanceChannel::forwardArguments(items, QDir::currentPath()))
            return hasRefusals ? 1 : 0;
        if (deadline.hasExpired()) {
            QTextStream(stderr) << "velto: " << tr("Velto is running already but does not answer.")
                                << Qt::endl;
            return 1;
        }
        QThread::msleep(ElectionRetryInterval);
    }
}

namespace {
// The main window; on a first start, getting started, which shows before any main window.
QWidget* screenshotWindow()
{
    QWidget* window = VLApplicationController::sharedController().mainWindow();
    return window ? window : VLApplicationController::sharedController().gettingStartedWindow();
}
} // namespace

void VLApplication::saveScreenshotWhenShown(const QString& path, int delay,
                                            std::optional<QPoint> contextMenuPosition,
                                            std::optional<QPoint> clickPosition, const QString& typedText)
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, timer, path, delay, contextMenuPosition, clickPosition, typedText] {
        QWidget* window = screenshotWindow();
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        timer->stop();
        timer->deleteLater();
        // Lists fill in after the first paint; a delay lets a picture show them.
        QTimer::singleShot(delay, this, [this, path, contextMenuPosition, clickPosition, typedText] {
            QWidget* window = screenshotWindow();
            const std::optional<QPoint> position = contextMenuPosition ? contextMenuPosition : clickPosition;
            QWidget* target = window && position ? window->childAt(*position) : nullptr;
            if (target && contextMenuPosition) {
                const QPoint local = target->mapFrom(window, *position);
                QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
                sendEvent(target, &event);
            } else if (target) {
                // Posted: a button's menu runs a loop of its own, in which the picture below is taken.
                const QPoint local = target->mapFrom(window, *position);
                postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, local, target->mapToGlobal(local),
                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            }
            // Typed once the click has landed, into what it focuses, before the picture. A posted
            // press gives no focus of itself.
            if (!typedText.isEmpty())
                QTimer::singleShot(target ? 200 : 0, this, [typedText, clicked = QPointer(target)] {
                    if (clicked && (clicked->focusPolicy() & Qt::ClickFocus))
                        clicked->setFocus(Qt::MouseFocusReason);
                    for (const QChar character : typedText) {
                        QWidget* focus = focusWidget();
                        if (!focus)
                            return;
                        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                        sendEvent(focus, &press);
                        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
                        sendEvent(focus, &release);
                    }
                });
            // A menu is a window of its own: the picture is of the screen then. Its first paint comes
            // after the event loop ran once more.
            QTimer::singleShot(target ? 500 : 0, this, [path, target] {
                // A sheet or dialogue in front (a performed command's) is the picture.
                QWidget* shown = activeModalWidget() ? activeModalWidget() : screenshotWindow();
                const QPixmap picture = !shown ? QPixmap()
                                        : target ? shown->screen()->grabWindow(0)
                                                 : shown->grab();
                QSaveFile file(path);
                if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") ||
                    !file.commit())
                    qWarning().noquote() << "Could not save the screenshot to" << path;
            });
        });
    });
    timer->start(100);
}

void VLApplication::performCommandWhenShown(const QString& command)
{
    auto* timer = new QTimer(this);
    // Sent once an item of the command would be enabled: the repository shown and its records
    // loaded. A command still disabled after a while is sent anyway and says why it did nothing.
    auto* item = new QAction(timer);
    item->setObjectName(command);
    const QDeadlineTimer deadline(10000);
    connect(timer, &QTimer::timeout, this, [timer, item, command, deadline] {
        QWidget* window = VLApplicationController::sharedController().mainWindow();
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        if (!KDResponderChain::validateItem(item, window) && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (!KDResponderChain::sendAction(command, nullptr, window))
            qWarning().noquote() << "Nothing in the main window answers" << command;
    });
    timer->start(100);
}

void VLApplication::selectFileWhenShown(const QString& path)
{
    // The file list fills in once the repository's status has loaded.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, path] {
        QWidget* window = VLApplicationController::sharedController().mainWindow();
        if (!window)
            return;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            auto* fileList =
                qobject_cast<VLWorkingCopyFileListViewController*>(KDViewController::viewControllerForView(widget));
            if (!fileList || !fileList->model() || fileList->model()->rowCount() == 0)
                continue;
            timer->stop();
            timer->deleteLater();
            fileList->selectEntryWithPath(path);
            return;
        }
    });
    timer->start(100);
}
