#pragma once

#include <QString>
#include <chrono>
#include <optional>

// The tokens a service's token endpoint gave. The access token's life ("expires_in") is kept in
// memory only: the refresh controller plans its next refresh by it.
struct VLServiceOAuthAuthorization {
    QString accessToken;
    // Empty when the answer brought none (the stored one then stays).
    QString refreshToken;
    std::optional<std::chrono::seconds> expiresIn;
};
