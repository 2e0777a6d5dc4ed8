#pragma once

#include "VLApplicationInitializing.h"

// The first start-up step, run by the application before anything else (and by the tests' main):
// registers the texts of the application's, the Git layer's, the image decoder's, GnuPG's and the
// hosting services' error domains, so that every error made afterwards carries its description and
// failure reason. Registering again changes nothing.
class VLErrorDomainsInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
