/*
 * Decides which submodule commands are enabled. registerActions() ties each action name to a
 * closure, and most closures build the validator of the matching command and run its state checks.
 * They differ in which submodules they ask about: the one an item carries, the list it carries, or
 * the repository's whole set. The closures capture this object, so they must not be called after
 * it is gone.
 */
#include "VLSubmoduleActionSenderValidator.h"

#include "VLGitCheckoutSubmoduleRevisionActionValidator.h"
#include "VLGitDeleteSubmoduleActionValidator.h"
#include "VLGitInitSubmoduleActionValidator.h"
#include "VLGitMoveSubmoduleActionValidator.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRenameSubmoduleActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitRestoreSubmoduleActionValidator.h"
#include "VLGitSubmodule.h"
#include "VLGitSynchronizeSubmoduleActionValidator.h"
#include "VLGitUpdateSubmoduleActionValidator.h"
#include "VLMenuItem.h"

#include <QAction>
#include <QMenu>

std::unique_ptr<VLSubmoduleActionSenderValidator>
VLSubmoduleActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLSubmoduleActionSenderValidator>(repository);
}

// Builds a new validator for each question, so no state is carried from one submodule to the next.
// Without a repository the answer is false.
template <class Validator>
bool VLSubmoduleActionSenderValidator::passes(const std::shared_ptr<VLGitSubmodule>& submodule) const
{
    if (!repository())
        return false;
    Validator validator(repository());
    validator.submodule = submodule;
    // No error is asked for, as an item is only enabled or disabled and shows no reason.
    return validator.validateBefore(nullptr);
}

// Stops at the first submodule that passes; an empty list gives false.
template <class Validator>
bool VLSubmoduleActionSenderValidator::anyPasses(const QList<std::shared_ptr<VLGitSubmodule>>& submodules) const
{
    for (const auto& submodule : submodules)
        if (passes<Validator>(submodule))
            return true;
    return false;
}

template <class Validator> bool VLSubmoduleActionSenderValidator::passesForItem(QAction* item) const
{
    // An item without a submodule still reaches the validator, which then has to judge a null one.
    return passes<Validator>(VLMenuItem::submoduleValue(item));
}

template <class Validator> bool VLSubmoduleActionSenderValidator::passesForItemOrAll(QAction* item) const
{
    // A submodule on the item settles the answer. If it fails, the item is disabled even where
    // another submodule of the repository would pass.
    if (const auto submodule = VLMenuItem::submoduleValue(item))
        return passes<Validator>(submodule);
    return repository() && anyPasses<Validator>(repository()->allSubmodules());
}

template <class Validator> bool VLSubmoduleActionSenderValidator::anyOfItemPasses(QAction* item) const
{
    const auto submodules = VLMenuItem::submodulesValue(item);
    // An item that carries no list is disabled; unlike passesForItemOrAll(), this does not fall
    // back to the repository's submodules.
    return submodules && anyPasses<Validator>(*submodules);
}

// Looks for the submodule on the action that opens the item's menu, since the item itself only
// carries the revision. The first menu whose action has a submodule decides, so a missing revision
// there gives false without trying other menus. An item in no such menu is disabled.
bool VLSubmoduleActionSenderValidator::validateCheckoutSubmoduleRevisionActionWithItem(QAction* item) const
{
    // The submodule is the one of the submenu's own item ("Checkout Revision").
    for (QObject* object : item->associatedObjects())
        if (const auto* menu = qobject_cast<QMenu*>(object))
            if (const auto submodule = VLMenuItem::submoduleValue(menu->menuAction()))
                return VLMenuItem::revisionValue(item).has_value() &&
                       passes<VLGitCheckoutSubmoduleRevisionActionValidator>(submodule);
    return false;
}

void VLSubmoduleActionSenderValidator::registerActions()
{
    const auto add = [this](const char* action, ValidationAction validation) {
        registerAction(QString::fromLatin1(action), std::move(validation));
    };
    // Enabled without looking at the item or the repository, as is relocateSubmodule: below.
    add("addSubmodule:", [](QAction*) { return true; });
    add("openSubmodule:", [this](QAction* item) { return passesForItem<VLGitOpenSubmoduleActionValidator>(item); });
    // A fetch asks like an open: the submodule repository's remotes are read only when it runs, and
    // the fetch validator then refuses one without remote.
    add("fetchSubmodule:",
        [this](QAction* item) { return passesForItemOrAll<VLGitOpenSubmoduleActionValidator>(item); });
    add("fetchSubmodules:",
        [this](QAction* item) { return anyOfItemPasses<VLGitOpenSubmoduleActionValidator>(item); });
    // Ignores what the item carries, so the item stays enabled as long as one submodule of the
    // repository passes.
    add("fetchAllSubmodules:", [this](QAction*) {
        return repository() && anyPasses<VLGitOpenSubmoduleActionValidator>(repository()->allSubmodules());
    });
    add("updateSubmodule:",
        [this](QAction* item) { return passesForItemOrAll<VLGitUpdateSubmoduleActionValidator>(item); });
    add("updateSubmodules:",
        [this](QAction* item) { return anyOfItemPasses<VLGitUpdateSubmoduleActionValidator>(item); });
    // Tests for a repository first, because the list is taken from it before passes() could make
    // its own test.
    add("updateAllSubmodules:", [this](QAction*) {
        return repository() && anyPasses<VLGitUpdateSubmoduleActionValidator>(repository()->allSubmodules());
    });
    add("checkoutSubmoduleRevision:",
        [this](QAction* item) { return validateCheckoutSubmoduleRevisionActionWithItem(item); });
    // One deletable submodule in the list is enough to enable the item, so the command can be
    // called with some that would not pass.
    add("deleteSubmodules:",
        [this](QAction* item) { return anyOfItemPasses<VLGitDeleteSubmoduleActionValidator>(item); });
    add("relocateSubmodule:", [](QAction*) { return true; });
    add("moveSubmodule:", [this](QAction* item) { return passesForItem<VLGitMoveSubmoduleActionValidator>(item); });
    add("renameSubmodule:",
        [this](QAction* item) { return passesForItem<VLGitRenameSubmoduleActionValidator>(item); });
    add("synchronizeSubmodule:",
        [this](QAction* item) { return passesForItem<VLGitSynchronizeSubmoduleActionValidator>(item); });
    add("restoreSubmodule:",
        [this](QAction* item) { return passesForItem<VLGitRestoreSubmoduleActionValidator>(item); });
    add("initSubmodule:", [this](QAction* item) { return passesForItem<VLGitInitSubmoduleActionValidator>(item); });
}
