#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QUrl>

// Identity of one record: permanent from the moment of insert, stable across launches.
class ObjectID {
public:
    ObjectID() = default;
    ObjectID(QString storeIdentifier, QString entityName, qint64 primaryKey);

    bool isNull() const { return m_primaryKey <= 0; }
    const QString& storeIdentifier() const { return m_storeIdentifier; }
    const QString& entityName() const { return m_entityName; }
    qint64 primaryKey() const { return m_primaryKey; }

    // "x-velto-store://<store identifier>/<entity>/p<primary key>"
    QUrl uriRepresentation() const;
    static ObjectID fromURIRepresentation(const QUrl& uri);

    friend bool operator==(const ObjectID& a, const ObjectID& b)
    {
        return a.m_primaryKey == b.m_primaryKey && isSameText(a.m_entityName, b.m_entityName) &&
               isSameText(a.m_storeIdentifier, b.m_storeIdentifier);
    }
    friend bool operator!=(const ObjectID& a, const ObjectID& b) { return !(a == b); }

private:
    // IDs are compared by the thousand in every hash look-up, and almost all of them share their
    // texts with the schema and the coordinator: the same text is equal without reading it.
    static bool isSameText(const QString& a, const QString& b)
    {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    }

    QString m_storeIdentifier;
    QString m_entityName;
    qint64 m_primaryKey = 0;
};

// Keys are unique within a table and IDs are hashed by the thousand in every save and merge, so the
// entity name adds only its length: hashing its text cost more than the rest of the look-up.
inline size_t qHash(const ObjectID& id, size_t seed = 0)
{
    return qHashMulti(seed, id.primaryKey(), id.entityName().size());
}

Q_DECLARE_METATYPE(ObjectID)
Q_DECLARE_METATYPE(QList<ObjectID>)
