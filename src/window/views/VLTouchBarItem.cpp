/*
 * Turns a click into a command: triggered runs the virtual perform(), which goes to the fixed
 * target if there is one and otherwise along the window's responder chain. validate() asks the
 * same receiver.
 */
#include "VLTouchBarItem.h"

#include "KDResponder.h"
#include "KDResponderChain.h"

#include <QWidget>

VLTouchBarItem::VLTouchBarItem(const QString& identifier, const QString& label, const QIcon& image,
                               const QString& action, KDResponder* target, QObject* parent)
    : QAction(image, label, parent)
    , m_identifier(identifier)
    , m_target(target)
{
    setObjectName(action);
    connect(this, &QAction::triggered, this, [this] { perform(); });
}

void VLTouchBarItem::validate()
{
    if (!m_validated)
        return;
    // A false condition disables the item without asking the target. With neither a target nor a
    // living window it is disabled too.
    if (m_enablingCondition && !m_enablingCondition())
        setEnabled(false);
    else if (m_target)
        setEnabled(m_target->respondsToAction(objectName()) && m_target->validateUserInterfaceItem(this));
    else
        setEnabled(m_window && KDResponderChain::validateItem(this, m_window));
}

void VLTouchBarItem::perform()
{
    if (!isEnabled() || objectName().isEmpty())
        return;
    if (m_target)
        m_target->performAction(objectName(), this);
    else if (m_window)
        KDResponderChain::sendAction(objectName(), this, m_window);
}

QWidget* VLTouchBarItem::makeView(QWidget*)
{
    return nullptr;
}
