/*
 * Makes the three buttons of the commit view's bar from their identifiers. Each carries the name
 * of an action instead of a handler, so whoever receives that action does the work.
 */
#include "VLRepositoryCommitTouchBarController.h"

#include "VLTouchBarItem.h"

QString VLRepositoryCommitTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.Commit.%1Identifier").arg(QLatin1String(name));
}

QString VLRepositoryCommitTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLRepositoryCommitTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("ShowRevisionSelector"), identifier("ShowFileHistory"), identifier("ShowBlame")};
}

VLTouchBarItem* VLRepositoryCommitTouchBarController::makeItemForIdentifier(const QString& id)
{
    const auto button = [&id](const QString& title, const char* action) {
        auto* item = new VLTouchBarItem(id, title, QIcon(), QString::fromLatin1(action), nullptr);
        item->setCustomizationLabel(title);
        return item;
    };
    if (id == identifier("ShowRevisionSelector"))
        return button(tr("Select Revision"), "showRevisionSelector:");
    if (id == identifier("ShowFileHistory"))
        return button(tr("File History"), "showFileHistory:");
    if (id == identifier("ShowBlame"))
        return button(tr("Blame"), "blameAtRevision:");
    // An identifier without a branch above yields no item, so a new entry in
    // defaultItemIdentifiers() needs its own branch here, built from the same name.
    return nullptr;
}
