#include "VLQuickActionWindowController.h"

#include "VLQuickActionViewController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr QSize WindowSize(640, 430);

QWidget* makeWindow()
{
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("quickActionWindow"));
    window->setWindowTitle(QCoreApplication::translate("VLQuickActionWindowController", "Quick Actions"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(WindowSize);
    // A frameless window over another needs an edge of its own.
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QStringLiteral(
        "QWidget#quickActionWindow { border: 1px solid palette(mid); background: palette(window); }"));
    return window;
}

} // namespace

VLQuickActionWindowController& VLQuickActionWindowController::sharedController()
{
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
    : KDWindowController(makeWindow())
    , m_viewController(std::make_unique<VLQuickActionViewController>())
{
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_viewController->view());
    m_viewController->setCloseHandler([this] { close(); });
}

VLQuickActionWindowController::~VLQuickActionWindowController() = default;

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
    QScreen* screen = opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), WindowSize);
    const QSize size = window()->size();
    window()->move(available.x() + (available.width() - size.width()) / 2,
                   available.y() + available.height() / 5);
    showWindow();
    window()->raise();
    window()->activateWindow();
    m_viewController->viewDidShow();
}

void VLQuickActionWindowController::windowDidResignKey()
{
    close();
}
