#pragma once

#include <QSet>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

// The view state of one view or view controller: the current values, the values of the last
// commit and the keys changed since. A value equal to the current one is no change; an invalid
// value removes the key, a change only when it was present. The lock marks the state as being
// applied; writes do not check it.
class VLStateManager {
public:
    void setObject(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setFloat(const QString& key, double value);
    void setSize(const QString& key, const QSize& value);

    QVariant objectForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double floatForKey(const QString& key) const;
    QSize sizeForKey(const QString& key) const;
    QVariant oldObjectForKey(const QString& key) const;

    bool hasChanges() const { return !m_changedKeys.isEmpty(); }
    bool hasChangedValueForKey(const QString& key) const;
    bool hasChangedValuesForKeys(const QStringList& keys) const;

    bool isLocked() const { return m_locked; }
    void lock() { m_locked = true; }
    void unlock() { m_locked = false; }
    // The current values become the old ones; no key stays changed; the state unlocks.
    void commit();
    // Empties the current values; each key that was present counts as changed.
    void removeAllObjects();
    // Forgets current and old values, changes and the lock, as for a newly made state.
    void reset();

private:
    QVariantMap m_values;
    QVariantMap m_oldValues;
    QSet<QString> m_changedKeys;
    bool m_locked = false;
};
