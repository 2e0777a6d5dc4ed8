#include "VLServiceRepository.h"

#include "VLGitRemote.h"
#include "VLService.h"
#include "VLServiceAccount.h"

std::shared_ptr<VLServiceAccount> VLServiceRepository::account() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("account"));
}

void VLServiceRepository::setAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    setToOne(QStringLiteral("account"), account);
}

std::shared_ptr<VLService> VLServiceRepository::service() const
{
    const auto account = this->account();
    return account ? account->service() : nullptr;
}

QList<std::shared_ptr<VLGitRemote>> VLServiceRepository::allRemotes() const
{
    return toManyAs<VLGitRemote>(QStringLiteral("remotes"));
}
