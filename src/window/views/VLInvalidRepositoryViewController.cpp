/*
 * Shows an explanation with two buttons in place of a repository that does not open. The wording
 * comes from the validator, asked at construction and again at each appearance. Looking again is
 * left to the repository's shared controller, and closing to whoever answers the action on the
 * responder chain. Window observation starts when the page appears and stops before it disappears.
 */
#include "VLInvalidRepositoryViewController.h"

#include "KDResponderChain.h"
#include "KDSheet.h"
#include "VLEmptyViewController.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryValidator.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationController.h"
#include "VLNavigationControllerManager.h"
#include "VLWindowObserver.h"

#include <QDir>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Shortens a path under the home folder: with home "/home/ana", "/home/ana/work" becomes "~/work".
// The slash is part of the prefix test, so "/home/anabel" stays as it is.
QString abbreviatedPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

} // namespace

VLInvalidRepositoryViewController::VLInvalidRepositoryViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLRepositoryBaseViewController(std::move(repository), parent)
    , m_emptyViewController(std::make_unique<VLEmptyViewController>())
{
    // The repository parameter has been moved from by now, so the text is built through
    // repository().
    showWhyTheRepositoryDoesNotOpen();
    // Filled one by one because an initializer list would have to copy the unique pointers.
    std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
    buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Refresh"), [this] { reload(); }));
    buttons.push_back(VLEmptyViewButton::buttonWithTitle(tr("Close"), [this] { closeRepository(); }));
    m_emptyViewController->setButtons(std::move(buttons));
}

// Defined here, where VLEmptyViewController is a complete type, as its unique_ptr needs; the
// header only declares the class.
VLInvalidRepositoryViewController::~VLInvalidRepositoryViewController() = default;

std::optional<QList<VLNavigationPathComponent>>
VLInvalidRepositoryViewController::navigationPathComponents() const
{
    return VLNavigationComponentHelper::repositoryViewNavigationPathComponentsForRepository(*repository());
}

QWidget* VLInvalidRepositoryViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_emptyViewController->view());
    return view;
}

// A folder that is there, with a damaged Git directory, is not said to be missing.
void VLInvalidRepositoryViewController::showWhyTheRepositoryDoesNotOpen()
{
    const QString path = repository()->fileURL().toLocalFile();
    // With damage reported, the title says "Can't Open" and the description is the validator's
    // reason; without it, the title says "Can't Find" and the description gives the path.
    const auto damage = VLGitRepositoryValidator::repositoryDamage(path);
    m_emptyViewController->setTitleText(damage ? tr("Velto Can't Open the Repository")
                                               : tr("Velto Can't Find the Repository"));
    m_emptyViewController->setDescriptionText(
        damage ? damage->reason : tr("Velto can't find the repository at “%1”.").arg(abbreviatedPath(path)));
}

void VLInvalidRepositoryViewController::reload()
{
    VLGitRepositoryController::sharedControllerForRepository(repository())->reload();
}

void VLInvalidRepositoryViewController::closeRepository()
{
    KDResponderChain::sendAction(QStringLiteral("showBookmarks:"), this, window());
}

void VLInvalidRepositoryViewController::viewDidAppear()
{
    VLRepositoryBaseViewController::viewDidAppear();
    // The folder may have changed since construction or the last appearance, so the text is worked
    // out again.
    showWhyTheRepositoryDoesNotOpen();
    reload();
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    const QString identifier = navigationControllerIdentifier();
    // An empty identifier skips the lookup, and the page is registered only if a controller is
    // found.
    if (const auto controller =
            identifier.isEmpty()
                ? nullptr
                : VLNavigationControllerManager::sharedManager().navigationControllerForIdentifier(
                      identifier))
        controller->registerNavigationComponent(*this);
}

void VLInvalidRepositoryViewController::viewWillDisappear()
{
    // Reverses viewDidAppear: observation ends first, then the base class is told.
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLRepositoryBaseViewController::viewWillDisappear();
}

void VLInvalidRepositoryViewController::windowDidBecomeMain(const Notification&)
{
    if (window() && !KDAttachedSheet(window()))
        reload();
}
