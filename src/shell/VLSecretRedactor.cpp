#include "VLSecretRedactor.h"

#include "Error.h"

#include <QRegularExpression>

namespace {

struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

const QList<Rule>& rules()
{
    static const QString redacted = QString::fromLatin1(VLRedactedText);
    static const QList<Rule> all = {
        // "https://user:token@host": tokens are often given as the user name alone.
        {QRegularExpression(QStringLiteral("\\b([a-z][a-z0-9+.-]*://)[^/@\\s]+@"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1") + redacted + QLatin1Char('@')},
        {QRegularExpression(QStringLiteral("\\b((?:proxy-)?authorization\\s*:\\s*).*"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1") + redacted},
        {QRegularExpression(QStringLiteral("\\b(bearer|basic|token)\\s+[A-Za-z0-9._~+/=-]{8,}"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1 ") + redacted},
        {QRegularExpression(QStringLiteral("([?&;](?:access_token|private_token|token|password|passwd|key|"
                                           "api_key|apikey|secret|sig|signature|auth)=)[^&;#\\s]*"),
                            QRegularExpression::CaseInsensitiveOption),
         QStringLiteral("\\1") + redacted},
        {QRegularExpression(QStringLiteral("\\b(?:gh[pousr]_[A-Za-z0-9]{20,}|github_pat_[A-Za-z0-9_]{20,}|"
                                           "glpat-[A-Za-z0-9_-]{20,}|xox[abprs]-[A-Za-z0-9-]{10,})")),
         redacted},
    };
    return all;
}

QVariant redactedLeaves(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QVariantMap result;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            result.insert(VLSecretRedactor::redactedString(it.key()), redactedLeaves(it.value()));
        return result;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList result;
        for (const QVariant& element : value.toList())
            result.append(redactedLeaves(element));
        return result;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return QString::fromLatin1(VLRedactedText);
    default:
        return value;
    }
}

} // namespace

QString VLSecretRedactor::redactedString(const QString& text)
{
    QString result = text;
    for (const Rule& rule : rules())
        result.replace(rule.pattern, rule.replacement);
    return result;
}

bool VLSecretRedactor::isSecretName(const QString& name)
{
    static const QRegularExpression secretName(
        QStringLiteral("token|secret|passw|passphrase|credential|auth|cookie|header|apikey|api_key"),
        QRegularExpression::CaseInsensitiveOption);
    return secretName.match(name).hasMatch();
}

QVariant VLSecretRedactor::redactedValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QVariantMap result;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            result.insert(redactedString(it.key()),
                          isSecretName(it.key()) ? redactedLeaves(it.value()) : redactedValue(it.value()));
        return result;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList result;
        for (const QVariant& element : value.toList())
            result.append(redactedValue(element));
        return result;
    }
    case QMetaType::QString:
        return redactedString(value.toString());
    default:
        return value;
    }
}

namespace {

// Values are redacted first, so that secrets under secret-named keys never reach the text.
QString describedValue(const QVariant& value)
{
    if (const ErrorPtr nested = errorFromVariant(value))
        return QStringLiteral("(%1)").arg(VLSecretRedactor::redactedDescriptionOfError(*nested));
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << QStringLiteral("%1=%2").arg(it.key(), describedValue(it.value()));
        return QStringLiteral("{%1}").arg(parts.join(QStringLiteral(", ")));
    }
    if (value.metaType() == QMetaType::fromType<QVariantList>() ||
        value.metaType() == QMetaType::fromType<QStringList>()) {
        QStringList parts;
        for (const QVariant& element : value.toList())
            parts << describedValue(element);
        return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
    }
    // Outputs may arrive as bytes, which the redactor's walk leaves alone.
    return VLSecretRedactor::redactedString(value.toString());
}

} // namespace

QString VLSecretRedactor::redactedDescriptionOfError(const Error& error)
{
    QVariantMap plainInfo;
    QStringList nestedParts;
    for (auto it = error.userInfo().cbegin(); it != error.userInfo().cend(); ++it) {
        if (const ErrorPtr nested = errorFromVariant(it.value()))
            nestedParts << QStringLiteral("%1=%2").arg(it.key(), describedValue(it.value()));
        else
            plainInfo.insert(it.key(), it.value());
    }
    const QVariantMap redacted = VLSecretRedactor::redactedValue(plainInfo).toMap();
    QStringList parts;
    for (auto it = redacted.cbegin(); it != redacted.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key(), describedValue(it.value()));
    parts << nestedParts;
    return QStringLiteral("Error Domain=%1 Code=%2 {%3}")
        .arg(error.domain())
        .arg(error.code())
        .arg(parts.join(QStringLiteral(", ")));
}
