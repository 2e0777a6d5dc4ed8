/*
 * Puts three activity pages in one window under a shared search field and a strip of page
 * segments. The tab widget's current index is the one record of which page is shown: commands,
 * segments and restored URLs set it through showPage, and its change signal then switches the
 * search scope and the selected segment. One shared controller is made on demand and kept until
 * the application ends. Window restoration saves the page as a path and opens it again from that
 * path.
 */
#include "VLActivityWindowController.h"

#include "UserDefaults.h"
#include "VLActivityTouchBarController.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLRemoteActivitySearchScopeConfiguration.h"
#include "VLRemoteActivityViewController.h"
#include "VLRepositoryActivitySearchScopeConfiguration.h"
#include "VLRepositoryActivityViewController.h"
#include "VLSearchController.h"
#include "VLTouchBarStripView.h"
#include "VLWindowCloseAndQuitActions.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivitySearchScopeConfiguration.h"
#include "VLServiceActivityViewController.h"
#include "VLWindowRestorationController.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// These paths go out in viewReferenceURLForCurrentView and are matched on the way back in
// showViewForViewReferenceURL, so a changed path no longer matches a window state saved with the
// old one.
const char RemotePath[] = "/remote";
const char RepositoryPath[] = "/repository";
const char ServicesPath[] = "/service";

// The shared window once made: saving the windows' state must not make one.
VLActivityWindowController* madeController = nullptr;

std::shared_ptr<VLActivityWindowController>& sharedInstance()
{
    static std::shared_ptr<VLActivityWindowController> controller;
    return controller;
}

} // namespace

VLActivityWindowController::VLActivityWindowController()
    : KDWindowController(new QWidget)
    , m_remoteActivities(
          std::make_unique<VLRemoteActivityViewController>(VLGitRemoteActivityManager::sharedManager()))
    , m_repositoryActivities(std::make_unique<VLRepositoryActivityViewController>(
          VLGitRepositoryActivityManager::sharedManager()))
    , m_serviceActivities(
          std::make_unique<VLServiceActivityViewController>(VLServiceActivityManager::sharedManager()))
{
    window()->setObjectName(QString::fromLatin1(VLActivityWindowIdentifier));
    window()->setWindowTitle(tr("Activity"));
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    m_touchBarController = std::make_unique<VLActivityTouchBarController>(this);
    m_touchBarStrip = new VLTouchBarStripView(window());
    m_touchBarStrip->setObjectName(QStringLiteral("activityTouchBarStrip"));
    m_touchBarStrip->setTouchBarControllers({m_touchBarController.get()});
    layout->addWidget(m_touchBarStrip);
    // The three names must equal the command strings the touch bar segments carry, which reach
    // this controller as their target.
    registerAction(QStringLiteral("showRemoteActivities:"), [this](QObject*) { showRemoteActivities(); });
    registerAction(QStringLiteral("showRepositoryActivities:"), [this](QObject*) { showRepositoryActivities(); });
    registerAction(QStringLiteral("showServiceActivities:"), [this](QObject*) { showServiceActivities(); });
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 0);
    bar->addStretch();
    m_searchField = new QLineEdit(window());
    m_searchField->setObjectName(QStringLiteral("activitySearchField"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumWidth(240);
    bar->addWidget(m_searchField);
    layout->addLayout(bar);
    m_pages = new QTabWidget(window());
    m_pages->setObjectName(QStringLiteral("activityPages"));
    m_pages->setDocumentMode(true);
    // Tabs are added in the order of ContentViewType's values, since showPage and
    // selectedContentViewType convert between index and type by a plain cast. A tab put in between
    // would shift the pages after it.
    m_pages->addTab(m_remoteActivities->view(), tr("Remote"));
    m_pages->setTabToolTip(0, tr("Shows Remote Activities"));
    m_pages->addTab(m_repositoryActivities->view(), tr("Repository"));
    m_pages->setTabToolTip(1, tr("Shows Repository Activities"));
    m_pages->addTab(m_serviceActivities->view(), tr("Service"));
    m_pages->setTabToolTip(2, tr("Shows Service Activities"));
    layout->addWidget(m_pages);
    m_searchController = std::make_unique<VLSearchController>();
    m_searchController->setSearchField(m_searchField);
    m_remoteActivities->setSearchController(m_searchController.get());
    m_repositoryActivities->setSearchController(m_searchController.get());
    m_serviceActivities->setSearchController(m_searchController.get());
    // Connected after the tabs are in place: adding the first tab already changes the current
    // index, and the handler needs the search controller, which is made later than the tabs. The
    // first page therefore gets its scope and segment from the direct calls below.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        activateShownPageSearch();
        updateTouchBar();
    });
    activateShownPageSearch();
    updateTouchBar();
    auto* find = new QAction(tr("Find"), window());
    find->setObjectName(QStringLiteral("findInContext:"));
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    window()->addAction(find);
    connect(find, &QAction::triggered, this, [this] { activateSearchField(); });
    addCloseAndQuitActions(window());
    window()->resize(720, 480);
    madeController = this;
}

VLActivityWindowController::~VLActivityWindowController()
{
    madeController = nullptr;
}

QTabWidget* VLActivityWindowController::pages() const
{
    return m_pages;
}

void VLActivityWindowController::updateTouchBar()
{
    // The index is stored first because update() reads it to select the segment.
    m_touchBarController->setSelectedContentViewType(int(selectedContentViewType()));
    m_touchBarController->update();
}

QLineEdit* VLActivityWindowController::searchField() const
{
    return m_searchField;
}

// Runs at construction and at every page change, and makes the search controller's active scope
// that of the shown page.
void VLActivityWindowController::activateShownPageSearch()
{
    std::shared_ptr<VLSearchScopeConfiguration> configuration;
    switch (selectedContentViewType()) {
    case ContentViewType::Remote:
        configuration = m_remoteActivities->searchScopeConfiguration();
        break;
    case ContentViewType::Repository:
        configuration = m_repositoryActivities->searchScopeConfiguration();
        break;
    case ContentViewType::Services:
        configuration = m_serviceActivities->searchScopeConfiguration();
        break;
    }
    const auto& active = m_searchController->activeSearchScopeConfiguration();
    // A scope that is already active is left alone, so its search is not started afresh. With no
    // scope for the page, the previous page's scope is ended and its text cleared, and the field
    // stays disabled until a page with a scope is shown.
    if (configuration && configuration != active)
        m_searchController->activateSearchScopeConfiguration(configuration);
    else if (!configuration && active) {
        m_searchController->deactivateSearchScopeConfiguration(active, false);
        m_searchField->clear();
    }
    m_searchField->setEnabled(bool(configuration));
}

VLActivityWindowController& VLActivityWindowController::sharedController()
{
    auto& controller = sharedInstance();
    if (!controller) {
        // The post routine is added together with the controller, so a run that never opens the
        // window has nothing to tear down. Qt calls it while the application object is being
        // destroyed.
        controller = std::make_shared<VLActivityWindowController>();
        // Its widgets go while the application still exists: a focused field destroyed after
        // it would crash at exit.
        qAddPostRoutine([] { sharedInstance().reset(); });
    }
    return *controller;
}

void VLActivityWindowController::showActivityWindow()
{
    // Read at every showing, so a changed setting takes effect the next time the window is shown.
    m_touchBarStrip->setVisible(
        UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip)));
    showWindow();
    window()->raise();
    window()->activateWindow();
}

void VLActivityWindowController::showRemoteActivities()
{
    showPage(ContentViewType::Remote);
}

void VLActivityWindowController::showRepositoryActivities()
{
    showPage(ContentViewType::Repository);
}

void VLActivityWindowController::showServiceActivities()
{
    showPage(ContentViewType::Services);
}

void VLActivityWindowController::showPage(ContentViewType type)
{
    // A new index emits currentChanged, which updates search and touch bar before the window comes
    // up; the same index emits nothing and leaves both as they are.
    m_pages->setCurrentIndex(int(type));
    showActivityWindow();
}

void VLActivityWindowController::activateSearchField()
{
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old text lets the next typing replace it.
    m_searchField->selectAll();
}

VLActivityWindowController::ContentViewType VLActivityWindowController::selectedContentViewType() const
{
    const int index = m_pages->currentIndex();
    // Any other index, such as the -1 of a tab widget without a current page, counts as Remote.
    if (index == int(ContentViewType::Repository) || index == int(ContentViewType::Services))
        return ContentViewType(index);
    return ContentViewType::Remote;
}

void VLActivityWindowController::showViewForViewReferenceURL(const QUrl& URL)
{
    // A page reference is a bare path: "/repository" shows tab 1, while a URL with a scheme or
    // host is ignored even if its path matches.
    if (!URL.scheme().isEmpty() || !URL.host().isEmpty())
        return;
    if (URL.path() == QLatin1String(RemotePath))
        showRemoteActivities();
    else if (URL.path() == QLatin1String(RepositoryPath))
        showRepositoryActivities();
    else if (URL.path() == QLatin1String(ServicesPath))
        showServiceActivities();
}

QUrl VLActivityWindowController::viewReferenceURLForCurrentView() const
{
    switch (selectedContentViewType()) {
    case ContentViewType::Repository:
        return QUrl(QString::fromLatin1(RepositoryPath));
    case ContentViewType::Services:
        return QUrl(QString::fromLatin1(ServicesPath));
    case ContentViewType::Remote:
        break;
    }
    return QUrl(QString::fromLatin1(RemotePath));
}

void VLActivityWindowController::registerWindowRestoration()
{
    VLWindowRestorationController::registerRestorableWindow(
        QString::fromLatin1(VLActivityWindowIdentifier),
        {[]() -> QWidget* { return madeController ? madeController->window() : nullptr; },
         [] { return madeController ? madeController->viewReferenceURLForCurrentView() : QUrl(); },
         [](const QUrl& URL) -> QWidget* {
             // Restoring may make the controller, unlike the two callbacks above, which answer
             // null or an empty URL while there is none.
             VLActivityWindowController& controller = sharedController();
             controller.showViewForViewReferenceURL(URL);
             // An unknown path shows nothing, so a window still hidden is reported as null, not as
             // restored.
             return controller.window()->isVisible() ? controller.window() : nullptr;
         }});
}
