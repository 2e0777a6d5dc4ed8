/*
 * Builds the commands of one remote's menu, each with an action name and, as its data, what the
 * command is to act on. Most items carry the remote itself; delete carries a list of records and
 * the browser command a URL.
 */
#include "VLRemoteMenuGenerator.h"

#include "VLGitRemote.h"
#include "VLGitURLHelpers.h"
#include "VLMenuItem.h"

void VLRemoteMenuGenerator::makeMenuItems()
{
    if (!m_remote)
        return;
    const QString name = m_remote->name();
    // The remote travels as its base record type, the same form in which the menu of the remotes
    // group passes its repository.
    const QVariant remote = QVariant::fromValue(std::shared_ptr<ManagedObject>(m_remote));
    addCommand(tr("Fetch “%1”…").arg(name), QStringLiteral("fetch:"), remote);
    // An item of its own: window managers take Alt-click, so an alternate under Alt is out of reach.
    addCommand(tr("Quick Fetch “%1”").arg(name), QStringLiteral("quickFetch:"), remote);
    addCommand(tr("Prune Obsolete Remote Branches"), QStringLiteral("pruneRemote:"), remote);
    addSeparatorMenuItem();
    addCommand(tr("Push All Tags to “%1”").arg(name), QStringLiteral("pushAllTags:"), remote);
    addSeparatorMenuItem();
    addCommand(tr("Edit Connection Settings…"), QStringLiteral("editConnectionSettings:"), remote);
    addSeparatorMenuItem();
    addCommand(tr("Delete “%1”…").arg(name), QStringLiteral("deleteRemotes:"),
               QVariant::fromValue(VLMenuItemRecords{m_remote}));
    addCommand(tr("Rename “%1”…").arg(name), QStringLiteral("renameRemote:"), remote);
    addSeparatorMenuItem();
    // An invalid URL turns into a null QVariant: the item is still added, but has nothing to open.
    const QUrl webURL = VLGitURLHelpers::webURLOfRemote(*m_remote);
    addCommand(tr("View “%1” in Browser").arg(name), QStringLiteral("revealRemoteInBrowser:"),
               webURL.isValid() ? QVariant(webURL) : QVariant());
}
