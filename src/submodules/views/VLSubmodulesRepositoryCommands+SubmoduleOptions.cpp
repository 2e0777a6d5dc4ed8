/*
 * Sets or unsets one option of a submodule in one configuration file, as an undoable step. The new
 * value is a number, but the undo works with the text that the file held before, which the action
 * and the undo closure share through textBefore.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Assert.h"
#include "VLGitSetSubmoduleOptionAction.h"
#include "VLGitSubmodule.h"

namespace {

// Gives the step's title: IgnoreMode with sets false becomes "Unset Submodule Ignore Mode".
QString undoActionName(VLGitSubmoduleOption option, bool sets)
{
    switch (option) {
    case VLGitSubmoduleOption::IgnoreMode:
        return sets ? QStringLiteral("Set Submodule Ignore Mode")
                    : QStringLiteral("Unset Submodule Ignore Mode");
    case VLGitSubmoduleOption::UpdateStrategy:
        return sets ? QStringLiteral("Set Submodule Update Strategy")
                    : QStringLiteral("Unset Submodule Update Strategy");
    case VLGitSubmoduleOption::RecurseSubmodules:
        return sets ? QStringLiteral("Set Recurses Submodules Option")
                    : QStringLiteral("Unset Recurses Submodules Option");
    }
    // Reached just by a value outside the enumerators above, which leaves the title empty.
    return {};
}

} // namespace

void VLSubmodulesRepositoryCommands::setSubmoduleOption(const std::shared_ptr<VLGitSubmodule>& submodule,
                                                        VLGitSubmoduleOption option,
                                                        VLGitSubmoduleConfigType configType, qint64 value,
                                                        std::function<void()> onFailed)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    // The file and the option change places between the two methods' parameters; keep to the order
    // of each.
    setSubmoduleOptionWithName(submodule->name(), configType, option, value, std::move(onFailed));
}

void VLSubmodulesRepositoryCommands::setSubmoduleOptionWithName(const QString& name,
                                                                VLGitSubmoduleConfigType configType,
                                                                VLGitSubmoduleOption option, qint64 value,
                                                                std::function<void()> onFailed)
{
    VL_PARAMETER_ASSERT(!name.isEmpty(), "submoduleName");
    // The undo puts back what this file held as git read it when the change ran: not the value in
    // force, which may be the other file's, nor the record's, which knows no update command ("!…").
    const auto textBefore = std::make_shared<std::optional<QString>>();
    auto action = std::make_shared<VLGitSetSubmoduleOptionAction>(repository(), name, configType, option,
                                                                  value, textBefore);
    action->setUndoAction(
        registerUndo([name, configType, option, value, textBefore](VLSubmodulesRepositoryCommands& self) {
            // The redo takes neither textBefore nor onFailed: it makes a new slot, and the
            // caller's failure callback serves the first run alone.
            self.registerUndo([name, configType, option, value](VLSubmodulesRepositoryCommands& again) {
                again.setSubmoduleOptionWithName(name, configType, option, value);
            });
            // The slot is read now, not when the closure was registered, as it was still empty
            // then. This constructor takes the text itself, where the one above takes the number.
            self.performSilently(std::make_shared<VLGitSetSubmoduleOptionAction>(
                self.repository(), name, configType, option, *textBefore));
        }));
    // Value 0 stands for unsetting in the title: 0 gives "Unset …", any other number "Set …".
    setUndoActionName(undoActionName(option, value != 0));
    performUndoableAction(action, {}, std::move(onFailed));
}
