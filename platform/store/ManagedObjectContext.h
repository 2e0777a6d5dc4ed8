#pragma once

#include "ChangedValues.h"
#include "Error.h"
#include "FetchRequest.h"
#include "ManagedObject.h"
#include "StoreWrite.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class PersistentStoreCoordinator;
class ManagedObjectContextPrivate;

// Posted after every successful save that changed something, on the saving context's queue;
// the sender is the context, the user info holds a ContextDidSaveInfo under ContextDidSaveInfoKey.
inline constexpr char ManagedObjectContextDidSaveNotification[] = "ManagedObjectContextDidSaveNotification";
inline constexpr char ContextDidSaveInfoKey[] = "ContextDidSaveInfo";

struct ContextDidSaveInfo {
    QList<ObjectID> inserted;
    QList<ObjectID> updated;
    QList<ObjectID> deleted;
    // Per updated or inserted record: the keys saved and their new values.
    QHash<ObjectID, ChangedValues> changedValues;
    StoreWrite write;
};
Q_DECLARE_METATYPE(ContextDidSaveInfo)

enum class ConcurrencyType { MainQueue, PrivateQueue };
// StoreTrump: on merge, saved values win over this context's unsaved ones; ObjectTrump the reverse.
enum class MergePolicy { StoreTrump, ObjectTrump };

// A scratch pad of records over the store. A main-queue context is used on the main thread; a
// private-queue context only inside perform/performAndWait, on its own serial thread.
class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
public:
    static std::shared_ptr<ManagedObjectContext>
    create(ConcurrencyType type, std::shared_ptr<PersistentStoreCoordinator> coordinator);
    ~ManagedObjectContext();

    // The contexts registered with the default store under the two standard names.
    static std::shared_ptr<ManagedObjectContext> mainContext();
    static std::shared_ptr<ManagedObjectContext> backgroundContext();

    ConcurrencyType concurrencyType() const;
    std::shared_ptr<PersistentStoreCoordinator> persistentStoreCoordinator() const;
    QString name() const;
    void setName(const QString& name);
    MergePolicy mergePolicy() const;
    void setMergePolicy(MergePolicy policy);

    // Runs the block on the context's queue; performAndWait waits, and runs inline when called there.
    void perform(std::function<void()> block);
    void performAndWait(const std::function<void()>& block);
    bool isOnQueue() const;

    std::shared_ptr<ManagedObject> insertNewObject(const QString& entityName);
    template <class T> std::shared_ptr<T> insert()
    {
        return std::static_pointer_cast<T>(insertNewObject(T::entityName()));
    }
    // A new record holding these attribute values from the start, as if each were set once it was
    // inserted: its values are written in one go rather than one key at a time, for merges that
    // make records by the thousand.
    std::shared_ptr<ManagedObject> insertNewObject(const QString& entityName,
                                                   std::span<const std::pair<QString, QVariant>> values);
    template <class T> std::shared_ptr<T> insert(std::span<const std::pair<QString, QVariant>> values)
    {
        return std::static_pointer_cast<T>(insertNewObject(T::entityName(), values));
    }
    // The record of this context for the ID, loaded when needed; an error when it no longer exists.
    std::shared_ptr<ManagedObject> existingObjectWithID(const ObjectID& id, ErrorPtr* error);
    // The records of this context for the IDs, in their order, those not at hand read together (one
    // read per table); IDs of records that no longer exist, or are deleted here, are left out.
    // Nothing, with the error, when the store could not be read.
    std::optional<QList<std::shared_ptr<ManagedObject>>> existingObjectsWithIDs(const QList<ObjectID>& ids,
                                                                                ErrorPtr* error);
    std::shared_ptr<ManagedObject> registeredObject(const ObjectID& id) const;
    void deleteObject(const std::shared_ptr<ManagedObject>& object);
    // As deleteObject for each of them, with what their relationships reach read for all of them at
    // once: one read of the store per relationship, not one per record.
    void deleteObjects(const QList<std::shared_ptr<ManagedObject>>& objects);

    std::optional<QList<std::shared_ptr<ManagedObject>>> execute(const FetchRequest& request,
                                                                 ErrorPtr* error);
    // Loads the object's to-many relationships of the keys, as a fetch's prefetching would, but reads
    // the store on a worker thread, so that this context's queue stays free meanwhile. The members
    // are taken in on this queue unless this context saved or merged a change of records of their
    // entity since the read began (then they are read again, a few times at most). The completion
    // runs on this queue: true once every relationship is loaded, false when the object went or the
    // read failed (a relationship left unloaded is read on its first use, as ever).
    void prefetchInBackground(const std::shared_ptr<ManagedObject>& object, const QStringList& keys,
                              std::function<void(bool loaded)> completion);
    std::optional<qint64> count(const FetchRequest& request, ErrorPtr* error);
    template <class T>
    std::optional<QList<std::shared_ptr<T>>> fetch(Predicate predicate, QList<SortDescriptor> sort,
                                                   ErrorPtr* error)
    {
        auto objects = execute(FetchRequest(T::entityName(), std::move(predicate), std::move(sort)), error);
        if (!objects)
            return std::nullopt;
        QList<std::shared_ptr<T>> typed;
        typed.reserve(objects->size());
        for (const auto& object : *objects)
            typed.append(std::static_pointer_cast<T>(object));
        return typed;
    }

    bool hasChanges() const;
    QList<std::shared_ptr<ManagedObject>> insertedObjects() const;
    QList<std::shared_ptr<ManagedObject>> updatedObjects() const;
    QList<std::shared_ptr<ManagedObject>> deletedObjects() const;
    // Every record with unsaved changes, read without looking into any: the ones a save lets go of.
    QList<std::shared_ptr<ManagedObject>> changedObjects() const;

    // Writes every change in one transaction; on failure nothing is written and the changes stay.
    bool save(ErrorPtr* error);
    // Discards every unsaved change.
    void rollback();
    // Brings saved changes of another context into this one (on this context's queue).
    void mergeChanges(const ContextDidSaveInfo& info);

private:
    ManagedObjectContext(ConcurrencyType type, std::shared_ptr<PersistentStoreCoordinator> coordinator);
    friend class ManagedObject;
    friend class ManagedObjectContextPrivate;
    std::unique_ptr<ManagedObjectContextPrivate> d;
};
