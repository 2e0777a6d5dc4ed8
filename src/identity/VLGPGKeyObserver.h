#pragma once

#include "KDObserver.h"

// Calls its owner's handler each time a reload changed the key records.
class VLGPGKeyObserver : public KDObserver {
public:
    explicit VLGPGKeyObserver(std::function<void(const Notification&)> gpgKeysDidUpdate);

protected:
    void registerObservers() override;

private:
    const std::function<void(const Notification&)> m_gpgKeysDidUpdate;
};
