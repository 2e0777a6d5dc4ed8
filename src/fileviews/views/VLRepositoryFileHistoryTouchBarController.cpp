/*
 * Builds the three buttons of the file history's bar, one for each identifier asked for. It keeps
 * no state: the buttons have no target of their own and carry only the name of their action. The
 * names in defaultItemIdentifiers must match those tested in makeItemForIdentifier.
 */
#include "VLRepositoryFileHistoryTouchBarController.h"

#include "VLTouchBarItem.h"

QString VLRepositoryFileHistoryTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.FileHistory.%1Identifier")
        .arg(QLatin1String(name));
}

QString VLRepositoryFileHistoryTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLRepositoryFileHistoryTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("ShowFileSelector"), identifier("ShowCommitForRevision"),
            identifier("ShowBlameForRevisionSelector")};
}

VLTouchBarItem* VLRepositoryFileHistoryTouchBarController::makeItemForIdentifier(const QString& id)
{
    // The identifier is captured by reference, which holds because the lambda is used only within
    // this call.
    const auto button = [&id](const QString& title, const char* action) {
        auto* item = new VLTouchBarItem(id, title, QIcon(), QString::fromLatin1(action), nullptr);
        item->setCustomizationLabel(title);
        return item;
    };
    if (id == identifier("ShowFileSelector"))
        return button(QStringLiteral("Select File"), "showFileSelector:");
    if (id == identifier("ShowCommitForRevision"))
        return button(QStringLiteral("Show Commit"), "showCommitForRevision:");
    if (id == identifier("ShowBlameForRevisionSelector"))
        return button(QStringLiteral("Blame"), "showBlameForRevision:");
    // An identifier that matches none of the three gives null.
    return nullptr;
}
