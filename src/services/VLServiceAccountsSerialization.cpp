#include "VLServiceAccountsSerialization.h"

#include "KDURLAdditions.h"
#include "PropertyList.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceDefaults.h"

namespace {

using Method = VLServiceAccountAuthenticationMethod;

bool isString(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool isBoolean(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool;
}

QString stringOf(const QVariantMap& map, const char* key)
{
    const QVariant value = map.value(QLatin1String(key));
    return isString(value) ? value.toString() : QString();
}

// Only http(s) API URLs are ever contacted; anything else in a backup is not an account's.
std::optional<QUrl> apiURLOf(const QString& string)
{
    const QUrl url(string, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return std::nullopt;
    return url;
}

// Custom servers are reached over ssh, so their "API URL" is the server's URL of any scheme git
// speaks; it is still never a local file or a URL without host.
std::optional<QUrl> customServerURLOf(const QString& string)
{
    const QUrl url(string, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.isLocalFile())
        return std::nullopt;
    return url;
}

QUrl keyFileURLOf(const QString& string)
{
    const QUrl url(string, QUrl::StrictMode);
    return url.isLocalFile() && url.toLocalFile().startsWith(QLatin1Char('/')) ? url : QUrl();
}

bool isValidV1(const QVariantMap& map)
{
    return isString(map.value(QStringLiteral("username"))) &&
           isString(map.value(QStringLiteral("aliasName"))) &&
           isString(map.value(QStringLiteral("service"))) &&
           isNumber(map.value(QStringLiteral("authenticationMethod"))) &&
           // Written as a boolean, which older readers took for a number too.
           (isNumber(map.value(QStringLiteral("isOrganization"))) ||
            isBoolean(map.value(QStringLiteral("isOrganization"))));
}

bool isValidV2(const QVariantMap& map)
{
    return isNumber(map.value(QStringLiteral("serviceType"))) &&
           isNumber(map.value(QStringLiteral("authenticationMethod"))) &&
           isString(map.value(QStringLiteral("username"))) &&
           isString(map.value(QStringLiteral("serviceAPIURL")));
}

bool isValidV3(const QVariantMap& map)
{
    const QVariant version = map.value(QStringLiteral("formatVersion"));
    if (!isNumber(version) || version.toLongLong() != 3)
        return false;
    for (const char* key : {"username", "authenticationMethod", "serviceType", "serviceAPIURL"})
        if (stringOf(map, key).isEmpty())
            return false;
    return true;
}

QVariantMap toV1(const VLServiceAccountCredentials& credentials)
{
    QVariantMap map;
    if (!credentials.accountName.isEmpty())
        map.insert(QStringLiteral("accountName"), credentials.accountName);
    if (!credentials.username.isEmpty()) {
        map.insert(QStringLiteral("username"), credentials.username);
        map.insert(QStringLiteral("aliasName"), credentials.username);
    }
    const char* service = credentials.serviceType == VLServiceType::GitHub      ? "GitHub"
                          : credentials.serviceType == VLServiceType::Beanstalk ? "Beanstalk"
                          : credentials.serviceType == VLServiceType::Bitbucket ? "Bitbucket"
                                                                                : nullptr;
    if (service)
        map.insert(QStringLiteral("service"), QString::fromLatin1(service));
    map.insert(QStringLiteral("authenticationMethod"), qint64(credentials.authenticationMethod));
    map.insert(QStringLiteral("isOrganization"), false);
    return map;
}

QVariantMap toV2(const VLServiceAccountCredentials& credentials)
{
    QVariantMap map;
    if (!credentials.accountName.isEmpty())
        map.insert(QStringLiteral("accountName"), credentials.accountName);
    if (!credentials.username.isEmpty())
        map.insert(QStringLiteral("username"), credentials.username);
    map.insert(QStringLiteral("authenticationMethod"), qint64(credentials.authenticationMethod));
    map.insert(QStringLiteral("serviceType"), quint64(credentials.serviceType));
    if (!credentials.serviceAPIURL.isEmpty())
        map.insert(QStringLiteral("serviceAPIURL"), credentials.serviceAPIURL.toString(QUrl::FullyEncoded));
    return map;
}

QVariantMap toV3(const VLServiceAccountCredentials& credentials)
{
    QVariantMap map{
        {QStringLiteral("formatVersion"), 3},
        {QStringLiteral("accountName"),
         credentials.accountName.isNull() ? QStringLiteral("") : credentials.accountName},
        {QStringLiteral("username"),
         credentials.username.isNull() ? QStringLiteral("") : credentials.username},
        {QStringLiteral("authenticationMethod"),
         VLServiceAccount::identifierForServiceAccountAuthenticationMethod(credentials.authenticationMethod)},
        {QStringLiteral("serviceAPIURL"), credentials.serviceAPIURL.toString(QUrl::FullyEncoded)},
        {QStringLiteral("privateSSHKeyFileURL"),
         credentials.privateSSHKeyFileURL.toString(QUrl::FullyEncoded)},
        {QStringLiteral("usesAccessTokenForHTTPRemoteURLs"), credentials.usesAccessTokenForHTTPRemoteURLs},
    };
    if (const QString type = VLService::identifierForServiceType(credentials.serviceType); !type.isEmpty())
        map.insert(QStringLiteral("serviceType"), type);
    return map;
}

std::optional<VLServiceAccountCredentials> fromV1(const QVariantMap& map)
{
    const QString service = stringOf(map, "service");
    const QString accountName = stringOf(map, "accountName");
    VLServiceType type = VLServiceType::None;
    QUrl apiURL;
    if (service == QLatin1String("GitHub")) {
        type = VLServiceType::GitHub;
    } else if (service == QLatin1String("Bitbucket")) {
        type = VLServiceType::Bitbucket;
    } else if (service == QLatin1String("Beanstalk") && !accountName.isEmpty()) {
        type = VLServiceType::Beanstalk;
        apiURL = QUrl(QStringLiteral("https://%1.%2/api")
                          .arg(accountName, VLServiceDefaults::beanstalkAccountDomain()));
    }
    if (type == VLServiceType::None)
        return std::nullopt;
    VLServiceAccountCredentials credentials(type);
    if (type != VLServiceType::Beanstalk)
        apiURL = credentials.serviceAPIURL;
    credentials.serviceAPIURL = normalizedServiceHostURL(apiURL);
    credentials.accountName = accountName.isEmpty() ? QString() : accountName;
    credentials.username = stringOf(map, "username");
    credentials.authenticationMethod = Method(map.value(QStringLiteral("authenticationMethod")).toLongLong());
    return credentials;
}

std::optional<VLServiceAccountCredentials> withAPIURL(VLServiceAccountCredentials credentials,
                                                      const QString& string)
{
    if (string.isEmpty())
        return credentials;
    const auto url =
        credentials.serviceType == VLServiceType::Custom ? customServerURLOf(string) : apiURLOf(string);
    if (!url)
        return std::nullopt;
    credentials.serviceAPIURL = *url;
    return credentials;
}

std::optional<VLServiceAccountCredentials> fromV2(const QVariantMap& map)
{
    const quint64 typeNumber = map.value(QStringLiteral("serviceType")).toULongLong();
    if (typeNumber == 0 || typeNumber > VLServiceTypeCount)
        return std::nullopt;
    VLServiceAccountCredentials credentials{VLServiceType(typeNumber)};
    const QString accountName = stringOf(map, "accountName");
    credentials.accountName = accountName.isEmpty() ? QString() : accountName;
    credentials.username = stringOf(map, "username");
    const qint64 method = map.value(QStringLiteral("authenticationMethod")).toLongLong();
    credentials.authenticationMethod = method >= 0 && method <= 6 ? Method(method) : Method::None;
    return withAPIURL(credentials, stringOf(map, "serviceAPIURL"));
}

std::optional<VLServiceAccountCredentials> fromV3(const QVariantMap& map)
{
    const VLServiceType type = VLService::serviceTypeForIdentifier(stringOf(map, "serviceType"));
    if (type == VLServiceType::None)
        return std::nullopt;
    VLServiceAccountCredentials credentials(type);
    const QString accountName = stringOf(map, "accountName");
    credentials.accountName = accountName.isEmpty() ? QString() : accountName;
    credentials.username = stringOf(map, "username");
    credentials.authenticationMethod = VLServiceAccount::serviceAccountAuthenticationMethodForIdentifier(
        stringOf(map, "authenticationMethod"));
    if (const QString key = stringOf(map, "privateSSHKeyFileURL"); !key.isEmpty())
        credentials.privateSSHKeyFileURL = keyFileURLOf(key);
    if (const QVariant flag = map.value(QStringLiteral("usesAccessTokenForHTTPRemoteURLs")); isBoolean(flag))
        credentials.usesAccessTokenForHTTPRemoteURLs = flag.toBool();
    return withAPIURL(credentials, stringOf(map, "serviceAPIURL"));
}

} // namespace

bool VLServiceAccountsSerialization::serviceAccountRepresentationIsValidForFormat(
    const QVariantMap& representation, int format)
{
    switch (format) {
    case 1:
        return isValidV1(representation);
    case 2:
        return isValidV2(representation);
    case 3:
        return isValidV3(representation);
    default:
        return false;
    }
}

QVariantMap
VLServiceAccountsSerialization::representationOfCredentials(const VLServiceAccountCredentials& credentials,
                                                            int format)
{
    switch (format) {
    case 1:
        return toV1(credentials);
    case 2:
        return toV2(credentials);
    case 3:
        return toV3(credentials);
    default:
        return {};
    }
}

std::optional<VLServiceAccountCredentials>
VLServiceAccountsSerialization::credentialsFromRepresentation(const QVariantMap& representation, int format)
{
    switch (format) {
    case 1:
        return fromV1(representation);
    case 2:
        return fromV2(representation);
    case 3:
        return fromV3(representation);
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> VLServiceAccountsSerialization::dataWithServiceAccountCredentials(
    const QList<VLServiceAccountCredentials>& accounts, int format, ErrorPtr* error)
{
    if (format < 1 || format > 3)
        return std::nullopt;
    QVariantList records;
    for (const VLServiceAccountCredentials& credentials : accounts)
        records.append(representationOfCredentials(credentials, format));
    QByteArray data = PropertyList::serialize(records, error);
    return data.isEmpty() ? std::nullopt : std::optional(data);
}

std::optional<QList<VLServiceAccountCredentials>>
VLServiceAccountsSerialization::serviceAccountCredentialsWithData(const QByteArray& data, int format,
                                                                  ErrorPtr* error, int* skipped)
{
    const auto root = PropertyList::deserialize(data, error);
    if (!root)
        return std::nullopt;
    if (root->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList records = root->toList();
    if (records.isEmpty())
        return QList<VLServiceAccountCredentials>();
    if (format == 0)
        format = serializationFormatFromSerializedServiceAccounts(records);
    if (format < 1 || format > 3)
        return std::nullopt;
    QList<VLServiceAccountCredentials> accounts;
    int dropped = 0;
    for (const QVariant& record : records) {
        std::optional<VLServiceAccountCredentials> credentials;
        if (record.typeId() == QMetaType::QVariantMap &&
            serviceAccountRepresentationIsValidForFormat(record.toMap(), format))
            credentials = credentialsFromRepresentation(record.toMap(), format);
        if (credentials)
            accounts.append(*credentials);
        else
            ++dropped;
    }
    if (skipped)
        *skipped = dropped;
    return accounts;
}

int VLServiceAccountsSerialization::serializationFormatFromSerializedServiceAccounts(
    const QVariantList& records)
{
    for (int format : {3, 2, 1})
        for (const QVariant& record : records)
            if (record.typeId() == QMetaType::QVariantMap &&
                serviceAccountRepresentationIsValidForFormat(record.toMap(), format))
                return format;
    return UnknownFormat;
}
