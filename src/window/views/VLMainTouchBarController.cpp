/*
 * Describes a bar whose single default item, the proxy for other items, is also its required one.
 */
#include "VLMainTouchBarController.h"

#include "VLTouchBarItem.h"

QString VLMainTouchBarController::customizationIdentifier() const
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Main.CustomizationIdentifier");
}

QStringList VLMainTouchBarController::defaultItemIdentifiers() const
{
    return {QString::fromLatin1(VLTouchBarOtherItemsProxyItemIdentifier)};
}

QStringList VLMainTouchBarController::customizationRequiredItemIdentifiers() const
{
    return defaultItemIdentifiers();
}
