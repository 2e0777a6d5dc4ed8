#pragma once

#include <QList>
#include <memory>

class VLGitRepository;
class VLRepositorySidebarItem;

// What the keyboard and the double-click do to sidebar rows, through the areas' repository
// commands (each with its own sheet and undo step).
class VLRepositorySidebarItemCommands {
public:
    // The delete dialogue of the rows when they are all branches, tags, remotes, remote branches or
    // submodules; a mixed selection beeps.
    static void deleteItems(const QList<VLRepositorySidebarItem*>& items,
                            const std::shared_ptr<VLGitRepository>& repository);
    // A branch other than HEAD's, a tag or a remote branch is checked out; HEAD's stays.
    static void checkOutItem(const VLRepositorySidebarItem& item,
                             const std::shared_ptr<VLGitRepository>& repository);
};
