#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// The OAuth application a service type signs in with. Nothing of it is built in: each type's
// authorize and token URLs, client ID and scopes are user defaults under
// "ServiceOAuth.<type identifier>.<authorizeURL|tokenURL|clientID|scopes>", and a confidential
// client's secret is a keychain item (service ClientSecretKeychainService, the type identifier as
// account). Without a client ID a type has no OAuth.
struct VLServiceOAuthSettings {
    static constexpr char ClientSecretKeychainService[] = "Velto:OAuthClientSecret";

    QUrl authorizeURL;
    QUrl tokenURL;
    QString clientID;
    QString clientSecret;
    QStringList scopes;

    static bool isSupportedServiceType(VLServiceType type);
    static QString userDefaultsKey(VLServiceType type, const QString& name);
    // From the user defaults, without the secret. Empty, with a service error that says what is
    // missing, for a type without OAuth or with settings that cannot serve (no client ID; an
    // address neither https nor http on this machine).
    static std::optional<VLServiceOAuthSettings> settingsForServiceType(VLServiceType type, ErrorPtr* error);
    // Reads the secret, if any, from the keychain; not on the main thread.
    void loadClientSecret(VLServiceType type);
};
