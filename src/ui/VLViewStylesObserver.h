#pragma once

#include "KDObserver.h"
#include "VLViewStylesObserving.h"

// Between startObserving and stopObserving, calls its observer (not owned) each time
// "viewStylesDidChange" is posted.
class VLViewStylesObserver : public KDObserver {
public:
    explicit VLViewStylesObserver(VLViewStylesObserving* observer);

protected:
    void registerObservers() override;

private:
    VLViewStylesObserving* m_observer;
};
