#include "VLMainWindowController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLActionSenderValidator.h"
#include "VLActiveRepositoryController.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLMainContentViewController.h"
#include "VLMainTouchBarController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMainWindowDefaults.h"
#include "VLNavigableViewController.h"
#include "VLNavigationController.h"
#include "VLRepositoryContainerViewController.h"
#include "VLRepositoryTouchBarController.h"
#include "VLRepositoryViewController.h"
#include "VLSingleLineText.h"
#include "VLToolbar.h"
#include "VLToolbarController.h"
#include "VLTouchBarStripView.h"
#include "VLViewReferenceManager.h"
#include "VLWindowTitleManager.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>

namespace {

const char HideWindowTitleStateKey[] = "kHideWindowTitleStateKey";
const char CurrentContentTypeStateKey[] = "kMainWindowControllerCurrentContentTypeStateKey";
const char RepresentedURLStateKey[] = "kMainWindowControllerRepresentedURLStateKey";

bool showsTouchBarStrip()
{
    return UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip));
}

} // namespace

VLMainWindowController::VLMainWindowController()
    : KDWindowController(new QMainWindow)
    , m_mainContentViewController(std::make_unique<VLMainContentViewController>())
    , m_navigationController(VLNavigationController::navigationController())
    , m_toolbarController(std::make_unique<VLToolbarController>())
{
    m_navigationController->setNavigationHandler(this);
    m_navigationController->setDelegate(this);
    m_mainContentViewController->setDelegate(this);
    m_mainContentViewController->setNavigationControllerIdentifier(m_navigationController->identifier());
    registerCommands();
    configureWindow();
    configureMenuBar();
    configureToolbar();
    update();
    connect(qApp, &QApplication::focusChanged, this, [this] { scheduleValidation(); });
    // Any repository's undo controller may be the one this window shows.
    m_undoControllerObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLUndoControllerDidChangeNotification), nullptr,
        [self = QPointer<VLMainWindowController>(this)](const Notification&) {
            if (self)
                self->scheduleValidation();
        });
    // What the shown repository's items allow follows its records (remotes, branches, stashes),
    // which arrive after the window first shows and change with every reload.
    for (const char* name :
         {VLGitRepositoryDidUpdateNotification, VLGitRepositoryDidUpdateBranchesNotification,
          VLGitRepositoryDidUpdateRemotesNotification, VLGitRepositoryDidUpdateStashesNotification,
          VLGitRepositoryDidUpdateWorkingTreeNotification, VLGitRepositoryDidFinishOperationNotification}) {
        m_repositoryRecordsObservers.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr,
            [self = QPointer<VLMainWindowController>(this)](const Notification& notification) {
                if (!self)
                    return;
                const auto shown = self->repository();
                if (shown && VLGitNotificationManager::repositoryID(notification) == shown->objectID())
                    self->scheduleValidation();
            }));
    }
    // The title and the path name the repository by its bookmark: a rename in the manager (of any
    // window) shows here at once.
    m_bookmarksObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLBookmarksDidUpdateNotification), nullptr,
        [self = QPointer<VLMainWindowController>(this)](const Notification&) {
            if (!self || !self->repository())
                return;
            self->m_navigationController->update();
            self->updateWindowTitle();
        });
}

VLMainWindowController::~VLMainWindowController()
{
    // The content's queues serve the main queue while they wait for their work on the way out:
    // a validation due then would reach the members already gone.
    m_isBeingDestroyed = true;
    // The window's widgets give up the keyboard as they go, after this part of the controller.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    m_navigationController->setNavigationHandler(nullptr);
    m_navigationController->setDelegate(nullptr);
    m_mainContentViewController->setDelegate(nullptr);
}

QMainWindow* VLMainWindowController::mainWindow() const
{
    return static_cast<QMainWindow*>(window());
}

QLineEdit* VLMainWindowController::searchField() const
{
    return m_toolbarController->searchField();
}

void VLMainWindowController::activateSearchField()
{
    if (QLineEdit* field = searchField()) {
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
    }
}

void VLMainWindowController::addActionValidator(std::shared_ptr<VLActionSenderValidator> validator)
{
    m_actionValidators.push_back(std::move(validator));
    scheduleValidation();
}

void VLMainWindowController::addCommand(const QString& action, ActionHandler handler)
{
    registerAction(action, std::move(handler));
    scheduleValidation();
}

std::shared_ptr<VLGitRepository> VLMainWindowController::repository() const
{
    return m_mainContentViewController->showsRepository() ? m_mainContentViewController->repository()
                                                          : nullptr;
}

QWidget* VLMainWindowController::initialFirstResponder() const
{
    VLViewController* current = m_mainContentViewController->currentViewController();
    if (!current)
        return nullptr;
    // A repository's commands are answered by its repository view, inside the container.
    if (VLRepositoryViewController* repositoryView = m_mainContentViewController->repositoryViewController();
        repositoryView && m_mainContentViewController->showsRepository() && repositoryView->isViewLoaded() &&
        repositoryView->view()->isVisible())
        return repositoryView->view();
    return current->view();
}

void VLMainWindowController::configureWindow()
{
    QMainWindow* window = mainWindow();
    window->setObjectName(QString::fromLatin1(VLMainWindowIdentifier));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setProperty(VLWindowNavigationIdentifierProperty, m_navigationController->identifier());
    // A usual screen's first size; a screen with less room (small, or at a large scale) gets all it
    // has, so that no edge of a new window opens out of reach.
    const QSize firstSize(1100, 700);
    const QScreen* screen = window->screen();
    window->resize(screen ? firstSize.boundedTo(screen->availableGeometry().size()) : firstSize);
    // Only the height has a floor of its own: the width is what the content's panes need side by
    // side, so that at its narrowest no pane is squeezed under its minimum and cut.
    window->setMinimumHeight(400);
    window->setCentralWidget(m_mainContentViewController->view());
    window->setUnifiedTitleAndToolBarOnMac(true);
    // Back and Forward also come from the keyboard and the mouse's side buttons.
    for (const auto& [sequence, action] : {std::pair{QKeySequence::Back, "navigateBack:"},
                                           std::pair{QKeySequence::Forward, "navigateForward:"}}) {
        auto* shortcut = new QShortcut(sequence, window);
        connect(shortcut, &QShortcut::activated, this,
                [this, name = QString::fromLatin1(action)] { performAction(name, this); });
    }
}

VLUndoController* VLMainWindowController::undoController() const
{
    if (const auto shown = repository())
        return &VLActiveRepositoryController::sharedController()
                    .activeRepositoryForRepository(shown)
                    ->undoController();
    const VLNavigableViewController* view = shownNavigableViewController();
    return view ? view->undoController() : nullptr;
}

void VLMainWindowController::configureToolbar()
{
    m_toolbar = new VLToolbar(QStringLiteral("MainWindowToolbar.BigSur"), mainWindow());
    m_toolbarController->setToolbar(m_toolbar);
    mainWindow()->addToolBar(Qt::TopToolBarArea, m_toolbar);
    // The Touch Bar stands in a strip of its own under the toolbar, off unless the user asks for it.
    mainWindow()->addToolBarBreak(Qt::TopToolBarArea);
    m_touchBarStripBar = new QToolBar(mainWindow());
    m_touchBarStripBar->setObjectName(QStringLiteral("touchBarStripBar"));
    m_touchBarStripBar->setMovable(false);
    m_touchBarStripBar->setFloatable(false);
    m_touchBarStripBar->toggleViewAction()->setVisible(false);
    m_touchBarStrip = new VLTouchBarStripView(m_touchBarStripBar);
    m_touchBarStripBar->addWidget(m_touchBarStrip);
    mainWindow()->addToolBar(Qt::TopToolBarArea, m_touchBarStripBar);
    // Filled by the window's first update.
    m_touchBarStripBar->setVisible(showsTouchBarStrip());
}

void VLMainWindowController::updateTouchBarStripVisibility()
{
    m_touchBarStripBar->setVisible(showsTouchBarStrip());
    updateTouchBarStrip();
}

void VLMainWindowController::updateTouchBarStrip()
{
    // The strip is off unless the user asks for it. Off, it reads nothing and makes no buttons
    // (the repositories opened last come from the store), which a window's first paint waited for.
    const bool shows = showsTouchBarStrip();
    m_touchBarStrip->setShown(shows);
    // Quick Open follows the repositories opened last.
    if (VLTouchBarController* root = VLTouchBarStripView::rootTouchBarController(); root && shows)
        root->update();
    QList<VLTouchBarController*> chain{&m_mainContentViewController->touchBarController()};
    if (VLRepositoryViewController* repositoryView = m_mainContentViewController->repositoryViewController();
        repositoryView && m_mainContentViewController->showsRepository())
        chain << &repositoryView->touchBarController();
    if (VLNavigableViewController* shown = shownNavigableViewController())
        if (VLTouchBarController* viewBar = shown->contentTouchBarController())
            chain << viewBar;
    m_touchBarStrip->setTouchBarControllers(chain);
}

void VLMainWindowController::registerCommands()
{
    registerAction(QStringLiteral("navigateBack:"), [this](QObject*) { navigateBack(); });
    registerAction(QStringLiteral("navigateForward:"), [this](QObject*) { navigateForward(); });
    registerAction(QStringLiteral("showServices:"), [this](QObject*) { showServices(); });
    registerAction(QStringLiteral("showBookmarks:"), [this](QObject*) { showBookmarks(); });
    registerAction(QStringLiteral("searchInScope:"), [this](QObject*) { activateSearchField(); });
    registerAction(QStringLiteral("findInContext:"), [this](QObject*) { activateSearchField(); });
    registerAction(QStringLiteral("undo:"), [this](QObject*) {
        if (VLUndoController* controller = undoController())
            controller->undo();
    });
    registerAction(QStringLiteral("redo:"), [this](QObject*) {
        if (VLUndoController* controller = undoController())
            controller->redo();
    });
    registerAction(QStringLiteral("showParentRepository:"), [this](QObject*) {
        const auto shown = repository();
        if (const auto parent = shown ? shown->parentRepository() : nullptr)
            VLMainWindowControllerManager::sharedManager().openRepository(parent, window());
    });
    registerAction(QStringLiteral("newWindowForTab:"), [](QObject*) {
        // Tabs are windows of their own here.
        auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
        controller->showWindow();
    });
}

bool VLMainWindowController::validateUserInterfaceItem(QAction* item)
{
    const QString action = item->objectName();
    if (action == QLatin1String("navigateBack:"))
        return m_navigationController->canNavigateBack();
    if (action == QLatin1String("navigateForward:"))
        return m_navigationController->canNavigateForward();
    if (action == QLatin1String("showParentRepository:"))
        return repository() && repository()->parentRepository();
    // Without a repository the shown view's steps, if it has any.
    if (action == QLatin1String("undo:") || action == QLatin1String("redo:")) {
        const bool isUndo = action == QLatin1String("undo:");
        const VLUndoController* controller = undoController();
        item->setText(controller
                          ? (isUndo ? controller->undoMenuItemTitle() : controller->redoMenuItemTitle())
                          : (isUndo ? tr("Undo") : tr("Redo")));
        return controller && (isUndo ? controller->canUndo() : controller->canRedo());
    }
    if (action == QLatin1String("showServices:") || action == QLatin1String("showBookmarks:") ||
        action == QLatin1String("newWindowForTab:"))
        return true;
    // Any other command is the validators' (the search area's among them); none takes it: disabled.
    for (const auto& validator : m_actionValidators) {
        if (validator->canValidateUserInterfaceItem(item))
            return validator->validateUserInterfaceItem(item);
    }
    return false;
}

void VLMainWindowController::scheduleValidation()
{
    if (m_validationScheduled || m_isBeingDestroyed)
        return;
    m_validationScheduled = true;
    MainQueue::async([self = QPointer<VLMainWindowController>(this)] {
        if (!self || self->m_isBeingDestroyed)
            return;
        self->m_validationScheduled = false;
        self->m_toolbarController->validateVisibleItems();
        // The keys of a menu's items act only while the item is enabled, whenever the menu last
        // opened: File's (Quick Open's, which a setting turns off) and Edit's follow at once.
        if (const auto file = self->m_sharedMenus.find(MenuRank::File);
            file != self->m_sharedMenus.end() && file->second)
            self->validateMenuItems(file->second);
        self->validateMenuItems(self->sharedMenu(MenuRank::Edit));
        self->m_touchBarStrip->validateItems();
    });
}

void VLMainWindowController::update()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_state.isLocked())
        return;
    const bool hideTitle =
        UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsHideWindowTitle));
    const auto shown = repository();
    m_state.setBool(QString::fromLatin1(HideWindowTitleStateKey), hideTitle);
    m_state.setInteger(QString::fromLatin1(CurrentContentTypeStateKey),
                       qint64(m_mainContentViewController->currentContentType()));
    m_state.setObject(QString::fromLatin1(RepresentedURLStateKey),
                      shown ? QVariant(shown->fileURL()) : QVariant());
    m_state.lock();
    if (m_state.hasChanges()) {
        // The represented file is the repository's folder, none while the title is hidden.
        mainWindow()->setWindowFilePath(!hideTitle && shown ? shown->fileURL().toLocalFile() : QString());
        updateWindowTitle();
    }
    m_state.commit();
    // A clone in progress and a repository whose folder is gone show a page of their own, not the
    // repository: the toolbar offers none of its commands there, git-flow's menu included.
    m_toolbarController->setRepository(showsRepositoryContent() ? shown : nullptr);
    const VLMainContentType content = m_mainContentViewController->currentContentType();
    m_toolbarController->setServicesSelectedState(content == VLMainContentType::Services);
    m_toolbarController->setBookmarksSelectedState(content == VLMainContentType::Bookmarks);
    m_toolbarController->updateIfNeeded();
    updateTouchBarStrip();
    scheduleValidation();
}

VLNavigableViewController* VLMainWindowController::shownNavigableViewController() const
{
    if (m_mainContentViewController->showsRepository()) {
        VLRepositoryViewController* repositoryView = m_mainContentViewController->repositoryViewController();
        return repositoryView ? repositoryView->detailViewController() : nullptr;
    }
    return dynamic_cast<VLNavigableViewController*>(m_mainContentViewController->currentViewController());
}

bool VLMainWindowController::showsRepositoryContent() const
{
    const VLRepositoryContainerViewController* container =
        m_mainContentViewController->showsRepository()
            ? m_mainContentViewController->repositoryContainerViewController()
            : nullptr;
    return container && container->repository() &&
           container->repositoryState() == VLRepositoryContainerState::Valid;
}

void VLMainWindowController::updateWindowTitle()
{
    // The invalid-repository page and the clone's progress name the repository alone; the views of
    // the repository view, which is not shown, would keep the title of the last one.
    // A folder name's line break would cut the title bar's one line.
    if (const auto shown = repository(); shown && !showsRepositoryContent()) {
        mainWindow()->setWindowTitle(
            VLSingleLineText::fromText(VLGitViewHelpers::displayTitleForRepository(*shown)));
        return;
    }
    const VLNavigableViewController* shown = shownNavigableViewController();
    const QString title = shown ? shown->windowTitle() : QString();
    if (!title.isEmpty())
        mainWindow()->setWindowTitle(VLSingleLineText::fromText(
            VLWindowTitleManager::windowTitleWithSubtitle(title, shown->windowSubtitle())));
    else if (mainWindow()->windowTitle().isEmpty())
        mainWindow()->setWindowTitle(QStringLiteral("Velto"));
}

void VLMainWindowController::windowDidBecomeKey()
{
    m_toolbarController->enableToolbar();
    update();
}

void VLMainWindowController::windowDidResignKey()
{
    m_toolbarController->disableToolbar();
    update();
}

void VLMainWindowController::windowWillClose()
{
    m_toolbarController->disableToolbar();
}

QString VLMainWindowController::navigationIdentifier() const
{
    return m_navigationController->identifier();
}

void VLMainWindowController::openNavigationURL(const QUrl& URL)
{
    showViewForViewReferenceURL(URL);
}

void VLMainWindowController::navigationControllerDidChangeNavigationURL(VLNavigationController&)
{
    Q_EMIT restorableStateDidChange();
    // The view shown now brings its own bar.
    updateTouchBarStrip();
    scheduleValidation();
}

void VLMainWindowController::navigationControllerDidUpdatePathComponents(VLNavigationController&)
{
    updateWindowTitle();
}

void VLMainWindowController::contentViewControllerDidChangeContent(VLMainContentViewController&)
{
    update();
}

void VLMainWindowController::navigateBack()
{
    m_navigationController->openPreviousNavigationURL();
}

void VLMainWindowController::navigateForward()
{
    m_navigationController->openNextNavigationURL();
}
