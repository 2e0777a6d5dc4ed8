#include "VLMainMenuController.h"

#include "KDResponderChain.h"
#include "ManagedObjectContext.h"
#include "VLActivityWindowController.h"
#include "VLApplicationController.h"
#include "VLDiffContextLinesMenuController.h"
#include "VLHistoryViewSettingsMenuController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLUserPreferencesWindowController.h"

#include <QActionEvent>
#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>

VLMainMenuController::VLMainMenuController(VLMainWindowController& windowController)
    : QObject(windowController.mainWindow()->menuBar())
    , m_windowController(windowController)
    , m_menuBar(windowController.mainWindow()->menuBar())
{
    makeFileMenu();
    makeViewMenu();
    makeWindowMenu();
    makeHelpMenu();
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
}

void VLMainMenuController::makeFileMenu()
{
    m_fileMenu = m_windowController.addMenu(VLMainWindowController::MenuRank::File, tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    QAction* newWindow = m_fileMenu->addAction(tr("New Window"));
    newWindow->setObjectName(QStringLiteral("newWindow:"));
    newWindow->setShortcut(QKeySequence::New);
    connect(newWindow, &QAction::triggered, this, [] {
        QWidget* window = VLMainWindowControllerManager::sharedManager().createWindowController()->window();
        window->show();
        window->raise();
        window->activateWindow();
    });
    QAction* open = m_fileMenu->addAction(tr("Open…"));
    open->setObjectName(QStringLiteral("openDocument:"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &VLMainMenuController::openFolder);
    // The window's commands, answered by the quick-actions area; enabled as its validator says.
    const auto addWindowCommand = [this](const QString& title, const char* action, const QKeySequence& keys) {
        QAction* item = m_fileMenu->addAction(title);
        item->setObjectName(QString::fromLatin1(action));
        item->setShortcut(keys);
        connect(item, &QAction::triggered, this, [this, item] {
            KDResponderChain::sendAction(item->objectName(), item, m_windowController.window());
        });
        connect(m_fileMenu, &QMenu::aboutToShow, item, [this, item] {
            item->setEnabled(KDResponderChain::validateItem(item, m_windowController.window()));
        });
    };
    addWindowCommand(tr("Clone…"), "cloneRepository:", QKeySequence());
    addWindowCommand(tr("Clone SVN…"), "cloneSVNRepository:", QKeySequence());
    m_fileMenu->addSeparator();
    addWindowCommand(tr("Quick Open…"), "openQuickly:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addWindowCommand(tr("Quick Actions…"),
                     "showQuickActions:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    m_fileMenu->addSeparator();
    // The global identity, signing and profiles are edited in the preferences' Git pane.
    QAction* identity = m_fileMenu->addAction(tr("Git Identity…"));
    identity->setObjectName(QStringLiteral("showGitConfigTab"));
    connect(identity, &QAction::triggered, this, [] {
        VLUserPreferencesWindowController& preferences = VLUserPreferencesWindowController::shared();
        preferences.showWindow();
        preferences.showGitConfigTab();
    });
    m_fileMenu->addSeparator();
    QAction* close = m_fileMenu->addAction(tr("Close Window"));
    close->setObjectName(QStringLiteral("performClose:"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, [this] { m_windowController.window()->close(); });
    QAction* quit = m_fileMenu->addAction(tr("Quit Velto"));
    quit->setObjectName(QStringLiteral("terminate:"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
}

void VLMainMenuController::makeViewMenu()
{
    m_viewMenu = m_windowController.addMenu(VLMainWindowController::MenuRank::View, tr("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    QMenu* contextLines = m_viewMenu->addMenu(tr("Diff Context Lines"));
    contextLines->setObjectName(QStringLiteral("diffContextLinesMenu"));
    m_diffContextLinesMenuController = std::make_unique<VLDiffContextLinesMenuController>();
    m_diffContextLinesMenuController->setMenu(contextLines);
    // Filled each time it opens, so that the check mark follows a change made in a diff view.
    connect(contextLines, &QMenu::aboutToShow, this,
            [this] { m_diffContextLinesMenuController->makeMenuItems(); });
    for (const auto& [title, action] :
         {std::pair{tr("Expand All Diffs"), "expandAllDiffsInChangeset:"},
          std::pair{tr("Collapse All Diffs"), "collapseAllDiffsInChangeset:"},
          // The sidebar lists the reflog only when the user asks for it; this item always reaches it.
          std::pair{tr("Reflog"), "showReflog:"}}) {
        QAction* item = m_viewMenu->addAction(title);
        item->setObjectName(QString::fromLatin1(action));
        connect(item, &QAction::triggered, this, [this, item] {
            KDResponderChain::sendAction(item->objectName(), item, m_windowController.window());
        });
    }
    connect(m_viewMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : m_viewMenu->actions())
            if (!item->menu() && !item->isSeparator())
                item->setEnabled(KDResponderChain::validateItem(item, m_windowController.window()));
    });
    m_viewMenu->addSeparator();
    QMenu* history = m_viewMenu->addMenu(tr("History"));
    history->setObjectName(QStringLiteral("historyViewSettingsMenu"));
    // The main menu's instance alone has the key equivalent of Show Graph.
    // Filled at once so that its key equivalent works before it first opens.
    (new VLHistoryViewSettingsMenuController(history, true, history))->menuNeedsUpdate();
}

void VLMainMenuController::makeWindowMenu()
{
    m_windowMenu = m_windowController.addMenu(VLMainWindowController::MenuRank::Window, tr("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &VLMainMenuController::fillWindowMenu);
    fillWindowMenu();
}

void VLMainMenuController::makeHelpMenu()
{
    m_helpMenu = m_windowController.addMenu(VLMainWindowController::MenuRank::Help, tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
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
        KDResponderChain::sendAction(report->objectName(), report, m_windowController.window());
    });
    connect(m_helpMenu, &QMenu::aboutToShow, this, [this, report] {
        report->setEnabled(KDResponderChain::validateItem(report, m_windowController.window()));
    });
}

void VLMainMenuController::openFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        m_windowController.window(), tr("Open a Git repository"), QString(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        VLApplicationController::sharedController().openFileURLs({QUrl::fromLocalFile(folder)});
}

// Rebuilt each time it opens, since windows come and go and change their titles.
void VLMainMenuController::fillWindowMenu()
{
    m_windowMenu->clear();
    QAction* minimize = m_windowMenu->addAction(tr("Minimize"));
    minimize->setObjectName(QStringLiteral("performMiniaturize:"));
    minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(minimize, &QAction::triggered, this, [this] { m_windowController.window()->showMinimized(); });
    m_windowMenu->addSeparator();
    QAction* activity = m_windowMenu->addAction(tr("Activity"));
    activity->setObjectName(QStringLiteral("showActivityWindow:"));
    // The log lives in the store, which another process may hold.
    activity->setEnabled(ManagedObjectContext::mainContext() != nullptr);
    connect(activity, &QAction::triggered, this,
            [] { VLActivityWindowController::sharedController().showActivityWindow(); });
    m_windowMenu->addSeparator();
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        QWidget* window = controller->window();
        if (!window->isVisible())
            continue;
        QAction* item = m_windowMenu->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == m_windowController.window());
        connect(item, &QAction::triggered, this, [window = QPointer<QWidget>(window)] {
            if (!window)
                return;
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
        });
    }
}

bool VLMainMenuController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_menuBar && event->type() == QEvent::ActionAdded && !m_isReordering) {
        const QAction* added = static_cast<QActionEvent*>(event)->action();
        if (added != m_windowMenu->menuAction() && added != m_helpMenu->menuAction())
            keepTrailingMenusLast();
    }
    return QObject::eventFilter(watched, event);
}

void VLMainMenuController::keepTrailingMenusLast()
{
    m_isReordering = true;
    for (QMenu* menu : {m_windowMenu.data(), m_helpMenu.data()}) {
        m_menuBar->removeAction(menu->menuAction());
        m_menuBar->addAction(menu->menuAction());
    }
    m_isReordering = false;
}
