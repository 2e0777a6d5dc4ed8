#pragma once

#include "VLSettingsTextValueItem.h"

#include <memory>

class VLServicePublicKey;

// The row of one public key: its name, its fingerprint and when the service made it.
class VLServicesPublicKeyItem : public VLSettingsTextValueItem {
public:
    explicit VLServicesPublicKeyItem(std::shared_ptr<VLServicePublicKey> key);

    const std::shared_ptr<VLServicePublicKey>& servicePublicKey() const { return m_servicePublicKey; }
    double viewHeight() const override { return 59; }
    QIcon image() const override;

private:
    std::shared_ptr<VLServicePublicKey> m_servicePublicKey;
};
