#pragma once

#include "VLQuickActionObjectType.h"

#include <QString>
#include <memory>

// A kind of thing the palette picks (a navigation target, a branch, a file...), the owner of an
// ordered list of actions in the registry. Immutable; compared by identity.
class VLQuickActionObject {
public:
    VLQuickActionObject(VLQuickActionObjectType type, QString name, QString displayName);
    static std::shared_ptr<VLQuickActionObject>
    objectWithType(VLQuickActionObjectType type, const QString& name, const QString& displayName);

    VLQuickActionObjectType type() const { return m_type; }
    // A fresh UUID string of this object.
    const QString& identifier() const { return m_identifier; }
    // The key in the registry, one of the VLQuickActionObjectName constants.
    const QString& name() const { return m_name; }
    // The kind as the row's subtitle names it ("Branch", "Tree Entry").
    const QString& displayName() const { return m_displayName; }

private:
    VLQuickActionObjectType m_type;
    QString m_identifier;
    QString m_name;
    QString m_displayName;
};
