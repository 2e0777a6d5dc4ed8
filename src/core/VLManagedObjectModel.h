#pragma once

#include "ModelDescription.h"

#include <memory>

// The description of every entity of Velto's model store, with the class of each.
class VLManagedObjectModel {
public:
    static std::shared_ptr<const ManagedObjectModel> sharedModel();
};
