#include "BeanstalkAPIClient.h"

#include <QJsonArray>

namespace {

QUrl baseURL(const BeanstalkAPICredentials& credentials)
{
    if (!credentials.serverURL.isEmpty())
        return HostingAPIErrors::APIBaseURL(credentials.serverURL);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(credentials.accountName + QStringLiteral(".beanstalkapp.com"));
    url.setPath(QStringLiteral("/api"));
    return url;
}

// {"errors": ["…"]}
QString messageOfErrorBody(const QJsonDocument& body)
{
    QStringList parts;
    for (const QJsonValue& error : body.object().value(QLatin1String("errors")).toArray())
        parts.append(error.toString());
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

KDRESTAPICall::Headers authenticationHeaders(const BeanstalkAPICredentials& credentials)
{
    const QString secret =
        !credentials.accessToken.isEmpty() ? credentials.accessToken : credentials.password;
    if (credentials.username.isEmpty() || secret.isEmpty())
        return {};
    return HostingAPIClient::basicAuthorization(credentials.username, secret);
}

} // namespace

HostingAPIErrorDomain BeanstalkAPIClient::errorDomain()
{
    return {QString::fromLatin1(BeanstalkAPIErrorDomain), QStringLiteral("BeanstalkAPI")};
}

BeanstalkAPIClient::BeanstalkAPIClient(const BeanstalkAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(baseURL(credentials), {errorDomain(), messageOfErrorBody, nullptr, nullptr})
{
    m_client.setAuthenticationHeaders(authenticationHeaders(credentials));
}

std::shared_ptr<HostingAPIRequest> BeanstalkAPIClient::fetchCurrentUser(UserCompletion completion) const
{
    return m_client.start<BeanstalkAPIUser>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("users"), QStringLiteral("current.json")}),
        [](const QJsonDocument& answer) { return BeanstalkAPIUser::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BeanstalkAPIClient::fetchAllRepositoriesForCurrentUser(RepositoriesCompletion completion) const
{
    return m_client.start<QList<BeanstalkAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("repositories.json")}),
        [](const QJsonDocument& answer) -> std::optional<QList<BeanstalkAPIRepository>> {
            if (!answer.isArray())
                return std::nullopt;
            QList<BeanstalkAPIRepository> repositories;
            for (const QJsonValue& entry : answer.array())
                if (auto repository = BeanstalkAPIRepository::fromJSON(entry.toObject()))
                    repositories.append(std::move(*repository));
            return repositories;
        },
        std::move(completion));
}

QDateTime BeanstalkAPIClient::dateFromString(const QString& text)
{
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd HH:mm:ss t"));
    if (!value.isValid())
        value = QDateTime::fromString(text.left(19), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return value;
}

KDRESTAPICall BeanstalkAPIClient::call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query)
{
    KDRESTAPICall made;
    made.method = method;
    made.path = std::move(path);
    made.query = std::move(query);
    return made;
}
