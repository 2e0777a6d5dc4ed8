#pragma once

#include "VLRepositoryCommands.h"

// The services area's repository commands: publishing the repository to a service account.
class VLServicesRepositoryCommands : public VLRepositoryCommands<VLServicesRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    // The publish sheet, then the repository created on the service under the folder's name,
    // added as the chosen remote and its branches and tags pushed; a failure is shown once.
    void publishRepositoryWithSender();
};
