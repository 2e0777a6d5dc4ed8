/*
 * Connects the sidebar's selection to the window's git-flow finish commands. Running and
 * validating such an entry both go through itemWithSelectedGitFlowBranch(), which copies the entry
 * and adds the selected branch, so that an entry is enabled for the same branch it would act on.
 */
#include "VLRepositorySidebarViewController.h"

#include "VLActionSenderValidator.h"
#include "VLGitBranch.h"
#include "VLMenuItem.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"

#include <QAction>

namespace {

// Pairs an action's name with the branch test that must hold before the selected branch is handed
// to it.
struct GitFlowFinish {
    const char* action;
    bool (VLGitBranch::*isOfKind)() const;
};

constexpr GitFlowFinish GitFlowFinishes[] = {
    {"finishGitFlowFeatureBranch:", &VLGitBranch::isGitFlowFeatureBranch},
    {"finishGitFlowHotfixBranch:", &VLGitBranch::isGitFlowHotfixBranch},
    {"finishGitFlowReleaseBranch:", &VLGitBranch::isGitFlowReleaseBranch},
};

// Null for other actions, which the callers treat as not theirs.
const GitFlowFinish* gitFlowFinishForAction(const QString& action)
{
    for (const GitFlowFinish& finish : GitFlowFinishes)
        if (action == QLatin1String(finish.action))
            return &finish;
    return nullptr;
}

} // namespace

// The window's git-flow Finish entries name no branch: while the sidebar is in the window's chain,
// they take its one selected branch when it is of their kind. The git-flow area, above this one,
// runs them through the window's repository commands.
void VLRepositorySidebarViewController::registerCommands()
{
    registerAction(QStringLiteral("toggleActivityView:"), [this](QObject*) { toggleActivityView(); });
    for (const GitFlowFinish& finish : GitFlowFinishes)
        registerAction(QString::fromLatin1(finish.action), [this](QObject* sender) {
            const auto* item = qobject_cast<QAction*>(sender);
            if (!item || !repository())
                return;
            // The copy lives until the handler returns, so the command gets a pointer that is good
            // for the length of the call.
            const std::unique_ptr<QAction> forwarded = itemWithSelectedGitFlowBranch(*item);
            VLRepositoryViewController::performRepositoryCommand(forwarded->objectName(), repository(),
                                                                 forwarded.get());
        });
}

std::unique_ptr<QAction>
VLRepositorySidebarViewController::itemWithSelectedGitFlowBranch(const QAction& item) const
{
    // The branch goes on a copy because the menu's entry outlives this command and would otherwise
    // keep a branch that is no longer selected.
    auto forwarded = std::make_unique<QAction>(item.text());
    forwarded->setObjectName(item.objectName());
    forwarded->setData(item.data());
    const GitFlowFinish* finish = gitFlowFinishForAction(item.objectName());
    // A branch the entry already names wins over the selection.
    if (!finish || VLMenuItem::branchValue(&item))
        return forwarded;
    const QList<VLRepositorySidebarItem*> items = selectedItems();
    const auto branch = items.size() == 1
                            ? std::dynamic_pointer_cast<VLGitBranch>(items.first()->representedObject())
                            : nullptr;
    // With a feature branch selected, the hotfix entry's copy stays without a branch.
    if (branch && ((*branch).*finish->isOfKind)())
        VLMenuItem::setRecord(forwarded.get(), branch);
    return forwarded;
}

bool VLRepositorySidebarViewController::validateUserInterfaceItem(QAction* item)
{
    // Entries outside the table are left to the base class.
    if (!item || !gitFlowFinishForAction(item->objectName()))
        return VLAbstractRepositorySidebarViewController::validateUserInterfaceItem(item);
    if (!repository() ||
        !VLRepositoryViewController::isRepositoryCommandEnabled(item->objectName(), *repository()))
        return false;
    // Judged as the window judges it, with the branch it would take.
    const std::unique_ptr<QAction> forwarded = itemWithSelectedGitFlowBranch(*item);
    // The first validator that can judge the entry decides alone; if none can, the entry is
    // disabled.
    for (const auto& validator : VLRepositoryActionSenderValidators::validatorsForRepository(repository()))
        if (validator->canValidateMenuItem(forwarded.get()))
            return validator->validateMenuItem(forwarded.get());
    return false;
}
