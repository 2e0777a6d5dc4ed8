/*
 * Carries failures as shared immutable values whose texts and nested errors live in one user-info
 * map. An ErrorPtr travels in that map inside a QVariant, which is how one error holds another.
 * For logs, debugDescription redacts the map and describes each value, and describedValue calls
 * back into debugDescription for nested errors.
 */
#include "Error.h"

#include "VLSecretRedactor.h"

Error::Error(QString domain, int code, QVariantMap userInfo)
    : m_domain(std::move(domain))
    , m_code(code)
    , m_userInfo(std::move(userInfo))
{
}

ErrorPtr Error::make(QString domain, int code, QVariantMap userInfo)
{
    return std::make_shared<const Error>(std::move(domain), code, std::move(userInfo));
}

QString Error::localizedDescription() const
{
    const QString description = m_userInfo.value(ErrorDescriptionKey).toString();
    // An empty description counts as a missing one. Domain "Git" and code 5 then give "The
    // operation couldn't be completed. (Git error 5.)".
    if (!description.isEmpty())
        return description;
    return QStringLiteral("The operation couldn't be completed. (%1 error %2.)").arg(m_domain).arg(m_code);
}

QString Error::localizedFailureReason() const
{
    return m_userInfo.value(ErrorFailureReasonKey).toString();
}

QString Error::localizedRecoverySuggestion() const
{
    return m_userInfo.value(ErrorRecoverySuggestionKey).toString();
}

// Null when the key is absent or its value is not an ErrorPtr.
ErrorPtr Error::underlyingError() const
{
    return errorFromVariant(m_userInfo.value(ErrorUnderlyingErrorKey));
}

std::optional<QList<ErrorPtr>> Error::detailedErrors() const
{
    const QVariant value = m_userInfo.value(ErrorDetailedErrorsKey);
    // The type must match exactly: a QVariantList that holds errors gives nullopt, while an empty
    // QList<ErrorPtr> gives a list without elements.
    if (value.metaType() == QMetaType::fromType<QList<ErrorPtr>>())
        return value.value<QList<ErrorPtr>>();
    return std::nullopt;
}

namespace {

// Recurses into maps and lists, so a map with a = 1 and b = [2, 3] becomes "{a=1, b=[2, 3]}".
// Types without a branch here fall to QVariant::toString, which is empty for a type it cannot
// convert.
QString describedValue(const QVariant& value)
{
    if (const ErrorPtr nested = errorFromVariant(value))
        return QStringLiteral("(%1)").arg(nested->debugDescription());
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << QStringLiteral("%1=%2").arg(it.key(), describedValue(it.value()));
        return QStringLiteral("{%1}").arg(parts.join(QStringLiteral(", ")));
    }
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QStringList parts;
        for (const QVariant& element : value.toList())
            parts << describedValue(element);
        return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
    }
    if (value.metaType() == QMetaType::fromType<QList<ErrorPtr>>()) {
        QStringList parts;
        for (const ErrorPtr& error : value.value<QList<ErrorPtr>>())
            parts << QStringLiteral("(%1)").arg(error->debugDescription());
        return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
    }
    return value.toString();
}

} // namespace

QString Error::debugDescription() const
{
    // Descriptions go to logs and reports: user info passes the secret rule before it is written.
    const QVariantMap userInfo = VLSecretRedactor::redactedValue(m_userInfo).toMap();
    QStringList parts;
    // QVariantMap iterates in key order, so the parts come out sorted by key.
    for (auto it = userInfo.cbegin(); it != userInfo.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key(), describedValue(it.value()));
    return QStringLiteral("Error Domain=%1 Code=%2 {%3}")
        .arg(m_domain)
        .arg(m_code)
        .arg(parts.join(QStringLiteral(", ")));
}

QVariant variantFromError(const ErrorPtr& error)
{
    return QVariant::fromValue(error);
}

// Tests the stored type before reading it, so callers may pass any variant, also an invalid one,
// and get null for what is not an error.
ErrorPtr errorFromVariant(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<ErrorPtr>())
        return value.value<ErrorPtr>();
    return nullptr;
}
