#include "VLServiceOAuthSettings.h"

#include "KDKeychain.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "UserDefaults.h"
#include "VLService.h"
#include "VLServiceOAuthClient.h"

namespace {

bool isServable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (scheme == QLatin1String("https"))
        return true;
    // Codes and tokens never cross a network in clear text: plain http only to this machine.
    return scheme == QLatin1String("http") &&
           (url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("::1") ||
            url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

// The service's own OAuth addresses and the scopes Velto's work needs.
struct ServiceAddresses {
    const char* authorizeURL;
    const char* tokenURL;
    QStringList scopes;
};

std::optional<ServiceAddresses> addressesOfServiceType(VLServiceType type)
{
    switch (type) {
    case VLServiceType::GitHub:
        return ServiceAddresses{
            "https://github.com/login/oauth/authorize",
            "https://github.com/login/oauth/access_token",
            {QStringLiteral("repo"), QStringLiteral("read:org"), QStringLiteral("user:email")}};
    case VLServiceType::Bitbucket:
        // Bitbucket takes the scopes from the consumer's registration.
        return ServiceAddresses{"https://bitbucket.org/site/oauth2/authorize",
                                "https://bitbucket.org/site/oauth2/access_token",
                                {}};
    case VLServiceType::GitLab:
        return ServiceAddresses{
            "https://gitlab.com/oauth/authorize", "https://gitlab.com/oauth/token", {QStringLiteral("api")}};
    case VLServiceType::AzureDevOps:
        return ServiceAddresses{"https://app.vssps.visualstudio.com/oauth2/authorize",
                                "https://app.vssps.visualstudio.com/oauth2/token",
                                {QStringLiteral("vso.code_manage"), QStringLiteral("vso.project"),
                                 QStringLiteral("vso.profile")}};
    default:
        return std::nullopt;
    }
}

OperationQueue& keychainQueue()
{
    static const auto queue = std::make_unique<OperationQueue>(QStringLiteral("Services.OAuthSettingsQueue"));
    return *queue;
}

} // namespace

bool VLServiceOAuthSettings::needsClientSecret(VLServiceType type)
{
    // GitLab's applications may be public clients, whose PKCE stands in for the secret.
    return type == VLServiceType::GitHub || type == VLServiceType::Bitbucket ||
           type == VLServiceType::AzureDevOps;
}

bool VLServiceOAuthSettings::isSupportedServiceType(VLServiceType type)
{
    return type == VLServiceType::GitHub || type == VLServiceType::Bitbucket ||
           type == VLServiceType::GitLab || type == VLServiceType::AzureDevOps;
}

QString VLServiceOAuthSettings::userDefaultsKey(VLServiceType type, const QString& name)
{
    return QStringLiteral("ServiceOAuth.%1.%2").arg(VLService::identifierForServiceType(type), name);
}

std::optional<VLServiceOAuthSettings>
VLServiceOAuthSettings::settingsForServiceType(VLServiceType type, ErrorPtr* error,
                                               const QString& givenClientID)
{
    const QString typeName = VLService::serviceTypeNameForServiceType(type);
    if (!isSupportedServiceType(type)) {
        setError(error, VLServiceOAuthClient::makeSettingsError(
                            QStringLiteral("%1 accounts do not sign in through a browser.").arg(typeName)));
        return std::nullopt;
    }
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    VLServiceOAuthSettings settings;
    settings.clientID = defaults.stringForKey(userDefaultsKey(type, QStringLiteral("clientID"))).trimmed();
    if (settings.clientID.isEmpty())
        settings.clientID = givenClientID.trimmed();
    const ServiceAddresses addresses = *addressesOfServiceType(type);
    const auto stringOrDefault = [&](const char* name, const char* fallback) {
        const QString value =
            defaults.stringForKey(userDefaultsKey(type, QString::fromLatin1(name))).trimmed();
        return value.isEmpty() ? QString::fromLatin1(fallback) : value;
    };
    settings.authorizeURL = QUrl(stringOrDefault("authorizeURL", addresses.authorizeURL));
    settings.tokenURL = QUrl(stringOrDefault("tokenURL", addresses.tokenURL));
    const QString scopesKey = userDefaultsKey(type, QStringLiteral("scopes"));
    settings.scopes = defaults.contains(scopesKey) ? defaults.stringListForKey(scopesKey) : addresses.scopes;
    if (settings.clientID.isEmpty()) {
        setError(error,
                 VLServiceOAuthClient::makeSettingsError(
                     QStringLiteral("No OAuth application is set up for %1 (its client ID is missing).")
                         .arg(typeName)));
        return std::nullopt;
    }
    if (!isServable(settings.authorizeURL) || !isServable(settings.tokenURL)) {
        setError(
            error,
            VLServiceOAuthClient::makeSettingsError(
                QStringLiteral("The OAuth addresses set up for %1 must be https addresses.").arg(typeName)));
        return std::nullopt;
    }
    return settings;
}

void VLServiceOAuthSettings::loadClientSecret(VLServiceType type)
{
    const auto secret = KDKeychain::genericPassword(QString::fromLatin1(ClientSecretKeychainService),
                                                    VLService::identifierForServiceType(type), nullptr);
    clientSecret = secret ? QString::fromUtf8(*secret) : QString();
}

void VLServiceOAuthSettings::storeClientSettings(VLServiceType type,
                                                 std::function<void(const ErrorPtr&)> completionHandler) const
{
    UserDefaults::standardUserDefaults().setValue(userDefaultsKey(type, QStringLiteral("clientID")),
                                                  clientID);
    if (clientSecret.isEmpty()) {
        if (completionHandler)
            MainQueue::async([completionHandler] { completionHandler(nullptr); });
        return;
    }
    keychainQueue().performBlock([type, secret = clientSecret, completionHandler] {
        ErrorPtr error;
        KDKeychain::setGenericPassword(secret.toUtf8(), QString::fromLatin1(ClientSecretKeychainService),
                                       VLService::identifierForServiceType(type), &error);
        if (completionHandler)
            MainQueue::async([completionHandler, error] { completionHandler(error); });
    });
}
