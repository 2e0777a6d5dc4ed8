#include "VLActivityWindowController.h"

#include "VLGitRemoteActivityManager.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLRemoteActivityViewController.h"
#include "VLRepositoryActivityViewController.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivityViewController.h"
#include "VLWindowRestorationController.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char RemotePath[] = "/remote";
const char RepositoryPath[] = "/repository";
const char ServicesPath[] = "/services";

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
    m_pages = new QTabWidget(window());
    m_pages->setObjectName(QStringLiteral("activityPages"));
    m_pages->setDocumentMode(true);
    m_pages->addTab(m_remoteActivities->view(), tr("Remote"));
    m_pages->setTabToolTip(0, tr("Shows Remote Activities"));
    m_pages->addTab(m_repositoryActivities->view(), tr("Repository"));
    m_pages->setTabToolTip(1, tr("Shows Repository Activities"));
    m_pages->addTab(m_serviceActivities->view(), tr("Services"));
    m_pages->setTabToolTip(2, tr("Shows Service Activities"));
    layout->addWidget(m_pages);
    auto* find = new QAction(tr("Find"), window());
    find->setObjectName(QStringLiteral("findInContext:"));
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    window()->addAction(find);
    connect(find, &QAction::triggered, this, [this] { activateSearchField(); });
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

VLActivityWindowController& VLActivityWindowController::sharedController()
{
    auto& controller = sharedInstance();
    if (!controller) {
        controller = std::make_shared<VLActivityWindowController>();
        // Its widgets go while the application still exists: a focused field destroyed after
        // it would crash at exit.
        qAddPostRoutine([] { sharedInstance().reset(); });
    }
    return *controller;
}

void VLActivityWindowController::showActivityWindow()
{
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
    m_pages->setCurrentIndex(int(type));
    showActivityWindow();
}

void VLActivityWindowController::activateSearchField()
{
    QLineEdit* field = nullptr;
    switch (selectedContentViewType()) {
    case ContentViewType::Remote:
        field = m_remoteActivities->filterField();
        break;
    case ContentViewType::Repository:
        field = m_repositoryActivities->filterField();
        break;
    case ContentViewType::Services:
        field = m_serviceActivities->filterField();
        break;
    }
    if (!field)
        return;
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

VLActivityWindowController::ContentViewType VLActivityWindowController::selectedContentViewType() const
{
    const int index = m_pages->currentIndex();
    if (index == int(ContentViewType::Repository) || index == int(ContentViewType::Services))
        return ContentViewType(index);
    return ContentViewType::Remote;
}

void VLActivityWindowController::showViewForViewReferenceURL(const QUrl& URL)
{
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
             VLActivityWindowController& controller = sharedController();
             controller.showViewForViewReferenceURL(URL);
             return controller.window()->isVisible() ? controller.window() : nullptr;
         }});
}
