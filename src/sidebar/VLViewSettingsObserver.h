#pragma once

#include "KDObserver.h"

class VLViewSettingsObserving;

// Hands every change of the tag order, from any sender, to its delegate while observing.
class VLViewSettingsObserver : public KDObserver {
public:
    explicit VLViewSettingsObserver(VLViewSettingsObserving* delegate);

protected:
    void registerObservers() override;

private:
    VLViewSettingsObserving* m_delegate;
};
