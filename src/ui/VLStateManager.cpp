/*
 * Records view state by key, along with what has changed since the last commit. The typed setters
 * go through setObject(), which compares a write with the current value and not with the committed
 * one: over a committed 1, writing 2 and then 1 again leaves the key marked as changed. The typed
 * getters convert whatever is stored. A caller reads changes and old values before commit(), which
 * overwrites the old values and clears the changes.
 */
#include "VLStateManager.h"

#include "Assert.h"

namespace {

// Bool is not in the list, so true and the integer 1 count as different values.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Strings, dates and types with an equality operator compare by value, numbers numerically
// whatever their width; values of different other types are never equal (a number is not its text).
bool isEqualValue(const QVariant& a, const QVariant& b)
{
    // An int 3 and a double 3.0 go on to the comparison below; the number 3 and the text "3" stop
    // here.
    if (a.metaType() != b.metaType() && !(isNumber(a) && isNumber(b)))
        return false;
    return a == b;
}

} // namespace

void VLStateManager::setObject(const QString& key, const QVariant& value)
{
    VL_PARAMETER_ASSERT(!key.isEmpty(), "key");
    const auto current = m_values.constFind(key);
    if (!value.isValid()) {
        if (current == m_values.cend())
            return;
        m_values.remove(key);
        m_changedKeys.insert(key);
        return;
    }
    if (current != m_values.cend() && isEqualValue(*current, value))
        return;
    m_values.insert(key, value);
    m_changedKeys.insert(key);
}

void VLStateManager::setBool(const QString& key, bool value)
{
    setObject(key, value);
}

void VLStateManager::setInteger(const QString& key, qint64 value)
{
    setObject(key, value);
}

void VLStateManager::setFloat(const QString& key, double value)
{
    setObject(key, value);
}

void VLStateManager::setSize(const QString& key, const QSize& value)
{
    setObject(key, value);
}

QVariant VLStateManager::objectForKey(const QString& key) const
{
    return m_values.value(key);
}

bool VLStateManager::boolForKey(const QString& key) const
{
    // A missing key reads as false, because an invalid QVariant converts to it; the number getters
    // give 0 in the same way.
    return m_values.value(key).toBool();
}

qint64 VLStateManager::integerForKey(const QString& key) const
{
    return m_values.value(key).toLongLong();
}

double VLStateManager::floatForKey(const QString& key) const
{
    return m_values.value(key).toDouble();
}

QSize VLStateManager::sizeForKey(const QString& key) const
{
    // A missing key gives an invalid QSize, with width and height -1, rather than 0 by 0.
    return m_values.value(key).toSize();
}

QVariant VLStateManager::oldObjectForKey(const QString& key) const
{
    return m_oldValues.value(key);
}

bool VLStateManager::hasChangedValueForKey(const QString& key) const
{
    VL_PARAMETER_ASSERT(!key.isEmpty(), "key");
    return m_changedKeys.contains(key);
}

bool VLStateManager::hasChangedValuesForKeys(const QStringList& keys) const
{
    // An empty list gives false; a single changed key is enough for true.
    for (const QString& key : keys) {
        if (m_changedKeys.contains(key))
            return true;
    }
    return false;
}

void VLStateManager::commit()
{
    // The map is implicitly shared, so this copy is cheap until the next write detaches the
    // current values.
    m_oldValues = m_values;
    m_changedKeys.clear();
    m_locked = false;
}

void VLStateManager::removeAllObjects()
{
    // The keys are noted before the map is cleared; the old values stay readable until the next
    // commit.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        m_changedKeys.insert(it.key());
    m_values.clear();
}

void VLStateManager::reset()
{
    m_values.clear();
    m_oldValues.clear();
    m_changedKeys.clear();
    m_locked = false;
}
