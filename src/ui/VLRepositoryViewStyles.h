#pragma once

#include "VLAbstractViewStyles.h"

class VLFileStatusViewStyles;

// The repository window's styles; the tables of its areas are shared through the registry.
class VLRepositoryViewStyles : public VLAbstractViewStyles {
public:
    VLFileStatusViewStyles& fileStatus() const;
};
