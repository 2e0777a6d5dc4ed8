#pragma once

#include "VLServiceAccountCredentials.h"

// What an operation that creates or changes something on a service needs besides its account.
struct VLServiceAccountOperationInfo {
    explicit VLServiceAccountOperationInfo(VLServiceAccountCredentials credentials)
        : serviceAccountCredentials(std::move(credentials))
    {
    }

    VLServiceAccountCredentials serviceAccountCredentials;
};
