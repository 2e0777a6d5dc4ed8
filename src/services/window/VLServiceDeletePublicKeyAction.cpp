#include "VLServiceDeletePublicKeyAction.h"

#include "VLServiceAccount.h"
#include "VLServicePublicKey.h"
#include "VLServicePublicKeyManager.h"

VLServiceDeletePublicKeyAction::VLServiceDeletePublicKeyAction(std::shared_ptr<VLServiceAccount> account,
                                                               std::shared_ptr<VLServicePublicKey> key)
    : VLServiceAccountAction(std::move(account))
    , m_servicePublicKey(std::move(key))
{
}

void VLServiceDeletePublicKeyAction::main()
{
    VLServicePublicKeyManager(*serviceAccount())
        .deletePublicKey(*m_servicePublicKey, mainQueueEndingHandler());
}
