#include "ObjectID.h"

#include <array>
#include <mutex>

namespace {
constexpr char Scheme[] = "x-velto-store";
}

ObjectID::ObjectID(const QString& storeIdentifier, const QString& entityName, qint64 primaryKey)
    : m_kind(kind(storeIdentifier, entityName))
    , m_primaryKey(primaryKey)
{
}

const ObjectID::Kind* ObjectID::kind(const QString& storeIdentifier, const QString& entityName)
{
    if (storeIdentifier.isEmpty() && entityName.isEmpty())
        return nullptr;
    // IDs are made from the few texts the schema and the coordinator hold: the kinds of those met
    // lately are found by the texts' data, without hashing them. An entry holds its texts, so
    // their data cannot be freed and given to other texts while it stays.
    struct Recent {
        QString storeIdentifier;
        QString entityName;
        const Kind* kind = nullptr;
    };
    thread_local std::array<Recent, 8> recent;
    thread_local std::size_t nextRecent = 0;
    const auto isSame = [](const QString& a, const QString& b) {
        return a.constData() == b.constData() && a.size() == b.size();
    };
    for (const Recent& entry : recent)
        if (entry.kind && isSame(entry.entityName, entityName) &&
            isSame(entry.storeIdentifier, storeIdentifier))
            return entry.kind;
    // Kinds are never freed: IDs held anywhere, statics too, may name them until the process ends.
    static std::mutex mutex;
    static auto* const kinds = new QHash<std::pair<QString, QString>, const Kind*>();
    const Kind* found = nullptr;
    {
        std::lock_guard lock(mutex);
        const std::pair<QString, QString> key{storeIdentifier, entityName};
        found = kinds->value(key);
        if (!found) {
            found = new Kind{storeIdentifier, entityName};
            kinds->insert(key, found);
        }
    }
    recent[nextRecent++ % recent.size()] = {storeIdentifier, entityName, found};
    return found;
}

const QString& ObjectID::storeIdentifier() const
{
    static const QString none;
    return m_kind ? m_kind->storeIdentifier : none;
}

const QString& ObjectID::entityName() const
{
    static const QString none;
    return m_kind ? m_kind->entityName : none;
}

QUrl ObjectID::uriRepresentation() const
{
    if (isNull())
        return {};
    QUrl url;
    url.setScheme(QString::fromLatin1(Scheme));
    url.setHost(storeIdentifier());
    url.setPath(QStringLiteral("/%1/p%2").arg(entityName()).arg(m_primaryKey));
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
