/*
 * Fills a changeset either from a context's save info or record by record, and reports it as
 * counts, attribute names, a dictionary or text. Both ways test each ID with isRecordable before
 * storing it. The three ID sets are independent: adding an ID to one does not take it out of
 * another. Changed values sit in a separate hash that may cover fewer IDs than the updated set, so
 * results read from the hash can show less than the counts do.
 */
#include "VLUpdateChangeset.h"

#include "Assert.h"
#include "ManagedObject.h"
#include "ManagedObjectContext.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {

// A QSet has no defined order; sorting makes the output the same for equal sets.
QStringList sortedURIStrings(const QSet<ObjectID>& objectIDs)
{
    QStringList strings;
    strings.reserve(objectIDs.size());
    for (const ObjectID& objectID : objectIDs)
        strings.append(objectID.uriRepresentation().toString());
    std::sort(strings.begin(), strings.end());
    return strings;
}

bool isRecordable(const ObjectID& objectID)
{
    VL_PARAMETER_ASSERT(!objectID.isNull(), "objectID");
    // Tested again after the assertion, so that a null ID is left out even where the assertion
    // lets the code go on.
    return !objectID.isNull();
}

} // namespace

VLUpdateChangeset VLUpdateChangeset::changesetWithContextDidSaveInfo(const ContextDidSaveInfo& info)
{
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs(info.inserted);
    changeset.addDeletedObjectIDs(info.deleted);
    changeset.addUpdatedObjectIDs(info.updated);
    // Walks the set rather than info.updated, so null and repeated IDs are already gone. An ID
    // without an entry in changedValues stays in the set but gets none in the hash.
    for (const ObjectID& objectID : std::as_const(changeset.m_managedUpdatedObjectIDs)) {
        const auto changedValues = info.changedValues.constFind(objectID);
        if (changedValues == info.changedValues.constEnd())
            continue;
        QVariantMap& values = changeset.m_managedChangedValuesByObjectID[objectID];
        changedValues->forEach([&](const QString& key, const QVariant& value) { values.insert(key, value); });
    }
    return changeset;
}

void VLUpdateChangeset::addInsertedObject(const ManagedObject& object)
{
    // A merge adds its records one by one, by the thousand: no list of one for each.
    if (isRecordable(object.objectID()))
        m_managedInsertedObjectIDs.insert(object.objectID());
}

void VLUpdateChangeset::addUpdatedObject(const ManagedObject& object)
{
    const ObjectID& objectID = object.objectID();
    if (!isRecordable(objectID))
        return;
    m_managedUpdatedObjectIDs.insert(objectID);
    // Replaces what was stored for this ID: a record added with a changed title, then again with
    // only a changed state, keeps the state alone.
    m_managedChangedValuesByObjectID.insert(objectID, object.changedValues());
}

void VLUpdateChangeset::addDeletedObject(const ManagedObject& object)
{
    if (isRecordable(object.objectID()))
        m_managedDeletedObjectIDs.insert(object.objectID());
}

void VLUpdateChangeset::addInsertedObjectIDs(const QList<ObjectID>& objectIDs)
{
    addObjectIDs(m_managedInsertedObjectIDs, objectIDs);
}

void VLUpdateChangeset::addUpdatedObjectIDs(const QList<ObjectID>& objectIDs)
{
    // Stores no changed values, so these IDs count as updated but add nothing to updatedAttributes
    // or to the dictionary.
    addObjectIDs(m_managedUpdatedObjectIDs, objectIDs);
}

void VLUpdateChangeset::addDeletedObjectIDs(const QList<ObjectID>& objectIDs)
{
    addObjectIDs(m_managedDeletedObjectIDs, objectIDs);
}

void VLUpdateChangeset::addObjectIDs(QSet<ObjectID>& set, const QList<ObjectID>& objectIDs)
{
    for (const ObjectID& objectID : objectIDs) {
        if (isRecordable(objectID))
            set.insert(objectID);
    }
}

QSet<QString> VLUpdateChangeset::updatedAttributes() const
{
    // Names are merged over all records: one with title and state changed and another with state
    // give two names, not three.
    QSet<QString> attributes;
    for (const QVariantMap& changedValues : m_managedChangedValuesByObjectID) {
        for (auto it = changedValues.keyBegin(); it != changedValues.keyEnd(); ++it)
            attributes.insert(*it);
    }
    return attributes;
}

bool VLUpdateChangeset::hasUpdates() const
{
    return insertedObjectsCount() != 0 || updatedObjectsCount() != 0 || deletedObjectsCount() != 0;
}

QString VLUpdateChangeset::shortSummaryString() const
{
    return QCoreApplication::translate("VLUpdateChangeset", "%1 updated, %2 added, %3 deleted")
        .arg(updatedObjectsCount())
        .arg(insertedObjectsCount())
        .arg(deletedObjectsCount());
}

QVariantMap VLUpdateChangeset::dictionaryRepresentation() const
{
    // QVariantMap keeps its keys in order, so the URI strings need no sorting here.
    QVariantMap updated;
    for (auto it = m_managedChangedValuesByObjectID.constBegin();
         it != m_managedChangedValuesByObjectID.constEnd(); ++it)
        updated.insert(it.key().uriRepresentation().toString(), it.value());
    return {
        {QStringLiteral("inserted"), sortedURIStrings(m_managedInsertedObjectIDs)},
        {QStringLiteral("deleted"), sortedURIStrings(m_managedDeletedObjectIDs)},
        {QStringLiteral("updated"), updated},
    };
}

QString VLUpdateChangeset::description() const
{
    const auto item = [](const char* name, const QSet<ObjectID>& objectIDs) {
        return QStringLiteral("    %1 = (%2)")
            .arg(QLatin1String(name), sortedURIStrings(objectIDs).join(QStringLiteral(", ")));
    };
    // One call of arg fills all three places in a single pass; chained calls would take a percent
    // escape in a URI, such as %2F, for the marker %2.
    return QStringLiteral("VLUpdateChangeset {\n%1\n%2\n%3\n}")
        .arg(item("insertedObjectIDs", m_managedInsertedObjectIDs),
             item("updatedObjectIDs", m_managedUpdatedObjectIDs),
             item("deletedObjectIDs", m_managedDeletedObjectIDs));
}
