#include "VLLaunchAutomation.h"

#include "KDResponderChain.h"
#include "KDViewController.h"
#include "VLApplicationController.h"
#include "VLCommandLine.h"
#include "VLUserPreferencesWindowController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// The main window; on a first start, getting started, which shows before any main window.
QWidget* screenshotWindow()
{
    QWidget* window = VLApplicationController::sharedController().mainWindow();
    return window ? window : VLApplicationController::sharedController().gettingStartedWindow();
}

// The main window that is key, where a user's command would go. A launch that restores several
// windows shows them all before the one it brings to front becomes key; a command sent to another
// opens there, and a palette it opens closes with the activation that follows.
QWidget* keyMainWindow()
{
    const QWidget* active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    const QList<QMainWindow*> windows = VLApplicationController::sharedController().mainWindows();
    const auto key = std::find(windows.cbegin(), windows.cend(), active->window());
    return key != windows.cend() ? *key : nullptr;
}

bool s_performedPreferencesCommand = false;
// A picture of a performed command's result waits for the command, then for what it opens to
// become the active window (or a while, for a command that opens nothing).
bool s_commandPending = false;
std::optional<QDeadlineTimer> s_commandResultDeadline;

bool isWaitingForCommand(const QWidget* window)
{
    if (s_commandPending)
        return true;
    if (!s_commandResultDeadline || s_commandResultDeadline->hasExpired())
        return false;
    const QWidget* active = QApplication::activeWindow();
    return !active || active == window;
}

void commandWasSent()
{
    s_commandPending = false;
    s_commandResultDeadline = QDeadlineTimer(10000);
}

// The preferences window's entry points, which no window's responders answer.
bool showPreferences(const QString& command)
{
    using Controller = VLUserPreferencesWindowController;
    static const QHash<QString, void (Controller::*)()> entryPoints = {
        {QStringLiteral("showGeneralTab"), &Controller::showGeneralTab},
        {QStringLiteral("showGitConfigTab"), &Controller::showGitConfigTab},
        {QStringLiteral("showFontsAndColorsTab"), &Controller::showFontsAndColorsTab},
        {QStringLiteral("showUserProfilesTab"), &Controller::showUserProfilesTab},
        {QStringLiteral("showIntegrationTab"), &Controller::showIntegrationTab},
        {QStringLiteral("showUpdatesTab"), &Controller::showUpdatesTab},
        {QStringLiteral("showAdvandedTab"), &Controller::showAdvandedTab},
    };
    const auto entryPoint = entryPoints.constFind(command);
    if (entryPoint == entryPoints.cend())
        return false;
    s_performedPreferencesCommand = true;
    Controller& controller = Controller::shared();
    controller.showWindow();
    (controller.*(*entryPoint))();
    return true;
}

// A window in front of the main window (the preferences) is the picture.
QWidget* shownWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return s_performedPreferencesCommand ? VLUserPreferencesWindowController::shared().window()
                                         : screenshotWindow();
}

} // namespace

void VLLaunchAutomation::start(const VLCommandLine& commandLine)
{
    if (const std::optional<QString> command = commandLine.performedCommand()) {
        s_commandPending = true;
        performCommandWhenShown(*command);
    }
    if (const std::optional<QString> selectedFilePath = commandLine.selectedFilePath())
        selectFileWhenShown(*selectedFilePath);
    if (const std::optional<QString> screenshotPath = commandLine.screenshotPath())
        saveScreenshotWhenShown(*screenshotPath, commandLine.screenshotDelay(),
                                commandLine.screenshotContextMenuPosition(),
                                commandLine.screenshotClickPosition(), commandLine.screenshotTypedText());
}

void VLLaunchAutomation::saveScreenshotWhenShown(const QString& path, int delay,
                                                 std::optional<QPoint> contextMenuPosition,
                                                 std::optional<QPoint> clickPosition,
                                                 const QString& typedText)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(
        timer, &QTimer::timeout, qApp, [timer, path, delay, contextMenuPosition, clickPosition, typedText] {
            QWidget* window = screenshotWindow();
            if (!window || !window->windowHandle() || !window->windowHandle()->isExposed() ||
                isWaitingForCommand(window))
                return;
            timer->stop();
            timer->deleteLater();
            // Lists fill in after the first paint; a delay lets a picture show them.
            QTimer::singleShot(delay, qApp, [path, contextMenuPosition, clickPosition, typedText] {
                QWidget* window = screenshotWindow();
                const std::optional<QPoint> position =
                    contextMenuPosition ? contextMenuPosition : clickPosition;
                QWidget* target = window && position ? window->childAt(*position) : nullptr;
                if (target && contextMenuPosition) {
                    const QPoint local = target->mapFrom(window, *position);
                    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
                    QApplication::sendEvent(target, &event);
                } else if (target) {
                    // A whole click, press then release, so that a button fires. Queued: a button's menu
                    // opens on the press and runs a loop of its own, in which the picture below is taken;
                    // the release comes once that menu has closed.
                    const QPoint local = target->mapFrom(window, *position);
                    QTimer::singleShot(0, target, [target = QPointer(target), local] {
                        const QPoint global = target->mapToGlobal(local);
                        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                          Qt::LeftButton, Qt::NoModifier);
                        QApplication::sendEvent(target, &press);
                        if (!target)
                            return;
                        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                            Qt::NoButton, Qt::NoModifier);
                        QApplication::sendEvent(target, &release);
                    });
                }
                // Typed once the click has landed, into what it focuses, before the picture. A click sent
                // to the widget gives no focus of itself.
                if (!typedText.isEmpty())
                    QTimer::singleShot(target ? 200 : 0, qApp, [typedText, clicked = QPointer(target)] {
                        if (clicked && (clicked->focusPolicy() & Qt::ClickFocus))
                            clicked->setFocus(Qt::MouseFocusReason);
                        for (const QChar character : typedText) {
                            QWidget* focus = QApplication::focusWidget();
                            if (!focus)
                                return;
                            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                            QApplication::sendEvent(focus, &press);
                            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
                            QApplication::sendEvent(focus, &release);
                        }
                    });
                // A menu is a window of its own: the picture is of the screen then. Its first paint comes
                // after the event loop ran once more, as does the paint of what the typing changed.
                QTimer::singleShot(target || !typedText.isEmpty() ? 500 : 0, qApp, [path, target] {
                    // A sheet, dialogue or window in front (a performed command's) is the picture.
                    QWidget* shown = shownWindow();
                    // So is a floating tool window in front (the quick-action palette): the screen then.
                    const QWidget* active = QApplication::activeWindow();
                    const bool hasToolInFront =
                        active && active != shown && active->windowType() == Qt::Tool && active->isVisible();
                    const QPixmap picture = !shown                     ? QPixmap()
                                            : target || hasToolInFront ? shown->screen()->grabWindow(0)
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

void VLLaunchAutomation::performCommandWhenShown(const QString& command)
{
    auto* timer = new QTimer(qApp);
    // Sent to the key main window once an item of the command would be enabled: the repository
    // shown and its records loaded. A command still disabled, or no main window key, after a while
    // is sent anyway (to the current main window) and says why it did nothing.
    auto* item = new QAction(timer);
    item->setObjectName(command);
    const QDeadlineTimer deadline(10000);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, item, command, deadline] {
        QWidget* window = keyMainWindow();
        if (!window && !deadline.hasExpired())
            return;
        if (!window)
            window = VLApplicationController::sharedController().mainWindow();
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        if (showPreferences(command)) {
            timer->stop();
            timer->deleteLater();
            commandWasSent();
            return;
        }
        if (!KDResponderChain::validateItem(item, window) && !deadline.hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (!KDResponderChain::sendAction(command, nullptr, window))
            qWarning().noquote() << "Nothing in the main window answers" << command;
        commandWasSent();
    });
    timer->start(100);
}

void VLLaunchAutomation::selectFileWhenShown(const QString& path)
{
    // The file list fills in once the repository's status has loaded.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, path] {
        QWidget* window = VLApplicationController::sharedController().mainWindow();
        if (!window)
            return;
        for (const QWidget* widget : window->findChildren<QWidget*>()) {
            auto* fileList = qobject_cast<VLWorkingCopyFileListViewController*>(
                KDViewController::viewControllerForView(widget));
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
