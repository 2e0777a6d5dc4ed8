#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class VLServiceAccount;
class VLServicePublicKey;

// Asks before a public key is deleted from the account on its service.
class VLServicesDeletePublicKeyViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLServicesDeletePublicKeyViewController(const VLServiceAccount& account, const VLServicePublicKey& key,
                                            QObject* parent = nullptr);
};
