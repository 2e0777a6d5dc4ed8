#include "VLApplicationController.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLAppleEventController.h"
#include "VLApplicationInitializer.h"
#include "VLApplicationReportCreator.h"
#include "VLCoreDataInitializer.h"
#include "VLCoreDataStore.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitErrorController.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLLaunchArgument.h"
#include "VLLog.h"
#include "VLProductWebsiteController.h"
#include "VLSecretRedactor.h"
#include "VLUserDefaultsInitializer.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

const char RepositoryUUIDProperty[] = "repositoryUUID";

} // namespace

VLApplicationController& VLApplicationController::sharedController()
{
    static VLApplicationController controller;
    return controller;
}

void VLApplicationController::launch(bool forceRestoreBackup)
{
    VL_ASSERT_MAIN_THREAD();
    if (forceRestoreBackup && !confirmsForcedStoreRestore())
        forceRestoreBackup = false;
    m_coreDataInitializer = std::make_shared<VLCoreDataInitializer>();
    m_coreDataInitializer->setForceRestoreBackup(forceRestoreBackup);
    m_initializer = VLApplicationInitializer::standardInitializer(m_coreDataInitializer);
    m_initializer->initialize();
    installPresenters();
    m_hasCompletedGettingStarted = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsGettingStartedPassed));
    m_canOpenWindows = true;

    const auto store = m_coreDataInitializer->coreDataStore();
    const bool storeWasRecreated = forceRestoreBackup || (store && store->failOver());
    MainQueue::async([this, storeWasRecreated, forceRestoreBackup] {
        openInitialWindowIfNeeded();
        if (storeWasRecreated)
            tellUserThatTheStoreWasRecreated(forceRestoreBackup);
    });
    if (!store || !store->isOpen())
        MainQueue::async(
            [this, error = m_initializer->error()] { tellUserThatTheStoreCannotBeOpened(error); });
}

// Actions reach their sheets and error alerts, the diagnose report its application section and the
// reload action the working tree's status through hooks, since those layers sit below the application.
void VLApplicationController::installPresenters()
{
    VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
        [this](const std::shared_ptr<VLGitRepository>& repository) -> QWidget* {
            return windowForRepository(repository);
        }));
    VLGitErrorController::setRepositoryOpener(
        [this](const std::shared_ptr<VLGitRepository>& repository) { openRepository(repository); });
    VLGitRepositoryReportController::setApplicationReportCreator(
        [] { return VLApplicationReportCreator().createReport(); });
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader();
}

void VLApplicationController::terminate()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_initializer)
        return;
    m_canOpenWindows = false;
    m_windows.clear();
    UserDefaults::standardUserDefaults().synchronize();
    VLGitRepositoryQueueManager::sharedManager().terminateAllRepositoryQueues();
    m_initializer->uninitialize();
    m_initializer.reset();
    m_coreDataInitializer.reset();
    // The store's last reference goes, so that it is closed before the process ends.
    KDCoreDataStoreManager::sharedManager().setDefaultStore(nullptr);
}

void VLApplicationController::openRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    openRepository(repository, true);
}

void VLApplicationController::openRepositoryInNewWindow(const std::shared_ptr<VLGitRepository>& repository)
{
    openRepository(repository, false);
}

void VLApplicationController::openRepository(const std::shared_ptr<VLGitRepository>& repository,
                                             bool reuseCurrentWindow)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    if (!repository || !m_canOpenWindows)
        return;
    QMainWindow* window = windowForRepository(repository);
    if (!window && reuseCurrentWindow)
        window = mainWindow();
    if (!window)
        window = createMainWindow();
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Showing repository %1").arg(repository->fileURL().toLocalFile()));
    window->setProperty(RepositoryUUIDProperty, repository->uuid());
    window->setWindowTitle(repository->name());
    window->show();
    window->raise();
    window->activateWindow();
}

QMainWindow*
VLApplicationController::windowForRepository(const std::shared_ptr<VLGitRepository>& repository) const
{
    if (!repository)
        return nullptr;
    QMainWindow* window = nullptr;
    for (QMainWindow* candidate : mainWindows()) {
        if (candidate->property(RepositoryUUIDProperty).toString() == repository->uuid())
            window = candidate;
    }
    return window;
}

void VLApplicationController::openInitialWindowIfNeeded()
{
    VL_ASSERT_MAIN_THREAD();
    // Until the getting-started window exists, a first start opens a main window as well.
    if (!m_canOpenWindows || !mainWindows().isEmpty())
        return;
    QMainWindow* window = createMainWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

bool VLApplicationController::openFileURLs(const QList<QUrl>& fileURLs)
{
    VL_ASSERT_MAIN_THREAD();
    if (fileURLs.size() != 1 || !m_canOpenWindows || !fileURLs.first().isLocalFile() ||
        !ManagedObjectContext::mainContext())
        return false;
    // The record is found or made on the shared queue, in a context of the command's own: git
    // resolves the folder to its repository (a bare one, or the working tree around a sub-folder).
    const QUrl fileURL = fileURLs.first();
    VLGitRepositoryManager().fetchOrCreateRepositoryWithFileURL(
        fileURL, [this, fileURL](const ObjectID& repositoryID, const ErrorPtr& error) {
            openFetchedRepository(fileURL, repositoryID, error);
        });
    return true;
}

void VLApplicationController::openFetchedRepository(const QUrl& fileURL, const ObjectID& repositoryID,
                                                    const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr lookupError = error;
    const auto context = ManagedObjectContext::mainContext();
    const auto repository = !repositoryID.isNull() && context
                                ? VLGitRepository::repositoryWithID(repositoryID, *context, &lookupError)
                                : nullptr;
    if (!repository) {
        VLLog::write(VLLog::Category::Default,
                     lookupError ? lookupError->debugDescription()
                                 : QStringLiteral("No Git repository at %1").arg(fileURL.toLocalFile()));
        openInitialWindowIfNeeded();
        return;
    }
    openRepository(repository);
}

void VLApplicationController::openGitRepositoryURL(const QUrl& url)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_canOpenWindows)
        return;
    // Pending(clone): the request is only logged.
    QApplication::beep();
    if (url.isValid())
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("Clone request for %1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
}

void VLApplicationController::handleCommandLineArguments(const QStringList& arguments,
                                                         const QString& workingDirectory)
{
    VL_ASSERT_MAIN_THREAD();
    QList<QUrl> fileURLs;
    for (const QString& argument : arguments) {
        const VLLaunchArgument launchArgument =
            VLLaunchArgument::argumentWithText(argument, workingDirectory);
        if (launchArgument.kind() == VLLaunchArgument::Kind::ApplicationURL)
            VLAppleEventController::sharedController().handleURL(launchArgument.url());
        else if (launchArgument.kind() == VLLaunchArgument::Kind::Folder)
            fileURLs.append(launchArgument.url());
        else
            VLLog::write(VLLog::Category::Default,
                         VLSecretRedactor::redactedString(launchArgument.refusal()));
    }
    if (!fileURLs.isEmpty() && openFileURLs(fileURLs))
        return;
    openInitialWindowIfNeeded();
    if (QMainWindow* window = mainWindow()) {
        window->raise();
        window->activateWindow();
    }
}

void VLApplicationController::showAboutPanel()
{
    VL_ASSERT_MAIN_THREAD();
    const QUrl website = VLProductWebsiteController::websiteURL();
    QMessageBox::about(mainWindow(), QApplication::translate("VLApplicationController", "About Velto"),
                       QApplication::translate("VLApplicationController",
                                               "<h3>Velto</h3><p>Version %1</p><p><a href=\"%2\">%3</a></p>")
                           .arg(QStringLiteral(VELTO_VERSION),
                                website.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                website.host().toHtmlEscaped()));
}

QMainWindow* VLApplicationController::mainWindow() const
{
    const auto windows = mainWindows();
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow());
        active && windows.contains(active))
        return active;
    return windows.isEmpty() ? nullptr : windows.last();
}

QList<QMainWindow*> VLApplicationController::mainWindows() const
{
    QList<QMainWindow*> windows;
    for (const auto& window : m_windows) {
        if (window->isVisible())
            windows.append(window.get());
    }
    return windows;
}

QMainWindow* VLApplicationController::createMainWindow()
{
    std::erase_if(m_windows, [](const auto& window) { return !window->isVisible(); });
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Velto"));
    window->resize(900, 600);
    auto* placeholder =
        new QLabel(QApplication::translate("VLApplicationController", "No Repository Open"), window.get());
    placeholder->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(placeholder);
    m_windows.push_back(std::move(window));
    return m_windows.back().get();
}

bool VLApplicationController::confirmsForcedStoreRestore() const
{
    // Pending(repositories): the bookmark backups refill the store; say so here once they do.
    QMessageBox question(
        QMessageBox::Warning,
        QApplication::translate("VLApplicationController", "Recreate Velto's Database?"),
        QApplication::translate("VLApplicationController",
                                "Velto was started to recreate its database. Every repository "
                                "in Velto's list will be removed from it."),
        QMessageBox::NoButton);
    question.setInformativeText(QApplication::translate(
        "VLApplicationController",
        "No backup of the list exists yet, so the database starts empty: you add your repositories again. "
        "The repositories themselves stay as they are."));
    QPushButton* recreate =
        question.addButton(QApplication::translate("VLApplicationController", "Recreate Database"),
                           QMessageBox::DestructiveRole);
    QPushButton* keep = question.addButton(
        QApplication::translate("VLApplicationController", "Keep Database"), QMessageBox::RejectRole);
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    return question.clickedButton() == recreate;
}

void VLApplicationController::tellUserThatTheStoreWasRecreated(bool forced)
{
    const QString text =
        forced
            ? QApplication::translate("VLApplicationController",
                                      "Velto's database was recreated as you asked. It is empty: add your "
                                      "repositories again.")
            : QApplication::translate("VLApplicationController",
                                      "Velto's database could not be opened and was recreated. It is empty: "
                                      "add your repositories again.");
    auto* box = new QMessageBox(QMessageBox::Information,
                                QApplication::translate("VLApplicationController", "Database Recreated"),
                                text, QMessageBox::Ok, mainWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void VLApplicationController::tellUserThatTheStoreCannotBeOpened(const ErrorPtr& error)
{
    // The chain keeps the error of the last step that failed: the store's, unless a later one failed too.
    const QString reason = error && error->domain() == QLatin1String(StoreErrorDomain)
                               ? error->localizedFailureReason()
                               : QString();
    auto* box = new QMessageBox(
        QMessageBox::Critical, QApplication::translate("VLApplicationController", "Database Unavailable"),
        QApplication::translate("VLApplicationController",
                                "Velto's database could not be opened, so no repository can be opened."),
        QMessageBox::Ok, mainWindow());
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}
