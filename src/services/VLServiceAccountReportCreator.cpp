#include "VLServiceAccountReportCreator.h"

#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"

QVariantMap VLServiceAccountReportCreator::createReport(ManagedObjectContext& context)
{
    QVariantList accounts;
    const auto all = context.fetch<VLServiceAccount>(Predicate::all(), {}, nullptr);
    for (const auto& account : all.value_or(QList<std::shared_ptr<VLServiceAccount>>())) {
        const auto parent = account->isOrganizationAccountType() ? account->parentUserAccount() : nullptr;
        if (account->isOrganizationAccountType() && !parent)
            continue;
        if (account->isConfigured() || (parent && parent->isConfigured()))
            accounts.append(account->dictionaryRepresentation());
    }
    return {{QStringLiteral("serviceAccounts"), accounts}};
}
