#include "VLServiceOAuthSettings.h"

#include "KDKeychain.h"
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

} // namespace

bool VLServiceOAuthSettings::isSupportedServiceType(VLServiceType type)
{
    return type == VLServiceType::GitHub || type == VLServiceType::Bitbucket ||
           type == VLServiceType::GitLab || type == VLServiceType::AzureDevOps;
}

QString VLServiceOAuthSettings::userDefaultsKey(VLServiceType type, const QString& name)
{
    return QStringLiteral("ServiceOAuth.%1.%2").arg(VLService::identifierForServiceType(type), name);
}

std::optional<VLServiceOAuthSettings> VLServiceOAuthSettings::settingsForServiceType(VLServiceType type,
                                                                                     ErrorPtr* error)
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
    settings.authorizeURL =
        QUrl(defaults.stringForKey(userDefaultsKey(type, QStringLiteral("authorizeURL"))));
    settings.tokenURL = QUrl(defaults.stringForKey(userDefaultsKey(type, QStringLiteral("tokenURL"))));
    settings.scopes = defaults.stringListForKey(userDefaultsKey(type, QStringLiteral("scopes")));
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
