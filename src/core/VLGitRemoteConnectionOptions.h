/*
 * Keeps the connection settings for one URL of a remote in a managed object record. The accessors
 * read and write stored attributes by key, so the class has no fields of its own. The owning
 * remote is reached through a relation, for which this class declares a getter but no setter.
 */
#pragma once

#include "ManagedObject.h"

class VLGitRemote;

// Stored connection options of a remote.
class VLGitRemoteConnectionOptions : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRemoteConnectionOptions"); }

    // The fetch or push URL these options are for.
    QString remoteURL() const { return stringValue(QStringLiteral("remoteURL")); }
    void setRemoteURL(const QString& url) { setValue(QStringLiteral("remoteURL"), url); }
    QString serviceAccountIdentifier() const
    {
        return stringValue(QStringLiteral("serviceAccountIdentifier"));
    }
    void setServiceAccountIdentifier(const QString& identifier)
    {
        setValue(QStringLiteral("serviceAccountIdentifier"), identifier);
    }
    QString privateKeyPath() const { return stringValue(QStringLiteral("privateKeyPath")); }
    void setPrivateKeyPath(const QString& path) { setValue(QStringLiteral("privateKeyPath"), path); }
    QString httpProxy() const { return stringValue(QStringLiteral("httpProxy")); }
    // Must write the key that httpProxy() reads, "httpProxy", although the setter's own name
    // spells it in capitals.
    void setHTTPProxy(const QString& proxy) { setValue(QStringLiteral("httpProxy"), proxy); }
    bool skipsSSLCertificateVerification() const
    {
        return boolValue(QStringLiteral("skipsSSLCertificateVerification"));
    }
    void setSkipsSSLCertificateVerification(bool skips)
    {
        setValue(QStringLiteral("skipsSSLCertificateVerification"), skips);
    }

    std::shared_ptr<VLGitRemote> remote() const;
};
