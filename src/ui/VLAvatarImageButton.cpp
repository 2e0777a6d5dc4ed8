#include "VLAvatarImageButton.h"

#include "VLAvatarImageView.h"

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
    m_avatarView->setGeometry(rect());
}
