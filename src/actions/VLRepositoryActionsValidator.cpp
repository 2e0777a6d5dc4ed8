/*
 * Registers the checks of four repository commands: the open ones share a test on the current
 * list, the delete ones pass whatever it holds.
 */
#include "VLRepositoryActionsValidator.h"

#include "VLOpenRepositoryActionValidator.h"

void VLRepositoryActionsValidator::registerActions()
{
    // Captures this, so the list is read at validation time and a later setRepositories counts.
    const auto openValidation = [this](QAction* item) { return validateOpenRepositoryWithItem(item); };
    const auto always = [](QAction*) { return true; };
    registerAction(QStringLiteral("openRepository:"), openValidation);
    registerAction(QStringLiteral("openRepositoryInNewWindow:"), openValidation);
    registerAction(QStringLiteral("deleteRepositories:"), always);
    registerAction(QStringLiteral("deleteRepository:"), always);
}

bool VLRepositoryActionsValidator::validateOpenRepositoryWithItem(QAction*) const
{
    // The size test also keeps first() from being called on an empty list.
    return m_repositories.size() == 1 && VLOpenRepositoryActionValidator(m_repositories.first()).validate();
}
