/*
 * Binds both patch-saving commands to one check, which ignores the item and asks a validator made
 * for the current repository each time it runs.
 */
#include "VLGitHistoryActionSenderValidator.h"

#include "VLGitSavePatchActionValidator.h"

void VLGitHistoryActionSenderValidator::registerActions()
{
    for (const QString& action : {QStringLiteral("savePatch:"), QStringLiteral("quickSavePatch:")})
        registerAction(action, [this](QAction* item) { return validateSavePatchActionWithItem(item); });
}

bool VLGitHistoryActionSenderValidator::validateSavePatchActionWithItem(QAction*) const
{
    return VLGitSavePatchActionValidator(repository()).validate();
}
