#include "VLServiceAccount.h"

#include "KDStringAdditions.h"
#include "VLService.h"

void VLServiceAccount::awakeFromInsert()
{
    setPrimitiveValue(QStringLiteral("uuid"), KDUUIDString());
}

std::shared_ptr<VLService> VLServiceAccount::service() const
{
    return toOneAs<VLService>(QStringLiteral("service"));
}

void VLServiceAccount::setService(const std::shared_ptr<VLService>& service)
{
    setToOne(QStringLiteral("service"), service);
}
