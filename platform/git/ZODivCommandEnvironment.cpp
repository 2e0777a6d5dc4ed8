#include "ZODivCommandEnvironment.h"

#include "Error.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

namespace {

const char* const SecretNameFragments[] = {"TOKEN", "PASSWORD",   "PASS", "SECRET",
                                           "KEY",   "CREDENTIAL", "AUTH"};

bool isSecretName(const QString& name)
{
    for (const char* fragment : SecretNameFragments) {
        if (name.contains(QLatin1String(fragment), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isProxyName(const QString& name)
{
    return name.endsWith(QLatin1String("_proxy"), Qt::CaseInsensitive);
}

// Proxies take "[scheme://][user[:password]@]host[:port]"; any user information goes.
QString proxyValueWithoutUserInfo(const QString& value)
{
    const qsizetype schemeEnd = value.indexOf(QLatin1String("://"));
    const qsizetype authorityStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    qsizetype authorityEnd = value.indexOf(u'/', authorityStart);
    if (authorityEnd < 0)
        authorityEnd = value.size();
    const qsizetype at = value.lastIndexOf(u'@', authorityEnd - 1);
    if (at < authorityStart)
        return value;
    return value.left(authorityStart) + QStringLiteral("***") + value.mid(at);
}

} // namespace

ZODivCommandEnvironment& ZODivCommandEnvironment::sharedEnvironment()
{
    static ZODivCommandEnvironment environment;
    return environment;
}

QMap<QString, QString> ZODivCommandEnvironment::values() const
{
    return GitRunner::settings().environment;
}

bool ZODivCommandEnvironment::setValuesFromDictionary(const QMap<QString, QString>& values, ErrorPtr* error)
{
    QStringList refused;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (GitRunner::isRepositoryPinningVariable(it.key()))
            refused.append(it.key());
    }
    if (!refused.isEmpty()) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QStringLiteral("These variables would point every Git command at one "
                                              "repository and are not accepted: %1.")
                                   .arg(refused.join(QStringLiteral(", ")))}}));
        return false;
    }
    GitRunner::updateSettings([&](GitRunner::Settings& settings) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.environment.insert(it.key(), it.value());
    });
    return true;
}

void ZODivCommandEnvironment::removeAllValues()
{
    GitRunner::updateSettings([](GitRunner::Settings& settings) { settings.environment.clear(); });
}

QVariantMap ZODivCommandEnvironment::environmentWithoutSecrets(const QMap<QString, QString>& environment)
{
    QVariantMap masked;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        QString value;
        if (isSecretName(it.key()))
            value = QStringLiteral("***");
        else if (isProxyName(it.key()))
            value = proxyValueWithoutUserInfo(it.value());
        else
            value = ZODivErrorClassifier::textWithoutCredentials(it.value()); // any value may hold a URL
        masked.insert(it.key(), value);
    }
    return masked;
}
