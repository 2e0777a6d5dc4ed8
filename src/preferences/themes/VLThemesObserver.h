#pragma once

#include "KDObserver.h"
#include "VLThemesObserving.h"

// Between startObserving and stopObserving, calls its observer (not owned) on each post of
// "themesDidChange".
class VLThemesObserver : public KDObserver {
public:
    explicit VLThemesObserver(VLThemesObserving* observer);

protected:
    void registerObservers() override;

private:
    VLThemesObserving* m_observer;
};
