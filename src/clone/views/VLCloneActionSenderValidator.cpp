/*
 * Registers one check for five actions, togglePopover: included; the check looks up the main
 * context whenever it runs, not once at registration.
 */
#include "VLCloneActionSenderValidator.h"

#include "ManagedObjectContext.h"

void VLCloneActionSenderValidator::registerActions()
{
    for (const char* action : {"cloneRepository:", "cloneGitRepository:", "cloneSVNRepository:",
                               "cloneRepositoryAtURL:", "togglePopover:"})
        registerAction(QString::fromLatin1(action),
                       [](QAction*) { return ManagedObjectContext::mainContext() != nullptr; });
}
