/*
 * Describes the repository window's touch bar: which items it shows by default, which a user may
 * add, and how each is made from its identifier. The lists and makeItemForIdentifier() build
 * identifiers through the same helper, so a name must be spelled alike in both. Actions are sent
 * either to the fixed target or, with a null target, along the responder chain.
 */
#include "VLRepositoryTouchBarController.h"

#include "VLLazyStandardIconEngine.h"
#include "VLSegmentedTouchBarItem.h"

#include <QStyle>

namespace {

QString identifier(const char* name)
{
    // "Commit", for example, gives an identifier ending in ".CommitItemIdentifier".
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.%1ItemIdentifier").arg(QLatin1String(name));
}

// Read when drawn: the strip is hidden unless the user shows it.
QIcon image(QStyle::StandardPixmap pixmap)
{
    return VLLazyStandardIconEngine::icon(pixmap);
}

} // namespace

QString VLRepositoryTouchBarController::customizationIdentifier() const
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.CustomizationIdentifier");
}

QStringList VLRepositoryTouchBarController::defaultItemIdentifiers() const
{
    // Commit, the remote segments and the terminal button are absent here; they appear only in the
    // allowed list, for the user to add.
    return {identifier("QuickFetch"), identifier("ShowHEADBranch"), identifier("OpenInFinder"),
            QString::fromLatin1(VLTouchBarOtherItemsProxyItemIdentifier)};
}

QStringList VLRepositoryTouchBarController::customizationRequiredItemIdentifiers() const
{
    // The proxy for other items is required, so it is not repeated among the allowed items.
    return {QString::fromLatin1(VLTouchBarOtherItemsProxyItemIdentifier)};
}

QStringList VLRepositoryTouchBarController::customizationAllowedItemIdentifiers() const
{
    return {identifier("QuickFetch"),   identifier("ShowHEADBranch"),       identifier("Commit"),
            identifier("RemoteAction"), identifier("OpenInTerminalAction"), identifier("OpenInFinder")};
}

// Both helpers capture the identifier by reference, which holds because they are used only within
// this call.
VLTouchBarItem* VLRepositoryTouchBarController::makeItemForIdentifier(const QString& id)
{
    // The quick fetch, commit and HEAD buttons are plain: their target decides what to do.
    const auto plain = [this, &id](const QString& label, const QIcon& icon, const char* action,
                                   const QString& customizationLabel) {
        auto* item = new VLTouchBarItem(id, label, icon, QString::fromLatin1(action), m_target);
        item->setValidated(false);
        // Names the item during customization, which matters for a button that has an icon but no
        // label of its own.
        item->setCustomizationLabel(customizationLabel);
        return item;
    };
    const auto validated = [this, &id](const QIcon& icon, const char* action,
                                       const QString& customizationLabel) {
        // Finder and Terminal go along the responder chain.
        auto* item = new VLTouchBarItem(id, QString(), icon, QString::fromLatin1(action), nullptr);
        // Unlike the plain helper, this one does not call setValidated(false), so the item keeps
        // its default validation.
        item->setCustomizationLabel(customizationLabel);
        return item;
    };
    if (id == identifier("QuickFetch"))
        return plain(QString(), image(QStyle::SP_ArrowDown), "quickFetch:", tr("Quick Fetch"));
    if (id == identifier("Commit"))
        return plain(tr("Commit"), QIcon(), "composeCommit:", tr("Commit"));
    if (id == identifier("ShowHEADBranch"))
        return plain(tr("HEAD"), QIcon(), "showHeadBranch:", tr("Show HEAD Branch"));
    if (id == identifier("OpenInTerminalAction"))
        return validated(image(QStyle::SP_ComputerIcon), "openInTerminal:", tr("Open in Terminal"));
    if (id == identifier("OpenInFinder"))
        return validated(image(QStyle::SP_DirOpenIcon), "openInFinder:", tr("Show in File Manager"));
    if (id == identifier("RemoteAction")) {
        // Segments need identifiers of their own, but these names are in none of the lists and
        // have no branch here, so asking for one directly yields null. They use the fixed target
        // like the plain items, yet keep the default validation. The fetch segment sends the same
        // action as the quick fetch button.
        const auto segment = [this](const char* name, QStyle::StandardPixmap icon, const char* action) {
            return new VLTouchBarItem(identifier(name), QString(), image(icon), QString::fromLatin1(action),
                                      m_target);
        };
        auto* item =
            new VLSegmentedTouchBarItem(id,
                                        {segment("RemoteFetchDummy", QStyle::SP_ArrowDown, "quickFetch:"),
                                         segment("RemotePullDummy", QStyle::SP_ArrowDown, "quickPull:"),
                                         segment("RemotePushDummy", QStyle::SP_ArrowUp, "quickPush:")},
                                        0, VLSegmentedTouchBarItem::TrackingMode::Momentary);
        item->setCustomizationLabel(tr("Fetch, Pull, Push"));
        return item;
    }
    // Any other identifier yields null. That includes the proxy from the default list, which has
    // no branch above, so the caller must be ready for it.
    return nullptr;
}
