/*
 * Builds one frameless window and shows it over whichever window asked for it. A subclass fills it
 * through setContentView and opens it through showCenteredOverWindow, which fits the size to the
 * opener's screen, starts following the opener's window and then activates the palette. From then
 * on it closes when it stops being the key window, or when the followed window hides or is
 * destroyed.
 */
#include "VLFloatingPaletteWindowController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

QWidget* makeWindow(const QString& objectName, const QString& title, QSize size)
{
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    // Closing hides the window and keeps it with its content, so the same controller can show it
    // again.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(size);
    // A frameless window over another needs an edge of its own.
    window->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps the border off the child widgets, which a plain
    // QWidget rule would also match.
    window->setStyleSheet(
        QStringLiteral("QWidget#%1 { border: 1px solid palette(mid); background: palette(window); }")
            .arg(objectName));
    return window;
}

} // namespace

VLFloatingPaletteWindowController::VLFloatingPaletteWindowController(const QString& objectName,
                                                                     const QString& title, QSize size)
    : KDWindowController(makeWindow(objectName, title, size))
    , m_size(size)
{
}

void VLFloatingPaletteWindowController::setContentView(QWidget* content)
{
    auto* layout = new QVBoxLayout(window());
    // One pixel on each side leaves the stylesheet's border visible around the content.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
}

void VLFloatingPaletteWindowController::showCenteredOverWindow(QWidget* opener)
{
    QScreen* screen = opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), m_size);
    // On a small screen or at a large scale the bottom rows, and the row the arrows select there,
    // ran past the screen's edge.
    const QSize size = m_size.boundedTo(available.size());
    followOpener(opener ? opener->window() : nullptr);
    window()->resize(size);
    // With 1920 by 1080 available at 0,0 and a size of 600 by 400, this gives x 660 and y min(216,
    // 680) = 216; a height of 1000 gives y 80. The + 1 is there because QRect::bottom() is top +
    // height - 1.
    window()->move(available.x() + (available.width() - size.width()) / 2,
                   std::min(available.y() + available.height() / 5, available.bottom() + 1 - size.height()));
    showWindow();
    window()->raise();
    window()->activateWindow();
}

void VLFloatingPaletteWindowController::windowDidResignKey()
{
    close();
}

// A palette left up over a window that closed ran its rows on that window's repository.
void VLFloatingPaletteWindowController::followOpener(QWidget* opener)
{
    if (m_opener == opener)
        return;
    if (m_opener) {
        // The destroyed handler does not check which opener it came from, so an old connection
        // left in place could close the palette over its new opener.
        m_opener->removeEventFilter(this);
        disconnect(m_opener, nullptr, this, nullptr);
    }
    m_opener = opener;
    if (!opener)
        return;
    opener->installEventFilter(this);
    connect(opener, &QObject::destroyed, this, [this] {
        if (window()->isVisible())
            close();
    });
}

bool VLFloatingPaletteWindowController::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on below, so the opener handles its own hide as usual.
    if (watched == m_opener && event->type() == QEvent::Hide && window()->isVisible())
        close();
    return KDWindowController::eventFilter(watched, event);
}
