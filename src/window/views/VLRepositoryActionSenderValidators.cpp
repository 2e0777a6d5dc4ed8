/*
 * Keeps one validator factory per command group and builds a repository's validators from them on
 * demand. Validating an item builds the list afresh, and the first validator that recognises the
 * item decides, so the order of the list is the order of precedence.
 */
#include "VLRepositoryActionSenderValidators.h"

#include "Assert.h"
#include "VLGitRepository.h"
#include "VLOpenFileActionsValidator.h"

#include <QAction>
#include <map>

namespace {

std::map<VLRepositoryActionSenderValidators::Group, VLRepositoryActionSenderValidators::Factory>& factories()
{
    // Created on the first call, so a registration made during static initialisation still finds a
    // constructed map.
    static std::map<VLRepositoryActionSenderValidators::Group, VLRepositoryActionSenderValidators::Factory> map;
    return map;
}

} // namespace

void VLRepositoryActionSenderValidators::registerValidatorFactory(Group group, Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    factories()[group] = std::move(factory);
}

void VLRepositoryActionSenderValidators::unregisterValidatorFactory(Group group)
{
    VL_ASSERT_MAIN_THREAD();
    factories().erase(group);
}

std::vector<std::unique_ptr<VLActionSenderValidator>>
VLRepositoryActionSenderValidators::validatorsForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    std::vector<std::unique_ptr<VLActionSenderValidator>> validators;
    if (!repository)
        return validators;
    // The map orders the groups by their numbers.
    for (const auto& [group, factory] : factories()) {
        // A factory may return null for a repository; its group is then left out.
        if (auto validator = factory(repository))
            validators.push_back(std::move(validator));
    }
    validators.push_back(std::make_unique<VLOpenFileActionsValidator>(QList<QUrl>{repository->fileURL()}));
    return validators;
}

std::function<bool(const VLGitRepository&)> VLRepositoryActionSenderValidators::validationOfAction(const QString& action)
{
    // The name is captured by value, so the returned function can outlive the caller's string.
    return [action](const VLGitRepository& repository) {
        QAction item;
        item.setObjectName(action);
        return validateItem(repository, &item);
    };
}

bool VLRepositoryActionSenderValidators::validateItem(const VLGitRepository& repository, QAction* item)
{
    // Factories take a non-const shared pointer, so constness is cast away. The repository must
    // already be owned by a shared_ptr, otherwise shared_from_this() throws.
    const auto shared = std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
    for (const auto& validator : validatorsForRepository(shared))
        if (validator->canValidateUserInterfaceItem(item))
            return validator->validateUserInterfaceItem(item);
    return true;
}
