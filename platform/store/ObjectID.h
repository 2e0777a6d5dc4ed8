#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QUrl>

// Identity of one record: permanent from the moment of insert, stable across launches.
class ObjectID {
public:
    ObjectID() = default;
    ObjectID(const QString& storeIdentifier, const QString& entityName, qint64 primaryKey);

    bool isNull() const { return m_primaryKey <= 0; }
    const QString& storeIdentifier() const;
    const QString& entityName() const;
    qint64 primaryKey() const { return m_primaryKey; }

    // "x-velto-store://<store identifier>/<entity>/p<primary key>"
    QUrl uriRepresentation() const;
    static ObjectID fromURIRepresentation(const QUrl& uri);

    friend bool operator==(const ObjectID& a, const ObjectID& b)
    {
        return a.m_primaryKey == b.m_primaryKey && a.m_kind == b.m_kind;
    }
    friend bool operator!=(const ObjectID& a, const ObjectID& b) { return !(a == b); }
    friend size_t qHash(const ObjectID& id, size_t seed = 0)
    {
        return qHashMulti(seed, id.m_primaryKey, quintptr(id.m_kind));
    }

private:
    // The store and entity an ID names, one for each pair for the life of the process. IDs are
    // copied, compared and hashed by the thousand in every save and merge, and held in variants:
    // as a pointer and a key they are all of that without touching a text, and fit a variant.
    struct Kind {
        QString storeIdentifier;
        QString entityName;
    };
    static const Kind* kind(const QString& storeIdentifier, const QString& entityName);

    const Kind* m_kind = nullptr; // none for an ID of no store and no entity
    qint64 m_primaryKey = 0;
};

Q_DECLARE_METATYPE(ObjectID)
Q_DECLARE_METATYPE(QList<ObjectID>)
