/*
 * Chooses one of three sources for the menu of the given rows, prepares the menu and pops it up.
 * The new menu is kept either through its generator or by a QPointer, and whichever kept the
 * previous one lets it go through deleteLater() at the start of the next call. Menus of all three
 * sources get their titles fitted before they show.
 */
#include "VLRepositorySidebarContextMenuPresenter.h"

#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLMenuGenerator.h"
#include "VLMenuTitle.h"
#include "VLRemoteBranchMenuGenerator.h"
#include "VLRemoteMenuGenerator.h"
#include "VLRepositorySidebarItem.h"

#include <QMenu>

using Type = VLRepositorySidebarItemType;

VLRepositorySidebarContextMenuPresenter::VLRepositorySidebarContextMenuPresenter() = default;

// Defined here because the header only declares VLMenuGenerator, and the unique_ptr needs the
// whole type to delete it.
VLRepositorySidebarContextMenuPresenter::~VLRepositorySidebarContextMenuPresenter() = default;

QMenu* VLRepositorySidebarContextMenuPresenter::showMenuForItems(
    const QList<VLRepositorySidebarItem*>& items, const std::shared_ptr<VLGitRepository>& repository,
    QWidget* window, const QPoint& globalPosition,
    const VLRepositorySidebarMenuController::TagSignatureHandler& showTagSignature)
{
    if (items.isEmpty())
        return nullptr;
    // The previous menu may still be the one that sent its item.
    if (m_contextMenuGenerator)
        m_contextMenuGenerator.release()->deleteLater();
    // The QPointer turns null when its menu is destroyed elsewhere, so a menu that is already gone
    // is not touched here.
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    QMenu* menu = nullptr;
    const auto* provider = items.size() == 1 && items.first()->itemType() == Type::WorkingCopy
                               ? VLAbstractRepositorySidebarViewController::contextMenuProvider(
                                     VLRepositorySidebarSelectionType::WorkingCopy)
                               : nullptr;
    // Null for several rows, so both casts below fail and two selected remotes get the sidebar's
    // own menu.
    const auto single = items.size() == 1 ? items.first()->representedObject() : nullptr;
    const auto remoteBranch = items.first()->itemType() == Type::RemoteBranch
                                  ? std::dynamic_pointer_cast<VLGitRemoteBranch>(single)
                                  : nullptr;
    const auto remote =
        items.first()->itemType() == Type::Remote ? std::dynamic_pointer_cast<VLGitRemote>(single) : nullptr;
    if (remoteBranch || remote) {
        // The remotes area's own menus, their items judged by the window's chain.
        std::unique_ptr<VLResponderMenuGenerator> generator;
        if (remoteBranch) {
            auto remoteBranchMenu = std::make_unique<VLRemoteBranchMenuGenerator>(window);
            remoteBranchMenu->setRemoteBranch(remoteBranch);
            generator = std::move(remoteBranchMenu);
        } else {
            auto remoteMenu = std::make_unique<VLRemoteMenuGenerator>(window);
            remoteMenu->setRemote(remote);
            generator = std::move(remoteMenu);
        }
        generator->update();
        generator->validateMenuItems();
        menu = generator->menu();
        // popup() returns at once, so the generator has to outlive this call along with the menu
        // it supplied.
        m_contextMenuGenerator = std::move(generator);
    } else if (provider) {
        m_contextMenuGenerator = (*provider)(repository, window);
        // Without a generator nothing shows, though the previous menu is already on its way out.
        if (!m_contextMenuGenerator)
            return nullptr;
        m_contextMenuGenerator->update();
        menu = m_contextMenuGenerator->menu();
        VLAbstractRepositorySidebarViewController::validateMenuItems(menu->actions(), window);
    } else {
        menu =
            VLRepositorySidebarMenuController::makeMenuForItems(items, repository, window, showTagSignature);
        m_contextMenu = menu;
    }
    if (!menu)
        return nullptr;
    // A branch or tag named at great length made its menu wider than the screen.
    VLMenuTitle::fitItemTitlesOfMenu(*menu);
    menu->popup(globalPosition);
    return menu;
}
