#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// The OAuth application a service type signs in with. No application is built in: the client ID is
// a user default under "ServiceOAuth.<type identifier>.clientID", which the account dialogue
// writes when the user gives one, and a confidential client's secret is a keychain item (service
// ClientSecretKeychainService, the type identifier as account). The authorize and token URLs and
// the scopes are those of the service, unless the user defaults
// "ServiceOAuth.<type identifier>.<authorizeURL|tokenURL|scopes>" name others. Without a client ID
// a type has no OAuth.
struct VLServiceOAuthSettings {
    static constexpr char ClientSecretKeychainService[] = "Velto:OAuthClientSecret";

    QUrl authorizeURL;
    QUrl tokenURL;
    QString clientID;
    QString clientSecret;
    QStringList scopes;

    static bool isSupportedServiceType(VLServiceType type);
    // The service refuses a token exchange without the client's secret.
    static bool needsClientSecret(VLServiceType type);
    static QString userDefaultsKey(VLServiceType type, const QString& name);
    // From the user defaults and the service's addresses, without the secret; a client ID given
    // here stands where the user defaults have none. Empty, with a service error that says what is
    // missing, for a type without OAuth or with settings that cannot serve (no client ID; an
    // address neither https nor http on this machine).
    static std::optional<VLServiceOAuthSettings> settingsForServiceType(VLServiceType type, ErrorPtr* error,
                                                                        const QString& givenClientID = {});
    // Reads the secret, if any, from the keychain; not on the main thread.
    void loadClientSecret(VLServiceType type);
    // Keeps the client ID in the user defaults (main thread), and the secret, when there is one,
    // in the keychain; that write runs on a worker, which calls the handler (none: nothing) with
    // its error.
    void storeClientSettings(VLServiceType type,
                             std::function<void(const ErrorPtr&)> completionHandler = {}) const;
};
