#pragma once

#include "Error.h"
#include "ObjectID.h"

#include <QDateTime>
#include <QVariantMap>
#include <memory>

class ManagedObjectContext;
class EntityDescription;
class ManagedObjectModel;

// One record of the store, owned by the context that inserted or fetched it; used only on that
// context's queue. Entity classes derive from it and add typed accessors over value()/toOne().
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    ManagedObject();
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const ObjectID& objectID() const;
    const QString& entityName() const;
    // Null once the context is gone.
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const;

    bool isInserted() const; // inserted and not yet saved
    bool isUpdated() const;  // changed since the last save
    bool isDeleted() const;  // marked for deletion and not yet saved
    bool hasChanges() const;

    // Attributes.
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value); // records a change only when it differs
    void setPrimitiveValue(const QString& key, const QVariant& value); // as setValue, without didChangeValue
    QString stringValue(const QString& key) const;
    bool boolValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    QDateTime dateValue(const QString& key) const;
    // Attributes and to-one relationships (as ObjectID) changed since the last save.
    QVariantMap changedValues() const;
    // The value as last saved, before this context's unsaved changes; none for a record never saved.
    QVariant committedValue(const QString& key) const;

    // Relationships; setting one side keeps the inverse in step.
    std::shared_ptr<ManagedObject> toOne(const QString& key) const;
    void setToOne(const QString& key, const std::shared_ptr<ManagedObject>& object);
    QList<std::shared_ptr<ManagedObject>> toMany(const QString& key) const;
    void addToMany(const QString& key, const std::shared_ptr<ManagedObject>& object);
    void removeFromMany(const QString& key, const std::shared_ptr<ManagedObject>& object);

    // The member of a to-many relationship whose attribute holds the value (strings also when equal
    // in composed Unicode form, an exact match first), the first in the relationship's order; found
    // through an index kept with the loaded relationship, not by a pass over its members.
    std::shared_ptr<ManagedObject> toManyMemberWithValue(const QString& key, const QString& attribute,
                                                         const QVariant& value) const;

    template <class T> std::shared_ptr<T> toOneAs(const QString& key) const
    {
        return std::dynamic_pointer_cast<T>(toOne(key));
    }
    template <class T> QList<std::shared_ptr<T>> toManyAs(const QString& key) const
    {
        QList<std::shared_ptr<T>> result;
        for (const auto& object : toMany(key))
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                result.append(std::move(typed));
        return result;
    }

    template <class T>
    std::shared_ptr<T> toManyMemberAs(const QString& key, const QString& attribute,
                                      const QVariant& value) const
    {
        return std::dynamic_pointer_cast<T>(toManyMemberWithValue(key, attribute, value));
    }

    // The time of the save that is telling this record willSave, read once for all its records;
    // outside a save, the time now.
    QDateTime saveDate() const;

protected:
    // Hooks for entity classes.
    virtual void awakeFromInsert() {}
    virtual void awakeFromFetch() {}
    virtual void willSave() {}
    virtual void didChangeValue(const QString& key) { Q_UNUSED(key) }

private:
    void assignValue(const QString& key, const QVariant& value, bool notify);

    friend class ManagedObjectContext;
    friend class ManagedObjectContextPrivate;
    struct State;
    std::unique_ptr<State> d;
};
