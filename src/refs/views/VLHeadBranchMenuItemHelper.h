#pragma once

#include <memory>

class QAction;
class QObject;
class VLGitBranch;
class VLGitRepository;

// The items of the head branch's commands, made in one place so that every menu that shows them
// (the branch menus, the working-copy menu) shows them alike. An item's objectName is its command,
// which the window's responder chain answers and validates; a conditional item is null when its
// condition does not hold, and every one of them is null without a head branch. A quick item
// follows its main item as an item of its own: Qt menus have no alternates held under a modifier.
class VLHeadBranchMenuItemHelper {
public:
    static QAction* pushMenuItem(QObject* parent);
    // Named after the head branch and its default push target or pull source, which the transfer
    // area knows; null while there is none.
    static QAction* quickPushMenuItemWithRepository(const VLGitRepository& repository, QObject* parent);
    static QAction* quickPullMenuItemWithRepository(const VLGitRepository& repository, QObject* parent);
    static QAction* forcePushWithLeaseMenuItemWithBranch(const std::shared_ptr<VLGitBranch>& branch,
                                                         QObject* parent);
    static QAction* pullMenuItem(QObject* parent);
    // The branch goes with the item once the menu that shows it sets it.
    static QAction* fastForwardMenuItemWithBranch(const VLGitBranch& branch, QObject* parent);
    static QAction* mergeMenuItem(QObject* parent);
    static QAction* quickMergeMenuItemWithRepository(const VLGitRepository& repository, QObject* parent);
    static QAction* rebaseMenuItem(QObject* parent);
    static QAction* quickRebaseMenuItemWithRepository(const VLGitRepository& repository, QObject* parent);
    static QAction* rebaseOntoMenuItem(QObject* parent);
    static QAction* revertMenuItem(QObject* parent);
    static QAction* resetMenuItem(QObject* parent);
    static QAction* applyPatchMenuItem(QObject* parent);
};
