#pragma once

#include "ManagedObject.h"

class VLServiceAccount;

// An SSH public key stored on a service account.
class VLServicePublicKey : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServicePublicKey"); }

    // The MD5 of the key data as 16 colon-joined hex pairs; the text itself when it has no blank,
    // empty when the data does not decode.
    static QString fingerprintForPublicKey(const QString& publicKey);

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    QString publicKeyID() const { return stringValue(QStringLiteral("publicKeyID")); }
    void setPublicKeyID(const QString& id) { setValue(QStringLiteral("publicKeyID"), id); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    QString content() const { return stringValue(QStringLiteral("content")); }
    void setContent(const QString& content) { setValue(QStringLiteral("content"), content); }
    QDateTime publicKeyCreationDate() const { return dateValue(QStringLiteral("publicKeyCreationDate")); }
    void setPublicKeyCreationDate(const QDateTime& date)
    {
        setValue(QStringLiteral("publicKeyCreationDate"), date);
    }
    QString fingerprint() const;
    std::shared_ptr<VLServiceAccount> account() const;
    void setAccount(const std::shared_ptr<VLServiceAccount>& account);

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
