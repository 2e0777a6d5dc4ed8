#pragma once

#include "VLServicesSSHConnectionTesting.h"

// A custom server's SSH test through the remotes area's connection validator, with Velto's own
// askpass and ssh wrapper and the custom service type on the connection.
class VLGitSSHConnectionTesting : public VLServicesSSHConnectionTesting {
public:
    Cancel testConnection(const Connection& connection, CompletionHandler completionHandler) override;
};
