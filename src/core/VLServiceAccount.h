#pragma once

#include "ManagedObject.h"

class VLService;

// An account on a hosting service. Credentials never live in the record.
class VLServiceAccount : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServiceAccount"); }

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    void setUuid(const QString& uuid) { setValue(QStringLiteral("uuid"), uuid); }
    QString username() const { return stringValue(QStringLiteral("username")); }
    void setUsername(const QString& username) { setValue(QStringLiteral("username"), username); }
    std::shared_ptr<VLService> service() const;
    void setService(const std::shared_ptr<VLService>& service);

protected:
    void awakeFromInsert() override;
};
