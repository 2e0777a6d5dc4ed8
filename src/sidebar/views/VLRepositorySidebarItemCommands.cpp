/*
 * Turns a delete or a checkout asked for on sidebar rows into calls on the repository's command
 * objects. Both methods are static and keep no state: they read each row's item type and
 * represented object, cast the object to the git record it holds and pass that on. Without a
 * repository neither does anything.
 */
#include "VLRepositorySidebarItemCommands.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositorySidebarItem.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QApplication>

using Type = VLRepositorySidebarItemType;

void VLRepositorySidebarItemCommands::deleteItems(const QList<VLRepositorySidebarItem*>& items,
                                                  const std::shared_ptr<VLGitRepository>& repository)
{
    if (items.isEmpty() || !repository)
        return;
    // The first row's type stands for the selection and all others must match it. Two tags go to
    // deleteTags(); a tag and a branch, or rows of a type without a case below, such as a group,
    // end in the beep.
    const Type type = items.first()->itemType();
    const bool identical =
        std::all_of(items.begin(), items.end(),
                    [type](const VLRepositorySidebarItem* item) { return item->itemType() == type; });
    // The pointer argument is never read: callers pass a typed null so that Record can be deduced,
    // which spares them the awkward explicit template call on a lambda. Rows whose object is not a
    // Record are skipped.
    const auto records = [&items]<class Record>(std::shared_ptr<Record>*) {
        QList<std::shared_ptr<Record>> list;
        for (const VLRepositorySidebarItem* item : items)
            if (const auto record = std::dynamic_pointer_cast<Record>(item->representedObject()))
                list.append(record);
        return list;
    };
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository);
    if (identical && type == Type::Branch)
        refs.deleteBranches(records(static_cast<std::shared_ptr<VLGitBranch>*>(nullptr)));
    else if (identical && type == Type::Tag)
        refs.deleteTags(records(static_cast<std::shared_ptr<VLGitTag>*>(nullptr)));
    else if (identical && type == Type::Remote)
        VLRemotesRepositoryCommands::forRepository(repository)
            .deleteRemotes(records(static_cast<std::shared_ptr<VLGitRemote>*>(nullptr)));
    else if (identical && type == Type::RemoteBranch)
        VLRemotesRepositoryCommands::forRepository(repository)
            .deleteRemoteBranches(records(static_cast<std::shared_ptr<VLGitRemoteBranch>*>(nullptr)));
    else if (identical && type == Type::Submodule)
        VLSubmodulesRepositoryCommands::forRepository(repository)
            .deleteSubmodules(records(static_cast<std::shared_ptr<VLGitSubmodule>*>(nullptr)));
    else
        QApplication::beep();
}

void VLRepositorySidebarItemCommands::checkOutItem(const VLRepositorySidebarItem& item,
                                                   const std::shared_ptr<VLGitRepository>& repository)
{
    // A checkout the working copy refuses (a merge in progress, conflicts) says why in the commands'
    // alert rather than with a beep.
    if (!repository || !item.isRefItemType())
        return;
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(repository);
    const std::shared_ptr<ManagedObject> object = item.representedObject();
    // HEAD's own branch and a detached one end here without a beep or an alert, since the outer
    // test has already matched and the later cases are not tried.
    if (const auto branch = std::dynamic_pointer_cast<VLGitBranch>(object)) {
        // git checkout takes a branch's own name before a tag's, and checks out the branch itself.
        if (!branch->isHead() && !branch->isDetached())
            refs.checkoutRevision(branch->refName());
    } else if (const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(object)) {
        refs.checkoutRemoteBranch(remoteBranch);
    } else if (const auto tag = std::dynamic_pointer_cast<VLGitTag>(object)) {
        // The full name keeps a branch of the same name out of it: with both a branch and a tag
        // "x", "x" would check out the branch, "refs/tags/x" the tag.
        refs.checkoutRevision(tag->fullRefName());
    }
}
