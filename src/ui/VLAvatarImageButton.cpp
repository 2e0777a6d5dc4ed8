/*
 * Lays an avatar view over a tool button and forwards the name, address and refresh to it. The
 * setters only hand values on; update() makes the avatar view apply them. Each focus change lays
 * the avatar out again, which opens or closes the gap where paintEvent() draws the ring.
 */
#include "VLAvatarImageButton.h"

#include "VLAvatarImageView.h"

#include <QPainter>
#include <algorithm>

namespace {

// Room for the focus ring between the button's edge and the avatar.
constexpr int FocusRingMargin = 3;

} // namespace

VLAvatarImageButton::VLAvatarImageButton(QWidget* parent)
    : QToolButton(parent)
    , m_avatarView(new VLAvatarImageView(this))
{
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setStyleSheet(
        QStringLiteral("QToolButton { border: none; } QToolButton::menu-indicator { image: none; }"));
    setToolTip(tr("Click to select profile"));
    // Clicks and tool-tip requests go to the button.
    m_avatarView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VLAvatarImageButton::setAvatarName(const QString& name)
{
    m_avatarView->setAvatarName(name);
}

void VLAvatarImageButton::setGravatarEmailAddress(const QString& address)
{
    m_avatarView->setGravatarEmailAddress(address);
}

// Hides QWidget::update(): this refreshes the avatar's picture and tool tip and does not itself
// repaint the button.
void VLAvatarImageButton::update()
{
    m_avatarView->update();
}

QSize VLAvatarImageButton::sizeHint() const
{
    return m_avatarView->sizeHint();
}

void VLAvatarImageButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    layoutAvatarView();
}

void VLAvatarImageButton::focusInEvent(QFocusEvent* event)
{
    QToolButton::focusInEvent(event);
    layoutAvatarView();
}

void VLAvatarImageButton::focusOutEvent(QFocusEvent* event)
{
    QToolButton::focusOutEvent(event);
    layoutAvatarView();
}

void VLAvatarImageButton::layoutAvatarView()
{
    const int margin = hasFocus() ? FocusRingMargin : 0;
    // A focused 38 by 38 button gives the avatar 32 by 32 at (3, 3). Child widgets paint over
    // their parent, so without this gap the avatar view would cover the ring.
    m_avatarView->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
}

void VLAvatarImageButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The 2 pixel pen reaches 1 pixel to each side of the outline. On a 38 pixel button the
    // diameter is 36, so the stroke fills the outermost 2 pixels and stays inside the 3 pixel
    // margin.
    const int side = std::min(width(), height()) - 2;
    painter.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}
