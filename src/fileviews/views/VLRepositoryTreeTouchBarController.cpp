/*
 * Offers the tree browser one Touch Bar button, whose action string is the one
 * VLTreeViewController registers. Identifiers are all built by one helper, so an item is found by
 * comparing whole strings.
 */
#include "VLRepositoryTreeTouchBarController.h"

#include "VLTouchBarItem.h"

QString VLRepositoryTreeTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.Tree.%1Identifier")
        .arg(QLatin1String(name));
}

QString VLRepositoryTreeTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLRepositoryTreeTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("ShowRevisionSelector")};
}

VLTouchBarItem* VLRepositoryTreeTouchBarController::makeItemForIdentifier(const QString& id)
{
    // An unknown identifier gets null, not a blank button.
    if (id != identifier("ShowRevisionSelector"))
        return nullptr;
    auto* item = new VLTouchBarItem(id, tr("Select Revision"), QIcon(),
                                    QStringLiteral("showRevisionSelector:"), nullptr);
    item->setCustomizationLabel(tr("Select Revision"));
    return item;
}
