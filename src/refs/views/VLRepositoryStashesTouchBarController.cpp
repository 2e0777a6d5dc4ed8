/*
 * Builds the touch bar items of the stashes view on request, one for each identifier it knows. An
 * item ties a label and an icon to the name of an action and leaves the work itself to whatever
 * responder receives that name. The default list and the factory both derive their strings from
 * identifier(), so an item is found by plain string comparison.
 */
#include "VLRepositoryStashesTouchBarController.h"

#include "VLLazyStandardIconEngine.h"
#include "VLTouchBarItem.h"

#include <QStyle>

QString VLRepositoryStashesTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.Stashes.%1Identifier").arg(QLatin1String(name));
}

QString VLRepositoryStashesTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLRepositoryStashesTouchBarController::defaultItemIdentifiers() const
{
    // Each name here needs its branch in makeItemForIdentifier(), which returns nullptr for an
    // unmatched one. The header returns the same list as the allowed items, so an entry added here
    // is offered for customization too.
    return {identifier("ApplyStashItem"), identifier("DeleteStashItem"), identifier("InvokeDiffToolItem")};
}

VLTouchBarItem* VLRepositoryStashesTouchBarController::makeItemForIdentifier(const QString& id)
{
    const auto item = [&id](const QString& label, const QIcon& image, const char* action, KDResponder* target,
                            const QString& customizationLabel) {
        auto* made = new VLTouchBarItem(id, label, image, QString::fromLatin1(action), target);
        made->setCustomizationLabel(customizationLabel);
        made->setToolTip(customizationLabel);
        return made;
    };
    const auto image = [](const char* themeName, QStyle::StandardPixmap fallback) {
        // The fallback is read when first drawn, as the strip's other images are.
        return QIcon::fromTheme(QString::fromLatin1(themeName), VLLazyStandardIconEngine::icon(fallback));
    };
    if (id == identifier("ApplyStashItem"))
        return item(tr("Apply"), image("archive-extract", QStyle::SP_DialogOpenButton), "applyStash:", m_target,
                    tr("Apply Stash"));
    if (id == identifier("DeleteStashItem"))
        return item(tr("Delete"), image("edit-delete", QStyle::SP_TrashIcon), "deleteStashes:", m_target,
                    tr("Delete Stashes"));
    // Null instead of m_target: the stashes view registers no "invokeDiffTool:" among its own
    // actions.
    if (id == identifier("InvokeDiffToolItem"))
        return item(tr("Diff"), QIcon(), "invokeDiffTool:", nullptr, tr("Open Diff Tool"));
    return nullptr;
}
