/*
 * Decides, action by action, whether a git-flow command is enabled. Each action name is paired
 * with a check, and the create and finish checks build a short-lived validator for their branch
 * kind whenever they run, so the answer follows the repository's state at that moment.
 */
#include "VLGitFlowActionSenderValidator.h"

#include "VLGitFlowCreateBranchActionValidator.h"
#include "VLGitFlowFinishBranchActionValidator.h"
#include "VLMenuItem.h"

#include <QAction>

void VLGitFlowActionSenderValidator::registerActions()
{
    for (const char* action : {"enableGitFlow:", "disableGitFlow:", "configureGitFlow:"})
        registerAction(QString::fromLatin1(action), [](QAction*) { return true; });
    const struct {
        VLGitFlowBranchKind kind;
        const char* create;
        const char* finish;
    } kinds[] = {
        {VLGitFlowBranchKind::Feature, "createGitFlowFeatureBranch:", "finishGitFlowFeatureBranch:"},
        {VLGitFlowBranchKind::Hotfix, "createGitFlowHotfixBranch:", "finishGitFlowHotfixBranch:"},
        {VLGitFlowBranchKind::Release, "createGitFlowReleaseBranch:", "finishGitFlowReleaseBranch:"},
    };
    for (const auto& entry : kinds) {
        // The kind is copied into the lambda because the table is local to this method, while the
        // repository is asked for anew at each call.
        registerAction(QString::fromLatin1(entry.create), [this, kind = entry.kind](QAction*) {
            return VLGitFlowCreateBranchActionValidator(repository(), kind).validateBefore(nullptr);
        });
        registerAction(QString::fromLatin1(entry.finish), [this, kind = entry.kind](QAction* item) {
            VLGitFlowFinishBranchActionValidator validator(repository(), kind);
            // The item may be null, so its branch is read only when there is one.
            validator.branch = item ? VLMenuItem::branchValue(item) : nullptr;
            return validator.validateBefore(nullptr);
        });
    }
}
