/*
 * Supplies the reflog's bar with its one button. The identifier comes from a single function, so
 * the default list and the factory cannot drift apart.
 */
#include "VLRefLogTouchBarController.h"

#include "VLTouchBarItem.h"

QString VLRefLogTouchBarController::showRefSelectorItemIdentifier()
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.RefLog.kShowRefSelectorItemIdentifier");
}

QString VLRefLogTouchBarController::customizationIdentifier() const
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.RefLog.CustomizationIdentifier");
}

QStringList VLRefLogTouchBarController::defaultItemIdentifiers() const
{
    return {showRefSelectorItemIdentifier()};
}

// Null for an identifier it does not know. The button sends showRefSelector: to m_target, which
// must answer that command.
VLTouchBarItem* VLRefLogTouchBarController::makeItemForIdentifier(const QString& id)
{
    if (id != showRefSelectorItemIdentifier())
        return nullptr;
    auto* item =
        new VLTouchBarItem(id, tr("Select Ref"), QIcon(), QStringLiteral("showRefSelector:"), m_target);
    item->setCustomizationLabel(tr("Select Ref"));
    return item;
}
