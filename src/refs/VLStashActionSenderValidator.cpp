/*
 * Ties the actions "saveStash:" and "applyStash:" to the validators that decide them. Each check
 * builds a new validator from what repository() answers at that moment, so no decision is carried
 * over from an earlier check.
 */
#include "VLStashActionSenderValidator.h"

#include "VLGitApplyStashActionValidator.h"
#include "VLGitSaveStashActionValidator.h"

std::unique_ptr<VLStashActionSenderValidator>
VLStashActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLStashActionSenderValidator>(repository);
}

void VLStashActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("saveStash:"), [this](QAction*) {
        return VLGitSaveStashActionValidator(repository()).validateBefore(nullptr);
    });
    registerAction(QStringLiteral("applyStash:"), [this](QAction*) {
        return VLGitApplyStashActionValidator(repository()).validateBefore(nullptr);
    });
}
