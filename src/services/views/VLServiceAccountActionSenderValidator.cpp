/*
 * Registers one check under each account command's name. The checks take their accounts from
 * serviceAccountsForItem when they run, not when registered, so a later setServiceAccounts takes
 * effect without registering again.
 */
#include "VLServiceAccountActionSenderValidator.h"

#include "VLMenuItem.h"
#include "VLServiceAccount.h"
#include "VLServiceCreateRepositoryActionValidator.h"
#include "VLServiceEditAccountActionValidator.h"
#include "VLServiceOpenAccountInBrowserActionValidator.h"
#include "VLServiceReloadAccountActionValidator.h"
#include "VLServiceRemoveAccountActionValidator.h"

namespace {

// The size is tested first, so first() never runs on an empty list; with two accounts the result
// is false and no validator is built.
template <class Validator> bool validateSingle(const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    return accounts.size() == 1 && Validator(accounts.first()).validateBefore(nullptr);
}

} // namespace

QList<std::shared_ptr<VLServiceAccount>>
VLServiceAccountActionSenderValidator::serviceAccountsForItem(const QAction* item) const
{
    // The item's list is asked for before its single account, and the selection comes last. A list
    // that is present ends the search even when it is empty.
    if (const auto values = VLMenuItem::serviceAccountValues(item))
        return *values;
    if (const auto value = VLMenuItem::serviceAccountValue(item))
        return {value};
    return m_serviceAccounts;
}

void VLServiceAccountActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("openServiceAccountInBrowser:"), [this](QAction* item) {
        return validateSingle<VLServiceOpenAccountInBrowserActionValidator>(serviceAccountsForItem(item));
    });
    registerAction(QStringLiteral("editServiceAccount:"), [this](QAction* item) {
        return validateSingle<VLServiceEditAccountActionValidator>(serviceAccountsForItem(item));
    });
    registerAction(QStringLiteral("removeServiceAccount:"), [this](QAction* item) {
        return validateSingle<VLServiceRemoveAccountActionValidator>(serviceAccountsForItem(item));
    });
    registerAction(QStringLiteral("reloadServiceAccount:"), [this](QAction* item) {
        return validateSingle<VLServiceReloadAccountActionValidator>(serviceAccountsForItem(item));
    });
    // One passing account is enough: with three selected and only the last removable, the loop
    // returns true on its third turn. An empty list gives false.
    registerAction(QStringLiteral("removeServiceAccounts:"), [this](QAction* item) {
        VLServiceRemoveAccountActionValidator validator;
        for (const auto& account : serviceAccountsForItem(item)) {
            validator.setServiceAccount(account);
            if (validator.validateBefore(nullptr))
                return true;
        }
        return false;
    });
    registerAction(QStringLiteral("createServiceRepository:"), [this](QAction* item) {
        return validateSingle<VLServiceCreateRepositoryActionValidator>(serviceAccountsForItem(item));
    });
}
