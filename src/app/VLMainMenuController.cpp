/*
 * Adds File, Window and Help items to a main window's menu bar and keeps the Window and Help menus
 * at its end. installInMainWindows registers the extender that makes a controller for the window
 * it is given. The constructor adds the fixed items; the list of windows and the Help items wait
 * for their menu's aboutToShow. From then on an event filter on the bar reacts to titles that
 * others add.
 */
#include "VLMainMenuController.h"

#include "KDFileDialog.h"
#include "KDResponderChain.h"
#include "KDSheet.h"
#include "VLApplicationController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLQuitShortcuts.h"
#include "VLWindowCloseAndQuitActions.h"

#include <QActionEvent>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>

// The menu bar is the QObject parent, so it deletes the controller and the extender need not keep
// the pointer.
VLMainMenuController::VLMainMenuController(VLMainWindowController& windowController)
    : QObject(windowController.mainWindow()->menuBar())
    , m_windowController(windowController)
    , m_menuBar(windowController.mainWindow()->menuBar())
{
    addFileMenuItems();
    addWindowMenuItems();
    makeHelpMenu();
    // Installed last, because eventFilter dereferences the Window and Help menus, which the calls
    // above set.
    m_menuBar->installEventFilter(this);
}

VLMainMenuController::~VLMainMenuController() = default;

void VLMainMenuController::installInMainWindows()
{
    // Once per process: a second extender would give every window each menu twice.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLMainMenuController(controller); });
    // A sheet or an alert is a window of its own, which the keys of its window's menu do not reach:
    // the Quit keys quit from it all the same, as the user takes it in.
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, qApp, [](QObject* focus) {
        auto* widget = qobject_cast<QWidget*>(focus);
        auto* dialog = widget ? qobject_cast<QDialog*>(widget->window()) : nullptr;
        // Focus moves many times within one dialog, so an action of this name among its own
        // children counts as Quit being there already. Two enabled actions with the same keys in
        // one window are ambiguous to Qt, which then triggers neither.
        if (dialog && !dialog->findChild<QAction*>(QStringLiteral("terminate:"), Qt::FindDirectChildrenOnly))
            addQuitAction(dialog);
    });
}

void VLMainMenuController::addFileMenuItems()
{
    using Rank = VLMainWindowController::MenuItemRank;
    constexpr auto File = VLMainWindowController::MenuRank::File;
    QAction* newWindow = m_windowController.addMenuItem(File, Rank::NewWindow, tr("New Window"));
    newWindow->setObjectName(QStringLiteral("newWindow:"));
    newWindow->setShortcut(QKeySequence::New);
    connect(newWindow, &QAction::triggered, this, [] {
        QWidget* window = VLMainWindowControllerManager::sharedManager().createWindowController()->window();
        window->show();
        window->raise();
        window->activateWindow();
    });
    QAction* open = m_windowController.addMenuItem(File, Rank::Open, tr("Open…"));
    open->setObjectName(QStringLiteral("openDocument:"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &VLMainMenuController::openFolder);
    QAction* close = m_windowController.addMenuItem(File, Rank::CloseWindow, tr("Close Window"));
    close->setObjectName(QStringLiteral("performClose:"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, [this] { m_windowController.window()->close(); });
    QAction* quit = m_windowController.addMenuItem(File, Rank::Quit, tr("Quit Velto"));
    quit->setObjectName(QStringLiteral("terminate:"));
    quit->setShortcuts(quitShortcuts());
    // Where the platform has an application menu, as macOS does, Qt moves an item with this role
    // there; elsewhere it stays in File.
    quit->setMenuRole(QAction::QuitRole);
    // Queued, so that quitting starts from the event loop, once the menu or shortcut that
    // triggered the action has returned, and not inside its call.
    connect(quit, &QAction::triggered, qApp, &quitAskingAboutUnsentText, Qt::QueuedConnection);
}

void VLMainMenuController::addWindowMenuItems()
{
    m_windowMenu = m_windowController.sharedMenu(VLMainWindowController::MenuRank::Window);
    QAction* minimize =
        m_windowController.addMenuItem(VLMainWindowController::MenuRank::Window,
                                       VLMainWindowController::MenuItemRank::Minimize, tr("Minimize"));
    minimize->setObjectName(QStringLiteral("performMiniaturize:"));
    minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(minimize, &QAction::triggered, this, [this] { m_windowController.window()->showMinimized(); });
    // Filled each time it opens, the first time included.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &VLMainMenuController::fillWindowMenu);
}

void VLMainMenuController::makeHelpMenu()
{
    m_helpMenu = m_windowController.addMenu(VLMainWindowController::MenuRank::Help, tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    // Its items are made as it first opens: none has a shortcut, and a start shows only the title.
    connect(m_helpMenu, &QMenu::aboutToShow, this, &VLMainMenuController::makeHelpMenuItems,
            Qt::SingleShotConnection);
}

void VLMainMenuController::makeHelpMenuItems()
{
    QAction* gettingStarted = m_helpMenu->addAction(tr("Getting Started"));
    gettingStarted->setObjectName(QStringLiteral("showGettingStarted:"));
    connect(gettingStarted, &QAction::triggered, this,
            [] { VLApplicationController::sharedController().showGettingStarted(); });
    QAction* about = m_helpMenu->addAction(tr("About Velto"));
    about->setObjectName(QStringLiteral("orderFrontStandardAboutPanel:"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this,
            [] { VLApplicationController::sharedController().showAboutPanel(); });
    m_helpMenu->addSeparator();
    // The shown repository's report, answered by its window.
    QAction* report = m_helpMenu->addAction(tr("Create Diagnose Report…"));
    report->setObjectName(QStringLiteral("createReport:"));
    connect(report, &QAction::triggered, this, [this, report] {
        // The object name doubles as the command, so renaming the item changes what is sent.
        KDResponderChain::sendAction(report->objectName(), report, m_windowController.window());
    });
    const auto validate = [this, report] {
        report->setEnabled(KDResponderChain::validateItem(report, m_windowController.window()));
    };
    connect(m_helpMenu, &QMenu::aboutToShow, this, validate);
    // This opening's: a connection made while the menu tells it opens hears only the next.
    validate();
}

void VLMainMenuController::openFolder()
{
    const QString folder =
        KDFileDialog::chooseFolder(m_windowController.window(), tr("Open a Git repository"));
    // An empty result means that no folder was chosen. fromLocalFile keeps characters such as #
    // and % as part of the path, where parsing the text as a URL would give them a meaning.
    if (!folder.isEmpty())
        VLApplicationController::sharedController().openFileURLs({QUrl::fromLocalFile(folder)});
}

// The list of windows is rebuilt each time the menu opens, since windows come and go and change
// their titles.
void VLMainMenuController::fillWindowMenu()
{
    constexpr auto Window = VLMainWindowController::MenuRank::Window;
    constexpr auto MainWindows = VLMainWindowController::MenuItemRank::MainWindows;
    // Removed before the loop adds anew; otherwise a second opening would list the windows twice.
    m_windowController.removeMenuItems(Window, MainWindows);
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        QWidget* window = controller->window();
        // Qt counts a minimized window as visible, so it is listed and can be restored from here;
        // a hidden one is left out.
        if (!window->isVisible())
            continue;
        QAction* item = m_windowController.addMenuItem(Window, MainWindows, window->windowTitle());
        item->setCheckable(true);
        // The tick marks the window that this menu bar belongs to.
        item->setChecked(window == m_windowController.window());
        // A window can be deleted between the filling of the menu and the click; the guarded
        // pointer is null then.
        connect(item, &QAction::triggered, this, [window = QPointer<QWidget>(window)] {
            if (!window)
                return;
            // Restored first, since raising alone leaves a minimized window minimized.
            if (window->isMinimized())
                window->showNormal();
            KDBringToFront(window);
        });
    }
}

bool VLMainMenuController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_menuBar && event->type() == QEvent::ActionAdded && !m_isReordering) {
        const QAction* added = static_cast<QActionEvent*>(event)->action();
        // The two trailing menus' own titles call for no move; any other title may have landed
        // behind them.
        if (added != m_windowMenu->menuAction() && added != m_helpMenu->menuAction())
            keepTrailingMenusLast();
    }
    // The base filter returns false, so the menu bar still receives the event and can lay out the
    // new title.
    return QObject::eventFilter(watched, event);
}

// Moves Window, then Help, to the end, in that order. With File, Window, Help and a newly added
// Repository, the first pass gives File, Help, Repository, Window and the second File, Repository,
// Window, Help.
void VLMainMenuController::keepTrailingMenusLast()
{
    // addAction sends ActionAdded at once, back through eventFilter, which does nothing of its own
    // while this is set.
    m_isReordering = true;
    for (QMenu* menu : {m_windowMenu.data(), m_helpMenu.data()}) {
        // Taking the action off the bar only detaches the title; the menu and its items live on,
        // and addAction appends it at the end.
        m_menuBar->removeAction(menu->menuAction());
        m_menuBar->addAction(menu->menuAction());
    }
    m_isReordering = false;
}
