#pragma once

#include "Error.h"

#include <QString>
#include <QUrl>
#include <optional>

// Keeps Git's own credential helpers in step with an account for http(s) remotes; other schemes
// are left alone. Under a "store" helper, which writes what it approves to a file in the clear,
// nothing is approved: Velto's askpass helper serves git from the keychain instead. Blocking: call
// off the main thread.
class VLGitCredentialManager {
public:
    static std::optional<QString> passwordForRemoteURL(const QUrl& remoteURL, ErrorPtr* error);
    // The URL's user is the user name.
    static bool storePasswordForRemoteURL(const QString& password, const QUrl& remoteURL, ErrorPtr* error);
    static bool deleteCredentialsForRemoteURL(const QUrl& remoteURL, ErrorPtr* error);
    // Whether a configured helper would keep approved secrets in a plain file.
    static bool helperStoresInClearText();
};
