#include "VLServiceCreatePublicKeyAction.h"

#include "VLServiceAccount.h"
#include "VLServicePublicKeyManager.h"

VLServiceCreatePublicKeyAction::VLServiceCreatePublicKeyAction(std::shared_ptr<VLServiceAccount> account,
                                                               QString name, QString contents)
    : VLServiceAccountAction(std::move(account))
    , m_name(std::move(name))
    , m_contents(std::move(contents))
{
}

void VLServiceCreatePublicKeyAction::main()
{
    VLServicePublicKeyManager(*serviceAccount())
        .createPublicKey(m_name, m_contents, mainQueueEndingHandler());
}
