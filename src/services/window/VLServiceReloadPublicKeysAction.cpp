#include "VLServiceReloadPublicKeysAction.h"

#include "VLServiceAccount.h"
#include "VLServicePublicKeyManager.h"

void VLServiceReloadPublicKeysAction::main()
{
    VLServicePublicKeyManager(*serviceAccount()).reload(mainQueueEndingHandler());
}
