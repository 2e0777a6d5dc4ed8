/*
 * The user default of openQuickly: is read inside the callback, so a changed setting counts at the
 * next validation without registering again.
 */
#include "VLQuickActionsActionSenderValidator.h"

#include "UserDefaults.h"
#include "VLGitRepositoryFinderInitializer.h"

void VLQuickActionsActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("showQuickActions:"), [](QAction*) { return true; });
    registerAction(QStringLiteral("openQuickly:"), [](QAction*) {
        return UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsQuickOpenEnabled));
    });
}
