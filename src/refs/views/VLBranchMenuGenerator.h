#pragma once

#include <functional>
#include <memory>

class QMenu;
class QWidget;
class VLGitBranch;
class VLGitRemoteBranch;
class VLGitRepository;

// Not registered: the branch menus offer review pushes only once it is YES.
inline constexpr char VLUserDefaultsEnableGerritSupport[] = "VLUserDefaultsEnableGerritSupport";

// The commands of one branch as menu items, each enabled as its validator allows: a local
// branch's check-out, review pushes, fast-forward, git-flow finish, tracking, rename, delete and name copy; a
// remote branch's check-out and tracking. Items reach the repository's controller. The Tracking
// submenu, and each entry of the branch lists, is filled as it opens; those lists show 200
// branches and the rest in groups (VLMenuGroups).
class VLBranchMenuGenerator {
public:
    static QMenu* menuForBranch(const std::shared_ptr<VLGitBranch>& branch, QWidget* parent);
    static QMenu* menuForRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch,
                                      QWidget* parent);
    // Submenus "Local Branches" and "Remote Branches" at the end of the menu, refilled each time
    // the menu opens from the repository the function answers then.
    static void addBranchListsToMenu(QMenu* menu,
                                     std::function<std::shared_ptr<VLGitRepository>()> repository);

private:
    static void addItemsOfBranch(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch);
    static void addItemsOfRemoteBranch(QMenu* menu, const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
};
