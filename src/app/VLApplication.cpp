#include "VLApplication.h"

#include "GitRunner.h"
#include "KDCoreDataStore.h"
#include "PersistentStoreCoordinator.h"
#include "TerminationSignalHandler.h"
#include "VLApplicationController.h"
#include "VLApplicationStyle.h"
#include "VLCommandLine.h"
#include "VLContextMenuKeyFilter.h"
#include "VLErrorDomainsInitializer.h"
#include "VLGitErrors.h"
#include "VLGitExportTreeEntriesOperation.h"
#include "VLGitQueue.h"
#include "VLGitRepositoryValidator.h"
#include "VLImages.h"
#include "VLInstanceChannel.h"
#include "VLItemViewArrowKeyFilter.h"
#include "VLLaunchArgument.h"
#include "VLLaunchAutomation.h"
#include "VLLog.h"
#include "VLMenuBarKeyFilter.h"
#include "VLProcessHygiene.h"
#include "VLSecretRedactor.h"
#include "VLStartUpWarmUp.h"
#include "ZODivExternalToolRun.h"
#include "ZODivRepository.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// How long a launch waits for the running instance to come up, or to go, before it gives up.
constexpr int ElectionTimeout = 10000;
constexpr int ElectionRetryInterval = 100;

int& preparedForStart(int& argc)
{
    VLProcessHygiene::keepInheritedDescriptorsFromChildren();
    VLProcessHygiene::ignoreBrokenPipes();
    VLProcessHygiene::withoutSessionBusAutolaunch();
    return argc;
}

} // namespace

VLApplication::VLApplication(int& argc, char** argv)
    : QApplication(preparedForStart(argc), argv)
    , m_argc(argc)
    , m_argv(argv)
    // Only once the application object is made: started beside its construction, the font
    // configuration's load held up the loading of the display's platform plugin (both map files
    // into the process), and the construction took 10-20 ms longer than a plain window's.
    , m_warmUp(std::make_unique<VLStartUpWarmUp>())
{
    setApplicationName(QStringLiteral("Velto"));
    setApplicationVersion(QStringLiteral(VELTO_VERSION));
    setDesktopFileName(QStringLiteral("velto"));
    // Before any window: each bar asks the style for its extension image as it is made.
    setStyle(new VLApplicationStyle(style()->name()));
    // The icon comes once the first window has painted (eventFilter): finding it in the icon theme
    // walks the theme's folders and decodes the drawing, which the first paint need not wait for.
    installEventFilter(this);
    installEventFilter(new VLContextMenuKeyFilter(this));
    installEventFilter(new VLMenuBarKeyFilter(this));
    installEventFilter(new VLItemViewArrowKeyFilter(this));
    // Before anything can fail, so that every error of the run carries its texts.
    VLErrorDomainsInitializer().initialize(nullptr);
}

VLApplication::~VLApplication() = default;

QIcon VLApplication::applicationIcon()
{
    return VLImages::applicationIcon();
}

bool VLApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->isVisible()) {
        removeEventFilter(this);
        // After the paint that is under way.
        QTimer::singleShot(0, this, [] {
            setWindowIcon(applicationIcon());
            // Files a crashed run opened at a revision, and those of its external tools that have
            // ended (a running Velto's stay): finding them reads the whole temporary folder, which
            // neither the first paint nor the user's first click need wait for.
            VLGitQueue::sharedQueue().queue().performBlock([] {
                VLGitExportTreeEntriesOperation::exportFolders().removeLeftoverFolders();
                ZODivExternalToolRun::removeLeftoverFolders();
            });
            VLApplicationController::sharedController().firstWindowDidPaint();
            // The start's reads are over: what they prepared only once need not stay.
            if (const auto store = KDCoreDataStoreManager::sharedManager().defaultStore())
                if (const auto coordinator = store->persistentStoreCoordinator()) {
                    coordinator->letGoOfStatementsUsedOnce();
                    coordinator->letGoOfCachedPages();
                }
            VLProcessHygiene::handBackStartUpMemory(qApp);
        });
    }
    return QApplication::eventFilter(watched, event);
}

bool VLApplication::event(QEvent* event)
{
    if (event->type() != QEvent::Quit)
        return QApplication::event(event);
    // Qt closes every window before it quits, and the state saved then would name none.
    VLApplicationController::sharedController().applicationWillQuit();
    QApplication::event(event);
    // A sheet whose work is under way declines its close and only cancels that work, and Qt then
    // drops the quit, with some windows closed and a termination signal ignored. Velto quits all the
    // same: every window's work ends at quit.
    if (!event->isAccepted()) {
        event->accept();
        exit(0);
    }
    return true;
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
    // A start-up check: a folder git takes no repository from is refused before Velto starts, with
    // git's reason when it refuses one (another user's, without safe.directory), whose advice it gives.
    const auto folderRefusal = [](const QUrl& folder) {
        const GitRunner::MainThreadPermission startUpCheck;
        const QString path = folder.toLocalFile();
        const ZODivRepository lookedUp = ZODivRepository::repositoryWithPath(path);
        if (lookedUp.isValid())
            return QString();
        const ErrorPtr refused =
            lookedUp.lookupError() ? VLGitErrors::appGitErrorWithZODivError(lookedUp.lookupError()) : nullptr;
        if (!refused || VLGitErrors::isGitInvalidRepositoryError(*refused))
            return tr("“%1” is not in a Git repository.").arg(path);
        const QString gitSaid =
            refused->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString();
        return tr("Git refuses to open the repository at “%1”:\n%2")
            .arg(path, gitSaid.trimmed().isEmpty() ? refused->localizedFailureReason() : gitSaid.trimmed());
    };
    for (const VLLaunchArgument& argument : commandLine.launchArguments(workingDirectory)) {
        QString refusal = argument.refusal();
        bool isDamagedRepository = false;
        if (argument.kind() == VLLaunchArgument::Kind::Folder)
            if (const QString folderRefused = folderRefusal(argument.url()); !folderRefused.isEmpty()) {
                const auto damage = VLGitRepositoryValidator::repositoryDamage(argument.url().toLocalFile());
                isDamagedRepository = damage.has_value();
                refusal = damage ? damage->reason : folderRefused;
            }
        // A damaged repository goes to the window too, which says why it does not open: a launch from
        // the desktop has no terminal to read.
        if (refusal.isEmpty() || isDamagedRepository)
            items.append(argument.forwardedText());
        if (!refusal.isEmpty()) {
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
            forwardToRunningInstance(items, hasRefusals, commandLine, channel))
        return *exitCode;
    // Only the running instance: a launch that hands its items over shows no text.
    m_warmUp->fillFontDatabase();
    TerminationSignalHandler terminationSignalHandler;
    connect(this, &QCoreApplication::aboutToQuit, this, [&controller] { controller.terminate(); });

    const Qt::KeyboardModifiers restoreModifiers = Qt::AltModifier | Qt::ShiftModifier;
    const bool forceRestore = commandLine.isRestoreFromBackupsSet() ||
                              (queryKeyboardModifiers() & restoreModifiers) == restoreModifiers;
    controller.launch(forceRestore, !items.isEmpty());
    launched = true;
    // The windows are made next, from the event loop.
    m_warmUp->waitForFontDatabase();
    if (!items.isEmpty())
        earlyArguments.prepend({items, workingDirectory});
    if (!earlyArguments.isEmpty()) {
        QTimer::singleShot(0, this, [&controller, arguments = std::move(earlyArguments)] {
            for (const auto& [items, directory] : arguments)
                controller.handleCommandLineArguments(items, directory);
        });
    }
    VLLaunchAutomation::start(commandLine);
    // A signal during the launch, whose waits run events but no event loop, quits now.
    if (terminationSignalHandler.isTerminationRequested())
        QTimer::singleShot(0, this, &QCoreApplication::quit);
    VLProcessHygiene::endImmediatelyOnExitFromTheEventLoop();
    const int result = exec();
    VLProcessHygiene::eventLoopDidReturn();
    return result;
}

std::optional<int> VLApplication::forwardToRunningInstance(const QStringList& items, bool hasRefusals,
                                                           const VLCommandLine& commandLine,
                                                           VLInstanceChannel& channel)
{
    bool asksToRestore = commandLine.isRestoreFromBackupsSet();
    // The running instance is told items only: a command it was not told is not run at all.
    std::optional<QString> performedCommand = commandLine.performedCommand();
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
        if (performedCommand) {
            QTextStream(stderr) << "velto: "
                                << tr("--perform takes effect only when Velto is not running: “%1” was not "
                                      "performed.")
                                       .arg(*performedCommand)
                                << Qt::endl;
            performedCommand.reset();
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
