/*
 * Makes a flat text button whose title colours are written into its palette, and rewrites them on
 * each styles change. The palette carries the enabled and disabled colours together, while the
 * cursor has no such states and is switched in changeEvent.
 */
#include "VLEmptyViewButton.h"

#include "Assert.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QPalette>

std::unique_ptr<VLEmptyViewButton> VLEmptyViewButton::buttonWithTitle(const QString& title,
                                                                      std::function<void()> action)
{
    // Checked here since an empty function would otherwise throw only at the click.
    VL_PARAMETER_ASSERT(action, "action");
    auto button = std::make_unique<VLEmptyViewButton>(title);
    // With the button as context the connection ends with it; whatever the action refers to must
    // live as long.
    connect(button.get(), &QPushButton::clicked, button.get(), [action = std::move(action)] { action(); });
    return button;
}

VLEmptyViewButton::VLEmptyViewButton(const QString& title, QWidget* parent)
    : QPushButton(title, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    applyViewStyles();
    // The title holds its colours: a new appearance would leave the old ones.
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { applyViewStyles(); });
}

void VLEmptyViewButton::applyViewStyles()
{
    // A flat button shows nothing but its title: a disabled one must read lighter, and point no hand.
    const QColor secondary = VLViewStyles::general().secondaryTextColor;
    QColor disabled = secondary;
    // Scaled rather than set, so a translucent colour still gets fainter: alpha 0.6 becomes 0.21.
    disabled.setAlphaF(secondary.alphaF() * 0.35);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, secondary);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, secondary);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    setPalette(palette);
}

void VLEmptyViewButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QPushButton::changeEvent(event);
}
