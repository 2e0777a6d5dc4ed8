#pragma once

#include "VLServiceEnumerations.h"

#include <QString>

class VLServiceHelpers {
public:
    // The short names of logs and reports; empty outside 0…6.
    static QString stringRepresentationForAuthenticationMethod(VLServiceAccountAuthenticationMethod method);
};
