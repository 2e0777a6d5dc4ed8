#pragma once

#include "VLAbstractRepositorySidebarViewController.h"
#include "VLRepositorySidebarMenuController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QMenu;
class QPoint;
class QWidget;
class VLGitRepository;
class VLMenuGenerator;
class VLRepositorySidebarItem;

// Picks and shows the menu of the sidebar rows a right-click affects: the remotes area's menus for
// a remote or a remote branch, the installed provider's for the working copy, the sidebar's own
// for the rest. The previous menu lives on until the next opens: it may still be sending its item.
class VLRepositorySidebarContextMenuPresenter {
public:
    VLRepositorySidebarContextMenuPresenter();
    ~VLRepositorySidebarContextMenuPresenter();

    // The menu shown at the global position, or null when the rows have none.
    QMenu* showMenuForItems(const QList<VLRepositorySidebarItem*>& items,
                            const std::shared_ptr<VLGitRepository>& repository, QWidget* window,
                            const QPoint& globalPosition,
                            const VLRepositorySidebarMenuController::TagSignatureHandler& showTagSignature);

private:
    std::unique_ptr<VLMenuGenerator> m_contextMenuGenerator;
    QPointer<QMenu> m_contextMenu;
};
