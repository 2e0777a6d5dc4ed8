#pragma once

#include "ObjectID.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QVariantMap>

class ManagedObject;
struct ContextDidSaveInfo;

// What one model update changed: inserted, updated and deleted records by ObjectID, with the
// changed values of each updated record. Filled by one thread, then handed to a poster and read
// only. Null IDs are a programming error and are never recorded.
class VLUpdateChangeset {
public:
    VLUpdateChangeset() = default;
    // The records a save wrote; changed values are kept for the updated ones.
    static VLUpdateChangeset changesetWithContextDidSaveInfo(const ContextDidSaveInfo& info);

    void addInsertedObject(const ManagedObject& object);
    // Stores the record's unsaved changed values, so it is added before its context saves.
    void addUpdatedObject(const ManagedObject& object);
    void addDeletedObject(const ManagedObject& object);
    void addInsertedObjectIDs(const QList<ObjectID>& objectIDs);
    void addUpdatedObjectIDs(const QList<ObjectID>& objectIDs);
    void addDeletedObjectIDs(const QList<ObjectID>& objectIDs);

    QSet<ObjectID> insertedObjectIDs() const { return m_managedInsertedObjectIDs; }
    QSet<ObjectID> updatedObjectIDs() const { return m_managedUpdatedObjectIDs; }
    QSet<ObjectID> deletedObjectIDs() const { return m_managedDeletedObjectIDs; }
    QHash<ObjectID, QVariantMap> changedValuesByObjectID() const { return m_managedChangedValuesByObjectID; }
    QSet<QString> updatedAttributes() const;

    quint64 insertedObjectsCount() const { return quint64(m_managedInsertedObjectIDs.size()); }
    quint64 updatedObjectsCount() const { return quint64(m_managedUpdatedObjectIDs.size()); }
    quint64 deletedObjectsCount() const { return quint64(m_managedDeletedObjectIDs.size()); }
    bool hasUpdates() const;

    // "3 updated, 1 added, 0 deleted"
    QString shortSummaryString() const;
    // "inserted" and "deleted": sorted URI strings of the IDs; "updated": changed values keyed by
    // the ID's URI string (updated IDs without changed values do not appear).
    QVariantMap dictionaryRepresentation() const;
    // For logs.
    QString description() const;

private:
    static void addObjectIDs(QSet<ObjectID>& set, const QList<ObjectID>& objectIDs);

    QSet<ObjectID> m_managedInsertedObjectIDs;
    QSet<ObjectID> m_managedDeletedObjectIDs;
    QSet<ObjectID> m_managedUpdatedObjectIDs;
    QHash<ObjectID, QVariantMap> m_managedChangedValuesByObjectID;
};

Q_DECLARE_METATYPE(VLUpdateChangeset)
