/*
 * Changes the remote URL that one configuration file holds for a submodule, as an undoable step.
 * The dialogue's answers go to setSubmoduleURLWithName, which works with the submodule's name, so
 * neither the undo nor the redo holds on to a record.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Assert.h"
#include "VLEditSubmoduleURLViewController.h"
#include "VLGitSetSubmoduleURLAction.h"
#include "VLGitSubmodule.h"

void VLSubmodulesRepositoryCommands::editRemoteURLForSubmodule(
    const std::shared_ptr<VLGitSubmodule>& submodule, VLGitSubmoduleConfigType configType)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    showSheet([&] { return std::make_unique<VLEditSubmoduleURLViewController>(submodule, configType); },
              [](VLSubmodulesRepositoryCommands& self, VLEditSubmoduleURLViewController& dialogue) {
                  const QString current = dialogue.currentURL();
                  // An empty current URL is turned into no value at all, so that the undo passes
                  // on "none" and not an empty string.
                  self.setSubmoduleURLWithName(dialogue.submodule()->name(), dialogue.configType(),
                                               dialogue.submoduleURL(),
                                               current.isEmpty() ? std::nullopt : std::optional(current));
              });
}

void VLSubmodulesRepositoryCommands::setSubmoduleURLWithName(const QString& name,
                                                             VLGitSubmoduleConfigType configType,
                                                             const std::optional<QString>& url,
                                                             const std::optional<QString>& currentURL)
{
    VL_PARAMETER_ASSERT(!name.isEmpty(), "submoduleName");
    auto action = std::make_shared<VLGitSetSubmoduleURLAction>(repository(), name, configType, url);
    // The undo gives the file back the URL it held, or none.
    action->setUndoAction(
        registerUndo([name, configType, url, currentURL](VLSubmodulesRepositoryCommands& self) {
            // The redo keeps both URLs in their first order, so the step can go back and forth.
            // After a change from A to B, the undo sets A, and the redo sets B with A again as the
            // URL to return to.
            self.registerUndo([name, configType, url, currentURL](VLSubmodulesRepositoryCommands& again) {
                again.setSubmoduleURLWithName(name, configType, url, currentURL);
            });
            self.performSilently(std::make_shared<VLGitSetSubmoduleURLAction>(self.repository(), name,
                                                                              configType, currentURL));
        }));
    setUndoActionName(QStringLiteral("Edit Submodule Remote URL"));
    performUndoableAction(action);
}
