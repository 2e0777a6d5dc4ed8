#pragma once

#include "VLRepositoryDraggingAction.h"

#include <QStringList>
#include <memory>
#include <optional>

class QMimeData;
class VLGitRepository;
class VLGitStash;
class VLRepositorySidebarItem;
class VLRepositorySidebarItemsController;

// Decides what a drop onto a sidebar row does, by the drop table, and does it: dragged rows of
// this repository's sidebar (another window's rows never act here) and commits of the history.
// Git's names are passed in full ("refs/heads/x"), so a tag and a branch of one name never mix.
class VLRepositorySidebarDraggingController {
public:
    VLRepositorySidebarDraggingController(std::shared_ptr<VLGitRepository> repository,
                                          VLRepositorySidebarItemsController& itemsController);

    // The action of dropping the pasteboard onto the item; none refuses the drop.
    std::optional<VLRepositoryDraggingAction> draggingActionForDrop(const QMimeData& pasteboard,
                                                                    const VLRepositorySidebarItem* item,
                                                                    bool alternateOperation) const;
    // Performs the drop's action; false when there is none.
    bool acceptDrop(const QMimeData& pasteboard, const VLRepositorySidebarItem* item,
                    bool alternateOperation);

    static VLRepositoryDraggingDestination destinationForItem(const VLRepositorySidebarItem& item);

private:
    struct Source {
        VLRepositoryDraggingSource source = VLRepositoryDraggingSource::Undefined;
        bool multipleItems = false;
        // The full ref name of a dragged ref, the hash of a commit.
        QString revision;
        // Every dragged commit, as History lists them (newest first).
        QStringList revisions;
        QString identifier;
        std::shared_ptr<VLGitStash> stash;
    };
    std::optional<Source> sourceOfPasteboard(const QMimeData& pasteboard) const;
    void perform(VLRepositoryDraggingActionOperation action, const Source& source,
                 const VLRepositorySidebarItem& item);

    std::shared_ptr<VLGitRepository> m_repository;
    VLRepositorySidebarItemsController& m_itemsController;
};
