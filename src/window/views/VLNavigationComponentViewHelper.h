#pragma once

#include "VLNavigationPathComponent.h"

#include <QIcon>

// The images of navigation path entries, by their kind; none outside 1 to 21.
class VLNavigationComponentViewHelper {
public:
    static QIcon imageForNavigationPathComponentType(VLNavigationPathComponentType type);
    static QIcon servicesImage();
};
