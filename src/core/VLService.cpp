#include "VLService.h"

#include "KDStringAdditions.h"
#include "VLServiceAccount.h"

void VLService::awakeFromInsert()
{
    setPrimitiveValue(QStringLiteral("uuid"), KDUUIDString());
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allAccounts() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("accounts"));
}
