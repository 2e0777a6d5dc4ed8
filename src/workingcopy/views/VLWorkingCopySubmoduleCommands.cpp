#include "VLWorkingCopySubmoduleCommands.h"

#include "VLActionSenderValidator.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLMenuItem.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"

#include <QAction>

namespace {

// Copied one by one, because a list of pointers to submodules does not convert to the list type
// the menu items take.
VLMenuItemRecords recordsOf(const QList<std::shared_ptr<VLGitSubmodule>>& submodules)
{
    VLMenuItemRecords records;
    for (const auto& submodule : submodules)
        records.append(submodule);
    return records;
}

bool perform(const std::shared_ptr<VLGitRepository>& repository, const QString& action, QAction& sender)
{
    // Checked before the sender is touched, so an unavailable command is reported as false and
    // nothing runs. True means the command was handed over, not that it succeeded.
    if (!repository || !VLRepositoryViewController::isRepositoryCommandEnabled(action, *repository))
        return false;
    sender.setObjectName(action);
    VLRepositoryViewController::performRepositoryCommand(action, repository, &sender);
    return true;
}

} // namespace

QList<std::shared_ptr<VLGitSubmodule>>
VLWorkingCopySubmoduleCommands::submodulesForEntries(const VLGitRepository& repository,
                                                     const QList<VLGitWorkingTreeEntry>& entries)
{
    QList<std::shared_ptr<VLGitSubmodule>> submodules;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (!entry.isSubmodule())
            continue;
        // The result can be shorter than the entries, so positions do not correspond: three
        // entries, two of them submodules and one of those without a record, give a list of one.
        if (auto submodule = repository.submoduleForPath(entry.path()))
            submodules.append(std::move(submodule));
    }
    return submodules;
}

bool VLWorkingCopySubmoduleCommands::isCommandEnabled(
    const std::shared_ptr<VLGitRepository>& repository, const QString& action,
    const QList<std::shared_ptr<VLGitSubmodule>>& submodules)
{
    if (!repository || submodules.isEmpty() ||
        !VLRepositoryViewController::isRepositoryCommandEnabled(action, *repository))
        return false;
    QAction item;
    item.setObjectName(action);
    VLMenuItem::setRecords(&item, recordsOf(submodules));
    // The first validator that recognises the item decides, even when its answer is no; later ones
    // are not asked. If none recognises it, the command is off.
    for (const auto& validator : VLRepositoryActionSenderValidators::validatorsForRepository(repository))
        if (validator->canValidateMenuItem(&item))
            return validator->validateMenuItem(&item);
    return false;
}

bool VLWorkingCopySubmoduleCommands::performCommand(const std::shared_ptr<VLGitRepository>& repository,
                                                    const QString& action,
                                                    const std::shared_ptr<VLGitSubmodule>& submodule)
{
    // Lives on the stack, so the pointer the command receives is valid only until this call
    // returns.
    QAction sender;
    VLMenuItem::setRecord(&sender, submodule);
    return perform(repository, action, sender);
}

bool VLWorkingCopySubmoduleCommands::performCommand(const std::shared_ptr<VLGitRepository>& repository,
                                                    const QString& action,
                                                    const QList<std::shared_ptr<VLGitSubmodule>>& submodules)
{
    QAction sender;
    // Attached as a list even for one submodule, unlike the overload above, which attaches a
    // single record.
    VLMenuItem::setRecords(&sender, recordsOf(submodules));
    return perform(repository, action, sender);
}
