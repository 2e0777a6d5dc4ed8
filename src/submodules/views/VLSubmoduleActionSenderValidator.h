#pragma once

#include "VLGitActionSenderValidator.h"

#include <QList>
#include <memory>

class VLGitSubmodule;

// Enables the submodule commands wherever their items appear (the submodule menus, Repository ▸
// Submodules, the window's validation): each item by the state checks of its command's validator
// for the submodule it carries, a plural item when one of its submodules passes, and an item for
// every submodule when one of the repository's does. Main thread only.
class VLSubmoduleActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLSubmoduleActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void registerActions() override;

private:
    // Whether a validator of that class passes its state checks for the submodule.
    template <class Validator> bool passes(const std::shared_ptr<VLGitSubmodule>& submodule) const;
    template <class Validator> bool anyPasses(const QList<std::shared_ptr<VLGitSubmodule>>& submodules) const;
    // The item's submodule (none for an item without one).
    template <class Validator> bool passesForItem(QAction* item) const;
    // The item's submodule, else every submodule of the repository.
    template <class Validator> bool passesForItemOrAll(QAction* item) const;
    // Only the item's submodules.
    template <class Validator> bool anyOfItemPasses(QAction* item) const;

    bool validateCheckoutSubmoduleRevisionActionWithItem(QAction* item) const;
};
