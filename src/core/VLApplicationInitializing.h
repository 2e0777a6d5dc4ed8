#pragma once

#include "Error.h"

// One step of the start-up chain. The chain calls initialize once, in its fixed order, and records
// the error only when the step answers false; start-up goes on either way.
class VLApplicationInitializing {
public:
    virtual ~VLApplicationInitializing() = default;
    virtual bool initialize(ErrorPtr* error) = 0;
    // Called at quit.
    virtual void uninitialize() {}
};
