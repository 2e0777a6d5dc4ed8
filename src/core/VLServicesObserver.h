#pragma once

#include "KDObserver.h"

class VLServicesObserving;

// Hands every hosting-services notification (whichever account or repository it is about) to its
// observer between startObserving and stopObserving; public keys and activity progress are for
// the account observer. The observer outlives it.
class VLServicesObserver : public KDObserver {
public:
    explicit VLServicesObserver(VLServicesObserving* observer);
    ~VLServicesObserver() override;

protected:
    void registerObservers() override;

private:
    VLServicesObserving* m_observer;
};
