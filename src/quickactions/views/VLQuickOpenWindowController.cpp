/*
 * Keeps one quick-open palette window and passes its showing and closing on to the view controller
 * it owns. Showing places the window first and then calls viewDidShow; closing reaches
 * viewWillHide through windowWillClose.
 */
#include "VLQuickOpenWindowController.h"

#include "VLQuickOpenViewController.h"

#include <QCoreApplication>
#include <QPointer>

VLQuickOpenWindowController& VLQuickOpenWindowController::sharedController()
{
    // The QPointer turns null once the window is deleted, so a later call builds a new window
    // instead of returning a dangling reference.
    static QPointer<VLQuickOpenWindowController> controller;
    if (!controller) {
        controller = new VLQuickOpenWindowController;
        // Gone before the application object, whose widgets it holds.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, controller.data(),
                         &QObject::deleteLater);
    }
    return *controller;
}

VLQuickOpenWindowController::VLQuickOpenWindowController()
    : VLFloatingPaletteWindowController(
          QStringLiteral("quickOpenWindow"),
          QCoreApplication::translate("VLQuickOpenWindowController", "Quick Open"), QSize(600, 400))
    , m_viewController(std::make_unique<VLQuickOpenViewController>())
{
    setContentView(m_viewController->view());
    m_viewController->setCloseHandler([this] { close(); });
}

VLQuickOpenWindowController::~VLQuickOpenWindowController() = default;

void VLQuickOpenWindowController::showCenteredOnScreenOfWindow(QWidget* opener)
{
    showCenteredOverWindow(opener);
    m_viewController->viewDidShow();
}

void VLQuickOpenWindowController::windowWillClose()
{
    m_viewController->viewWillHide();
}
