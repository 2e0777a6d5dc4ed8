#include "ObjectID.h"

namespace {
constexpr char Scheme[] = "x-velto-store";
}

ObjectID::ObjectID(QString storeIdentifier, QString entityName, qint64 primaryKey)
    : m_storeIdentifier(std::move(storeIdentifier))
    , m_entityName(std::move(entityName))
    , m_primaryKey(primaryKey)
{
}

QUrl ObjectID::uriRepresentation() const
{
    if (isNull())
        return {};
    QUrl url;
    url.setScheme(QString::fromLatin1(Scheme));
    url.setHost(m_storeIdentifier);
    url.setPath(QStringLiteral("/%1/p%2").arg(m_entityName).arg(m_primaryKey));
    return url;
}

ObjectID ObjectID::fromURIRepresentation(const QUrl& uri)
{
    if (!uri.isValid() || uri.scheme() != QLatin1String(Scheme) || uri.host().isEmpty())
        return {};
    const QStringList parts = uri.path().split(QLatin1Char('/'));
    if (parts.size() != 3 || !parts[0].isEmpty() || parts[1].isEmpty() ||
        !parts[2].startsWith(QLatin1Char('p')))
        return {};
    bool ok = false;
    const qint64 key = parts[2].mid(1).toLongLong(&ok);
    if (!ok || key <= 0)
        return {};
    return ObjectID(uri.host(), parts[1], key);
}
