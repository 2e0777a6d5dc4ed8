/*
 * Keeps one palette window and passes what it is told on to the view controller it owns. Each
 * setter updates the view at once, so a new repository or delegate shows without reopening.
 * Opening ends in viewDidShow() and closing calls viewWillHide().
 */
#include "VLQuickActionWindowController.h"

#include "VLQuickActionViewController.h"

#include <QCoreApplication>
#include <QPointer>

VLQuickActionWindowController& VLQuickActionWindowController::sharedController()
{
    // QPointer turns null once the window is deleted, so no reference to a dead object is
    // returned; a later call builds a new window.
    static QPointer<VLQuickActionWindowController> controller;
    if (!controller) {
        controller = new VLQuickActionWindowController;
        // Gone before the application object, whose widgets it holds.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, controller.data(),
                         &QObject::deleteLater);
    }
    return *controller;
}

VLQuickActionWindowController::VLQuickActionWindowController()
    : VLFloatingPaletteWindowController(
          QStringLiteral("quickActionWindow"),
          QCoreApplication::translate("VLQuickActionWindowController", "Quick Actions"), QSize(640, 430))
    , m_viewController(std::make_unique<VLQuickActionViewController>())
{
    setContentView(m_viewController->view());
    m_viewController->setCloseHandler([this] { close(); });
}

VLQuickActionWindowController::~VLQuickActionWindowController() = default;

void VLQuickActionWindowController::windowWillClose()
{
    m_viewController->viewWillHide();
}

void VLQuickActionWindowController::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    m_viewController->setRepository(repository);
    m_viewController->update();
}

void VLQuickActionWindowController::setActionControllerDelegate(VLQuickActionsController* delegate)
{
    m_viewController->setActionControllerDelegate(delegate);
    m_viewController->update();
}

void VLQuickActionWindowController::showCenteredOnScreenOfWindow(QWidget* opener)
{
    showCenteredOverWindow(opener);
    // Comes after the window is shown, so the view controller is told of a showing that has
    // happened.
    m_viewController->viewDidShow();
}
