#include "VLQuickOpenWindowController.h"

#include "VLQuickOpenViewController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr QSize WindowSize(600, 400);

QWidget* makeWindow()
{
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("quickOpenWindow"));
    window->setWindowTitle(QCoreApplication::translate("VLQuickOpenWindowController", "Quick Open"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(WindowSize);
    // A frameless window over another needs an edge of its own.
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QStringLiteral(
        "QWidget#quickOpenWindow { border: 1px solid palette(mid); background: palette(window); }"));
    return window;
}

} // namespace

VLQuickOpenWindowController& VLQuickOpenWindowController::sharedController()
{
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
    : KDWindowController(makeWindow())
    , m_viewController(std::make_unique<VLQuickOpenViewController>())
{
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_viewController->view());
    m_viewController->setCloseHandler([this] { close(); });
}

VLQuickOpenWindowController::~VLQuickOpenWindowController() = default;

void VLQuickOpenWindowController::showCenteredOnScreenOfWindow(QWidget* opener)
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

void VLQuickOpenWindowController::windowDidResignKey()
{
    close();
}

void VLQuickOpenWindowController::windowWillClose()
{
    m_viewController->viewWillHide();
}
