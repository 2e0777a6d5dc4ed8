#pragma once

#include "ManagedObject.h"

class VLServiceAccount;

// A hosting service (one server of one service type).
class VLService : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLService"); }

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    void setUuid(const QString& uuid) { setValue(QStringLiteral("uuid"), uuid); }
    quint64 type() const { return quint64(integerValue(QStringLiteral("type"))); }
    void setType(quint64 type) { setValue(QStringLiteral("type"), type); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    bool supportsPullRequests() const { return boolValue(QStringLiteral("supportsPullRequests")); }
    void setSupportsPullRequests(bool supports)
    {
        setValue(QStringLiteral("supportsPullRequests"), supports);
    }
    QList<std::shared_ptr<VLServiceAccount>> allAccounts() const;

protected:
    void awakeFromInsert() override;
};
