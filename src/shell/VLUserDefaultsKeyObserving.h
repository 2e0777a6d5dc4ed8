#pragma once

#include <QString>
#include <QVariantMap>

// The change dictionary of a user-defaults change.
inline constexpr char VLKeyValueChangeNewKey[] = "new";
inline constexpr char VLKeyValueChangeOldKey[] = "old";

// Party of VLUserDefaultsKeyObserver; called on the main thread.
class VLUserDefaultsKeyObserving {
public:
    virtual ~VLUserDefaultsKeyObserving() = default;
    virtual void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change)
    {
        Q_UNUSED(key)
        Q_UNUSED(change)
    }
};
